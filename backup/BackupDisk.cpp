#include "BackupDisk.h"
#include "SetHash.h"

#include "common/NameWildcard.h"
#include "common/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sched.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

// ---------------------------------------------------------------- shared steps

BackupDisk::Result BackupDisk::pump(QIODevice& from, Writer& to, qint64 limit, bool padWithZeros)
{
    // One buffer for every copy of the thread: a set of a thousand files would otherwise
    // make, and fault in, a fresh one for each.
    thread_local QByteArray buffer;
    buffer.resize(int(std::min<qint64>(ChunkBytes, std::max<qint64>(limit, 1))));
    qint64 left = limit;
    bool sourceEnded = false;
    while (left > 0) {
        const qint64 want = std::min<qint64>(left, buffer.size());
        qint64 got = 0;
        if (!sourceEnded) {
            got = from.read(buffer.data(), want);
            if (got < 0)
                return Result::failed(from.errorString());
            if (got == 0)
                sourceEnded = true;
        }
        if (sourceEnded) {
            if (!padWithZeros)
                break;
            std::memset(buffer.data(), 0, size_t(want));
            got = want;
        }
        const Result r = to.write(QByteArrayView(buffer.constData(), got));
        if (!r.ok())
            return r;
        left -= got;
    }
    return Result::success();
}

BackupDisk::Result BackupDisk::copyFile(const QString& source, const QString& target, qint64 maxBytes)
{
    QString why;
    std::unique_ptr<QIODevice> in = openRead(source, &why);
    if (!in)
        return Result::failed(why);
    return copyFrom(*in, target, maxBytes);
}

BackupDisk::Result BackupDisk::copyFrom(QIODevice& source, const QString& target, qint64 maxBytes)
{
    const Result tooLarge =
        Result::failed(QStringLiteral("The file is larger than any file of a backup set can be."));
    // A file that says it is too large is refused before anything is written.
    if (maxBytes != NoLimit && source.size() > maxBytes)
        return tooLarge;
    Result failure;
    std::unique_ptr<Writer> out = openWrite(target, WriteMode::Replace, &failure);
    if (!out)
        return failure;
    // A set file hashes what it reads: it copies from its own buffers.
    auto* setFile = dynamic_cast<SetFileReader*>(&source);
    Result r = setFile && maxBytes == NoLimit ? setFile->copyTo(*out) : pump(source, *out, maxBytes);
    // One that grew meanwhile is found out by the byte past the limit.
    char past;
    if (r.ok() && maxBytes != NoLimit && source.read(&past, 1) > 0)
        r = tooLarge;
    const Result closed = out->close();
    if (r.ok())
        r = closed;
    if (!r.ok())
        remove(target);
    return r;
}

BackupDisk::Result BackupDisk::writeFile(const QString& path, QByteArrayView bytes)
{
    Result failure;
    std::unique_ptr<Writer> out = openWrite(path, WriteMode::Replace, &failure);
    if (!out)
        return failure;
    Result r = out->write(bytes);
    const Result closed = out->close();
    if (r.ok())
        r = closed;
    if (!r.ok())
        remove(path);
    return r;
}

