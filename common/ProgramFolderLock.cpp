#include "ProgramFolderLock.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex& registryLock()
{
    static std::mutex lock;
    return lock;
}

QList<ProgramFolderLock*>& heldLocks()
{
    static QList<ProgramFolderLock*> held;
    return held;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

ProgramFolderLock::ProgramFolderLock(const QString& folderPath) : m_path(folderPath + u'/' + FileName) {}

ProgramFolderLock::~ProgramFolderLock()
{
    release();
}

ProgramFolderLock::Result ProgramFolderLock::take(QString* reason)
{
    if (held())
        return Result::Taken;
    const QByteArray path = QFile::encodeName(m_path);
    const auto notLockable = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return Result::NotLockable;
    };
    // A program that ends removes the file while another may be opening it: the other
    // then holds the lock of a file that is gone, and must start over on the name.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Never through a link, and never waiting on a pipe put in its place.
        const int handle =
            ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (handle < 0)
            return notLockable(systemReason(errno));
        struct stat opened;
        if (::fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(handle);
            return notLockable(QStringLiteral("%1 is not a file").arg(FileName));
        }
        int locked;
        while ((locked = ::flock(handle, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            ::close(handle);
            if (error == EWOULDBLOCK)
                return Result::HeldElsewhere;
            return notLockable(systemReason(error));
        }
        struct stat named;
        if (::lstat(path.constData(), &named) == 0 && sameFile(named, opened)) {
            m_handle = handle;
            const std::lock_guard guard(registryLock());
            heldLocks().append(this);
            return Result::Taken;
        }
        ::close(handle);
    }
    return Result::HeldElsewhere;
}

void ProgramFolderLock::release()
{
    if (!held())
        return;
    {
        const std::lock_guard guard(registryLock());
        heldLocks().removeAll(this);
    }
    // The file goes while it is still ours, so a start that opened it meanwhile finds
    // it gone once it has the lock, and takes the name afresh.
    const QByteArray path = QFile::encodeName(m_path);
    struct stat mine, named;
    if (::fstat(m_handle, &mine) == 0 && ::lstat(path.constData(), &named) == 0 && sameFile(mine, named))
        ::unlink(path.constData());
    ::close(m_handle);
    m_handle = -1;
}

void ProgramFolderLock::releaseAll()
{
    QList<ProgramFolderLock*> held;
    {
        const std::lock_guard guard(registryLock());
        held = heldLocks();
    }
    for (ProgramFolderLock* lock : std::as_const(held))
        lock->release();
}
