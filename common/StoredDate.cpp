#include "StoredDate.h"

#include "Win1252.h"

namespace StoredDate {

QString format(const QDate& date, QStringView pattern, const QLocale& locale)
{
    // The whole text is judged, not the names alone: a locale may also bring digits of
    // its own script.
    const QString text = locale.toString(date, pattern);
    if (Win1252::canEncode(text))
        return text;
    return QLocale::c().toString(date, pattern);
}

} // namespace StoredDate
