#include "ProgramFolderLock.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// Whether this program may change the folder's entries (make, rename, remove files).
bool writable(const QByteArray& path)
{
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

QString userName(uid_t uid)
{
    const passwd* entry = ::getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

} // namespace

std::optional<ProgramFolderLock::Holder> ProgramFolderLock::holderOf(const QString& path)
{
    struct stat folder;
    if (::lstat(QFile::encodeName(path).constData(), &folder) != 0)
        return std::nullopt;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "1: FLOCK  ADVISORY  WRITE 4242 fd:01:1311 0 EOF": the device in hexadecimal, then
    // the inode. A line with "->" is a process waiting for the lock, not holding it.
    const QByteArray wanted = QByteArray::number(major(folder.st_dev), 16).rightJustified(2, '0') + ':' +
                              QByteArray::number(minor(folder.st_dev), 16).rightJustified(2, '0') + ':' +
                              QByteArray::number(quint64(folder.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) != "FLOCK" || fields.at(3) != "WRITE" || fields.at(5) != wanted)
            continue;
        Holder holder;
        holder.pid = fields.at(4).toLongLong();
        if (holder.pid <= 0)
            return std::nullopt;
        const QByteArray process = "/proc/" + QByteArray::number(holder.pid);
        struct stat owner;
        if (::stat(process.constData(), &owner) != 0)
            return std::nullopt;
        holder.user = userName(owner.st_uid);
        holder.ownUser = owner.st_uid == ::geteuid();
        QFile name(QString::fromLatin1(process + "/comm"));
        if (name.open(QIODevice::ReadOnly))
            holder.program = QString::fromLocal8Bit(name.readAll().trimmed());
        struct stat theirs, ours;
        holder.thisProgram = ::stat((process + "/exe").constData(), &theirs) == 0 &&
                             ::stat("/proc/self/exe", &ours) == 0 && theirs.st_dev == ours.st_dev &&
                             theirs.st_ino == ours.st_ino;
        // The system adds " (deleted)" to the path of a program file removed or replaced
        // since the process started.
        char file[PATH_MAX];
        const ssize_t length = ::readlink((process + "/exe").constData(), file, sizeof file);
        if (length > 0 && size_t(length) < sizeof file) {
            QByteArray started(file, length);
            if (started.endsWith(" (deleted)"))
                started.chop(10);
            holder.programFile = QFile::decodeName(started);
        }
        return holder;
    }
    return std::nullopt;
}

std::optional<ProgramFolderLock::Holder> ProgramFolderLock::folderHolder(const QString& path) const
{
    std::optional<Holder> holder = holderOf(path);
    // An install over a running program replaces its file, so the copy that still runs
    // is no longer the same file as this one; it is the same program all the same.
    if (holder && holder->ownUser && !holder->thisProgram && !holder->programFile.isEmpty()) {
        const QString folder = QFileInfo(m_folder).canonicalFilePath();
        holder->thisProgram = !folder.isEmpty() && holder->programFile == folder + u'/' + ProgramFileName;
    }
    return holder;
}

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
    m_holder.reset();
    // Anyone who can read the folder can lock it: one who cannot change it would only
    // keep its owner out. It keeps out itself while someone holds the lock.
    if (!writable(QFile::encodeName(m_folder))) {
        ::close(handle);
        m_holder = folderHolder(m_folder);
        if (!m_holder)
            m_holder = folderHolder(m_folder + u'/' + OldFileName);
        return m_holder ? Result::HeldElsewhere : Result::ReadOnly;
    }
    if (const int error = lockNow(handle); error != 0) {
        ::close(handle);
        if (error == EWOULDBLOCK) {
            m_holder = folderHolder(m_folder);
            return Result::HeldElsewhere;
        }
        return notLockable(systemReason(error));
    }
    // An earlier version knows only its own file: while one holds it, this program
    // keeps out as that version would.
    if (retireOldLockFile() == Result::HeldElsewhere) {
        ::close(handle);
        m_holder = folderHolder(m_folder + u'/' + OldFileName);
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