std::optional<QByteArray> BackupDisk::readFile(const QString& path, qint64 maxBytes, QString* reason)
{
    std::unique_ptr<QIODevice> in = openRead(path, reason);
    if (!in)
        return std::nullopt;
    QByteArray bytes;
    // Read straight into place, however large, rather than moved at every doubling.
    bytes.reserve(qsizetype(std::clamp<qint64>(in->size(), 0, maxBytes) + 1));
    QByteArray chunk(int(std::min<qint64>(ChunkBytes, maxBytes + 1)), Qt::Uninitialized);
    for (;;) {
        const qint64 n = in->read(chunk.data(), chunk.size());
        if (n < 0) {
            if (reason)
                *reason = in->errorString();
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(chunk.constData(), n);
        if (bytes.size() > maxBytes)
            return std::nullopt;
    }
    return bytes;
}

QString BackupDisk::findFile(const QString& folder, const QString& name) const
{
    // The exact spelling is the common case and costs one look.
    if (QFileInfo(QDir(folder).filePath(name)).isFile())
        return name;
    const std::optional<QStringList> names = fileNames(folder);
    if (!names)
        return {};
    if (names->contains(name))
        return name;
    for (const QString& n : *names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    }
    return {};
}

QString BackupDisk::pathOf(const QString& folder, const QString& name) const
{
    const QString found = findFile(folder, name);
    return QDir(folder).filePath(found.isEmpty() ? name : found);
}

int BackupDisk::removeMatching(const QString& folder, const QString& wildcards)
{
    const NameWildcard pattern(wildcards);
    int removed = 0;
    for (const QString& name : fileNames(folder).value_or(QStringList())) {
        if (pattern.matches(name) && remove(QDir(folder).filePath(name)))
            ++removed;
    }
    return removed;
}

// ---------------------------------------------------------------- the folder itself

namespace {

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// Starts the writing out of the files the copies have closed, on a thread of its own.
// A set is a thousand small files: left alone, none of them reaches the disk before the
// sync at the end, which then waits for all of them at once; started on the copying
// thread, each start held the copy up by more than the sync saved. Here the disk writes
// the files already copied while the copy goes on. Only a start: whether the writing
// worked is for the sync to tell, and each file's own close is checked as before (the
// thread has a second handle of it). Every sync, and every letting go of a disk, first
// closes whatever handles the thread still holds, so no file of a disk stays open while
// the user is asked to take it out.
class WriteBehind
{
public:
    static WriteBehind& shared()
    {
        static WriteBehind thread;
        return thread;
    }

    ~WriteBehind()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_worker.joinable())
            m_worker.join();
        closeQueued();
    }

    // Takes the handle over: the thread closes it once the writing has started.
    void start(int fd)
    {
        std::unique_lock lock(m_mutex);
        // Far behind: the sync writes this one.
        if (m_stopping || m_files.size() >= MaxQueued) {
            lock.unlock();
            ::close(fd);
            return;
        }
        m_files.push_back(fd);
        if (!m_worker.joinable())
            m_worker = std::thread(&WriteBehind::work, this);
        // Woken only when idle: a thread that is busy anyway finds the file itself.
        const bool wake = m_idle;
        lock.unlock();
        if (wake)
            m_changed.notify_all();
    }

    // Closes the handles not started yet, which the sync writes anyway, and waits for
    // the one being started.
    void finish()
    {
        std::unique_lock lock(m_mutex);
        closeQueued();
        m_changed.wait(lock, [this] { return !m_busy; });
    }

private:
    static constexpr size_t MaxQueued = 256;

    void closeQueued()
    {
        for (const int fd : m_files)
            ::close(fd);
        m_files.clear();
    }

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            while (!m_stopping && m_files.empty()) {
                m_idle = true;
                m_changed.wait(lock);
                m_idle = false;
            }
            if (m_stopping)
                return;
            const int fd = m_files.front();
            m_files.pop_front();
            m_busy = true;
            lock.unlock();
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(fd);
            lock.lock();
            m_busy = false;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<int> m_files;
    bool m_idle = false;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_worker;
};

class FolderWriter : public BackupDisk::Writer
{
public:
    explicit FolderWriter(int fd) : m_fd(fd) {}
    ~FolderWriter() override { close(); }

    BackupDisk::Result write(QByteArrayView bytes) override
    {
        if (m_fd < 0)
            return BackupDisk::Result::failed(QString::fromLocal8Bit(std::strerror(EBADF)));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return FolderDisk::fromErrno(errno);
            }
            if (n == 0)
                return FolderDisk::fromErrno(ENOSPC);
            done += n;
            m_written += n;
        }
        // The disk starts writing what a large file has so far while the rest is still
        // being copied, so the sync that makes the disk durable has less left to wait for.
        // Only a start: whether it worked is for that sync to tell.
        if (m_written - m_startedWriting >= WriteBackBytes) {
            ::sync_file_range(m_fd, m_startedWriting, m_written - m_startedWriting, SYNC_FILE_RANGE_WRITE);
            m_startedWriting = m_written;
        }
        return BackupDisk::Result::success();
    }

    BackupDisk::Result close() override
    {
        if (m_fd < 0)
            return BackupDisk::Result::success();
        const int fd = m_fd;
        m_fd = -1;
        // What is left of the file is started on the write-behind thread. A small file is
        // left to the sync, which writes many of them out together.
        if (m_written > m_startedWriting && m_written >= SmallFileBytes) {
            const int behind = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (behind >= 0)
                WriteBehind::shared().start(behind);
        }
        if (::close(fd) != 0 && errno != EINTR)
            return FolderDisk::fromErrno(errno);
        return BackupDisk::Result::success();
    }

    qint64 written() const override { return m_written; }

