#include "DateLanguage.h"

#include "Win1252.h"

#include <QAtomicInt>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

QStringView patternOf(DateLanguage::Form form)
{
    switch (form) {
    case DateLanguage::Form::Cell:
        return u"ddd - MMM d, yy";
    case DateLanguage::Form::FileName:
        return u"MMM-dd-yy";
    case DateLanguage::Form::Long:
        return u"MMMM d, yyyy";
    case DateLanguage::Form::LongPadded:
        return u"MMMM dd, yyyy";
    }
    return {};
}

constexpr DateLanguage::Form AllForms[] = {DateLanguage::Form::Cell, DateLanguage::Form::FileName,
                                           DateLanguage::Form::Long, DateLanguage::Form::LongPadded};

// Lower case, the typographic apostrophe as the plain one ("d’abr." and "d'abr." alike).
QString folded(QStringView text)
{
    QString key = text.toString().toLower();
    key.replace(QChar(0x2019), QLatin1Char('\''));
    return key;
}

// A name as looked up: folded, without its closing full stops.
QString nameKey(QStringView name)
{
    QString key = folded(name);
    while (key.endsWith(u'.'))
        key.chop(1);
    return key.trimmed();
}

// Every month and day name of a language, in one order: short, then long; in each the
// months (each as in a date, then standing alone), then the days alike. Two languages whose
// lists are equal read alike.
QStringList allNamesOf(const QLocale& locale)
{
    QStringList names;
    names.reserve(76);
    for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        for (int m = 1; m <= 12; ++m)
            names << locale.monthName(m, type) << locale.standaloneMonthName(m, type);
        for (int d = 1; d <= 7; ++d)
            names << locale.dayName(d, type) << locale.standaloneDayName(d, type);
    }
    return names;
}

// The month and day names of one language, keyed by nameKey: each month name to its
// month, each day name to the weekdays it names (bit 1 Monday to bit 7 Sunday). Only the
// names the program's files can hold: no other was ever written.
struct Names
{
    QHash<QString, int> months;
    QHash<QString, int> days;
    // The lengths of the keys, longest first: the reader tries only these.
    QList<qsizetype> lengths;

    void addMonth(QStringView name, int month)
    {
        const QString key = nameKey(name);
        if (!key.isEmpty() && Win1252::canEncode(key) && !months.contains(key))
            months.insert(key, month);
    }
    void addDay(QStringView name, int weekday)
    {
        const QString key = nameKey(name);
        if (!key.isEmpty() && Win1252::canEncode(key))
            days[key] |= 1 << weekday;
    }
    // `all` as allNamesOf gives them.
    void add(const QStringList& all)
    {
        for (qsizetype block : {0, 38}) {
            for (int m = 1; m <= 12; ++m) {
                addMonth(all.at(block + 2 * (m - 1)), m);
                addMonth(all.at(block + 2 * (m - 1) + 1), m);
            }
            for (int d = 1; d <= 7; ++d) {
                addDay(all.at(block + 24 + 2 * (d - 1)), d);
                addDay(all.at(block + 24 + 2 * (d - 1) + 1), d);
            }
        }
        QSet<qsizetype> seen;
        for (auto it = months.cbegin(); it != months.cend(); ++it)
            seen.insert(it.key().size());
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            seen.insert(it.key().size());
        lengths = QList<qsizetype>(seen.cbegin(), seen.cend());
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
    }
    bool isMonth(const QString& key) const { return months.contains(key); }
    bool isDay(const QString& key) const { return days.contains(key); }
    // Whether the weekday text names the date's weekday in this language.
    bool proves(const QString& weekday, const QDate& date) const
    {
        return (days.value(weekday) >> date.dayOfWeek()) & 1;
    }
};

std::shared_ptr<const Names> namesOf(const QLocale& language)
{
    auto names = std::make_shared<Names>();
    names->add(allNamesOf(language));
    return names;
}

const std::shared_ptr<const Names>& englishNames()
{
    static const std::shared_ptr<const Names> names = namesOf(QLocale::c());
    return names;
}

// Whether the code page holds every name the language would write (`all` as allNamesOf
// gives them). Such languages' dates are written whole; others' only came from earlier
// versions, which judged each date alone, so their names give way where a cell proves
// nothing.
bool holdsEveryName(const QStringList& all)
{
    for (int m = 0; m < 12; ++m) {
        if (!Win1252::canEncode(all.at(2 * m)) || !Win1252::canEncode(all.at(38 + 2 * m)))
            return false;
    }
    for (int d = 0; d < 7; ++d) {
        if (!Win1252::canEncode(all.at(24 + 2 * d)))
            return false;
    }
    return true;
}

