#include "SetHash.h"

#include "common/SystemName.h"

#include <openssl/evp.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fetched once: handed EVP_sha256(), every start of a hash looks the algorithm up again
// under a lock, and a set starts two for each of its thousand files.
const EVP_MD* sha256Algorithm()
{
    static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return fetched ? fetched : EVP_sha256();
}

} // namespace

struct Sha256::Context
{
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
    void start() { EVP_DigestInit_ex(md, sha256Algorithm(), nullptr); }
};

Sha256::Sha256() : m_context(std::make_unique<Context>())
{
    m_context->start();
}

Sha256::~Sha256() = default;

void Sha256::add(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        EVP_DigestUpdate(m_context->md, bytes.data(), size_t(bytes.size()));
}

QByteArray Sha256::hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->md, digest, &length);
    m_context->start();
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
}

void Sha256::continueFrom(const Sha256& other)
{
    EVP_MD_CTX_copy_ex(m_context->md, other.m_context->md);
}

QByteArray Sha256::hexOf(QByteArrayView bytes)
{
    Sha256 hash;
    hash.add(bytes);
    return hash.hex();
}

std::optional<QByteArray> Sha256::hexOfFile(const QString& path)
{
    // Not blocking on a pipe another program may have put at the name. Opened here rather
    // than through RegularFile, which encodes names as QFile does: a name in the program
    // folder may be bytes that are not UTF-8, held as SystemName has them.
    const int fd =
        ::open(SystemName::encode(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    Sha256 hash;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (ok) {
        const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
        if (n > 0)
            hash.add(QByteArrayView(buffer.constData(), n));
        else if (n == 0)
            break;
        else if (errno != EINTR)
            ok = false;
    }
    ::close(fd);
    return ok ? std::optional<QByteArray>(hash.hex()) : std::nullopt;
}

Digest readyDigest(const QByteArray& hex)
{
    std::promise<QByteArray> promise;
    promise.set_value(hex);
    return promise.get_future().share();
}

namespace {

// The one thread that hashes for every file, its work in the order it came.
class HashThread
{
public:
    static HashThread& shared()
    {
        static HashThread thread;
        return thread;
    }

    ~HashThread()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_work.notify_all();
        if (m_worker.joinable())
            m_worker.join();
    }

    // A buffer for a chunk of bytes to be hashed; they go round between the copy and
    // this thread, so a long copy allocates nothing once it is under way.
    QByteArray buffer(QByteArrayView bytes)
    {
        QByteArray chunk = spare(bytes.size());
        std::memcpy(chunk.data(), bytes.data(), size_t(bytes.size()));
        return chunk;
    }

    QByteArray spare(qsizetype size)
    {
        QByteArray chunk;
        {
            const std::lock_guard lock(m_spareMutex);
            if (!m_spare.empty()) {
                chunk = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        chunk.resize(size);
        return chunk;
    }

    void recycle(QByteArray&& chunk)
    {
        const std::lock_guard lock(m_spareMutex);
        if (m_spare.size() < MaxSpare)
            m_spare.push_back(std::move(chunk));
    }

    void post(std::function<void()> task, qsizetype bytes)
    {
        std::unique_lock lock(m_mutex);
        // Far ahead: wait, so that the queue holds a few chunks, not a whole set.
        if (m_queued != 0 && m_queued + bytes > MaxQueued) {
            ++m_waitingForRoom;
            m_room.wait(lock, [&] { return m_queued == 0 || m_queued + bytes <= MaxQueued; });
            --m_waitingForRoom;
        }
        m_tasks.push_back({std::move(task), bytes});
        m_queued += bytes;
        if (!m_worker.joinable())
            m_worker = std::thread(&HashThread::work, this);
        // A set is a thousand small files: waking a thread that is busy anyway would
        // cost a system call for each of them.
        const bool wake = m_idle;
        lock.unlock();
        if (wake)
            m_work.notify_one();
    }

private:
    static constexpr qsizetype MaxQueued = 16 * 1024 * 1024;
    static constexpr size_t MaxSpare = 8;

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            while (!m_stopping && m_tasks.empty()) {
                m_idle = true;
                m_work.wait(lock);
                m_idle = false;
            }
            if (m_stopping)
                return;
            auto [task, bytes] = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
            m_queued -= bytes;
            if (m_waitingForRoom > 0)
                m_room.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work; // the thread waits for tasks
    std::condition_variable m_room; // a producer far ahead waits for the queue to shrink
    std::deque<std::pair<std::function<void()>, qsizetype>> m_tasks;
    qsizetype m_queued = 0;
    int m_waitingForRoom = 0;
    bool m_idle = false;
    bool m_stopping = false;
    std::thread m_worker;
    std::mutex m_spareMutex;
    std::vector<QByteArray> m_spare;
};

} // namespace

struct BackgroundSha256::Job
{
    Sha256 hash;
    std::promise<QByteArray> digest;
};

BackgroundSha256::BackgroundSha256() : m_job(std::make_shared<Job>()) {}

BackgroundSha256::~BackgroundSha256()
{
    // Whoever holds the digest gets it even when this goes first.
    finish();
}

void BackgroundSha256::hashHere()
{
    if (!m_digest && m_pending.isEmpty())
        m_here = std::make_unique<Sha256>();
}

void BackgroundSha256::add(QByteArrayView bytes)
{
    if (bytes.isEmpty() || m_digest)
        return;
    if (m_here) {
        m_here->add(bytes);
        return;
    }
    postPending();
    HashThread& thread = HashThread::shared();
    thread.post(
        [job = m_job, chunk = thread.buffer(bytes), &thread]() mutable {
            job->hash.add(chunk);
            thread.recycle(std::move(chunk));
        },
        bytes.size());
}

QByteArray BackgroundSha256::buffer(qsizetype size)
{
    return HashThread::shared().spare(size);
}

void BackgroundSha256::addOwned(QByteArray&& chunk)
{
    if (chunk.isEmpty() || m_digest)
        return;
    if (m_here) {
        m_here->add(chunk);
        HashThread::shared().recycle(std::move(chunk));
        return;
    }
    // Held back one chunk, so that the last goes over with the digest: most files are
    // one chunk, and every handing over costs a wake-up of the thread.
    postPending();
    m_pending = std::move(chunk);
}

void BackgroundSha256::postPending(bool thenDigest)
{
    if (m_pending.isEmpty() && !thenDigest)
        return;
    HashThread& thread = HashThread::shared();
    const qsizetype bytes = m_pending.size();
    thread.post(
        [job = m_job, chunk = std::move(m_pending), &thread, thenDigest]() mutable {
            if (!chunk.isEmpty()) {
                job->hash.add(chunk);
                thread.recycle(std::move(chunk));
            }
            if (thenDigest)
                job->digest.set_value(job->hash.hex());
        },
        bytes);
    m_pending = QByteArray();
}

Digest BackgroundSha256::finish()
{
    if (!m_digest && m_here) {
        m_digest = readyDigest(m_here->hex());
        return *m_digest;
    }
    if (!m_digest) {
        m_digest = m_job->digest.get_future().share();
        postPending(true);
    }
    return *m_digest;
}

std::unique_ptr<BackgroundSha256> BackgroundSha256::branch()
{
    auto branch = std::make_unique<BackgroundSha256>();
    if (m_here) {
        branch->m_here = std::make_unique<Sha256>();
        branch->m_here->continueFrom(*m_here);
        return branch;
    }
    // Queued behind the bytes so far, the branch takes the state they leave; the bytes
    // added to either afterwards queue behind it on the same thread.
    postPending();
    HashThread::shared().post([from = m_job, to = branch->m_job] { to->hash.continueFrom(from->hash); }, 0);
    return branch;
}

SetFileReader::SetFileReader(std::unique_ptr<QIODevice> file, qint64 limit)
    : m_file(std::move(file)), m_limit(limit)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SetFileReader::readData(char* data, qint64 maxSize)
{
    if (!m_file || m_overLimit)
        return -1;
    if (m_passed >= m_limit) {
        // One byte more than the limit allows tells a file that is too large.
        char probe;
        const qint64 n = m_file->read(&probe, 1);
        if (n > 0) {
            m_overLimit = true;
            setErrorString(QStringLiteral("The file is larger than the backup wrote it."));
            return -1;
        }
        // A disk that fails at the very end of the file fails a read all the same.
        if (n < 0)
            return failedRead();
        return 0;
    }
    const qint64 n = m_file->read(data, std::min(maxSize, m_limit - m_passed));
    if (n < 0)
        return failedRead();
    m_hash.add(QByteArrayView(data, n));
    m_passed += n;
    return n;
}

qint64 SetFileReader::failedRead()
{
    m_readFailed = true;
    setErrorString(m_file->errorString());
    return -1;
}

BackupDisk::Result SetFileReader::copyTo(BackupDisk::Writer& to)
{
    if (!m_file || m_overLimit)
        return BackupDisk::Result::failed(errorString());
    for (;;) {
        if (m_passed >= m_limit) {
            char probe;
            if (readData(&probe, 1) < 0)
                return BackupDisk::Result::failed(errorString());
            return BackupDisk::Result::success();
        }
        // Once the size the file had when it was opened has passed, its end is looked
        // for with a byte on the stack: a buffer of the hashing thread's taken for that
        // would only be freed again, and a set is a thousand small files. Past that
        // size (a file that grew), or without one, it is read in whole chunks.
        const qint64 expected = m_file->isSequential() ? -1 : m_file->size() - m_passed;
        QByteArray chunk;
        qint64 n;
        if (expected == 0) {
            char probe;
            n = m_file->read(&probe, 1);
            if (n > 0) {
                chunk = BackgroundSha256::buffer(1);
                chunk[0] = probe;
            }
        } else {
            // Read into a buffer the hashing thread takes over once the bytes are
            // written: they are never copied again on this side. One byte more than the
            // file holds tells at once whether it grew.
            qint64 want = std::min(BackupDisk::ChunkBytes, m_limit - m_passed);
            if (expected > 0)
                want = std::min(want, expected + 1);
            chunk = BackgroundSha256::buffer(qsizetype(want));
            n = m_file->read(chunk.data(), chunk.size());
        }
        if (n < 0) {
            failedRead();
            return BackupDisk::Result::failed(errorString());
        }
        if (n == 0)
            return BackupDisk::Result::success();
        chunk.resize(qsizetype(n));
        const BackupDisk::Result r = to.write(chunk);
        if (!r.ok())
            return r;
        m_passed += n;
        m_hash.addOwned(std::move(chunk));
    }
}

BackupDisk::Result SetFileReader::copyTo(BackupDisk::Writer& to, qint64 bytes, BackgroundSha256* alsoInto)
{
    if (!m_file || m_overLimit)
        return BackupDisk::Result::failed(errorString());
    while (bytes > 0) {
        if (m_passed >= m_limit) {
            // A byte more than the set gives the file fails the copy, as a read would.
            char probe;
            if (readData(&probe, 1) < 0)
                return BackupDisk::Result::failed(errorString());
            break;
        }
        // Read into a buffer the hashing thread takes over once the bytes are written,
        // as copyTo() does: they are never copied again on this side.
        QByteArray chunk = BackgroundSha256::buffer(
            qsizetype(std::min({BackupDisk::ChunkBytes, m_limit - m_passed, bytes})));
        const qint64 n = m_file->read(chunk.data(), chunk.size());
        if (n < 0) {
            failedRead();
            return BackupDisk::Result::failed(errorString());
        }
        // A file shorter than asked for is copied as far as it goes.
        if (n == 0)
            break;
        chunk.resize(qsizetype(n));
        const BackupDisk::Result r = to.write(chunk);
        if (!r.ok())
            return r;
        m_passed += n;
        bytes -= n;
        if (alsoInto)
            alsoInto->add(chunk);
        m_hash.addOwned(std::move(chunk));
    }
    return BackupDisk::Result::success();
}

bool SetFileReader::readToEnd()
{
    QByteArray buffer(
        int(std::min<qint64>(BackupDisk::ChunkBytes, std::max<qint64>(m_limit - m_passed, 0) + 1)),
        Qt::Uninitialized);
    for (;;) {
        const qint64 n = read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            return true;
    }
}

BackupDisk::Result HashingWriter::write(QByteArrayView bytes)
{
    const qint64 before = m_inner->written();
    const BackupDisk::Result r = m_inner->write(bytes);
    const qint64 reached = std::clamp<qint64>(m_inner->written() - before, 0, bytes.size());
    m_hash.add(bytes.first(reached));
    return r;
}
