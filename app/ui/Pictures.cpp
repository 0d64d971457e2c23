#include "Pictures.h"

namespace Pictures {

QPixmap load(const ProgramFolder& folder, const QString& name)
{
    return QPixmap(folder.path() + QStringLiteral("/pictures/") + name);
}

QCursor handPointer(const ProgramFolder& folder)
{
    const QPixmap hand = load(folder, HandPointer);
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    // The tip of the index finger.
    return QCursor(hand, 10, 1);
}

} // namespace Pictures
