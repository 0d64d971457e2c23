#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The date text of the timeline's cells, "ddd - MMM d, yy" ('Tue - Mar 5, 24'), and the
// one reader that turns a cell's text back into a date for the date picker, the review
// colours and the sort. Both follow the program's one date language (common/DateLanguage).
namespace TimelineDates {

// The date in the day and month names of the language chosen for the desktop's.
QString format(const QDate& date);

// The date a cell holds, written under any language: see DateLanguage::read.
std::optional<QDate> read(const QString& cellText, const QDate& today);

// The order of a date column: by date, a cell that holds no readable date before every
// date. Negative, zero or positive.
int compare(const QString& a, const QString& b, const QDate& today);

// Whole days from today to the date, negative for a date past; a date too far off for
// an int is counted as the farthest an int holds, never wrapped round.
int dayCount(const QDate& today, const QDate& date);

} // namespace TimelineDates
