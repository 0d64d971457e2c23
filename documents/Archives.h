#pragma once

#include "StoredDocumentList.h"

#include "common/Seams.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// Archive copies: dated snapshots of a document, stored as "name.Fla" and listed in
// ArchiveHold.Fla. An archive is written once and never edited: it is shown, printed,
// deleted, or replaced whole by a new archive of the same name on the same day.
namespace Archives {

// The date as archive names carry it, "mmm-dd-yy" (Feb-23-21), the month in the
// default locale's language, or in English where ArchiveHold.Fla could not hold it.
QString dateText(const QDate& date);

// The title an archive takes: the policy of Risk Analysis (archiveKind 1) is archived
// as "Risk Analysis Policy", so that it is told apart from the worksheets.
QString archiveTitle(const QString& docTitle, int archiveKind);

// The first 28 characters of the title, trimmed, a blank and the date. A character a
// file name cannot hold becomes '-', so every document title names a file.
QString archiveName(const QString& title, const QDate& date);

// Writes the archive; when it is new (not replacing one listed already) it is listed
// too (StoredDocumentList::addDocument). Nothing is listed unless the file was written.
StoredChange create(const ProgramFolder& folder, StoredDocumentList& list, const QString& name,
                    const QByteArray& rtf, bool replacing);

// The text the viewer shows under an archive: its own plain text and a footer naming it.
QString viewerText(const QString& plainText, const QString& name);

// Why nothing can be archived (empty when it can): the document has no title, or no
// document is on show.
QString refusal(const QString& docTitle, const QString& shownText);

// Asks whether the archive of that name is made and, when one of the same name and date
// is listed, whether it replaces it; then writes it as create() does. The failure is
// left to the caller to report.
struct Made
{
    bool declined = true;
    StoredChange write;
};
Made make(const ProgramFolder& folder, StoredDocumentList& list, const QString& name, const QByteArray& rtf,
          PromptService& prompts);

// Asked before the archive is made, and before it replaces one of the same name and date.
Prompt archivePrompt(const QString& name);
Prompt replacePrompt(const QString& name);

} // namespace Archives
