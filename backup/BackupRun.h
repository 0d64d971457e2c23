#pragma once

#include "BackupDisk.h"
#include "BackupProgress.h"
#include "HeldDisk.h"
#include "SetManifest.h"
#include "common/ProgramFolder.h"
#include "common/Seams.h"

#include <functional>
#include <optional>

// What one backup run shares between its parts (the user's files, then the catalogue
// series): where the set goes, the medium, the dialog, the id that marks every disk of
// this run, and the prompts and checks of a disk change.
class BackupRun
{
public:
    BackupRun(const ProgramFolder& folder, const Seams& seams, BackupDisk& disk, BackupProgress& progress,
              const QString& targetPath);

    const ProgramFolder& folder() const { return m_folder; }
    const Seams& seams() const { return m_seams; }
    PromptService& prompts() const { return *m_seams.prompts; }
    BackupDisk& disk() const { return m_disk; }
    BackupProgress& progress() const { return m_progress; }

    // The folder of the set, ending in "/"; another one once the user points at a disk
    // mounted elsewhere.
    const QString& target() const { return m_target; }
    // A file of the set, found whatever its case; the name as given when it is new.
    QString onDisk(const QString& name) const;
    // A file of the program folder found whatever its case; empty when there is none.
    QString inProgramFolder(const QString& name) const;

    const QString& setId() const { return m_setId; }
    // Remembers the volume the set starts on and takes the disk in the drive as the run's
    // disk; called when the run starts.
    void startOnFirstDisk();
    // Whether the disk taken is the program folder itself, however the path reached it;
    // when it is, "Disk Error" says so and the caller stops before anything of it is
    // touched.
    bool onProgramFolder() const;

    // ------------------------------------------------ the set's proof of itself

    // What this run has put on its disks so far, file by file: the manifest to be.
    SetFiles& setFiles() { return m_files; }
    // Copies the file, read to its end, to the disk in the drive under name, hashing
    // it on the way, and notes it as a file of that disk of the series. The name's
    // spelling already used on that disk is kept. A file larger than the program's
    // largest (ProgramFolder::MaxFileBytes) fails: a restore refuses any such file it
    // meets before it has the list of the set's files.
    //
    // The source, opened from sourcePath in the program folder, must be the same file
    // with the same size and times after its copy as before, and still be the file at
    // that path: one that changed meanwhile (written, cut short, replaced) may have been
    // read half old and half new, and is copied again from its path. One that changes at
    // every try of CopiesOfAChangingFile fails, and keptChanging() then tells so. With
    // copiedState, the state of the file copied.
    BackupDisk::Result copyToSet(SetManifest::Series series, int disk, std::unique_ptr<QIODevice> source,
                                 const QString& name, const QString& sourcePath,
                                 BackupDisk::FileState* copiedState = nullptr);
    static constexpr int CopiesOfAChangingFile = 3;
    // Whether the last copy that failed did so because its file kept changing.
    bool keptChanging() const { return m_keptChanging; }
    // Why a file that kept changing is not in the set.
    static QString keptChangingReason(const QString& sourcePath);
    // Why a file of the program folder is no file of a set.
    static QString tooLargeReason();
    // Notes a file of the disk in the drive that the run wrote in parts (a disk's
    // description), read back whole. A failure is reported; false then.
    bool noteWritten(SetManifest::Series series, int disk, const QString& name);
    // Before anything else of an older set on the disk in the drive is touched: removes
    // the descriptions given and any manifest, and makes that durable, so that a run cut
    // short from here on never leaves a disk that passes for a set. Answers the failure,
    // without reporting it.
    BackupDisk::Result clearDescriptions(const QStringList& names);
    // The same, reporting a failure; false then. Both leave the disk marked as holding a
    // backup not completed (BackupSet::UnfinishedName) until finishDisk().
    bool clearDescriptionsOrReport(const QStringList& names);
    // The disk in the drive holds its whole part of the set: made durable, its mark taken
    // off and that made durable too, before another disk is asked for or the run ends. A
    // failure is reported; false then.
    bool finishDisk();
    // After a run that stopped: the disk in the drive, when it holds files of this run,
    // is marked again as holding a backup not completed, should a disk change have taken
    // the mark off. Failures go unreported: the run has already said it stopped.
    void markNotCompleted();
    // Removes the files of the disk in the drive that the wildcards match (NameWildcard,
    // "*.hb1;*.hb2"), whatever their case. One of them still there afterwards would be
    // taken for a file of the set being written, and a restore refuses a set that holds
    // a file it does not list: the failure names it. Answers the failure, without
    // reporting it.
    BackupDisk::Result clearKinds(const QString& wildcards);
    // The same, reporting a failure as the clearing of an older backup; false then.
    bool clearKindsOrReport(const QString& wildcards);
    // The run's last act: the manifest onto the disk in the drive, made durable; when
    // that disk is full, onto one more disk asked for as the next of the set. A failure
    // or a Cancel is reported; false then.
    bool writeManifest();

