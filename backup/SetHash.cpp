#include "SetHash.h"

#include <openssl/evp.h>

#include <algorithm>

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

SetFileReader::SetFileReader(std::unique_ptr<QIODevice> file, qint64 limit) : m_file(std::move(file)), m_limit(limit)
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
    QByteArray buffer(int(std::min<qint64>(BackupDisk::ChunkBytes, std::max<qint64>(m_limit - m_passed, 0) + 1)),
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
