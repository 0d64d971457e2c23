#pragma once

#include "CatalogueFiles.h"

#include "common/Seams.h"

#include <QString>
#include <QStringList>

// The catalogue screen's working state: the entry on show and whether it has changes.
struct CatalogueState
{
    // Record number of the entry on show in the View Screen, and its line in the list.
    int CurrentRecord = 0;
    int SelectedEntryIndex = 0;
    // The entry being read or written.
    CatalogueFiles::DocImageRecord RecordBuffer;
    // The entry's picture as it will be saved; "**" for none.
    QString PicturePath;
    // 1 while the entry on the screen has unsaved changes.
    int EntryModified = 0;
    // 1 right after an entry was picked in the list, until the first key.
    int EntryJustPicked = 0;

    void ResetEntryState()
    {
        CurrentRecord = 0;
        EntryJustPicked = 0;
        EntryModified = 0;
    }
};

// What the screen's Title and Date fields hold, and whether the entry shows no picture
// (then it is saved without one).
struct EntryFields
{
    QString title;
    QString date;
    bool noPicture = true;
};

// The rules of the catalogue's entries: saving a new one or the changes to one, deleting,
// reading, listing, and the save questions before an entry is left. What they ask or
// report goes through the prompt service; the screen does the rest (fields, list, focus).
class CatalogueEntries
{
public:
    enum class Outcome
    {
        Saved,
        Refused, // the entry cannot be stored as it is (no Title, a reserved Title...)
        Failed,  // a file could not be written; nothing was stored
    };

    CatalogueEntries(const ProgramFolder& folder, PromptService* prompts);

    CatalogueState& state() { return m_state; }
    const CatalogueState& state() const { return m_state; }
    CatalogueFiles::Store& store() { return m_store; }

    // The list's lines, sorted by their text without regard to case.
    QStringList LoadEntryList();
    static void sortLines(QStringList& lines);
    // Where a line goes in a sorted list.
    static int sortedPosition(const QStringList& lines, const QString& line);

    // Reads record CurrentRecord into RecordBuffer; false when the file cannot be read
    // (RecordBuffer then stays as it was).
    bool ReadEntry();

    void FillRecordFromFields(const EntryFields& fields);
    void MarkRecordDeleted();

    // Stores the fields as a new entry (Entry Screen). A refusal or a failure is shown, and
    // ScratchNumber becomes 99; the entry stays marked as changed.
    Outcome SaveNewEntry(const EntryFields& fields);
    // Stores the fields over the entry on show (View Screen); on success listText is its
    // new list line.
    Outcome SaveEntryChanges(const EntryFields& fields, QString* listText = nullptr);
    // The save of the current mode (DocImageMode): new entry or changes.
    Outcome SaveEntry(const EntryFields& fields, QString* listText = nullptr);

    // "Save changes made to data?" with Yes, No and Cancel before an entry is left. No
    // drops the changes; Yes saves them. Returns whether the leaving may go on: not on
    // Cancel, nor when the save after Yes was refused or failed. ScratchNumber holds the
    // answer (2, 6, 7), or 99 for a Yes whose save did not happen.
    bool AskSaveEntry(const EntryFields& fields, Outcome* saved = nullptr, QString* listText = nullptr);
    // "Save changes made to data before exiting?" with Yes and No when the window closes.
    // Returns whether the window may close.
    bool AskSaveOnClose(const EntryFields& fields);

    enum class DeleteOutcome
    {
        Kept,    // the user did not answer Yes
        Deleted, // both files marked, or the list file removed with its last line
        Failed,  // reported; nothing changed
    };
    // Asks before deleting the entry on show (record CurrentRecord) and deletes it on Yes.
    DeleteOutcome DeleteEntry(const QString& title, bool onlyListedLine);

private:
    Outcome refuse(PromptIcon icon, const QString& text);
    Outcome fail(const WriteResult& written);
    // A refusal when the fields cannot be stored: no Title, a deleted-entry mark, a
    // character the files cannot hold.
    bool refusedFields(const EntryFields& fields, const QString& emptyTitleText, Outcome* outcome);

    CatalogueFiles::Store m_store;
    PromptService* m_prompts;
    CatalogueState m_state;
};
