#pragma once

#include "backup/BackupDisk.h"
#include "backup/BackupProgress.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Backup disks for the tests: numbered temporary folders, each with a byte limit and a
// volume of its own. The drive is one path, targetPath(), a link that insert(k)
// re-points at disk k, so the code under test keeps one path as it would a drive
// letter. A write past a disk's limit writes what fits and answers Full.
//
// Everything else is the real folder disk, so what a test reads back is what the code
// wrote. sync() only counts, and tells of the writes a test makes fail as the disk
// writes them out (failWriteBack): the folders are scratch.
class FakeDiskDrive : public FolderDisk
{
public:
    FakeDiskDrive();
    ~FakeDiskDrive() override;

    // A new disk; limit -1 for none. Its volume is "disk<k>" unless given: "/" is the
    // program folder's volume, which is what an empty mount point lies on.
    int addDisk(qint64 limit = -1, const QString& volume = {});
    int diskCount() const { return int(m_disks.size()); }

    // The drive, ending in "/".
    QString targetPath() const;
    void insert(int disk);
    // No disk in the drive: the path is not there at all.
    void eject();
    // The disk's medium goes while its mount point stays, as after a lazy unmount: its
    // files move out of reach (to lostPath()) and an empty folder of the program's
    // volume stands at its place, so the drive still reads, as an empty disk.
    void unmount(int disk);
    QString lostPath(int disk) const;
    int inserted() const { return m_inserted; }

    // The disk's own folder, without a final "/".
    QString diskPath(int disk) const;
    qint64 used(int disk) const;
    QStringList files(int disk) const;
    QByteArray bytes(int disk, const QString& name) const;
    bool has(int disk, const QString& name) const;
    void put(int disk, const QString& name, const QByteArray& bytes) const;
    // Every file of the disk last written after the time given (all of them when it is
    // not valid) is dated when: a backup made on a day of the test's choosing.
    void dateFiles(int disk, const QDateTime& when, const QDateTime& after = {}) const;
    // A record of a 30- or 15-byte record file on the disk, as text ("" when missing).
    QString record(int disk, const QString& name, int length, int record) const;
    int syncs(int disk) const { return m_disks.value(disk - 1).syncs; }

    // A write to the disk fails as the system writes it out, after the write itself had
    // answered. As the system does, the failure is told once to each folder held open
    // (BackupDisk::openFolder) at its next sync, and to a folder opened afterwards only
    // while nobody has been told yet.
    void failWriteBack(int disk);
    // Another program syncs the disk now and is told of its failed writes.
    void syncedElsewhere(int disk);
    // Folders of the drive held open now (openFolder): a disk held open cannot be taken out.
    int foldersHeldOpen() const { return *m_heldOpen; }

    // Every read or write of a file of this name, whatever its case, fails with the reason.
    void failFile(const QString& name, const QString& reason = QStringLiteral("Input/output error"));
    // Every read of a file of this name, whatever its case, opens and gives its first
    // bytes, then fails with the reason, as a disk does with a bad sector part way in.
    void failReadAfter(const QString& name, qint64 bytes,
                       const QString& reason = QStringLiteral("Input/output error"));
    // The disk works again: no read or write fails any more.
    void clearFaults()
    {
        m_faults.clear();
        m_readFaults.clear();
    }
    // Every removal of a file of this name, whatever its case, fails and leaves it there.
    void failRemoval(const QString& name) { m_stuck.insert(name.toLower()); }
    // Every path opened for reading, in order.
    QStringList reads;
    // Called with the path before each file is opened for reading or writing: a test
    // takes the disk away at an exact point of a run.
    std::function<void(const QString& path)> beforeOpen;