    // "Disk is Full." and the number of the disk to insert. Each disk prompt lets go of
    // the disk in the drive, which must have been synced before: the disk held open
    // could not be taken out.
    PromptAnswer askNextBackupDisk(int diskNumber) const;
    PromptAnswer askNewBlankDisk() const;
    // Asked in place of "Disk is Full." when what must go on one disk whole cannot go on
    // any disk like the one in the drive: tooSmall says what and how large
    // (doesNotFitReason), and the user inserts a larger disk under that number or cancels.
    PromptAnswer askLargerDisk(int diskNumber, const QString& tooSmall) const;
    // Why: what (a file's name in quotes, or "the incident report list and the 7 reports
    // it names ..."; several when more than one file) takes bytes, against the room an
    // empty disk of the size in the drive has (roomWhenEmpty) when that is too little,
    // else against the room the disk had with nothing else of the set on it (roomHad).
    static QString doesNotFitReason(const QString& what, bool several, qint64 bytes,
                                    std::optional<qint64> roomWhenEmpty, std::optional<qint64> roomHad);
    // The room an empty disk of the size of the one in the drive has for files, beside
    // a description of descriptionBytes; nullopt when the disk's size is not known.
    std::optional<qint64> roomWhenEmpty(qint64 descriptionBytes) const;
    // The room the disk in the drive has free now; nullopt when not known.
    std::optional<qint64> roomFree() const;
    // The same for a prompt of a run's own that asks for another disk.
    void letGoOfDisk() const;
    void showBackupCancelled() const;
    // The failure of a file that is not for lack of room: the run stops on it.
    void reportCopyFailure(const QString& name, const QString& reason) const;
    void reportSyncFailure(const QString& reason) const;
    // Writes records (numbered from 1) of a fixed-length record file of the set in place;
    // a failure is reported and stops there. False when one failed.
    bool writeRecords(const QString& name, int recordLength, const QList<std::pair<int, QString>>& records) const;

    // After OK at a disk prompt: a medium that is not in its place is looked for with
    // the folder chooser, which then names the target. False when the user cancelled
    // the chooser (which is Cancel at the prompt). The disk found is the run's disk from
    // then on: every file written, and each disk reported done, is checked to be on it.
    bool findInsertedDisk(int diskNumber);
    // Whether the run's disk is still where it was taken. When it is not, "Disk Error"
    // says so and the caller stops the run.
    bool diskInPlace() const;
    // "Disk is Full." for disk diskNumber, then the disk looked for. False when the user
    // gave up: the full disk's part of the set can no longer be restored, so its
    // description (infoName, fixed-length records, the set id in record setIdRecord) is
    // removed when it belongs to this run (a disk of another set keeps its own), and the
    // run is reported cancelled.
    // With tooSmall, the prompt is askLargerDisk's.
    bool nextDiskOrCancel(int diskNumber, const QString& infoName, int recordLength, int setIdRecord,
                          const QString& tooSmall = {});
    // The same for any run: target is the folder of the set, ending in "/".
    static bool locateDisk(const BackupDisk& disk, FileChooser& chooser, QString& target, int diskNumber);
    // A disk that already holds part of this run's set, or one that lies on the program
    // folder's volume when the first disk did not (a mount point left empty when the
    // medium came out), is never taken as a new disk.
    bool refusesDisk() const;

    // Makes the disk in the drive durable, through its folder held open since the disk
    // was taken; a failure, or a disk no longer in its place, is reported. False when it
    // failed.
    bool syncDisk() const;

private:
    BackupDisk::Result removeKinds(const QString& wildcards, int* removed);
    bool reportClearing(const BackupDisk::Result& r) const;

    ProgramFolder m_folder;
    Seams m_seams;
    // The medium, held to the disk the run took.
    mutable HeldDisk m_disk;
    BackupProgress& m_progress;
    QString m_target;
    QString m_setId;
    QString m_programVolume;
    QString m_firstVolume;
    SetFiles m_files;
    bool m_keptChanging = false;
};
