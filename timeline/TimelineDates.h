#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// The date text of the timeline's cells, "ddd - MMM d, yy" ('Tue - Mar 5, 24'), and the
// one reader that turns a cell's text back into a date for the date picker, the review
// colours and the sort.
namespace TimelineDates {

// The date in the day and month names of the locale. A locale whose names the program's
// files cannot hold (they are Windows-1252) gets the English names instead, so a picked
// date never stops the timeline from being saved.
QString format(const QDate& date, const QLocale& locale = QLocale());

// The date a cell holds: the text after its first hyphen (all of it when there is
// none), a month name of the locale or of English, short or long, with the day and the
// year around it ("Mar 5, 24", "5 March 2024"). A year of one or two digits is the one
// nearest today (the earlier of two equally near). Anything else, and a day the month
// does not have, reads as no date.
std::optional<QDate> read(const QString& cellText, const QDate& today, const QLocale& locale = QLocale());

// The order of a date column: by date, a cell that holds no readable date before every
// date. Negative, zero or positive.
int compare(const QString& a, const QString& b, const QDate& today, const QLocale& locale = QLocale());

// Whole days from today to the date, negative for a date past; a date too far off for
// an int is counted as the farthest an int holds, never wrapped round.
int dayCount(const QDate& today, const QDate& date);

} // namespace TimelineDates
