#pragma once

#include "BackupDisk.h"
#include "BackupProgress.h"
#include "HeldDisk.h"
#include "RestoreStage.h"
#include "SetManifest.h"
#include "common/NameList.h"
#include "common/ProgramFolder.h"
#include "common/Seams.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class SetFileReader;
class StagingCopies;

// The restore of the user's files from a backup set. It checks that the disk in the
// drive is disk 1 of a set and asks for confirmation; then it reads the whole set,
// disk by disk, into a stage inside the program folder, hashing every file of the set
// as it goes. Only once every file is staged, and what was read matches the set's
// manifest file for file, are the user's current files swapped for the set's. A Cancel
// at any disk prompt, a set that is not whole, or any failure, leaves the program
// folder exactly as it was and says so. A set of an older program, which has no
// manifest, is restored as it stands once the user agrees to that.
class UserFilesRestore
{
public:
    enum class Outcome { Done, Cancelled, Failed };

    UserFilesRestore(const ProgramFolder& folder, const Seams& seams, BackupDisk& disk, BackupProgress& progress,
                     const QString& targetPath);
    ~UserFilesRestore();

    // The catalogue series, read into the same stage after the user's files.
    void setCatalogueSeries(std::function<Outcome(UserFilesRestore&)> series)
    {
        m_catalogueSeries = std::move(series);
    }
    // Frees the replaced files after the restore on the sweeper's thread; without one
    // the restore removes them itself before it ends.
    void setSweeper(FolderSweeper* sweeper) { m_sweeper = sweeper; }
    // Tests: renames of the swap for which the hook answers true fail.
    void setRenameFault(std::function<bool(const QString& from, const QString& to)> hook)
    {
        m_renameFault = std::move(hook);
    }
    // Tests: the swap takes the volume for one that cannot exchange two files in one step.
    void setCannotExchange(bool cannot) { m_cannotExchange = cannot; }
    // Tests: the swap stops where the hook answers true, as if the program were killed
    // there (RestoreStage::setCutPoint); the restore then ends without a word.
    void setCutPoint(std::function<bool(const QString& step)> hook) { m_cutPoint = std::move(hook); }
    // Tests: the removal of the swap's journal fails where the hook answers true.
    void setJournalRemovalFault(RestoreJournal::RemovalFault hook)
    {
        m_journalRemovalFault = std::move(hook);
    }
    // Tests: the swap's syncs of its folders fail where the hook answers true.
    void setSyncFault(RestoreJournal::SyncFault hook) { m_syncFault = std::move(hook); }
    // Tests: a line the swap adds to the restore's record fails (RestoreStage::setJournalLineFault).
    void setJournalLineFault(RestoreJournal::LineFault hook) { m_lineFault = std::move(hook); }
    // The bytes free on the volume of a folder; nullopt when it cannot be told.
    using FreeSpace = std::function<std::optional<qint64>(const QString& folder)>;
    void setFreeSpace(FreeSpace freeSpace) { m_freeSpace = std::move(freeSpace); }

    // The test of disk 1, the confirmation and the whole restore.
    void RestoreUserFiles();

