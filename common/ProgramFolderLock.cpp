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

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// flock without waiting: 0, or the system's error.
int lockNow(int handle)
{
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

} // namespace

ProgramFolderLock::ProgramFolderLock(const QString& folderPath) : m_folder(folderPath) {}

ProgramFolderLock::~ProgramFolderLock()
{
    release();
}

ProgramFolderLock::Result ProgramFolderLock::take(QString* reason)
{
    if (held())
        return Result::Taken;
    const auto notLockable = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return Result::NotLockable;
    };
    int handle;
    do {
        handle = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0)
        return notLockable(systemReason(errno));
    if (const int error = lockNow(handle); error != 0) {
        ::close(handle);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        return notLockable(systemReason(error));
    }
    // An earlier version knows only its own file: while one holds it, this program
    // keeps out as that version would.
    if (retireOldLockFile() == Result::HeldElsewhere) {
        ::close(handle);
        return Result::HeldElsewhere;
    }
    m_handle = handle;
    const std::lock_guard guard(registryLock());
    heldLocks().append(this);
    return Result::Taken;
}

ProgramFolderLock::Result ProgramFolderLock::retireOldLockFile() const
{
    const QByteArray path = QFile::encodeName(m_folder + u'/' + OldFileName);
    // Never through a link, never waiting on a pipe, never making the file: anything
    // but a plain file by that name is no lock of ours and stays as it is.
    const int handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0)
        return Result::Taken;
    struct stat opened, named;
    Result result = Result::Taken;
    if (::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode)) {
        const int error = lockNow(handle);
        if (error == EWOULDBLOCK)
            result = Result::HeldElsewhere;
        // Removed while this program holds its lock, as an earlier version removed it.
        else if (error == 0 && ::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
                 named.st_ino == opened.st_ino)
            ::unlink(path.constData());
    }
    ::close(handle);
    return result;
}

void ProgramFolderLock::release()
{
    if (!held())
        return;
    {
        const std::lock_guard guard(registryLock());
        heldLocks().removeAll(this);
    }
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
