#pragma once

#include "BackupRun.h"

#include "common/NameList.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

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
    // What cannot be split over disks and did not fit on the one in the drive: a
    // document, or the lists with the files they name. What the user is told it is, and
    // how large.
    struct Whole
    {
        QString what;
        bool several = false;
        qint64 bytes = 0;
    };
    Whole listsWhole() const;
    // Why no disk like the one in the drive can take whole: larger than an empty disk of
    // its size, or, with fresh (the disk held nothing else of the set), larger than the
    // room it had. Empty when another disk of its size may still do.
    QString fitsNoDiskLikeThis(const Whole& whole, bool fresh) const;
    // whole did not fit on the disk in the drive after files of the set before it
    // (index being where they go on): the next disk, or a larger one when the disk in
    // the drive held nothing else and is let go as no disk of the set. Answers the index
    // to go on from.
    Outcome moveOn(const Whole& whole, bool fresh, int lastIndex, int* index);
    // The disk in the drive filled at index; completes its description, asks for the
    // next disk and prepares it. With tooSmall, the prompt asks for a larger disk and
    // says why.
    Outcome changeDisk(int lastIndex, const Whole& whole, const QString& tooSmall = {});
    // Asks for the disk m_diskNumber and prepares it for the documents after lastIndex.
    // A disk offered that is smaller than whole needs is asked again, saying why.
    Outcome takeNextDisk(int lastIndex, const Whole& whole, QString tooSmall);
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
    // Files of the set copied onto the disk in the drive, its description aside; and
    // whether the last document is among them (it goes with the lists).
    int m_filesOnDisk = 0;
    bool m_planOnDisk = false;
    // The record 4 the disk in the drive was prepared with, and the room it had then.
    int m_diskLastBefore = -1;
    std::optional<qint64> m_roomOnNewDisk;
    NameList::Shortened m_skippedItems;
    NameList::Shortened m_sharedCopies; // pairs of list entries that would share one copy
    NameList::Shortened m_unreadable;   // files that exist and could not be read, with the reason
    NameList::Shortened m_tooLarge;     // files larger than the program's largest
    QSet<QString> m_named;              // the files of the two above, each named once
};
