/*
 * RecordCodec converts between values and fixed-length records: a little-endian 16-bit type tag
 * then the value for variants, or a 16-bit byte count then code-page text for plain strings,
 * always zero-filled to the record length. RecordFile reads single records from an open handle
 * through a cached window of disk bytes, and keeps changed records in a map of patches keyed by
 * record number that reads consult before the disk. commit() and commitTogether() rebuild the
 * whole file from the disk bytes with the patches laid over in record order and hand it to the
 * folder's writeAll. Only a successful write drops the patches and reopens the file, so size,
 * window and existence describe the new file. A file that could not be read refuses every commit.
 */
#include "RecordFile.h"

#include "Win1252.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

quint16 u16At(QByteArrayView b, qsizetype at)
{
    // A read past the end gives 0, which decodeVariant takes as Empty and textAt as a zero length,
    // so a record cut short by the file's end reads as empty instead of overrunning.
    if (at + 2 > b.size())
        return 0;
    return qFromLittleEndian<quint16>(b.data() + at);
}

void appendU16(QByteArray& out, quint16 v)
{
    char buf[2];
    qToLittleEndian(v, buf);
    out.append(buf, 2);
}

// Text of a length-prefixed run starting at `at`; a length past the record is clamped.
QString textAt(QByteArrayView rec, qsizetype at)
{
    // Example: a 10-byte record, at = 2, stored length 50: avail is 10 - 2 - 2 = 6, so 6 bytes are
    // decoded; when at + 2 lies past the record the slice starts at its end and is empty.
    const qsizetype n = u16At(rec, at);
    const qsizetype avail = std::max<qsizetype>(0, rec.size() - at - 2);
    return Win1252::decode(rec.sliced(std::min(at + 2, rec.size()), std::min(n, avail)));
}

} // namespace

namespace RecordCodec {

QByteArray recordBytes(QByteArrayView file, int recordLength, int record)
{
    // Invalid arguments still give L zero bytes, which decode as Empty.
    QByteArray out(recordLength, '\0');
    if (record < 1 || recordLength < 1)
        return out;
    // Computed in 64 bits: record 40000 with L = 65536 would overflow an int.
    const qint64 start = qint64(record - 1) * recordLength;
    if (start >= file.size())
        return out;
    const qint64 n = std::min<qint64>(recordLength, file.size() - start);
    std::memcpy(out.data(), file.data() + start, size_t(n));
    return out;
}

QByteArrayView recordSlice(QByteArrayView file, int recordLength, int record)
{
    if (record < 1 || recordLength < 1)
        return {};
    const qint64 start = qint64(record - 1) * recordLength;
    if (start >= file.size())
        return {};
    return file.sliced(start, std::min<qint64>(recordLength, file.size() - start));
}

QString decodeString(QByteArrayView record)
{
    return textAt(record, 0);
}

QVariant decodeVariant(QByteArrayView record)
{
    // Each numeric case checks the 2 tag bytes plus its payload are present, so a truncated record
    // reads as empty.
    switch (u16At(record, 0)) {
    case Integer:
        if (record.size() >= 4)
            return QVariant::fromValue<short>(qFromLittleEndian<qint16>(record.data() + 2));
        return {};
    case Long:
        if (record.size() >= 6)
            return QVariant::fromValue<int>(qFromLittleEndian<qint32>(record.data() + 2));
        return {};
    case Single:
        if (record.size() >= 6) {
            const quint32 bits = qFromLittleEndian<quint32>(record.data() + 2);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return QVariant::fromValue<float>(f);
        }
        return {};
    case String:
        return textAt(record, 2);
    default:
        // Empty, or a type this program never writes.
        return {};
    }
}

WriteResult::Status encodeString(const QString& text, int recordLength, QByteArray* out)
{
    // Counts characters before encoding: with L = 10 at most 8 are accepted, after the 2 length
    // bytes.
    if (text.size() > recordLength - 2)
        return WriteResult::TooLong;
    const auto bytes = Win1252::encode(text);
    if (!bytes)
        return WriteResult::NotEncodable;
    QByteArray rec;
    appendU16(rec, quint16(bytes->size()));
    rec.append(*bytes);
    rec.resize(recordLength, '\0');
    *out = rec;
    return WriteResult::Ok;
}

WriteResult::Status encodeVariant(const QVariant& value, int recordLength, QByteArray* out)
{
    QByteArray rec;
    char buf[4];
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        appendU16(rec, Empty);
        break;
    case QMetaType::Short:
        appendU16(rec, Integer);
        qToLittleEndian<qint16>(value.value<short>(), buf);
        rec.append(buf, 2);
        break;
    case QMetaType::Int:
        appendU16(rec, Long);
        qToLittleEndian<qint32>(value.toInt(), buf);
        rec.append(buf, 4);
        break;
    case QMetaType::Float: {
        appendU16(rec, Single);
        const float f = value.toFloat();
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        qToLittleEndian(bits, buf);
        rec.append(buf, 4);
        break;
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        // A String variant spends 4 bytes on tag and length, so L = 10 allows 6 characters.
        if (text.size() > recordLength - 4)
            return WriteResult::TooLong;
        const auto bytes = Win1252::encode(text);
        if (!bytes)
            return WriteResult::NotEncodable;
        appendU16(rec, String);
        appendU16(rec, quint16(bytes->size()));
        rec.append(*bytes);
        break;
    }
    default:
        // Only the five stored types can be written; anything else is a caller's mistake.
        return WriteResult::Refused;
    }
    // Reached by the numeric and Empty types: Integer needs 4 bytes, Long and Single 6, so a
    // record shorter than that refuses them.
    if (rec.size() > recordLength)
        return WriteResult::TooLong;
    rec.resize(recordLength, '\0');
    *out = rec;
    return WriteResult::Ok;
}

