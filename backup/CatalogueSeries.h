#pragma once

#include "BackupRun.h"
#include "UserFilesRestore.h"

#include <QString>

// The scanned-document catalogue travels as a series of its own at the end of every
// backup: on the disk in the drive when the user's files are done (the series' disk 1)
// and on as many further disks as its records need, each with its own DiskInfo.ZY1.
// Only the record files and the list travel; the pictures stay where their paths say.
class BackupCatalogueSeries
{
public:
    explicit BackupCatalogueSeries(BackupRun& run) : m_run(run) {}

    // False when the user cancelled or a failure was reported: the backup run ends.
    bool run();

    // N: the highest record number the catalogue list names, 0 for none; -1, with the
    // reason, when the list is there but cannot be read.
    int recordsToCopy(QString* why = nullptr) const;

    // Records go to the disk this many at a time: one write per record costs a system
    // call each, several times the copy itself on a large catalogue.
    static constexpr int RecordsPerWrite = 1024;

private:
    // Changed: a file of the catalogue changed while the series was copied from it.
    enum class Step
    {
        Done,
        Restart,
        Changed,
        Stop
    };
    Step copySeries(int records);
    // The disk just filled carries number m_disk; asks for the next and prepares it.
    Step nextDisk();
    bool writeInfo(const QList<std::pair<int, QString>>& records);
    // Asks for a fresh disk for the series' first disk; false when the user cancelled.
    // When no disk like the one in the drive can take what the first disk must hold,
    // a larger one is asked for, saying why.
    bool askForBlankDisk();
    // Why no disk like the one in the drive can take what the series' first disk must
    // hold together (the list, the last picture folder, the first record); empty when
    // another disk of its size may do, or its size is not known.
    QString firstDiskTooSmall() const;
    // Asks for a larger disk for the series' first disk, saying why; a disk offered that is
    // no larger is asked again at once. False when the user cancelled.
    bool askForLargerDisk(QString why);
    void closingPause();
    // Whether every file of the catalogue copied so far is still the one copied, as it was;
    // the name of the first that is not, otherwise.
    QString changedSinceCopied() const;

    BackupRun& m_run;
    int m_disk = 1;
    int m_records = 0;
    QList<int> m_perDisk;
    // The catalogue's files as they were copied: the path and the file's state.
    QList<std::pair<QString, BackupDisk::FileState>> m_copied;
};

// The catalogue's series read back at the end of a restore, into the restore's stage:
// disk 1 of the series is the disk in the drive after the user's files. A series that
// is not there, or belongs to another set, leaves the current catalogue as it is.
class RestoreCatalogueSeries
{
public:
    explicit RestoreCatalogueSeries(UserFilesRestore& restore) : m_restore(restore) {}

    // Done also when the current catalogue was kept; Cancelled rolls the whole restore back.
    UserFilesRestore::Outcome run();

private:
    UserFilesRestore& m_restore;
};
