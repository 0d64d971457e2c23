#pragma once

#include "ProgramFolder.h"
#include "SafeWrite.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>

// A random-access file of fixed-length records numbered from 1; record r starts at byte
// (r - 1) x L. A record beyond the end of the file, partly beyond it or all zero reads
// as the empty value. Values are stored at the start of the record, zero-filled after.
//
// Variant values use QVariant: invalid for Empty, short for Integer (type 2), int for
// Long (3), float for Single (4), QString for String (8).
namespace RecordCodec {

enum VariantType : quint16 { Empty = 0, Integer = 2, Long = 3, Single = 4, String = 8 };

// The record's bytes as stored: always exactly L bytes, zero-padded past the file's end.
QByteArray recordBytes(QByteArrayView file, int recordLength, int record);
// Only the bytes of the record that the file holds (shorter than L at the file's end):
// a value cut off by the end of the file reads as far as it goes.
QByteArrayView recordSlice(QByteArrayView file, int recordLength, int record);

QString decodeString(QByteArrayView record);
QVariant decodeVariant(QByteArrayView record);

// The whole record (L bytes, zero-filled after the value), or the reason it cannot be stored.
WriteResult::Status encodeString(const QString& text, int recordLength, QByteArray* out);
WriteResult::Status encodeVariant(const QVariant& value, int recordLength, QByteArray* out);

// The file with record r replaced; the file grows with zero bytes when r lies beyond it.
QByteArray patch(QByteArray file, int recordLength, int record, QByteArrayView recordBytes);

// A number from a stored value the way the settings readers convert it: any numeric
// type, or text that is a decimal number (blanks around it allowed). Empty converts to 0.
std::optional<double> toNumber(const QVariant& value);

} // namespace RecordCodec

// One open of a record file: each record is read where it lies, never the whole file;
// records are patched in memory, then commit() writes the whole file through the
// safe-write path. A file that is missing or cannot be read reads as all records empty,
// and one that cannot be read is never written over.
class RecordFile
{
public:
    RecordFile(const ProgramFolder& folder, const QString& fileName, int recordLength);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const QString& fileName() const { return m_fileName; }
    int recordLength() const { return m_length; }
    bool existed() const { return m_existed; }
    int recordCount() const;

    QByteArray readRaw(int record) const;
    QString readString(int record) const;
    QVariant readVariant(int record) const;

    // Each setter changes the record in memory only; a value that does not fit leaves
    // the record as it was and says why.
    WriteResult::Status setString(int record, const QString& text);
    WriteResult::Status setVariant(int record, const QVariant& value);
    WriteResult::Status setRaw(int record, QByteArrayView bytes);

    // Writes the whole file. Nothing is written when nothing changed unless force is set.
    // A file larger than the program handles is refused and left as it is.
    WriteResult commit(bool force = false);
    // Files of one folder that change together, written whole as one save
    // (ProgramFolder::writeAll of several files); committed says how many of the first
    // were replaced when the answer is a failure.
    static WriteResult commitTogether(const QList<RecordFile*>& files, int* committed = nullptr);

    // Single-record conveniences: read, patch, write whole.
    static QString readString(const ProgramFolder& folder, const QString& fileName, int recordLength, int record);
    static QVariant readVariant(const ProgramFolder& folder, const QString& fileName, int recordLength,
                                int record);
    static WriteResult writeString(const ProgramFolder& folder, const QString& fileName, int recordLength,
                                   int record, const QString& text);
    static WriteResult writeVariant(const ProgramFolder& folder, const QString& fileName, int recordLength,
                                    int record, const QVariant& value);

    // Opening a record file that does not exist creates it empty.
    static WriteResult ensureExists(const ProgramFolder& folder, const QString& fileName);

private:
    void open();
    // The whole file as a commit writes it, or why it cannot be written.
    WriteResult newContent(QByteArray* bytes) const;
    // After the file was replaced: the patches are in it.
    void written();
    // The bytes of the record as the file holds them after the patches: L bytes, fewer
    // at the end of the file, none beyond it.
    QByteArray slice(int record) const;
    // Bytes of the file on disk from start, at most n, fewer at its end.
    QByteArray fileBytes(qint64 start, qint64 n) const;
    qint64 logicalSize() const;

    ProgramFolder m_folder;
    QString m_fileName;
    int m_length;
    std::unique_ptr<QFile> m_file;
    qint64 m_size = 0; // of the file on disk
    std::map<int, QByteArray> m_patches;
    // The last stretch read from disk: settings are read record after record.
    mutable QByteArray m_window;
    mutable qint64 m_windowStart = -1;
    bool m_existed = false;
    bool m_unreadable = false;
};
