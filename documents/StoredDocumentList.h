#pragma once

#include "common/ProgramFolder.h"
#include "common/SafeWrite.h"
#include "common/Seams.h"

#include <QStringList>

// What became of a change that touches a stored document's file and its list entry
// together: done, or a sentence for the user saying what was done and what was not.
struct StoredChange
{
    bool done = false;
    QString text;

    bool ok() const { return done; }
    QString message() const { return text; }
};

// A list of stored documents kept in a quoted list file of the program folder: the
// incident reports (IncidHold.Flc, items "title.Flc") and the archive copies
// (ArchiveHold.Fla, items "name.Fla"). Items stand in the one sorted order of the
// program (case ignored); the file is always written whole from this list and removed
// when the list becomes empty, so an empty list is never stored.
class StoredDocumentList
{
public:
    StoredDocumentList(QString listFile, QString extension);
    static StoredDocumentList incidentReports();
    static StoredDocumentList archives();

    const QString& listFile() const { return m_listFile; }
    const QString& extension() const { return m_extension; }

    // Reads the list file (a missing one is an empty list). Items that are not bare file
    // names of this list's kind are left out and returned, so the caller can say so.
    QStringList read(const ProgramFolder& folder);

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QStringList& items() const { return m_items; }
    // The entry's file name, and its title (the file name without the extension).
    QString fileOf(int index) const { return m_items.value(index); }
    QString titleOf(int index) const;
    QStringList titles() const;

    // The entry whose title, trimmed, equals title trimmed without regard to case; -1.
    int indexOfTitle(const QString& title) const;
    // Adds a file name in its sorted place and returns its index.
    int add(const QString& fileName);
    void removeAt(int index);

    // Writes the list whole, or removes the file when the list is empty.
    WriteResult write(const ProgramFolder& folder) const;

    // A new document: its file is written, then it is listed. A list that cannot be
    // written takes the file back, so no file is left that nobody can find; what could
    // not be undone is said. On success index is its entry.
    StoredChange addDocument(const ProgramFolder& folder, const QString& fileName, const QByteArray& bytes,
                             int* index = nullptr);
    // Deletes entry index, its file (already gone is fine) and its item. The list is
    // written without it first, so a failure there deletes nothing; a file that then
    // cannot be deleted is listed again, so a listed entry never lacks its file by our
    // doing.
    StoredChange removeDocument(const ProgramFolder& folder, int index);

    // The texts of the picker that offers the list's entries.
    bool holdsArchives() const;
    // The title of its warnings: "Incident Reports" or "Archived Documents".
    QString caption() const;
    // "There is - 1 Entry", "There are - 3 Entries".
    QString countText() const;
    // Told when the picker opens on an empty list.
    Prompt noEntriesPrompt() const;
    // The warning after a read that left entries out (the items read returned).
    QString skippedText(const QStringList& skipped) const;

private:
    // "report" or "archive", as the messages name an entry.
    QString kindName() const;
    // Why the list file could not take a change, as part of a sentence.
    QString listProblem(const WriteResult& result) const;
    static WriteResult writeItems(const ProgramFolder& folder, const QString& listFile,
                                  const QStringList& items);

    QString m_listFile;
    QString m_extension;
    QStringList m_items;
};