private:
    static constexpr qint64 WriteBackBytes = 4 * 1024 * 1024;
    static constexpr qint64 SmallFileBytes = 64 * 1024;
    int m_fd;
    qint64 m_written = 0;
    qint64 m_startedWriting = 0;
};

} // namespace

BackupDisk::Result FolderDisk::fromErrno(int error)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (error == ENOSPC || error == EDQUOT)
        return Result::full(reason);
    return Result::failed(reason);
}

namespace {

BackupDisk::FileState stateFrom(const struct stat& st)
{
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

// A file read straight from its open handle. A set is a thousand small files, and a
// QFile on a handle asks the system for the file's state twice more on opening and
// reads each of them once more than it needs to.
class HandleReader : public QIODevice
{
public:
    // size: the file's size as the open found it.
    HandleReader(int fd, qint64 size) : m_fd(fd), m_size(size)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~HandleReader() override { HandleReader::close(); }

    // The size the file had when it was opened: whatever it grows by since is found out
    // by the reads, which every reader of a set bounds.
    qint64 size() const override { return m_size; }

    bool seek(qint64 pos) override
    {
        if (m_fd < 0 || pos < 0 || ::lseek(m_fd, off_t(pos), SEEK_SET) < 0)
            return false;
        return QIODevice::seek(pos);
    }

    void close() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        QIODevice::close();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_fd < 0)
            return -1;
        ssize_t n;
        do {
            n = ::read(m_fd, data, size_t(maxSize));
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
            return -1;
        }
        return qint64(n);
    }

    qint64 writeData(const char*, qint64) override { return -1; }

public:
    std::optional<BackupDisk::FileState> state() const
    {
        struct stat st;
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
            return std::nullopt;
        return stateFrom(st);
    }

private:
    int m_fd;
    qint64 m_size;
};

// What a refused or failed open answers: a path that holds no regular file is refused
// as it stands, and the reason says so; a write leaves it as it is.
BackupDisk::Result openFailure(const QString& path, const RegularFile::Opened& opened)
{
    if (opened.refusedKind.isEmpty())
        return FolderDisk::fromErrno(opened.error);
    return BackupDisk::Result::failed(opened.refusal(QFileInfo(path).fileName()) +
                                      QStringLiteral("; it was left as it is."));
}

} // namespace

std::optional<BackupDisk::FileState> BackupDisk::stateOf(QIODevice& opened)
{
    auto* handle = dynamic_cast<HandleReader*>(&opened);
    return handle ? handle->state() : std::nullopt;
}

std::optional<BackupDisk::FileState> BackupDisk::stateAt(const QString& path)
{
    struct stat st;
    if (::lstat(nativePath(path).constData(), &st) != 0)
        return std::nullopt;
    return stateFrom(st);
}

std::unique_ptr<QIODevice> FolderDisk::openRead(const QString& path, QString* reason)
{
    const RegularFile::Opened opened = RegularFile::open(path, O_RDONLY, RegularFile::Links::Refuse);
    if (!opened) {
        if (reason)
            *reason = opened.reason(QFileInfo(path).fileName());
        return nullptr;
    }
    // Read from the handle that was checked.
    return std::make_unique<HandleReader>(opened.fd, opened.size);
}

std::unique_ptr<BackupDisk::Writer> FolderDisk::openWrite(const QString& path, WriteMode mode, Result* failure)
{
    if (mode == WriteMode::Replace) {
        // Most files written are new: a file this call creates itself is a plain empty
        // file, with nothing to look at first. Anything already at the path, a link or a
        // pipe included, takes the checked way below.
        int fd;
        do {
            fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0644);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0)
            return std::make_unique<FolderWriter>(fd);
    }
    const int flags = O_WRONLY | O_CREAT | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
    const RegularFile::Opened opened = RegularFile::open(path, flags, RegularFile::Links::Refuse);
    if (!opened) {
        if (failure)
            *failure = openFailure(path, opened);
        return nullptr;
    }
    return std::make_unique<FolderWriter>(opened.fd);
}

