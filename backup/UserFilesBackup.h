#pragma once

#include "BackupRun.h"

#include "common/NameList.h"

#include <QSet>
#include <QStringList>
#include <functional>

// The backup of the user's files: after the user's confirmation it clears the old set's
// files from the target, makes a write test, copies the six settings files and the
// documents, spreading them over as many disks as they need, then the incident and
// archive lists with the files they name, and finally hands the disk in the drive to
// the catalogue series.
//
// Every disk of a run carries the run's set id. Only a full disk leads to the next one;
// any other failure is reported and ends the run without "Backup Complete".
class UserFilesBackup
{
public:
    explicit UserFilesBackup(BackupRun& run);

    // The catalogue series, run on the disk in the drive after the lists; answers false
    // when it was cancelled or failed.
    void setCatalogueSeries(std::function<bool(BackupRun&)> series) { m_catalogueSeries = std::move(series); }

    // The confirmation and the whole run, as the dialog's action starts it.
    void run();

    // The parts, in the order run() takes them.
    enum class Outcome { Done, Cancelled, Failed };
    bool MakeUserFilesBackup();
    Outcome BackupSettingsFiles();
    Outcome BackupDataFiles();

private:
    enum class ListsOutcome { Done, Full, Failed };
    ListsOutcome copyLists(QString* failedName, BackupDisk::Result* failure);
    // The disk in the drive filled at index; completes its description, asks for the
    // next disk and prepares it.
    Outcome changeDisk(int lastIndex);
    // Asks for a fresh disk after a settings part that did not fit, and clears it.
    Outcome replaceDisk();
    // Clears the disk in the drive of an older set's files, its description first;
    // false when that failed (reported).
    bool clearDisk();
    bool writeInfoRecords(const QList<std::pair<int, QString>>& records);
    // A file of the program folder opened to be copied; nullptr when there is none, or
    // when it cannot be read or is larger than the program's largest file, which is
    // noted for the report at the end.
    std::unique_ptr<QIODevice> openOwn(const QString& path);
    // What the set lacks of the program folder, said once the set is whole.
    void reportLeftOut();

    BackupRun& m_run;
    std::function<bool(BackupRun&)> m_catalogueSeries;
    int m_diskNumber = 1;
    int m_expectedDisk = 1;
    NameList::Shortened m_skippedItems;
    NameList::Shortened m_sharedCopies; // pairs of list entries that would share one copy
    NameList::Shortened m_unreadable;   // files that exist and could not be read, with the reason
    NameList::Shortened m_tooLarge;     // files larger than the program's largest
    QSet<QString> m_named;              // the files of the two above, each named once
};
