#include "TimelineDates.h"

#include "common/StoredDate.h"

#include <QHash>

#include <cstdlib>
#include <limits>

namespace {

// The names a cell may hold, folded to lower case and without a closing full stop,
// for the default locale and English. Built once per locale: a sort reads thousands of
// cells.
struct Names
{
    QString locale;
    QHash<QString, int> months;
    QHash<QString, int> days;
};

QString folded(QStringView name)
{
    QString key = name.toString().toLower();
    while (key.endsWith(u'.'))
        key.chop(1);
    return key;
}

void addNames(Names& names, const QLocale& locale)
{
    for (int m = 1; m <= 12; ++m) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            names.months.insert(folded(locale.monthName(m, type)), m);
            names.months.insert(folded(locale.standaloneMonthName(m, type)), m);
        }
    }
    for (int d = 1; d <= 7; ++d) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            names.days.insert(folded(locale.dayName(d, type)), d);
            names.days.insert(folded(locale.standaloneDayName(d, type)), d);
        }
    }
}

const Names& namesOf(const QLocale& locale)
{
    static Names cache;
    if (cache.locale != locale.name() || cache.months.isEmpty()) {
        cache = Names{locale.name(), {}, {}};
        addNames(cache, QLocale::c());
        // The locale's own names win where the two spell a name alike.
        addNames(cache, locale);
    }
    return cache;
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

} // namespace

namespace TimelineDates {

QString format(const QDate& date, const QLocale& locale)
{
    return StoredDate::format(date, u"ddd - MMM d, yy", locale);
}

std::optional<QDate> read(const QString& cellText, const QDate& today, const QLocale& locale)
{
    const qsizetype hyphen = cellText.indexOf(u'-');
    const QStringView text = hyphen < 0 ? QStringView(cellText) : QStringView(cellText).mid(hyphen + 1);
    const Names& names = namesOf(locale);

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
        qsizetype end = i;
        if (c.isDigit()) {
            while (end < text.size() && text.at(end).isDigit())
                ++end;
            numbers.append(text.mid(i, end - i));
        } else if (c.isLetter()) {
            while (end < text.size() && text.at(end).isLetter())
                ++end;
            const QString word = folded(text.mid(i, end - i));
            if (month == 0 && names.months.contains(word)) {
                month = names.months.value(word);
                monthLast = numbers.size() == 2;
            } else if (!names.days.contains(word)) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
        i = end;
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

int compare(const QString& a, const QString& b, const QDate& today, const QLocale& locale)
{
    const std::optional<QDate> x = read(a, today, locale);
    const std::optional<QDate> y = read(b, today, locale);
    if (!x || !y)
        return int(bool(x)) - int(bool(y));
    return *x < *y ? -1 : *y < *x ? 1 : 0;
}

int dayCount(const QDate& today, const QDate& date)
{
    const qint64 days = today.daysTo(date);
    if (days > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (days < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(days);
}

} // namespace TimelineDates