// The file is taken by value so callers can move it in and get it back without a copy.
QByteArray patch(QByteArray file, int recordLength, int record, QByteArrayView recordBytes)
{
    if (record < 1 || recordLength < 1)
        return file;
    const qint64 start = qint64(record - 1) * recordLength;
    const qint64 end = start + recordLength;
    if (file.size() < end)
        file.resize(end, '\0');
    QByteArray rec(recordLength, '\0');
    // At most L bytes of the given record are used; a shorter one is zero-filled to L before it
    // replaces the old record.
    std::memcpy(rec.data(), recordBytes.data(), size_t(std::min<qsizetype>(recordLength, recordBytes.size())));
    file.replace(start, recordLength, rec);
    return file;
}

// Example: " 12.5 " gives 12.5, "abc" gives nothing, and a Double converts although encodeVariant
// refuses to store one.
std::optional<double> toNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return 0.0;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace RecordCodec

namespace {

constexpr qint64 WindowBytes = 64 * 1024;

} // namespace

RecordFile::RecordFile(const ProgramFolder& folder, const QString& fileName, int recordLength)
    : m_folder(folder), m_fileName(fileName), m_length(std::max(1, recordLength))
{
    open();
}

RecordFile::~RecordFile() = default;

void RecordFile::open()
{
    ReadResult result;
    m_file = m_folder.openForReading(m_fileName, &result);
    // The window belongs to the previous handle and would serve stale bytes after a reopen.
    m_window.clear();
    m_windowStart = -1;
    m_size = m_file ? result.size : 0;
    m_existed = m_file != nullptr;
    // There but unreadable: reads give empty values, and a commit must not replace
    // records it never saw.
    m_unreadable = result.status == ReadResult::Unreadable;
}

QByteArray RecordFile::fileBytes(qint64 start, qint64 n) const
{
    // Clamped to the disk size first, so n <= 0 covers a start at or past the end.
    n = std::min(n, m_size - start);
    if (!m_file || start < 0 || n <= 0)
        return {};
    // A request wholly inside the window is served from memory; otherwise at least n and up to 64
    // KiB are read from start, so reading 100-byte records one after another touches the disk once
    // per 655 records.
    if (m_windowStart < 0 || start < m_windowStart || start + n > m_windowStart + m_window.size()) {
        m_windowStart = start;
        m_window.clear();
        if (!m_file->seek(start))
            return {};
        m_window = m_file->read(std::max(n, std::min(WindowBytes, m_size - start)));
    }
    return m_window.mid(start - m_windowStart, n);
}

qint64 RecordFile::logicalSize() const
{
    // The map is ordered, so its last entry is the highest patched record: a 300-byte file with L
    // = 100 and record 7 patched has a logical size of 700.
    qint64 size = m_size;
    if (!m_patches.empty())
        size = std::max(size, qint64(m_patches.rbegin()->first) * m_length);
    return size;
}

QByteArray RecordFile::slice(int record) const
{
    if (record < 1)
        return {};
    const auto patched = m_patches.find(record);
    if (patched != m_patches.end())
        return patched->second;
    const qint64 start = qint64(record - 1) * m_length;
    // The end is clamped so the last record of a file whose size is no multiple of L comes back
    // short.
    const qint64 end = std::min(start + m_length, logicalSize());
    if (start >= end)
        return {};
    QByteArray bytes = fileBytes(start, end - start);
    // A patch beyond the end grows the file with zero bytes.
    bytes.resize(end - start, '\0');
    return bytes;
}

int RecordFile::recordCount() const
{
    // Rounds up: 250 bytes with L = 100 make 3 records.
    return int((logicalSize() + m_length - 1) / m_length);
}

QByteArray RecordFile::readRaw(int record) const
{
    QByteArray bytes = slice(record);
    bytes.resize(m_length, '\0');
    return bytes;
}

QString RecordFile::readString(int record) const
{
    return RecordCodec::decodeString(slice(record));
}

QVariant RecordFile::readVariant(int record) const
{
    return RecordCodec::decodeVariant(slice(record));
}

WriteResult::Status RecordFile::setString(int record, const QString& text)
{
    QByteArray rec;
    const auto status = RecordCodec::encodeString(text, m_length, &rec);
    if (status == WriteResult::Ok)
        return setRaw(record, rec);
    return status;
}

