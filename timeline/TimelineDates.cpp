/*
 * Links the timeline's cell text to DateLanguage: format and read convert in each direction, and
 * compare and dayCount build on read and QDate for the sort and the review colours.
 */
#include "TimelineDates.h"

#include "common/DateLanguage.h"

#include <limits>

namespace TimelineDates {

QString format(const QDate& date)
{
    return DateLanguage::write(date, DateLanguage::Form::Cell);
}

std::optional<QDate> read(const QString& cellText, const QDate& today)
{
    return DateLanguage::read(cellText, today);
}

int compare(const QString& a, const QString& b, const QDate& today)
{
    const std::optional<QDate> x = read(a, today);
    const std::optional<QDate> y = read(b, today);
    // An unreadable side sorts first: x unreadable and y readable gives 0 - 1 = -1, and both
    // unreadable give 0.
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
