#pragma once

#include <QString>

class BackupProgress;

// The two runs the backup dialog starts. targetPath is the chosen folder ending in "/";
// the run drives the dialog through progress and returns when it is over, however it
// ended.
class BackupRuns
{
public:
    virtual ~BackupRuns() = default;
    virtual void runBackup(const QString& targetPath, BackupProgress& progress) = 0;
    virtual void runRestore(const QString& targetPath, BackupProgress& progress) = 0;
};
