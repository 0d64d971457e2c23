#include "TextOrder.h"

namespace TextOrder {

int compare(const QString& a, const QString& b)
{
    // Case folding by Unicode's own tables, not by the default locale's rules.
    if (const int folded = QString::compare(a, b, Qt::CaseInsensitive))
        return folded;
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace TextOrder
