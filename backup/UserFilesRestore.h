#pragma once

#include "BackupDisk.h"
#include "BackupProgress.h"
#include "HeldDisk.h"
#include "RestoreStage.h"
#include "common/ProgramFolder.h"
#include "common/Seams.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

// The restore of the user's files from a backup set. It checks that the disk in the
// drive is disk 1 of a set and asks for confirmation; then it reads the whole set,
// disk by disk, into a stage inside the program folder. Only once every file is staged
// are the user's current files swapped for the set's. A Cancel at any disk prompt, or
// any failure, leaves the program folder exactly as it was and says so.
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
    // The id of the set being restored (record 5 of disk 1); empty for an older set.
    const QString& setId() const { return m_setId; }
    // "Please insert Backup Disk #" and the number, until accepts() takes the disk in
    // the drive; false when the user cancelled. The disk taken is held: a file of the
    // set is read only while it is still in its place.
    bool askForDisk(int diskNumber, const std::function<bool()>& accepts);
    // Whether the disk taken last is still in its place; when it is not, the reason is
    // kept for the message. An empty folder where the disk was must never read as a
    // disk with nothing on it.
    bool diskInPlace();
    // Copies a file of the set into the stage under the name it will have; on failure
    // the reason is kept for the message and false returned. No file of a set is larger
    // than the program's largest file.
    bool stageFile(const QString& sourceName, const QString& stagedName);
    void fail(const QString& reason) { m_failure = reason; }

private:
    Outcome CopyUserFilesBack();
    Outcome copyLists();
    void reportListProblems();
    void reportStopped(Outcome outcome);

    ProgramFolder m_folder;
    Seams m_seams;
    // The medium, held to the disk taken last.
    mutable HeldDisk m_disk;
    BackupProgress& m_progress;
    QString m_target;
    QString m_setId;
    int m_lastIndex = 0;
    std::unique_ptr<RestoreStage> m_stage;
    std::function<Outcome(UserFilesRestore&)> m_catalogueSeries;
    std::function<bool(const QString&, const QString&)> m_renameFault;
    FolderSweeper* m_sweeper = nullptr;
    QString m_failure;
    QStringList m_listProblems;
    QHash<QString, QString> m_diskNames; // lower case -> as on the disk
};