BackupDisk::Result FolderDisk::writeAt(const QString& path, qint64 offset, QByteArrayView bytes)
{
    const RegularFile::Opened opened =
        RegularFile::open(path, O_WRONLY | O_CREAT, RegularFile::Links::Refuse);
    if (!opened)
        return openFailure(path, opened);
    const int fd = opened.fd;
    qsizetype done = 0;
    Result r;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            r = fromErrno(errno);
            break;
        }
        if (n == 0) {
            r = fromErrno(ENOSPC);
            break;
        }
        done += n;
    }
    if (::close(fd) != 0 && errno != EINTR && r.ok())
        r = fromErrno(errno);
    return r;
}

bool FolderDisk::remove(const QString& path)
{
    return ::unlink(nativePath(path).constData()) == 0;
}

std::optional<QStringList> FolderDisk::fileNames(const QString& folder) const
{
    if (!canRead(folder))
        return std::nullopt;
    // Links, pipes and devices are listed as well: a file of a set that is one of them
    // is then refused by its name instead of missing without a word, and removing one
    // removes only the entry.
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!entry.isDir() || entry.isSymLink())
            names.append(entry.fileName());
    }
    return names;
}

bool FolderDisk::canRead(const QString& folder) const
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QString FolderDisk::volumeOf(const QString& path) const
{
    struct stat st;
    if (::stat(nativePath(path).constData(), &st) != 0)
        return {};
    return QStringLiteral("dev:%1").arg(quint64(st.st_dev));
}

QString FolderDisk::identityOf(const QString& folder) const
{
    struct stat st;
    if (::stat(nativePath(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    // Asked for before every file of a disk is touched: built without the formatting of arg().
    return QLatin1String("dev:") + QString::number(quint64(st.st_dev)) + QLatin1String(" ino:") +
           QString::number(quint64(st.st_ino));
}

BackupDisk::Result FolderDisk::sync(const QString& folder)
{
    const int error = syncVolume(folder);
    return error == 0 ? Result::success() : fromErrno(error);
}

std::optional<BackupDisk::Space> FolderDisk::spaceOf(const QString& folder) const
{
    struct statvfs fs;
    int r;
    do {
        r = ::statvfs(nativePath(folder).constData(), &fs);
    } while (r != 0 && errno == EINTR);
    if (r != 0 || fs.f_frsize == 0)
        return std::nullopt;
    // What a user may write: the blocks kept back for the system are no room of a backup's.
    return Space{qint64(fs.f_blocks) * qint64(fs.f_frsize), qint64(fs.f_bavail) * qint64(fs.f_frsize)};
}

FolderDisk::Opened::~Opened()
{
    ::close(handle);
}

std::unique_ptr<BackupDisk::OpenFolder> FolderDisk::openFolder(const QString& folder)
{
    int fd;
    do {
        fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0)
        return nullptr;
    return std::make_unique<Opened>(fd, st.st_dev, st.st_ino);
}

bool FolderDisk::Opened::isAt(const QString& folder) const
{
    struct stat st;
    return ::stat(nativePath(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == m_device &&
           st.st_ino == m_inode;
}

BackupDisk::Result FolderDisk::syncThrough(OpenFolder& opened, const QString& folder)
{
    auto* mine = dynamic_cast<Opened*>(&opened);
    const int error = syncVolume(folder, mine ? mine->handle : -1);
    return error == 0 ? Result::success() : fromErrno(error);
}

int FolderDisk::copiesAtOnce() const
{
    // The processors this program may run on, which may be fewer than the machine has.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int processors = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
                               ? CPU_COUNT(&allowed)
                               : int(std::thread::hardware_concurrency());
    return std::clamp(processors, 1, 4);
}

void FolderDisk::closeWriteBehind()
{
    WriteBehind::shared().finish();
}

int FolderDisk::syncVolume(const QString& folder, int openedEarlier)
{
    closeWriteBehind();
    int fd = openedEarlier;
    if (fd < 0) {
        do {
            fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return errno;
    }
    // syncfs writes out every file of the volume and, since Linux 5.8, reports a
    // write-back error that happened since the handle was opened; fsync of the folder
    // makes its names durable.
    int error = 0;
    if (::syncfs(fd) != 0 || (::fsync(fd) != 0 && errno != EINVAL))
        error = errno;
    if (fd != openedEarlier)
        ::close(fd);
    return error;
}