    // What the catalogue series uses.
    const ProgramFolder& folder() const { return m_folder; }
    PromptService& prompts() const { return *m_seams.prompts; }
    const Seams& seams() const { return m_seams; }
    BackupDisk& disk() const { return m_disk; }
    BackupProgress& progress() const { return m_progress; }
    RestoreStage& stage() const { return *m_stage; }
    const QString& target() const { return m_target; }
    QString onDisk(const QString& name) const;
    // The name of a file of the disk in the drive, whatever its case, as read when the
    // disk was taken; empty when it holds none.
    QString findOnDisk(const QString& name) const;
    void readDiskNames();
    // The whole of a small file of the disk in the drive (a disk's description): empty
    // when the disk holds none, or one larger than any description; nullopt when it is
    // there and cannot be read, the reason then kept for the message.
    std::optional<QByteArray> readDescription(const QString& name);
    // The id of the set being restored (record 5 of disk 1, or its manifest's); empty
    // for an older set.
    const QString& setId() const { return m_setId; }
    // Whether the list of the set's files has been read already.
    bool manifestKnown() const { return m_manifest.has_value(); }
    // This set's list of files on the disk in the drive, when it is there and whole.
    std::optional<SetManifest> manifestInDrive();
    // "Please insert Backup Disk #" and the number, until accepts() takes the disk in
    // the drive; false when the user cancelled. Asked again, the prompt says what the
    // disk in the drive holds. The disk taken is held: a file of the set is read only
    // while it is still in its place.
    bool askForDisk(int diskNumber, const std::function<bool()>& accepts);
    // Whether the disk taken last is still in its place; when it is not, the reason is
    // kept for the message. An empty folder where the disk was must never read as a
    // disk with nothing on it.
    bool diskInPlace();
    // Copies a file of the set into the stage under the name it will have; on failure
    // the reason is kept for the message and false returned. The first form, used while
    // the user files are copied back, takes the user files' disk in the drive and copies
    // on threads of its own where the disk allows (BackupDisk::copiesAtOnce): false then
    // tells of a failure found so far, and finishStaging() of the rest. No file of a set
    // is larger than the program's largest file.
    bool stageFile(const QString& sourceName, const QString& stagedName);
    bool stageFile(SetManifest::Series series, int disk, const QString& sourceName,
                   const QString& stagedName);
    // A file of the set opened for reading, hashed and never read past the size the set
    // gives it; nullptr (with the reason kept) when it cannot be opened or is not part
    // of the set. finishSetFile() reads what is left of it and notes it as read.
    std::unique_ptr<SetFileReader> openSetFile(SetManifest::Series series, int disk, const QString& name);
    bool finishSetFile(SetManifest::Series series, int disk, const QString& name, SetFileReader& file);
    // A file of the set read whole by other means (a disk's description).
    void noteRead(SetManifest::Series series, int disk, const QString& name, const QByteArray& bytes);
    // After a failed read of a file of the set: the reason kept for the message, or the
    // set refused when the file is larger than the set gives it.
    void failedReading(SetManifest::Series series, int disk, const QString& name, const SetFileReader& file,
                       const QString& reason);
    void fail(const QString& reason) { m_failure = reason; }
    // A file of the disk in the drive is there and cannot be read.
    void couldNotRead(const QString& name, const QString& reason);
    // True once the set has been found not whole: the restore ends with that message.
    bool refused() const { return !m_refusal.isEmpty(); }
    // True once the restore cannot go on: the set refused, or a failure kept.
    bool stopped() const { return refused() || !m_failure.isEmpty(); }

private:
    Outcome CopyUserFilesBack();
    Outcome copyUserFiles();
    // Waits for the copies of the first form of stageFile() still under way; false when
    // one of them failed, the first to fail kept as the reason.
    bool finishStaging();
    // What a copy into the stage answered: the file noted as read and staged, or the
    // reason kept; false on failure.
    bool noteCopied(SetManifest::Series series, int disk, const QString& sourceName,
                    const QString& stagedName, SetFileReader& in, const BackupDisk::Result& copied);
    Outcome copyLists();
    void reportListProblems();
    void reportStopped(Outcome outcome);

    // The manifest on the disk in the drive when it is this set's (with anySet, any
    // set's); what is wrong with it otherwise.
    std::optional<SetManifest> readManifest(QString* why, bool anySet = false);
    void expectManifest(SetManifest manifest);
    // Whether the set can end on disk 1: its user files end there and no catalogue
    // series of the set goes on from it. A failed read stops the restore.
    bool endsOnFirstDisk(const QByteArray& info);
    // Whether the disk in the drive holds a backup of the set with this id (of any set
    // for an empty id) that was stopped before its end: the mark such a backup leaves,
    // or a description it began and never completed. A failed read stops the restore.
    bool notCompletedInDrive(const QString& setId);
    // What the disk in the drive holds, said when a disk prompt comes back: another disk
    // of this set, a disk of another backup and when it was made, a backup not
    // completed, or nothing of a backup; and, when what it holds was written before the
    // set on disk 1, that this set was not completed unless another disk holds the one
    // asked for. Reads only; a disk it cannot read is said to be unreadable.
    QString whatTheDriveHolds(int diskNumber);
    // The last write to a file of a backup on the disk in the drive (its descriptions,
    // copies, manifest and marks), in nanoseconds since the epoch.
    std::optional<qint64> lastWrittenInDrive(const QStringList& names) const;
    // The set, or the disk in the drive when the set is not known yet, fits on the
    // program folder's volume with room to spare; refused otherwise.
    bool roomForSet();
    bool roomForDisk();
    bool roomFor(qint64 bytes);
    // Holds what was read against the manifest; refused when they differ.
    bool checkSet();
    void refuseIncomplete(const QStringList& what);

    ProgramFolder m_folder;
    Seams m_seams;
    // The medium, held to the disk taken last.
    mutable HeldDisk m_disk;
    BackupProgress& m_progress;
    QString m_target;
    QString m_setId;
    // When the set on disk 1 was written, as its files tell.
    std::optional<qint64> m_firstWritten;
    int m_lastIndex = 0;
    int m_userDisk = 1;
    std::optional<SetManifest> m_manifest;
    QHash<QString, qint64> m_manifestSizes; // SetManifest::keyOf -> size
    SetFiles m_read;
    QString m_refusal;
    FreeSpace m_freeSpace;
    std::function<bool(const QString&)> m_cutPoint;
    RestoreJournal::RemovalFault m_journalRemovalFault;
    RestoreJournal::SyncFault m_syncFault;
    RestoreJournal::LineFault m_lineFault;
    std::unique_ptr<RestoreStage> m_stage;
    std::function<Outcome(UserFilesRestore&)> m_catalogueSeries;
    std::function<bool(const QString&, const QString&)> m_renameFault;
    std::unique_ptr<StagingCopies> m_copies;
    bool m_stagingFailed = false;
    bool m_cannotExchange = false;
    FolderSweeper* m_sweeper = nullptr;
    QString m_failure;
    NameList::Shortened m_listProblems;
    QHash<QString, QString> m_diskNames; // lower case -> as on the disk
};
