#include "Pictures.h"

#include "platform/screens/PictureFile.h"

#include <QPixmapCache>

namespace Pictures {

namespace {

QString cacheKey(const ProgramFolder& folder, const QString& name)
{
    return folder.path() + QStringLiteral("/pictures/") + name;
}

} // namespace

QPixmap load(const ProgramFolder& folder, const QString& name)
{
    // The start screen, the splash and every screen's hand pointer show the same few
    // pictures: each is decoded once and shared.
    const QString key = cacheKey(folder, name);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // Only a regular file of the pictures folder: a pipe put in a picture's place
        // would keep the start screen waiting for ever.
        const QString path = ProgramFolder(folder.path() + QStringLiteral("/pictures")).readablePath(name);
        if (!path.isEmpty())
            picture = QPixmap::fromImage(readPictureFile(path));
        if (!picture.isNull())
            QPixmapCache::insert(key, picture);
    }
    return picture;
}

void release(const ProgramFolder& folder, const QString& name)
{
    QPixmapCache::remove(cacheKey(folder, name));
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
