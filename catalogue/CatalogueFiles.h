#pragma once

#include "common/ProgramFolder.h"
#include "common/SafeWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class RecordFile;

// The catalogue's files. Photobk3.Fil holds one 300-byte record per entry (Title, Date and
// picture path as blank-filled text, no length bytes); Photobk4.Fil holds, at the same
// record number, the line the View Screen lists, as a 60-byte string record; GColor44.Fil
// is a one-item list file with the folder a picture was last taken from. Entries live in
// records 2 and up; record 1 is never written, and the catalogue never removes a record.
namespace CatalogueFiles {

inline const QString Entries = QStringLiteral("Photobk3.Fil");
inline const QString ListTexts = QStringLiteral("Photobk4.Fil");
inline const QString LastFolder = QStringLiteral("GColor44.Fil");

constexpr int EntryLength = 300;
constexpr int ListTextLength = 60;
constexpr int TitleWidth = 50;
constexpr int DateWidth = 50;
constexpr int PathWidth = 200;
constexpr int FirstEntry = 2;
// The free-record search stops here; a catalogue with every record taken refuses a save.
constexpr int LastEntry = 50000;

// The fields accept at most this many characters, so the stored fields always end in
// blanks and a list line stays within its record.
constexpr int TitleMaxLength = 40;
constexpr int DateMaxLength = 30;

// Leading and trailing blanks removed (blanks only: a NUL of a record never written is
// not a blank).
QString trimBlanks(const QString& text);

// The mark of a deleted entry in the Title field, and of a deleted list line.
inline const QString DeletedTitle = QStringLiteral("*****");
QString deletedListText();

// One record of Photobk3.Fil, exactly as stored.
class DocImageRecord
{
public:
    DocImageRecord() : m_bytes(EntryLength, '\0') {}
    // The first 300 bytes, zero-filled when shorter.
    static DocImageRecord fromBytes(QByteArrayView bytes);
    // Each text filled up with blanks to its field's width and cut at it. nullopt when a
    // text holds a character Windows-1252 cannot hold.
    static std::optional<DocImageRecord> fromFields(const QString& title, const QString& date,
                                                    const QString& picturePath);
    // "*****" as the Title, blanks elsewhere.
    static DocImageRecord deleted();

    const QByteArray& bytes() const { return m_bytes; }
    // The fields as stored, blanks and NULs included.
    QString title() const;
    QString date() const;
    QString picturePath() const;

    // A record never written (its Title field has no blank at either end, as 50 NULs),
    // or a deleted one (its Title field begins with "****"), may take a new entry.
    bool isFree() const;

private:
    QByteArray m_bytes;
};

// The list line of an entry: the trimmed Title, blanks up to and including column 42
// (a new entry) or 47 (an entry saved again from the View Screen), then the record number.
QString newEntryText(const QString& title, int record);
QString changedEntryText(const QString& title, int record);
// The record number of a list line: read from column 43 on, leading blanks skipped;
// 0 when there is none (a deleted or empty line).
int recordNumberOf(const QString& listText);

// A Title the catalogue cannot store: the deleted-entry marks are reserved, whatever
// blanks come before them.
bool titleLooksDeleted(const QString& title);

class Store
{
public:
    explicit Store(const ProgramFolder& folder) : m_folder(folder) {}

    const ProgramFolder& folder() const { return m_folder; }

    // The record as stored, or nullopt when Photobk3.Fil cannot be read (a missing file
    // reads as records never written).
    std::optional<DocImageRecord> readEntry(int record) const;

    // The list's lines, in record order: every non-empty text of record 2 on that is not
    // a deleted line. Creates an empty Photobk4.Fil when there is none.
    QStringList listTexts() const;

    // The lowest free record from 2 to LastEntry, or 0 when every one is taken.
    int freeRecord() const;

    struct Saved
    {
        WriteResult written; // the write that failed, or success
        int record = 0;
        QString listText;
        bool full = false; // no free record: nothing was written
        bool ok() const { return written.ok() && !full; }
    };
    // Stores a new entry at the lowest free record, in both files or in neither.
    Saved saveNew(const DocImageRecord& entry, const QString& title);
    // Stores an entry over its record with its changed list line, in both files or neither.
    Saved saveChanges(int record, const DocImageRecord& entry, const QString& title);
    // Marks an entry deleted in both files, or in neither. When it is the catalogue's only
    // listed line, Photobk4.Fil is removed instead of marked.
    WriteResult deleteEntry(int record, bool onlyListedLine);

    // GColor44.Fil: its first item, or an empty text.
    QString lastFolder() const;
    WriteResult setLastFolder(const QString& folder) const;

private:
    // Writes one record of a file; the old bytes of the record (and whether the file
    // existed) are returned so that a failed second write can put them back.
    struct Undo
    {
        QString file;
        int recordLength = 0;
        int record = 0;
        QByteArray oldBytes;
        bool existed = true;
        // The file's length before: a record written past the end is taken off again.
        qint64 oldSize = 0;
    };
    Undo undoOf(const RecordFile& file, int record) const;
    WriteResult writeRecord(const QString& file, int recordLength, int record, QByteArrayView bytes,
                            Undo* undo) const;
    WriteResult writeRecord(RecordFile& file, int record, QByteArrayView bytes, Undo* undo) const;
    // The entry's record and its list line, in both files or in neither.
    WriteResult writeBoth(RecordFile& entries, QByteArrayView entry, int record,
                          QByteArrayView listText) const;
    void putBack(const Undo& undo) const;

    ProgramFolder m_folder;
};

} // namespace CatalogueFiles
