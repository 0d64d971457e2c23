#include "UserFilesRuns.h"

#include "BackupRun.h"
#include "UserFilesBackup.h"

UserFilesRuns::UserFilesRuns(const ProgramFolder& folder, const Seams& seams, BackupDisk& disk)
    : m_folder(folder), m_seams(seams), m_disk(disk)
{
}

void UserFilesRuns::runBackup(const QString& targetPath, BackupProgress& progress)
{
    BackupRun run(m_folder, m_seams, m_disk, progress, targetPath);
    UserFilesBackup backup(run);
    backup.run();
}

// The restore comes with its staging.
void UserFilesRuns::runRestore(const QString&, BackupProgress&) {}
