#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

QString kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISLNK(mode))
        return QStringLiteral("a link");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("something other than a file");
}

} // namespace

QString Opened::refusal(const QString& name) const
{
    return name + QStringLiteral(" is ") + refusedKind + QStringLiteral(", not a plain file");
}

QString Opened::reason(const QString& name) const
{
    if (!refusedKind.isEmpty())
        return refusal(name) + u'.';
    return QString::fromLocal8Bit(std::strerror(error ? error : EIO));
}

QString kindOf(const QString& path, Links links)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    const int r = links == Links::Refuse ? ::lstat(native.constData(), &st) : ::stat(native.constData(), &st);
    return r == 0 ? kindOfMode(st.st_mode) : QString();
}

Opened open(const QString& path, int flags, Links links, mode_t mode)
{
    Opened opened;
    // What is plainly no file is not even opened: opening a device may already act on it.
    // The check on the open handle below is the one that counts.
    opened.refusedKind = kindOf(path, links);
    if (!opened.refusedKind.isEmpty())
        return opened;
    const bool truncate = (flags & O_TRUNC) != 0;
    flags = (flags & ~O_TRUNC) | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(native.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A link under O_NOFOLLOW, a pipe without a reader, a folder: say what it is.
        opened.error = errno;
        opened.refusedKind = kindOf(path, links);
        return opened;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        opened.error = errno;
        ::close(fd);
        return opened;
    }
    if (!S_ISREG(st.st_mode)) {
        opened.refusedKind = kindOfMode(st.st_mode);
        ::close(fd);
        return opened;
    }
    // Reads and writes of a regular file never block; the flag only mattered for the open.
    // The status flags are the ones just asked for, so they need not be read back first.
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (truncate && st.st_size != 0) {
        if (::ftruncate(fd, 0) != 0) {
            opened.error = errno;
            ::close(fd);
            return opened;
        }
        st.st_size = 0;
    }
    opened.fd = fd;
    opened.size = qint64(st.st_size);
    return opened;
}

} // namespace RegularFile
