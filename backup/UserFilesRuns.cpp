#include "UserFilesRuns.h"

UserFilesRuns::UserFilesRuns(const ProgramFolder& folder, const Seams& seams, BackupDisk& disk)
    : m_folder(folder), m_seams(seams), m_disk(disk)
{
}

// The runs come with the backup set.
void UserFilesRuns::runBackup(const QString&, BackupProgress&) {}

void UserFilesRuns::runRestore(const QString&, BackupProgress&) {}
