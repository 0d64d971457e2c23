#include "Pictures.h"

#include <QPixmapCache>

namespace Pictures {

QPixmap load(const ProgramFolder& folder, const QString& name)
{
    // The start screen, the splash and every screen's hand pointer show the same few
    // pictures: each is decoded once and shared.
    const QString path = folder.path() + QStringLiteral("/pictures/") + name;
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        picture = QPixmap(path);
        if (!picture.isNull())
            QPixmapCache::insert(path, picture);
    }
    return picture;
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
