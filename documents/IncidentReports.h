#pragma once

#include "StoredDocumentList.h"

#include <QByteArray>
#include <QString>

// The incident reports of work area 10: each stored in "title.Flc" and listed in
// IncidHold.Flc. A report is listed only once its file is written.
namespace IncidentReports {

constexpr int MaxTitle = 35;
inline const QString TitleBoxMessage = QStringLiteral("Select New Report - Insert Template");

inline QString fileNameOf(const QString& title)
{
    return title.trimmed() + QStringLiteral(".Flc");
}

// Why a typed title cannot name a report (empty when it can): too long, a character a
// bare file name cannot hold, or the name of one of the program's own files.
QString titleRefusal(const QString& title);

// Writes a new report and lists it. On success index is its entry in the list.
WriteResult storeNew(const ProgramFolder& folder, StoredDocumentList& list, const QString& title,
                     const QByteArray& rtf, int* index = nullptr);

// Writes over a stored report's file whole; a failure leaves the old report as it was.
WriteResult overwrite(const ProgramFolder& folder, const QString& fileName, const QByteArray& rtf);

// Deletes entry index: its file (already gone is fine) and its item, then writes the list
// (which removes the list file when it becomes empty). A file that cannot be deleted
// keeps its entry.
WriteResult removeEntry(const ProgramFolder& folder, StoredDocumentList& list, int index);

} // namespace IncidentReports