    // Called after every change to a disk, with what it was: "open <name>", "write
    // <name>" (a write comes in two halves, each a change, so that a cut can fall in the
    // middle of a file), "writeAt <name>", "remove <name>", "sync". The points at which
    // a run may be cut short.
    std::function<void(const QString& change)> onChange;
    // Copies at once (BackupDisk::copiesAtOnce): one unless a test asks for more, since the
    // hooks above are called from the threads of such copies too.
    int copiesAtOnce() const override { return m_copiesAtOnce; }
    void setCopiesAtOnce(int copies) { m_copiesAtOnce = copies; }
    // From now on every change to a disk fails as on a medium turned read-only.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // What every disk holds, and the disks put back to it: the state a run left at a
    // cut point, restored after the run went on.
    using State = QList<QMap<QString, QByteArray>>;
    State state() const;
    void setState(const State& state);

    std::unique_ptr<QIODevice> openRead(const QString& path, QString* reason = nullptr) override;
    std::unique_ptr<Writer> openWrite(const QString& path, WriteMode mode, Result* failure) override;
    Result writeAt(const QString& path, qint64 offset, QByteArrayView bytes) override;
    bool remove(const QString& path) override;
    QString volumeOf(const QString& path) const override;
    // The disk's volume and the folder's own identity: another disk, or the empty mount
    // point an unmounted disk leaves, answers another one.
    QString identityOf(const QString& folder) const override;
    Result sync(const QString& folder) override;
    // A disk with a limit is that large; one without tells nothing, nor does any disk
    // once sizesKnown is false, as a system that cannot tell.
    std::optional<Space> spaceOf(const QString& folder) const override;
    bool sizesKnown = true;
    std::unique_ptr<OpenFolder> openFolder(const QString& folder) override;
    Result syncThrough(OpenFolder& opened, const QString& folder) override;

    // Bytes a write to the disk may still add.
    qint64 room(int disk) const;
    // The disk a path lies on (links resolved), 0 for none.
    int diskOf(const QString& path) const;

private:
    struct Disk
    {
        qint64 limit = -1;
        QString volume;
        int syncs = 0;
        int failedWriteBacks = 0; // how many writes failed as they went out
        bool failureTold = true;  // whether anyone has been told of the last one
    };
    struct HeldOpen;
    // The count of failed writes a folder opened now has heard of already.
    int sampleOf(int disk) const;
    Result syncDisk(int disk, int& heard);
    std::optional<QString> faultFor(const QString& path) const;
    void changed(const QString& what, const QString& path) const;
    Result writeAtDisk(const QString& path, qint64 offset, QByteArrayView bytes, int disk);
    friend class LimitedWriter;

    QTemporaryDir m_root;
    QList<Disk> m_disks;
    QHash<QString, QString> m_faults; // lower-case name -> reason
    QHash<QString, std::pair<qint64, QString>> m_readFaults; // lower-case name -> bytes read first, reason
    QSet<QString> m_stuck;            // lower-case names
    int m_inserted = 0;
    bool m_readOnly = false;
    int m_copiesAtOnce = 1;
    std::shared_ptr<int> m_heldOpen = std::make_shared<int>(0);
};

// The dialog's side of a run, recorded.
class RecordingProgress : public BackupProgress
{
public:
    QString statusText;
    bool statusVisible = false;
    QStringList statuses; // every text set, in order
    int maximum = 0;
    int value = 0;
    QList<int> values;
    bool progressVisible = false;
    bool floppyNoteShown = true;
    bool actionEnabled = true;
    bool menuItemEnabled = true;
    int programDriveSelected = 0;
    QString path;
    int eventRuns = 0;

    void setStatus(const QString& text) override
    {
        statusText = text;
        statuses.append(text);
    }
    QString status() const override { return statusText; }
    void setStatusVisible(bool visible) override { statusVisible = visible; }
    void setProgressMaximum(int m) override { maximum = m; }
    void setProgressValue(int v) override
    {
        value = v;
        values.append(v);
    }
    void setProgressVisible(bool visible) override { progressVisible = visible; }
    void hideFloppyNote() override { floppyNoteShown = false; }
    void setActionEnabled(bool enabled) override { actionEnabled = enabled; }
    void setMenuItemEnabled(bool enabled) override { menuItemEnabled = enabled; }
    void selectProgramDrive() override { ++programDriveSelected; }
    QString pathText() const override { return path; }
    void letEventsRun() override { ++eventRuns; }
};
