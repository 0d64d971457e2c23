#include "IncidentReports.h"

#include "UserFileName.h"

QString IncidentReports::titleRefusal(const QString& title)
{
    const QString t = title.trimmed();
    if (t.size() > MaxTitle)
        return QStringLiteral("The title [ %1 ] is longer than %2 characters.").arg(t).arg(MaxTitle);
    return UserFileName::refusal(t, QStringLiteral(".Flc"));
}

WriteResult IncidentReports::storeNew(const ProgramFolder& folder, StoredDocumentList& list,
                                      const QString& title, const QByteArray& rtf, int* index)
{
    const QString fileName = fileNameOf(title);
    const WriteResult written = folder.writeAll(fileName, rtf);
    if (!written.ok())
        return written;
    const int at = list.add(fileName);
    const WriteResult listed = list.write(folder);
    if (!listed.ok()) {
        // The list on disk is unchanged; so is the one in memory.
        list.removeAt(at);
        return listed;
    }
    if (index)
        *index = at;
    return written;
}

WriteResult IncidentReports::overwrite(const ProgramFolder& folder, const QString& fileName, const QByteArray& rtf)
{
    return folder.writeAll(fileName, rtf);
}

WriteResult IncidentReports::removeEntry(const ProgramFolder& folder, StoredDocumentList& list, int index)
{
    const QString fileName = list.fileOf(index);
    if (fileName.isEmpty())
        return WriteResult::success(list.listFile());
    if (folder.exists(fileName) && !folder.remove(fileName))
        return WriteResult::failure(WriteResult::IoError, fileName,
                                    QStringLiteral("The file could not be deleted."));
    list.removeAt(index);
    return list.write(folder);
}
