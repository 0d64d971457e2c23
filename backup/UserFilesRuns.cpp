/*
 * Builds a fresh run object for each backup or restore from the folder, seams and disk given at
 * construction, and hands it the catalogue series kept here. A restore also gets the sweeper,
 * which stays null until setSweeper() is called.
 */
#include "UserFilesRuns.h"

#include "BackupRun.h"
#include "UserFilesBackup.h"

UserFilesRuns::UserFilesRuns(const ProgramFolder& folder, const Seams& seams, BackupDisk& disk)
    : m_folder(folder), m_seams(seams), m_disk(disk)
{
}

void UserFilesRuns::setCatalogueSeries(BackupSeries backup, RestoreSeries restore)
{
    m_backupSeries = std::move(backup);
    m_restoreSeries = std::move(restore);
}

void UserFilesRuns::runBackup(const QString& targetPath, BackupProgress& progress)
{
    BackupRun run(m_folder, m_seams, m_disk, progress, targetPath);
    UserFilesBackup backup(run);
    backup.setCatalogueSeries(m_backupSeries);
    backup.run();
}

void UserFilesRuns::runRestore(const QString& targetPath, BackupProgress& progress)
{
    UserFilesRestore restore(m_folder, m_seams, m_disk, progress, targetPath);
    restore.setCatalogueSeries(m_restoreSeries);
    restore.setSweeper(m_sweeper);
    restore.RestoreUserFiles();
}
