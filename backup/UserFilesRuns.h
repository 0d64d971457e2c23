#pragma once

#include "BackupRuns.h"
#include "common/ProgramFolder.h"
#include "common/Seams.h"

class BackupDisk;

// The backup and the restore of the user's files, on the medium behind the disk seam.
class UserFilesRuns : public BackupRuns
{
public:
    UserFilesRuns(const ProgramFolder& folder, const Seams& seams, BackupDisk& disk);

    void runBackup(const QString& targetPath, BackupProgress& progress) override;
    void runRestore(const QString& targetPath, BackupProgress& progress) override;

private:
    ProgramFolder m_folder;
    Seams m_seams;
    BackupDisk& m_disk;
};
