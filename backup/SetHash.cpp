#include "SetHash.h"

#include <openssl/evp.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <cstring>

struct Sha256::Context
{
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
    void start() { EVP_DigestInit_ex(md, EVP_sha256(), nullptr); }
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

QByteArray Sha256::hexOf(QByteArrayView bytes)
{
    Sha256 hash;
    hash.add(bytes);
    return hash.hex();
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
        m_changed.notify_all();
        if (m_worker.joinable())
            m_worker.join();
    }

    // A buffer for a chunk of bytes to be hashed; they go round between the copy and
    // this thread, so a long copy allocates nothing once it is under way.
    QByteArray buffer(QByteArrayView bytes)
    {
        QByteArray chunk;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_spare.empty()) {
                chunk = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        chunk.resize(bytes.size());
        std::memcpy(chunk.data(), bytes.data(), size_t(bytes.size()));
        return chunk;
    }

    void recycle(QByteArray&& chunk)
    {
        const std::lock_guard lock(m_mutex);
        if (m_spare.size() < MaxSpare)
            m_spare.push_back(std::move(chunk));
    }

    void post(std::function<void()> task, qsizetype bytes)
    {
        std::unique_lock lock(m_mutex);
        // Far ahead: wait, so that the queue holds a few chunks, not a whole set.
        m_changed.wait(lock, [&] { return m_queued == 0 || m_queued + bytes <= MaxQueued; });
        m_tasks.push_back({std::move(task), bytes});
        m_queued += bytes;
        if (!m_worker.joinable())
            m_worker = std::thread(&HashThread::work, this);
        lock.unlock();
        m_changed.notify_all();
    }

private:
    static constexpr qsizetype MaxQueued = 16 * 1024 * 1024;
    static constexpr size_t MaxSpare = 8;

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_stopping)
                return;
            auto [task, bytes] = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
            m_queued -= bytes;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<std::function<void()>, qsizetype>> m_tasks;
    std::vector<QByteArray> m_spare;
    qsizetype m_queued = 0;
    bool m_stopping = false;
    std::thread m_worker;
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

void BackgroundSha256::add(QByteArrayView bytes)
{
    if (bytes.isEmpty() || m_digest)
        return;
    HashThread& thread = HashThread::shared();
    thread.post(
        [job = m_job, chunk = thread.buffer(bytes), &thread]() mutable {
            job->hash.add(chunk);
            thread.recycle(std::move(chunk));
        },
        bytes.size());
}

Digest BackgroundSha256::finish()
{
    if (!m_digest) {
        m_digest = m_job->digest.get_future().share();
        HashThread::shared().post([job = m_job] { job->digest.set_value(job->hash.hex()); }, 0);
    }
    return *m_digest;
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
        return n < 0 ? -1 : 0;
    }
    const qint64 n = m_file->read(data, std::min(maxSize, m_limit - m_passed));
    if (n < 0) {
        setErrorString(m_file->errorString());
        return -1;
    }
    m_hash.add(QByteArrayView(data, n));
    m_passed += n;
    return n;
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
