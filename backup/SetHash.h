#pragma once

#include "BackupDisk.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <future>
#include <memory>
#include <optional>

// SHA-256, fed as the bytes go by. Qt's own digest runs at well under a tenth of the
// speed of a copy on this kind of machine, which would make every backup and restore
// several times slower than copying the files; libcrypto's uses the processor's
// SHA instructions and keeps pace with the disk.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(QByteArrayView bytes);
    // The digest as 64 lower-case hexadecimal digits; the hash starts afresh after it.
    QByteArray hex();
    // Takes over the other's state: from here on this is the hash of the bytes the other
    // has had, and goes on from them.
    void continueFrom(const Sha256& other);

    static QByteArray hexOf(QByteArrayView bytes);
    // Of the regular file at the path, a link not followed; nullopt when it is no such
    // file or cannot be read whole.
    static std::optional<QByteArray> hexOfFile(const QString& path);

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

// The SHA-256 of a file as lower-case hexadecimal digits, which may still be being
// worked out: get() waits for it.
using Digest = std::shared_future<QByteArray>;
Digest readyDigest(const QByteArray& hex);

// A SHA-256 worked out on a thread of its own while the caller goes on copying: the
// digest of one file costs about as much as its copy, and the two overlap. The bytes
// are queued in order; a producer far ahead of the thread waits for it.
class BackgroundSha256
{
public:
    BackgroundSha256();
    ~BackgroundSha256();
    BackgroundSha256(const BackgroundSha256&) = delete;
    BackgroundSha256& operator=(const BackgroundSha256&) = delete;

    void add(QByteArrayView bytes);
    // A buffer of the given size for addOwned, taken from those the thread is done with.
    static QByteArray buffer(qsizetype size);
    // Hashes the bytes without copying them first; the buffer goes back to the thread.
    void addOwned(QByteArray&& chunk);
    // The digest of everything added; nothing may be added after it.
    Digest finish();
    // A second hash that starts from the bytes added so far and goes on with its own,
    // while this one goes on too: the sum of a file that begins as another does costs
    // no second pass over their common part. Before finish().
    std::unique_ptr<BackgroundSha256> branch();
    // From now on, before anything is added, the bytes are hashed on the adding thread
    // itself: for one of several threads copying at once, which the one hashing thread
    // would hold up.
    void hashHere();

private:
    void postPending(bool thenDigest = false);

    struct Job;
    std::shared_ptr<Job> m_job;
    std::unique_ptr<Sha256> m_here;
    std::optional<Digest> m_digest;
    QByteArray m_pending;
};

// A file of a backup set read through this counts and hashes every byte that passes,
// and never passes more than limit bytes: one more byte in the file and the read fails,
// so a set file larger than it should be is never copied whole. Reads go straight to
// the file in the sizes asked for.
class SetFileReader : public QIODevice
{
public:
    SetFileReader(std::unique_ptr<QIODevice> file, qint64 limit);

    bool isSequential() const override { return true; }
    // The file's own size, as far as it tells.
    qint64 size() const override { return m_file ? m_file->size() : 0; }

    // Reads and hashes what the file has left, still within the limit. False when it
    // failed or the file is larger.
    bool readToEnd();
    // Copies what the file has left to the writer, within the limit, each piece hashed
    // from the buffer it was written from; fails like a read when the file is larger.
    BackupDisk::Result copyTo(BackupDisk::Writer& to);

    qint64 passed() const { return m_passed; }
    bool overLimit() const { return m_overLimit; }
    // Whether a read of the file itself failed (the reason is errorString()).
    bool readFailed() const { return m_readFailed; }
    // Copies at most bytes of what the file has left to the writer, as copyTo() does but
    // without looking past them for the file's end; each piece is added to alsoInto too,
    // where given.
    BackupDisk::Result copyTo(BackupDisk::Writer& to, qint64 bytes, BackgroundSha256* alsoInto);
    // Hashes on the reading thread (BackgroundSha256::hashHere); before the first read.
    void hashWhereRead() { m_hash.hashHere(); }
    // The hash of the bytes passed so far, going on apart from the file's own.
    std::unique_ptr<BackgroundSha256> hashSoFar() { return m_hash.branch(); }
    // The digest of what passed; nothing more is read after it.
    Digest digest() { return m_hash.finish(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Notes that the file's own read failed, with its reason; answers -1.
    qint64 failedRead();

    std::unique_ptr<QIODevice> m_file;
    qint64 m_limit;
    qint64 m_passed = 0;
    bool m_overLimit = false;
    bool m_readFailed = false;
    BackgroundSha256 m_hash;
};

// A writer of the disk seam that hashes what reached the file: on a full disk, the
// part of the last write that fitted.
class HashingWriter : public BackupDisk::Writer
{
public:
    explicit HashingWriter(std::unique_ptr<BackupDisk::Writer> inner) : m_inner(std::move(inner)) {}

    BackupDisk::Result write(QByteArrayView bytes) override;
    BackupDisk::Result close() override { return m_inner->close(); }
    qint64 written() const override { return m_inner->written(); }

    Digest digest() { return m_hash.finish(); }

private:
    std::unique_ptr<BackupDisk::Writer> m_inner;
    BackgroundSha256 m_hash;
};
