#include "EditingAids.h"

#include <QtGlobal>

int lookupLength(QStringView selection)
{
    int n = int(selection.size());
    while (n > 0 && QStringView(u" ,.:;").contains(selection[n - 1]))
        --n;
    return n;
}

FontChoice fontDialogStart(const FontAttributes& current, const FontChoice& lastShown)
{
    FontChoice f = lastShown;
    if (current.name)
        f.name = *current.name;
    if (current.size)
        f.size = *current.size;
    if (current.bold)
        f.bold = *current.bold;
    if (current.italic)
        f.italic = *current.italic;
    if (current.underline)
        f.underline = *current.underline;
    if (current.strikethru)
        f.strikethru = *current.strikethru;
    if (current.color)
        f.color = *current.color;
    f.size = fontDialogSize(f.size);
    return f;
}

double fontDialogSize(double points)
{
    return qBound(4.0, points, 72.0);
}