WriteResult::Status RecordFile::setVariant(int record, const QVariant& value)
{
    QByteArray rec;
    const auto status = RecordCodec::encodeVariant(value, m_length, &rec);
    if (status == WriteResult::Ok)
        return setRaw(record, rec);
    return status;
}

WriteResult::Status RecordFile::setRaw(int record, QByteArrayView bytes)
{
    // A second set of the same record replaces the first patch; the stored patch is always exactly
    // L bytes.
    if (record < 1)
        return WriteResult::Refused;
    if (bytes.size() > m_length)
        return WriteResult::TooLong;
    QByteArray rec(m_length, '\0');
    std::memcpy(rec.data(), bytes.data(), size_t(bytes.size()));
    m_patches[record] = rec;
    return WriteResult::Ok;
}

WriteResult RecordFile::newContent(QByteArray* bytes) const
{
    if (m_unreadable)
        return WriteResult::failure(WriteResult::IoError, m_fileName,
                                    QStringLiteral("The file could not be read."));
    // Checked before reading, so an oversized result is never built in memory.
    if (logicalSize() > ProgramFolder::MaxFileBytes)
        return WriteResult::failure(WriteResult::IoError, m_fileName,
                                    QStringLiteral("It is larger than this program can handle."));
    bytes->clear();
    // The whole disk file is read again through the handle; a short read fails rather than writing
    // a truncated file with the patches over it.
    if (m_file) {
        if (!m_file->seek(0))
            return WriteResult::failure(WriteResult::IoError, m_fileName,
                                        QStringLiteral("The file could not be read."));
        *bytes = m_file->read(m_size);
        if (bytes->size() != m_size)
            return WriteResult::failure(WriteResult::IoError, m_fileName,
                                        QStringLiteral("The file could not be read."));
    }
    // Patches go in ascending record order, each growing the file as needed.
    for (const auto& [record, rec] : m_patches)
        *bytes = RecordCodec::patch(std::move(*bytes), m_length, record, rec);
    return WriteResult::success(m_fileName);
}

void RecordFile::written()
{
    m_patches.clear();
    // Reopening makes size, window and existence follow the file just written.
    open();
}

WriteResult RecordFile::commit(bool force)
{
    // force writes the file even without patches, for example to rewrite it as it stands.
    if (m_patches.empty() && !force)
        return WriteResult::success(m_fileName);
    QByteArray bytes;
    WriteResult result = newContent(&bytes);
    if (!result.ok())
        return result;
    result = m_folder.writeAll(m_fileName, bytes);
    if (result.ok())
        written();
    return result;
}

WriteResult RecordFile::commitTogether(const QList<RecordFile*>& files, int* committed)
{
    if (committed)
        *committed = 0;
    if (files.isEmpty())
        return WriteResult::success(QString());
    // Every file's content is built before anything is written, so one that cannot be built stops
    // the save with no file changed.
    QList<std::pair<QString, QByteArray>> contents;
    for (RecordFile* file : files) {
        QByteArray bytes;
        const WriteResult built = file->newContent(&bytes);
        if (!built.ok())
            return built;
        contents.append({file->m_fileName, bytes});
    }
    int done = 0;
    // The first file's folder writes them all, so the list must hold files of one folder.
    const WriteResult result = files.first()->m_folder.writeAll(contents, &done);
    // Only the files writeAll reports as replaced drop their patches; the rest keep them.
    for (int i = 0; i < done; ++i)
        files.at(i)->written();
    if (committed)
        *committed = done;
    return result;
}

// Each of these conveniences opens the file anew and discards the object afterwards.
QString RecordFile::readString(const ProgramFolder& folder, const QString& fileName, int recordLength, int record)
{
    return RecordFile(folder, fileName, recordLength).readString(record);
}

QVariant RecordFile::readVariant(const ProgramFolder& folder, const QString& fileName, int recordLength,
                                 int record)
{
    return RecordFile(folder, fileName, recordLength).readVariant(record);
}

WriteResult RecordFile::writeString(const ProgramFolder& folder, const QString& fileName, int recordLength,
                                    int record, const QString& text)
{
    RecordFile file(folder, fileName, recordLength);
    const auto status = file.setString(record, text);
    if (status != WriteResult::Ok)
        return WriteResult::failure(status, fileName);
    return file.commit();
}

WriteResult RecordFile::writeVariant(const ProgramFolder& folder, const QString& fileName, int recordLength,
                                     int record, const QVariant& value)
{
    RecordFile file(folder, fileName, recordLength);
    const auto status = file.setVariant(record, value);
    if (status != WriteResult::Ok)
        return WriteResult::failure(status, fileName);
    return file.commit();
}

WriteResult RecordFile::ensureExists(const ProgramFolder& folder, const QString& fileName)
{
    // An existing file is left untouched; only a missing one is written, with no bytes.
    if (folder.exists(fileName))
        return WriteResult::success(fileName);
    return folder.writeAll(fileName, {});
}
