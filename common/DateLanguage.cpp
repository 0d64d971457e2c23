#include "DateLanguage.h"

#include "Win1252.h"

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

// The month and day names of one or more languages, keyed by nameKey. A name already
// held keeps its month: what is added first wins.
struct Names
{
    QHash<QString, int> months;
    QSet<QString> days;
    // The lengths of the keys, longest first: the reader tries only these.
    QList<qsizetype> lengths;

    void addMonth(QStringView name, int month)
    {
        const QString key = nameKey(name);
        if (!key.isEmpty() && Win1252::canEncode(key) && !months.contains(key))
            months.insert(key, month);
    }
    void addDay(QStringView name)
    {
        const QString key = nameKey(name);
        if (!key.isEmpty() && Win1252::canEncode(key))
            days.insert(key);
    }
    // Only the names the program's files can hold: no other was ever written.
    void add(const QLocale& locale)
    {
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
            for (int m = 1; m <= 12; ++m) {
                addMonth(locale.monthName(m, type), m);
                addMonth(locale.standaloneMonthName(m, type), m);
            }
            for (int d = 1; d <= 7; ++d) {
                addDay(locale.dayName(d, type));
                addDay(locale.standaloneDayName(d, type));
            }
        }
    }
    void finish()
    {
        QSet<qsizetype> seen;
        for (auto it = months.cbegin(); it != months.cend(); ++it)
            seen.insert(it.key().size());
        for (const QString& day : days)
            seen.insert(day.size());
        lengths = QList<qsizetype>(seen.cbegin(), seen.cend());
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
    }
};

// Whether the code page holds every name the language would write. Such languages' dates
// are written whole; others' only came from earlier versions, which judged each date
// alone, so their names give way.
bool holdsEveryName(const QLocale& locale)
{
    for (int m = 1; m <= 12; ++m) {
        if (!Win1252::canEncode(locale.monthName(m, QLocale::ShortFormat)) ||
            !Win1252::canEncode(locale.monthName(m, QLocale::LongFormat)))
            return false;
    }
    for (int d = 1; d <= 7; ++d) {
        if (!Win1252::canEncode(locale.dayName(d, QLocale::ShortFormat)))
            return false;
    }
    return true;
}

// English, then every language Qt knows: first those whose names the code page holds
// whole, then the others, each in Qt's order. Built once: a sort reads thousands of cells,
// and the whole table takes a few milliseconds to build.
const Names& everyLanguage()
{
    static const Names names = [] {
        Names all;
        all.add(QLocale::c());
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (bool whole : {true, false}) {
            for (const QLocale& locale : locales) {
                if (holdsEveryName(locale) == whole)
                    all.add(locale);
            }
        }
        all.finish();
        return all;
    }();
    return names;
}

std::shared_ptr<const Names> namesOf(const QLocale& language)
{
    auto names = std::make_shared<Names>();
    names->add(language);
    names->finish();
    return names;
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

// The length of the longest name of the tables at the start of the text, 0 for none;
// `month` gets the month it names, 0 for a day name.
qsizetype nameAt(QStringView text, const Names& first, int* month)
{
    const Names& rest = everyLanguage();
    for (qsizetype length : rest.lengths) {
        if (length > text.size() || !endsName(text, length))
            continue;
        const QString key = text.first(length).toString();
        if (const auto it = first.months.constFind(key); it != first.months.cend()) {
            *month = it.value();
            return length;
        }
        if (const auto it = rest.months.constFind(key); it != rest.months.cend()) {
            *month = it.value();
            return length;
        }
        if (first.days.contains(key) || rest.days.contains(key)) {
            *month = 0;
            return length;
        }
    }
    return 0;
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

std::optional<QDate> readWith(QStringView cellText, const QDate& today, const Names& first)
{
    const qsizetype hyphen = cellText.indexOf(u'-');
    const QString folding = folded(hyphen < 0 ? cellText : cellText.mid(hyphen + 1));
    const QStringView text(folding);

    int month = 0;
    bool monthLast = false;
    QList<QStringView> numbers;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c.isSpace() || c == u',' || c == u'.') {
            ++i;
            continue;
        }
        if (isAsciiDigit(c)) {
            qsizetype end = i;
            while (end < text.size() && isAsciiDigit(text.at(end)))
                ++end;
            numbers.append(text.mid(i, end - i));
            i = end;
            continue;
        }
        if (!c.isLetter())
            return std::nullopt;
        int named = 0;
        if (const qsizetype length = nameAt(text.mid(i), first, &named)) {
            if (named != 0) {
                // A second month name is no date.
                if (month != 0)
                    return std::nullopt;
                month = named;
                monthLast = numbers.size() == 2;
            }
            i += length;
        } else if (const qsizetype filler = fillerAt(text.mid(i))) {
            i += filler;
        } else {
            return std::nullopt;
        }
    }
    if (month == 0 || monthLast || numbers.size() != 2)
        return std::nullopt;
    const QStringView dayText = numbers.at(0);
    const QStringView yearText = numbers.at(1);
    if (dayText.size() > 2 || yearText.size() > 4)
        return std::nullopt;
    int year = yearText.toInt();
    if (yearText.size() <= 2)
        year = widenYear(year, today.isValid() ? today.year() : 2000);
    const QDate date(year, month, dayText.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Whether the program can write every date in the language: each form of a day in every
// month and on every weekday, with every digit (days 1 to 14 hold all ten), the names the
// picker shows, and each cell read back to its date.
bool speaksWhole(const QLocale& language, const Names& names)
{
    for (int m = 1; m <= 12; ++m) {
        if (!Win1252::canEncode(language.standaloneMonthName(m, QLocale::LongFormat)))
            return false;
    }
    for (int d = 1; d <= 7; ++d) {
        if (!Win1252::canEncode(language.dayName(d, QLocale::ShortFormat)))
            return false;
    }
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 14; ++d) {
            const QDate date(2026, m, d);
            for (DateLanguage::Form form : AllForms) {
                if (!Win1252::canEncode(language.toString(date, patternOf(form))))
                    return false;
            }
            const QString cell = language.toString(date, patternOf(DateLanguage::Form::Cell));
            if (readWith(cell, date, names) != date)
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
    std::shared_ptr<const Names> names;
};

Choice choose(const QLocale& desktop)
{
    std::shared_ptr<const Names> own = namesOf(desktop);
    if (desktop != QLocale::c() && speaksWhole(desktop, *own))
        return {desktop, desktop, true, own};
    return {desktop, QLocale::c(), false, namesOf(QLocale::c())};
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
    return choice.own ? choice.language.firstDayOfWeek() : Qt::Sunday;
}

QString write(const QDate& date, Form form)
{
    return chosen().toString(date, patternOf(form));
}

std::optional<QDate> read(QStringView text, const QDate& today)
{
    return readWith(text, today, *currentChoice(QLocale()).names);
}

} // namespace DateLanguage
