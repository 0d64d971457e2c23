#include "Pictures.h"

#include "platform/screens/PictureFile.h"

#include <QHash>
#include <QImage>
#include <QPixmapCache>

#include <future>

namespace Pictures {

namespace {

QString cacheKey(const ProgramFolder& folder, const QString& name)
{
    return folder.path() + QStringLiteral("/pictures/") + name;
}

// Only a regular file of the pictures folder: a pipe put in a picture's place would keep
// the start screen waiting for ever. Safe on any thread: the folder is looked at through
// an object of its own.
QImage decode(const QString& programFolder, const QString& name)
{
    const QString path = ProgramFolder(programFolder + QStringLiteral("/pictures")).readablePath(name);
    return path.isEmpty() ? QImage() : readPictureFile(path);
}

// Pictures being decoded ahead, by cache key; only the main thread looks at the table.
QHash<QString, std::shared_future<QImage>>& ahead()
{
    static QHash<QString, std::shared_future<QImage>> pending;
    return pending;
}

} // namespace

QPixmap load(const ProgramFolder& folder, const QString& name)
{
    // The start screen, the splash and every screen's hand pointer show the same few
    // pictures: each is decoded once and shared.
    const QString key = cacheKey(folder, name);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const std::shared_future<QImage> decoded = ahead().take(key);
        picture = QPixmap::fromImage(decoded.valid() ? decoded.get() : decode(folder.path(), name));
        if (!picture.isNull())
            QPixmapCache::insert(key, picture);
    }
    return picture;
}

void prefetchStartPictures(const ProgramFolder& folder)
{
    for (const QString& name : {StartPanel, StartSide, HandPointer}) {
        const QString key = cacheKey(folder, name);
        QPixmap cached;
        if (QPixmapCache::find(key, &cached) || ahead().contains(key))
            continue;
        ahead().insert(key, std::async(std::launch::async, decode, folder.path(), name).share());
    }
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
