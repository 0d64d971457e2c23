#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// What became of a write. A write that did not happen leaves the file as it was.
struct WriteResult
{
    enum Status
    {
        Ok,
        TooLong,      // the value does not fit its record: nothing written
        NotEncodable, // a character the code page cannot hold: nothing written
        Refused,      // not a bare name, or a file the program ships and never writes
        IoError,      // the disk would not take it: the old file is unchanged
    };
    Status status = Ok;
    QString fileName;
    QString detail;
    // No file stood at the name after the failed write, so none stood there before it:
    // nothing was written, and there was nothing to keep as it was.
    bool newFile = false;

    bool ok() const { return status == Ok; }
    // A plain sentence for the user, naming the file.
    QString message() const;

    static WriteResult success(const QString& fileName) { return {Ok, fileName, {}, false}; }
    static WriteResult failure(Status s, const QString& fileName, const QString& detail = {})
    {
        return {s, fileName, detail, false};
    }
};

namespace SafeWrite {

// Makes what was written through the open handle (a file's data, or a folder's names)
// durable: 0, or the error the disk reported. A file system that cannot sync at all has
// nothing to report.
int syncError(int handle);

// Writes every byte to the device; false on any short or failed write.
bool writeAll(QIODevice& device, const QByteArray& bytes);

// Replaces the whole file at absolutePath with bytes through QSaveFile: either the new
// content is committed whole or the old file stays byte-identical. simulateFailure
// makes the write fail just before the commit (tests use it; running as root they
// cannot make a folder read-only).
WriteResult writeFile(const QString& absolutePath, const QByteArray& bytes, bool simulateFailure = false);

// Several files that belong together, replaced as one save: every new content is
// written and made durable before any file is replaced, so a failure up to then leaves
// them all byte-identical. Then each is committed in turn, and each folder's names are
// made durable once for all of them. A commit that fails after others succeeded leaves
// those replaced: committed says how many of the first files were.
struct FileContent
{
    QString absolutePath;
    QByteArray bytes;
    bool simulateFailure = false;
};
WriteResult writeFiles(const QList<FileContent>& files, int* committed = nullptr);

} // namespace SafeWrite
