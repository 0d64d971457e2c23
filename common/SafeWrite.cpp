#include "SafeWrite.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

QString WriteResult::message() const
{
    const QString name = QFileInfo(fileName).fileName();
    switch (status) {
    case Ok:
        return {};
    case TooLong:
        return QStringLiteral("The entry is too long to be stored in %1. Nothing was saved.").arg(name);
    case NotEncodable:
        return QStringLiteral("The entry holds a character that cannot be stored in %1. Nothing was saved.")
            .arg(name);
    case Refused:
        return QStringLiteral("%1 cannot be written by this program. Nothing was saved.").arg(name);
    case IoError:
        break;
    }
    QString text = newFile ? QStringLiteral("Could not save %1. Nothing was written.").arg(name)
                           : QStringLiteral("Could not save %1. The file was left as it was.").arg(name);
    if (!detail.isEmpty())
        text += QStringLiteral("\n") + detail;
    return text;
}

namespace SafeWrite {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// Makes the data of an open file durable; false when the disk reports a failure, as a
// full disk with delayed allocation does only here.
bool syncFile(int handle, QString* why)
{
    if (handle < 0)
        return true;
    if (const int error = syncError(handle); error != 0) {
        *why = systemError(error);
        return false;
    }
    return true;
}

// After the rename the new name must survive a power cut as well: the folder's entry
// is synced too. The new content is in place by then, so a failure here cannot be
// undone and is not reported.
void syncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    while (::fsync(handle) != 0 && errno == EINTR) {
    }
    ::close(handle);
}

// A write that failed leaves the file at its name as it was; when there is none (a link
// counts as one), the write was the file's first and is told as nothing written.
WriteResult failedWrite(const QString& absolutePath, const QString& why)
{
    WriteResult r = WriteResult::failure(WriteResult::IoError, absolutePath, why);
    struct stat st;
    r.newFile = ::lstat(QFile::encodeName(absolutePath).constData(), &st) != 0 && errno == ENOENT;
    return r;
}

} // namespace

int syncError(int handle)
{
    while (::fsync(handle) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL || errno == EROFS)
            return 0;
        return errno;
    }
    return 0;
}

bool writeAll(QIODevice& device, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

WriteResult writeFile(const QString& absolutePath, const QByteArray& bytes, bool simulateFailure)
{
    QSaveFile file(absolutePath);
    // Unbuffered: the whole content goes out in one write anyway, and a write that fills
    // the disk part way is then told by the system's own reason, not as an unknown error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failedWrite(absolutePath, file.errorString());
    const auto fail = [&](const QString& why) {
        file.cancelWriting();
        return failedWrite(absolutePath, why);
    };
    if (simulateFailure)
        return fail(QStringLiteral("The disk refused the write."));
    // Qt keeps small writes in its buffer; a full disk shows only when the buffer goes
    // out, and commit() does not report that. So everything is pushed out and synced
    // here, and any failure leaves the old file in place.
    if (!writeAll(file, bytes) || !file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    QString why;
    if (!syncFile(file.handle(), &why))
        return fail(why);
    if (!file.commit())
        return failedWrite(absolutePath, file.errorString());
    syncFolder(QFileInfo(absolutePath).absolutePath());
    return WriteResult::success(absolutePath);
}

WriteResult writeFiles(const QList<FileContent>& files, int* committed)
{
    if (committed)
        *committed = 0;
    std::vector<std::unique_ptr<QSaveFile>> saves;
    saves.reserve(size_t(files.size()));
    const auto fail = [&](const FileContent& file, const QString& why) {
        for (const auto& save : saves)
            save->cancelWriting();
        return failedWrite(file.absolutePath, why);
    };
    for (const FileContent& file : files) {
        saves.push_back(std::make_unique<QSaveFile>(file.absolutePath));
        QSaveFile& save = *saves.back();
        if (!save.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(file, save.errorString());
        if (file.simulateFailure)
            return fail(file, QStringLiteral("The disk refused the write."));
        if (!writeAll(save, file.bytes) || !save.flush() || save.error() != QFileDevice::NoError)
            return fail(file, save.errorString());
        // The writing out starts now, so that the files go to the disk side by side.
        ::sync_file_range(save.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString why;
        if (!syncFile(saves[size_t(i)]->handle(), &why))
            return fail(files.at(i), why);
    }
    QStringList folders;
    for (qsizetype i = 0; i < files.size(); ++i) {
        QSaveFile& save = *saves[size_t(i)];
        if (!save.commit()) {
            const WriteResult failed =
                WriteResult::failure(WriteResult::IoError, files.at(i).absolutePath, save.errorString());
            for (size_t rest = size_t(i) + 1; rest < saves.size(); ++rest)
                saves[rest]->cancelWriting();
            for (const QString& folder : std::as_const(folders))
                syncFolder(folder);
            return failed;
        }
        if (committed)
            *committed = int(i) + 1;
        const QString folder = QFileInfo(files.at(i).absolutePath).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    for (const QString& folder : std::as_const(folders))
        syncFolder(folder);
    return files.isEmpty() ? WriteResult::success(QString())
                           : WriteResult::success(files.constLast().absolutePath);
}

} // namespace SafeWrite