QAtomicInt everyLanguageBuilt;

// The names of every language Qt knows: English, then those whose names the code page
// holds whole, then the others, each in Qt's order, languages that name everything alike
// once. Built once, and only when a cell needs it: it takes milliseconds, too many for the
// start.
struct EveryLanguage
{
    QList<Names> languages;
    // Each name to the languages that have it as a month, in the order above.
    QHash<QString, QList<int>> monthOwners;
    QSet<QString> days;
    QList<qsizetype> lengths;

    bool isMonth(const QString& key) const { return monthOwners.contains(key); }
    bool isDay(const QString& key) const { return days.contains(key); }
};

const EveryLanguage& everyLanguage()
{
    static const EveryLanguage every = [] {
        EveryLanguage all;
        QList<QStringList> order{allNamesOf(QLocale::c())};
        QList<QStringList> inPart;
        QSet<QString> seen{order.front().join(u'|')};
        for (const QLocale& locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            QStringList names = allNamesOf(locale);
            const QString alike = names.join(u'|');
            if (seen.contains(alike))
                continue;
            seen.insert(alike);
            (holdsEveryName(names) ? order : inPart).append(std::move(names));
        }
        order.append(inPart);
        QSet<qsizetype> lengths;
        for (const QStringList& language : order) {
            Names names;
            names.add(language);
            if (names.months.isEmpty())
                continue;
            for (auto it = names.months.cbegin(); it != names.months.cend(); ++it)
                all.monthOwners[it.key()].append(int(all.languages.size()));
            for (auto it = names.days.cbegin(); it != names.days.cend(); ++it)
                all.days.insert(it.key());
            for (qsizetype length : names.lengths)
                lengths.insert(length);
            all.languages.append(std::move(names));
        }
        all.lengths = QList<qsizetype>(lengths.cbegin(), lengths.cend());
        std::sort(all.lengths.begin(), all.lengths.end(), std::greater<>());
        everyLanguageBuilt.storeRelaxed(1);
        return all;
    }();
    return every;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Where a name may end: after a letter or digit, before anything but a letter (or a digit
// after a digit), so "thg 1" is not read out of "thg 12".
bool endsName(QStringView text, qsizetype end)
{
    const QChar last = text.at(end - 1);
    if (!last.isLetterOrNumber())
        return false;
    if (end == text.size())
        return true;
    const QChar next = text.at(end);
    return !next.isLetter() && next != u'\'' && !(isAsciiDigit(last) && isAsciiDigit(next));
}

// "de" and the elided "d'" that some languages put before a month ("de des.", "d’abr.").
qsizetype fillerAt(QStringView text)
{
    if (text.startsWith(u"de") && (text.size() == 2 || !text.at(2).isLetter()))
        return 2;
    if (text.startsWith(u"d'") && text.size() > 2 && text.at(2).isLetter())
        return 2;
    return 0;
}

// The year of one or two digits nearest today's year; the earlier on a tie.
int widenYear(int twoDigits, int thisYear)
{
    const int century = thisYear / 100 * 100;
    int best = 0;
    for (int c : {century - 100, century, century + 100}) {
        const int candidate = c + twoDigits;
        if (best == 0 || std::abs(candidate - thisYear) < std::abs(best - thisYear))
            best = candidate;
    }
    return best;
}

// A cell taken apart: the weekday before its first " - " (or its first hyphen), the
// rest, both folded. A cell with no hyphen has no weekday.
struct Cell
{
    QString weekday;
    QString date;

    explicit Cell(QStringView text)
    {
        qsizetype at = text.indexOf(u" - ");
        qsizetype after = at + 3;
        if (at < 0) {
            at = text.indexOf(u'-');
            after = at + 1;
        }
        if (at < 0) {
            date = folded(text);
            return;
        }
        weekday = nameKey(text.first(at));
        date = folded(text.mid(after));
    }
};

// The month name and the two numbers of a cell's date, as the names given tell them.
struct Parsed
{
    QString month;
    QStringView day;
    QStringView year;

    std::optional<QDate> date(int monthNumber, const QDate& today) const
    {
        int y = year.toInt();
        if (year.size() <= 2)
            y = widenYear(y, today.isValid() ? today.year() : 2000);
        const QDate date(y, monthNumber, day.toInt());
        if (!date.isValid())
            return std::nullopt;
        return date;
    }
};

// The longest name of the tables at the start of the text, in `key`; its length, 0 for none.
template <typename Tables> qsizetype nameAt(QStringView text, const Tables& names, QString* key)
{
    for (qsizetype length : names.lengths) {
        if (length > text.size() || !endsName(text, length))
            continue;
        *key = text.first(length).toString();
        // Some languages' names start with a digit ("1Ky."), but digits alone are the day.
        if (isAsciiDigit(text.front()) && std::all_of(key->cbegin(), key->cend(), isAsciiDigit))
            continue;
        if (names.isMonth(*key) || names.isDay(*key))
            return length;
    }
    return 0;
}

template <typename Tables> std::optional<Parsed> parse(QStringView text, const Tables& names)
{
    Parsed parsed;
    bool monthLast = false;
    QList<QStringView> numbers;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c.isSpace() || c == u',' || c == u'.') {
            ++i;
            continue;
        }
        QString key;
        if (const qsizetype length = c.isLetterOrNumber() ? nameAt(text.mid(i), names, &key) : 0) {
            if (names.isMonth(key)) {
                // A second month name is no date.
                if (!parsed.month.isEmpty())
                    return std::nullopt;
                parsed.month = key;
                monthLast = numbers.size() == 2;
            }
            i += length;
        } else if (isAsciiDigit(c)) {
            qsizetype end = i;
            while (end < text.size() && isAsciiDigit(text.at(end)))
                ++end;
            numbers.append(text.mid(i, end - i));
            i = end;
        } else if (const qsizetype filler = fillerAt(text.mid(i))) {
            i += filler;
        } else {
            return std::nullopt;
        }
    }
    if (parsed.month.isEmpty() || monthLast || numbers.size() != 2)
        return std::nullopt;
    parsed.day = numbers.at(0);
    parsed.year = numbers.at(1);
    if (parsed.day.size() > 2 || parsed.year.size() > 4)
        return std::nullopt;
    return parsed;
}

