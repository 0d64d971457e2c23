#pragma once

#include "BackupRuns.h"
#include "UserFilesRestore.h"
#include "common/ProgramFolder.h"
#include "common/Seams.h"

#include <functional>

class BackupDisk;
class BackupRun;

// The backup and the restore of the user's files, on the medium behind the disk seam.
// The catalogue keeps a series of its own on the same disks: its steps, handed in here,
// run at the end of every backup (on the disk in the drive) and of every restore (into
// the restore's stage, before anything is swapped in).
class UserFilesRuns : public BackupRuns
{
public:
    using BackupSeries = std::function<bool(BackupRun&)>;
    using RestoreSeries = std::function<UserFilesRestore::Outcome(UserFilesRestore&)>;

    UserFilesRuns(const ProgramFolder& folder, const Seams& seams, BackupDisk& disk);

    void setCatalogueSeries(BackupSeries backup, RestoreSeries restore);
    // Where a restore leaves the files it replaced to be removed (UserFilesRestore::setSweeper).
    void setSweeper(FolderSweeper* sweeper) { m_sweeper = sweeper; }

    void runBackup(const QString& targetPath, BackupProgress& progress) override;
    void runRestore(const QString& targetPath, BackupProgress& progress) override;

private:
    ProgramFolder m_folder;
    Seams m_seams;
    BackupDisk& m_disk;
    BackupSeries m_backupSeries;
    RestoreSeries m_restoreSeries;
    FolderSweeper* m_sweeper = nullptr;
};
