#include "SafeWrite.h"

#include <QFileInfo>
#include <QSaveFile>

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
    QString text = QStringLiteral("Could not save %1. The file was left as it was.").arg(name);
    if (!detail.isEmpty())
        text += QStringLiteral("\n") + detail;
    return text;
}

namespace SafeWrite {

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
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult::failure(WriteResult::IoError, absolutePath, file.errorString());
    if (!writeAll(file, bytes) || simulateFailure) {
        const QString why = simulateFailure ? QStringLiteral("The disk refused the write.") : file.errorString();
        file.cancelWriting();
        return WriteResult::failure(WriteResult::IoError, absolutePath, why);
    }
    if (!file.commit())
        return WriteResult::failure(WriteResult::IoError, absolutePath, file.errorString());
    return WriteResult::success(absolutePath);
}

} // namespace SafeWrite