// The date a cell holds in one language, and whether its weekday proves it.
struct Reading
{
    std::optional<QDate> date;
    bool proved = false;
};

Reading readIn(const Cell& cell, const Names& names, const QDate& today)
{
    const std::optional<Parsed> parsed = parse(cell.date, names);
    if (!parsed)
        return {};
    const std::optional<QDate> date = parsed->date(names.months.value(parsed->month), today);
    return {date, date && names.proves(cell.weekday, *date)};
}

// The cell in every language that has its month name: the first whose weekday proves its
// date, else the first that reads a date at all.
Reading readInAny(const Cell& cell, const QDate& today)
{
    const EveryLanguage& every = everyLanguage();
    const std::optional<Parsed> parsed = parse(cell.date, every);
    if (!parsed)
        return {};
    Reading first;
    for (int index : every.monthOwners.value(parsed->month)) {
        const Names& names = every.languages.at(index);
        const std::optional<QDate> date = parsed->date(names.months.value(parsed->month), today);
        if (date && names.proves(cell.weekday, *date))
            return {date, true};
        if (date && !first.date)
            first.date = date;
    }
    return first;
}

// Whether the date part of a cell may hold a date in some language: a month name has a
// letter, and the day and the year are two runs of digits. Most review-date cells of a
// timeline are empty; they must not gather every language's names.
bool mayHoldDate(QStringView date)
{
    bool letter = false;
    int numbers = 0;
    for (qsizetype i = 0; i < date.size(); ++i) {
        letter = letter || date.at(i).isLetter();
        if (isAsciiDigit(date.at(i)) && (i == 0 || !isAsciiDigit(date.at(i - 1))))
            ++numbers;
    }
    return letter && numbers >= 2;
}

// What the desktop's language reads first, then English, then every other: a reading its
// weekday proves before one it does not. The tables of every language are built only for a
// cell that may hold a date and that neither the desktop's language nor English proves.
std::optional<QDate> readCell(QStringView text, const QDate& today, const Names& desktop)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const Cell cell(text);
    const Reading own = readIn(cell, desktop, today);
    if (own.proved)
        return own.date;
    const Reading english = readIn(cell, *englishNames(), today);
    if (english.proved)
        return english.date;
    if (cell.weekday.isEmpty() && (own.date || english.date))
        return own.date ? own.date : english.date;
    if (!mayHoldDate(cell.date))
        return own.date ? own.date : english.date;
    const Reading any = readInAny(cell, today);
    if (any.proved)
        return any.date;
    return own.date ? own.date : english.date ? english.date : any.date;
}

