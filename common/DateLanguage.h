#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The one language of every date the program writes into its files and file names, shows
// (the date picker included) and prints, and of the numbers it shows.
//
// It is chosen once for the desktop's language (the default QLocale) as a whole, never
// date by date: the desktop's own language where Windows-1252 holds every month and day
// name and every digit of every form below, where no name holds a form's separator ("-",
// ","), where Qt has names of the language's own (not its placeholders, "M12" for a month
// or "Wed" for every form of a day), and where the reader below takes each cell it would
// write back to its date; otherwise English (QLocale::c()). So a German user keeps "Dez."
// and "März", while a Turkish or Polish user gets English for every month, not only for the
// months whose names the code page lacks, a Manx user gets English because "J-guer" holds
// the hyphen, and an Occitan user because Qt knows no Occitan month names.
// Choosing looks at the desktop's language alone: it costs nothing measurable at start.
//
// The reader is not tied to the language chosen: a date written under any language Qt
// knows reads back under every other, because a desktop's language may change and a
// backup may be restored on a machine set up in another.
namespace DateLanguage {

// The forms a date is written in.
enum class Form
{
    Cell,       // a timeline cell, "ddd - MMM d, yy": "Tue - Mar 5, 24"
    FileName,   // the date in an archive's name, "MMM-dd-yy": "Mar-05-24"
    Long,       // a shown or printed line, "MMMM d, yyyy": "March 5, 2024"
    LongPadded, // the same with a two-digit day: "March 05, 2024"
};

// The language chosen for the desktop's (the default locale).
QLocale chosen();

// The first day of the picker's weeks: the chosen language's own where the desktop's own
// language was chosen, but Sunday wherever the names written are English, as English
// writes its weeks (the system's C locale and en_GB too).
Qt::DayOfWeek firstDayOfWeek();

// The date in the form, in the chosen language.
QString write(const QDate& date, Form form);

// The date a timeline cell holds: the text after its first " - " (or first hyphen; all of
// it when there is none), a month name of any language, short or long, with the day and
// the year around it ("Mar 5, 24", "5 March 2024", "de des. 15, 26", "thg 12 15, 26").
// The text before it is the cell's weekday, its proof: the cell is read in the language
// whose weekday and month names it holds and whose date falls on that weekday, so the
// Polish "wt. - lut 10, 26" is February even where another language calls "lut" September.
// Where several languages agree, or none is proved, the desktop's own language reads it
// first (even where it writes English), then English, then the first language that has the
// name in Qt's order of languages. A year of one or two digits is the one nearest today
// (the earlier of two equally near). Anything else, and a day the month does not have,
// reads as no date: an empty or blank cell at once.
std::optional<QDate> read(QStringView text, const QDate& today);

// Whether the names of every language have been gathered, which is done once in a process:
// for the first cell whose text after its weekday holds a letter and two runs of digits and
// that neither the desktop's language nor English reads on its weekday (reads at all, where
// it has none), so "v1.2" and "Q3 2026 review" gather them too. For tests of the start's cost.
bool everyLanguageRead();

} // namespace DateLanguage
