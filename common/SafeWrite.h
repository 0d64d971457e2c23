#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// What became of a write. A write that did not happen leaves the file as it was.
struct WriteResult
{
    enum Status {
        Ok,
        TooLong,      // the value does not fit its record: nothing written
        NotEncodable, // a character the code page cannot hold: nothing written
        Refused,      // not a bare name, or a file the program ships and never writes
        IoError,      // the disk would not take it: the old file is unchanged
    };
    Status status = Ok;
    QString fileName;
    QString detail;

    bool ok() const { return status == Ok; }
    // A plain sentence for the user, naming the file.
    QString message() const;

    static WriteResult success(const QString& fileName) { return {Ok, fileName, {}}; }
    static WriteResult failure(Status s, const QString& fileName, const QString& detail = {})
    {
        return {s, fileName, detail};
    }
};

namespace SafeWrite {

// Writes every byte to the device; false on any short or failed write.
bool writeAll(QIODevice& device, const QByteArray& bytes);

// Replaces the whole file at absolutePath with bytes through QSaveFile: either the new
// content is committed whole or the old file stays byte-identical. simulateFailure
// makes the write fail just before the commit (tests use it; running as root they
// cannot make a folder read-only).
WriteResult writeFile(const QString& absolutePath, const QByteArray& bytes, bool simulateFailure = false);

} // namespace SafeWrite