// Whether Qt has names of the language's own to give. Where its data has none, it gives
// placeholders: "M" and the month's number for a month ("M01", and Rombo's short names
// are "M1" to "M12" alike), the English abbreviation for a day in every form ("Mon" even
// as the long name), or nothing. A user reads English better than "Wed - M12 16, 26".
bool hasNamesOfItsOwn(const QLocale& language)
{
    const auto placeholder = [](const QString& name) {
        return name.size() > 1 && name.front() == u'M' &&
               std::all_of(name.cbegin() + 1, name.cend(), isAsciiDigit);
    };
    for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int m = 1; m <= 12; ++m) {
            if (placeholder(language.monthName(m, type)) ||
                placeholder(language.standaloneMonthName(m, type)))
                return false;
        }
    }
    const QLocale english = QLocale::c();
    for (int d = 1; d <= 7; ++d) {
        for (const QString& name :
             {language.dayName(d, QLocale::LongFormat), language.standaloneDayName(d, QLocale::LongFormat)}) {
            if (name.isEmpty() || name == english.dayName(d, QLocale::ShortFormat))
                return false;
        }
    }
    return true;
}

// Whether the program can write every date in the language: each form of a day in every
// month and on every weekday, with every digit (days 1 to 14 hold all ten), the names the
// picker shows, no name holding a form's separator, and each cell read back to its date by
// the language's own names.
bool speaksWhole(const QLocale& language, const Names& names)
{
    const auto writable = [](const QString& name) {
        return Win1252::canEncode(name) && !name.contains(u'-') && !name.contains(u',');
    };
    for (int m = 1; m <= 12; ++m) {
        for (const QString& name :
             {language.standaloneMonthName(m, QLocale::LongFormat),
              language.monthName(m, QLocale::LongFormat), language.monthName(m, QLocale::ShortFormat)}) {
            if (!writable(name))
                return false;
        }
    }
    for (int d = 1; d <= 7; ++d) {
        if (!writable(language.dayName(d, QLocale::ShortFormat)))
            return false;
    }
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 14; ++d) {
            const QDate date(2026, m, d);
            for (DateLanguage::Form form : AllForms) {
                if (!Win1252::canEncode(language.toString(date, patternOf(form))))
                    return false;
            }
            const Cell cell(language.toString(date, patternOf(DateLanguage::Form::Cell)));
            const Reading back = readIn(cell, names, date);
            if (!back.proved || back.date != date)
                return false;
        }
    }
    return true;
}

struct Choice
{
    QLocale desktop;
    QLocale language;
    bool own = false;
    // The desktop's own names, which read first whatever language is written.
    std::shared_ptr<const Names> names;
};

Choice choose(const QLocale& desktop)
{
    // The system's C locale is not QLocale::c(), but it writes English all the same.
    if (desktop.language() == QLocale::C)
        return {desktop, QLocale::c(), false, englishNames()};
    std::shared_ptr<const Names> own = namesOf(desktop);
    const bool whole = hasNamesOfItsOwn(desktop) && speaksWhole(desktop, *own);
    return {desktop, whole ? desktop : QLocale::c(), whole, own};
}

// The choice for the desktop's language, made again only when that changes.
Choice currentChoice(const QLocale& desktop)
{
    static QMutex guard;
    static std::optional<Choice> last;
    const QMutexLocker lock(&guard);
    if (!last || last->desktop != desktop)
        last = choose(desktop);
    return *last;
}

} // namespace

namespace DateLanguage {

QLocale chosen()
{
    return currentChoice(QLocale()).language;
}

Qt::DayOfWeek firstDayOfWeek()
{
    const Choice choice = currentChoice(QLocale());
    if (!choice.own || choice.language.language() == QLocale::English)
        return Qt::Sunday;
    return choice.language.firstDayOfWeek();
}

QString write(const QDate& date, Form form)
{
    return chosen().toString(date, patternOf(form));
}

std::optional<QDate> read(QStringView text, const QDate& today)
{
    return readCell(text, today, *currentChoice(QLocale()).names);
}

bool everyLanguageRead()
{
    return everyLanguageBuilt.loadRelaxed() != 0;
}

} // namespace DateLanguage
