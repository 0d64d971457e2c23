/*
 * Carries a backup run's work on its target disks. It copies files into the set while hashing them
 * and noting each in m_files, clears an older backup's descriptions and marks, writes the
 * manifest, finishes each disk, and asks the user for the next, a new or a larger disk. Before any
 * of the set goes on a disk, clearDescriptions gives the disk an unfinished mark named after the
 * run's set id; only finishDisk removes that mark, and only after a sync. startOnFirstDisk must
 * come first: it records the volumes that refusesDisk compares and holds the target. The
 * ...OrReport, report... and ask... methods talk to the user through prompts(); the others only
 * answer a Result or a bool.
 */
#include "BackupRun.h"

#include "BackupSet.h"
#include "SetHash.h"
#include "common/Helpers.h"
#include "common/NameWildcard.h"
#include "common/ShownName.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

using namespace BackupSet;

// Each run gets a new set id; marks and the set-id records of descriptions are compared with it to
// tell this run's disks from others.
BackupRun::BackupRun(const ProgramFolder& folder, const Seams& seams, BackupDisk& disk,
                     BackupProgress& progress, const QString& targetPath)
    : m_folder(folder), m_seams(seams), m_disk(disk), m_progress(progress), m_target(targetPath),
      m_setId(newSetId())
{
    // Kept ending in '/' so that m_target + name is a path inside the folder; locateDisk keeps the
    // same rule for a folder the user chooses.
    if (!m_target.endsWith(u'/'))
        m_target += u'/';
}

QString BackupRun::onDisk(const QString& name) const
{
    // The name is looked up whatever its case, so a file the disk spells otherwise is still the
    // one used; with no such file it is the target plus the name as given.
    return m_disk.pathOf(m_target, name);
}

QString BackupRun::inProgramFolder(const QString& name) const
{
    const QString found = m_folder.existingName(name);
    // Empty when the program folder has no such file, so callers test isEmpty() and not the path.
    return found.isEmpty() ? QString() : m_folder.path() + u'/' + found;
}

void BackupRun::startOnFirstDisk()
{
    // These two volumes are what refusesDisk compares against on every later disk.
    m_programVolume = m_disk.volumeOf(m_folder.path());
    m_firstVolume = m_disk.volumeOf(m_target);
    // Kept out before the first hold; findInsertedDisk holds each later disk and then asks
    // onProgramFolder, which relies on holdsKeptOut.
    m_disk.keepOut(m_folder.path());
    m_disk.hold(m_target);
    m_files.clear();
}

bool BackupRun::onProgramFolder() const
{
    // True, after the user is told, only when the disk held is the kept-out program folder;
    // nothing is removed or written here.
    if (!m_disk.holdsKeptOut())
        return false;
    BusyCursorOff();
    prompts().message({PromptIcon::Critical, QStringLiteral("Disk Error"),
                       HeldDisk::keptOutReason() +
                           QStringLiteral("\nThe backup was stopped; nothing was written or removed there."),
                       PromptButtons::Ok, 1});
    return true;
}

BackupDisk::Result BackupRun::copyToSet(SetManifest::Series series, int disk,
                                        std::unique_ptr<QIODevice> source, const QString& name,
                                        const QString& sourcePath, BackupDisk::FileState* copiedState)
{
    // Reset on each call, so m_keptChanging tells only of the last file tried.
    m_keptChanging = false;
    const QString spelled = m_files.spelled(series, disk, name);
    for (int attempt = 1;; ++attempt) {
        // Taken before source is moved into the reader, which then owns the device; the reference
        // stays good while the reader lives, to the end of this attempt.
        QIODevice& file = *source;
        // nullopt when the handle is not such a file, and then the copy below is taken without the
        // check.
        const std::optional<BackupDisk::FileState> before = BackupDisk::stateOf(file);
        // Hashed as it is copied: the source is read once. No file of a set is larger
        // than the program's largest, which is all a restore takes before it knows the set.
        SetFileReader reader(std::move(source), ProgramFolder::MaxFileBytes);
        BackupDisk::Result r = m_disk.copyFrom(reader, m_target + spelled);
        // A source past MaxFileBytes is failed here even when the copy itself answered Ok.
        if (reader.overLimit())
            r = BackupDisk::Result::failed(tooLargeReason());
        if (!r.ok()) {
            // The entry goes so that no manifest names a file that failed.
            m_files.drop(series, disk, spelled);
            return r;
        }
        // The same file, unchanged, and still the one at its name: what was read is one
        // version of it, whole.
        const bool unchanged =
            !before || (BackupDisk::stateOf(file) == before && BackupDisk::stateAt(sourcePath) == before);
        if (unchanged) {
            // Size and digest are those of what the reader passed, so they describe the copy and
            // not the source as it may be now.
            m_files.note(series, disk, spelled, reader.passed(), reader.digest());
            if (copiedState && before)
                *copiedState = *before;
            return r;
        }
        // The changed copy is not noted; the next attempt copies over the same target.
        m_files.drop(series, disk, spelled);
        // After CopiesOfAChangingFile attempts the copy is removed and m_keptChanging set, which
        // tells this failure apart from the others.
        if (attempt == CopiesOfAChangingFile) {
            m_disk.remove(m_target + spelled);
            m_keptChanging = true;
            return BackupDisk::Result::failed(keptChangingReason(sourcePath));
        }
        QString why;
        // Opened afresh for the next attempt, the old handle having been read to its end.
        source = m_disk.openRead(sourcePath, &why);
        if (!source) {
            m_disk.remove(m_target + spelled);
            return BackupDisk::Result::failed(why);
        }
    }
}

QString BackupRun::keptChangingReason(const QString& sourcePath)
{
    return u'"' + ShownName::of(QFileInfo(sourcePath).fileName()) +
           QStringLiteral("\" was changed by another program while it was being copied, each of the %1 times "
                          "it was tried. The backup was stopped and is not complete: make it again once "
                          "nothing else is changing the program's files.")
               .arg(CopiesOfAChangingFile);
}

QString BackupRun::tooLargeReason()
{
    // Whole megabytes, by integer division of MaxFileBytes.
    return QStringLiteral("It is larger than any file this program keeps (%1 MB).")
        .arg(ProgramFolder::MaxFileBytes / (1024 * 1024));
}

bool BackupRun::noteWritten(SetManifest::Series series, int disk, const QString& name)
{
    const QString path = onDisk(name);
    // Read back rather than taken from memory, so the manifest's digest is of the bytes the disk
    // holds; readFile also answers nullopt for a file over 64 KiB.
    const std::optional<QByteArray> bytes = m_disk.readFile(path, 64 * 1024);
    if (!bytes) {
        reportCopyFailure(name, QStringLiteral("It could not be read back from the disk."));
        return false;
    }
    // Noted under the name the disk gives the file, in the case onDisk found.
    m_files.note(series, disk, QFileInfo(path).fileName(), bytes->size(), readyDigest(Sha256::hexOf(*bytes)));
    return true;
}

BackupDisk::Result BackupRun::clearDescriptions(const QStringList& names)
{
    // The manifest always goes with the descriptions named, so an older set never keeps its list
    // on this disk.
    const QStringList all = names + QStringList{SetManifest::FileName};
    int removed = 0;
    BackupDisk::Result r = removeKinds(all.join(u';'), &removed);
    if (!r.ok())
        return r;
    // The mark before anything of the set: a disk this run stops on is never taken for
    // a set whose manifest is still to come on another disk. A mark of an earlier run
    // that stopped here goes with that run's files.
    const QString own = unfinishedName(m_setId);
    bool marked = false;
    // An unreadable folder lists as empty: no mark is then found, and this run's is written.
    for (const QString& name : m_disk.fileNames(m_target).value_or(QStringList())) {
        if (name == own)
            marked = true;
        else if (!setIdOfMark(name).isEmpty() && m_disk.remove(m_target + name))
            ++removed;
    }
    if (!marked) {
        r = m_disk.writeFile(m_target + own, {});
        if (!r.ok())
            return r;
    }
    // A mark written alone needs no sync of its own: nothing that makes the disk pass for
    // a set (its description's number, the manifest) is durable before the disk's next
    // sync, which makes the mark durable too.
    return removed == 0 ? BackupDisk::Result::success() : m_disk.sync(m_target);
}

bool BackupRun::finishDisk()
{
    // Synced first, the set's files are durable before the mark goes; with the mark gone earlier,
    // a lost write could leave a disk passing for a whole set.
    if (!syncDisk())
        return false;
    int removed = 0;
    const BackupDisk::Result r = removeKinds(unfinishedName(m_setId), &removed);
    if (!r.ok()) {
        reportSyncFailure(r.reason);
        return false;
    }
    // A second sync only when the mark was there to remove, so the mark's removal is durable too
    // once this answers true.
    return removed == 0 || syncDisk();
}

void BackupRun::markNotCompleted()
{
    // Nothing is done on a disk that is gone or is the kept-out program folder.
    if (!m_disk.inPlace() || m_disk.holdsKeptOut())
        return;
    const auto holdsThisRun = [&](const QString& name, int length, int record) {
        const QByteArray info = m_disk.readFile(onDisk(name), 64 * 1024).value_or(QByteArray());
        return recordText(info, length, record).trimmed() == m_setId;
    };
    const QString own = unfinishedName(m_setId);
    // Marked only when a description holds this run's set id and neither the manifest nor the mark
    // is there: a finished disk, one already marked, or one this run never wrote stays as it is.
    if (!m_disk.findFile(m_target, SetManifest::FileName).isEmpty() ||
        !m_disk.findFile(m_target, own).isEmpty() ||
        (!holdsThisRun(InfoName, InfoRecordLength, SetIdRecord) &&
         !holdsThisRun(SeriesInfoName, SeriesRecordLength, SeriesSetIdRecord)))
        return;
    // The sync follows only a written mark; failures of either are not reported.
    if (m_disk.writeFile(m_target + own, {}).ok())
        m_disk.sync(m_target);
}

bool BackupRun::clearDescriptionsOrReport(const QStringList& names)
{
    return reportClearing(clearDescriptions(names));
}

BackupDisk::Result BackupRun::clearKinds(const QString& wildcards)
{
    int removed = 0;
    return removeKinds(wildcards, &removed);
}

bool BackupRun::clearKindsOrReport(const QString& wildcards)
{
    return reportClearing(clearKinds(wildcards));
}

BackupDisk::Result BackupRun::removeKinds(const QString& wildcards, int* removed)
{
    *removed = m_disk.removeMatching(m_target, wildcards);
    // Any file of these kinds still there could not be removed.
    const std::optional<QStringList> left = m_disk.fileNames(m_target);
    // An unreadable listing is a failure, since whether the files went cannot be told; the reason
    // names a disk no longer in place when that is the cause.
    if (!left)
        return BackupDisk::Result::failed(m_disk.inPlace() ? QStringLiteral("The disk could not be read.")
                                                           : HeldDisk::notInPlaceReason());
    // The same wildcards as the removal; the first leftover name that matches is named in the
    // failure.
    const NameWildcard pattern(wildcards);
    for (const QString& name : *left) {
        if (pattern.matches(name))
            return BackupDisk::Result::failed(name + QStringLiteral(" could not be removed."));
    }
    return BackupDisk::Result::success();
}

bool BackupRun::reportClearing(const BackupDisk::Result& r) const
{
    if (r.ok())
        return true;
    BusyCursorOff();
    prompts().message({PromptIcon::Critical, QStringLiteral("Disk Error"),
                       QStringLiteral("The older backup on this disk could not be cleared:\n") + r.reason,
                       PromptButtons::Ok, 1});
    return false;
}

bool BackupRun::writeManifest()
{
    const SetManifest manifest = m_files.manifest(m_setId);
    // A list no restore would read makes a set no restore takes.
    if (manifest.entries.size() > SetManifest::MaxLines) {
        reportCopyFailure(SetManifest::FileName,
                          QStringLiteral("The backup holds more files than its list of files can name."));
        return false;
    }
    const QByteArray bytes = manifest.encode();
    // One pass per disk the manifest is tried on.
    for (;;) {
        const BackupDisk::Result r = m_disk.writeFile(onDisk(SetManifest::FileName), bytes);
        if (r.ok())
            return finishDisk();
        // Only Full leads to another disk; any other failure ends here.
        if (r.status == BackupDisk::Result::Failed) {
            reportCopyFailure(SetManifest::FileName, r.reason);
            return false;
        }
        // A last disk without room for it: it goes on one more disk of its own, the
        // next number of the set's last series, where the restore asks for it.
        const int lastSeries = manifest.disks(SetManifest::Series::Catalogue);
        const int next = (lastSeries > 0 ? lastSeries : manifest.disks(SetManifest::Series::UserFiles)) + 1;
        // The full disk is synced and loses its mark before the user is asked to take it out.
        if (!finishDisk())
            return false;
        BusyCursorOff();
        for (;;) {
            // Cancel, or no readable folder chosen, ends the run with the cancel message.
            if (askNextBackupDisk(next) != PromptAnswer::Ok || !findInsertedDisk(next)) {
                showBackupCancelled();
                return false;
            }
            // A disk that already holds this set, or the program's own volume, is asked for again.
            if (!refusesDisk())
                break;
        }
        // The new disk loses an older manifest and other runs' marks and gets this run's mark
        // before the manifest is tried on it.
        if (!clearDescriptionsOrReport({}))
            return false;
    }
}

PromptAnswer BackupRun::askNextBackupDisk(int diskNumber) const
{
    // The disk in the drive, synced already, may now be taken out.
    m_disk.letGo();
    return prompts().message(
        {PromptIcon::Information, QStringLiteral("Backup Disk"),
         QStringLiteral("Disk is Full.\nPlease Insert Backup Disk #") + QString::number(diskNumber) +
             QStringLiteral("\nCAUTION: Wait till Disk Drive light goes out and Be sure New "
                            "Disk is inserted before Clicking OK"),
         PromptButtons::OkCancel, 1});
}

PromptAnswer BackupRun::askNewBlankDisk() const
{
    m_disk.letGo();
    const PromptAnswer answer = prompts().message(
        {PromptIcon::Information, QStringLiteral("Backup Disk"),
         QStringLiteral("Disk is either Full, or there is not enough room\nremaining for the "
                        "requested backup files!\nPlease Insert a New Blank Formatted\nBackup "
                        "Disk and then Click on OK.\nCAUTION: Wait till Disk Drive light goes "
                        "out and\nBe sure New Disk is inserted before Clicking OK"),
         PromptButtons::OkCancel, 1});
    // The answer is also kept in HINFO1().ScratchNumber, as a number.
    HINFO1().ScratchNumber = double(answer);
    return answer;
}

PromptAnswer BackupRun::askLargerDisk(int diskNumber, const QString& tooSmall) const
{
    m_disk.letGo();
    return prompts().message(
        {PromptIcon::Exclamation, QStringLiteral("Backup Disk"),
         tooSmall + QStringLiteral("\nPlease Insert a larger Backup Disk #") + QString::number(diskNumber) +
             QStringLiteral(" and click OK, or click Cancel to stop the backup.\nCAUTION: Wait "
                            "till Disk Drive light goes out and Be sure New Disk is inserted "
                            "before Clicking OK"),
         PromptButtons::OkCancel, 1});
}

namespace {

// Sizes as the user reads them, to a tenth of a KB or MB.
QString sizeText(qint64 bytes)
{
    // Examples: 1 gives "1 byte", 1536 gives "1.5 KB", 3 * 1024 * 1024 gives "3.0 MB".
    if (bytes < 1024)
        return QString::number(bytes) + (bytes == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    if (bytes < 1024 * 1024)
        return QString::number(double(bytes) / 1024, 'f', 1) + QStringLiteral(" KB");
    if (bytes < qint64(1024) * 1024 * 1024)
        return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / (1024.0 * 1024 * 1024), 'f', 1) + QStringLiteral(" GB");
}

// Two sizes told apart: rounded alike, they are given in bytes.
std::pair<QString, QString> sizesApart(qint64 a, qint64 b)
{
    QString ta = sizeText(a), tb = sizeText(b);
    // For example 1,536,000 and 1,536,100 both read "1.5 MB", so both are given as exact byte
    // counts.
    if (ta == tb && a != b)
        return {QString::number(a) + QStringLiteral(" bytes"), QString::number(b) + QStringLiteral(" bytes")};
    return {ta, tb};
}

} // namespace

QString BackupRun::doesNotFitReason(const QString& what, bool several, qint64 bytes,
                                    std::optional<qint64> roomWhenEmpty, std::optional<qint64> roomHad)
{
    // The room of an empty disk decides first: past it, no disk of this size can ever take the
    // files and that room is named; otherwise the room the disk had is named.
    const bool noDiskOfThisSize = roomWhenEmpty && bytes > *roomWhenEmpty;
    const std::optional<qint64> room = noDiskOfThisSize ? roomWhenEmpty : roomHad;
    // A negative room, from descriptions larger than the volume, is shown as 0.
    const auto [size, roomText] = sizesApart(bytes, std::max<qint64>(room.value_or(0), 0));
    QString text = what;
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    text += several ? QStringLiteral(" must all go on one disk, and together they take ") + size
                    : QStringLiteral(" takes ") + size + QStringLiteral(" and cannot be split over disks");
    if (noDiskOfThisSize)
        return text +
               QStringLiteral(". An empty disk of the size of the one in the drive has room for only ") +
               roomText + QStringLiteral(", so no disk of that size can hold ") +
               (several ? QStringLiteral("them.") : QStringLiteral("it."));
    // Example: 2 MB of files, an empty disk's room of 10 MB and roomHad of 1.5 MB give "had room
    // for only 1.5 MB".
    if (room && bytes > *room)
        return text + QStringLiteral(". The disk in the drive had room for only ") + roomText +
               QStringLiteral(", with nothing else of this backup on it.");
    // More room free than the files' sizes add up to, and still too little: the disk
    // keeps files in blocks larger than their last bytes.
    if (room)
        return text + (several ? QStringLiteral(". They") : QStringLiteral(". It")) +
               QStringLiteral(" did not fit in the ") + roomText +
               QStringLiteral(
                   " the disk in the drive had free, with nothing else of this backup on it: a disk "
                   "keeps each file in whole blocks, which take more room than the file itself.");
    // No room known at all: the text can only say that it did not fit.
    return text + (several ? QStringLiteral(". They") : QStringLiteral(". It")) +
           QStringLiteral(" did not fit on the disk in the drive, with nothing else of this backup on it.");
}

std::optional<qint64> BackupRun::roomWhenEmpty(qint64 descriptionBytes) const
{
    const std::optional<BackupDisk::Space> space = m_disk.spaceOf(m_target);
    if (!space)
        return std::nullopt;
    // The description files' bytes come off the volume's total; the result can be negative.
    return space->total - descriptionBytes;
}

std::optional<qint64> BackupRun::roomFree() const
{
    const std::optional<BackupDisk::Space> space = m_disk.spaceOf(m_target);
    if (!space)
        return std::nullopt;
    return space->free;
}

void BackupRun::showBackupCancelled() const
{
    BusyCursorOff();
    prompts().message(
        {PromptIcon::Information, QStringLiteral("Backup Proceedure Cancelation"),
         QStringLiteral("You have cancelled the backup proceedure!\nIf backup files were on this "
                        "disk they have been deleted!\nMay we suggest you initiate Backup for these "
                        "files again!"),
         PromptButtons::Ok, 1});
    // The status line is emptied once the user has read the message.
    m_progress.setStatus(QString());
}

void BackupRun::reportCopyFailure(const QString& name, const QString& reason) const
{
    BusyCursorOff();
    prompts().message(
        {PromptIcon::Critical, QStringLiteral("Disk Error"),
         QStringLiteral("Unable to copy ") + name + QStringLiteral(" to the backup disk:\n") + reason,
         PromptButtons::Ok, 1});
}

bool BackupRun::writeRecords(const QString& name, int recordLength,
                             const QList<std::pair<int, QString>>& records) const
{
    const QString path = onDisk(name);
    for (const auto& [record, text] : records) {
        // Records are numbered from 1: record 3 of length 128 starts at byte 256. On a failure the
        // records written before it stay.
        const BackupDisk::Result r =
            m_disk.writeAt(path, qint64(record - 1) * recordLength, encodeRecord(text, recordLength));
        if (!r.ok()) {
            reportCopyFailure(name, r.reason);
            return false;
        }
    }
    return true;
}

void BackupRun::reportSyncFailure(const QString& reason) const
{
    BusyCursorOff();
    prompts().message({PromptIcon::Critical, QStringLiteral("Disk Error"),
                       QStringLiteral("The backup disk could not finish writing its files:\n") + reason,
                       PromptButtons::Ok, 1});
}

bool BackupRun::findInsertedDisk(int diskNumber)
{
    // locateDisk may move m_target to the folder the user chooses; the disk is held there and
    // refused if it is the kept-out program folder.
    if (!locateDisk(m_disk, *m_seams.files, m_target, diskNumber))
        return false;
    m_disk.hold(m_target);
    return !onProgramFolder();
}

bool BackupRun::diskInPlace() const
{
    // syncDisk asks this before every sync, so a disk taken out is reported and never synced.
    if (m_disk.inPlace())
        return true;
    BusyCursorOff();
    prompts().message({PromptIcon::Critical, QStringLiteral("Disk Error"),
                       HeldDisk::notInPlaceReason() +
                           QStringLiteral("\nThe backup was stopped; the files on that disk are not a whole "
                                          "backup."),
                       PromptButtons::Ok, 1});
    return false;
}

bool BackupRun::nextDiskOrCancel(int diskNumber, const QString& infoName, int recordLength, int setIdRecord,
                                 const QString& tooSmall)
{
    // A non-empty tooSmall asks for a larger disk, with that text first.
    const PromptAnswer answer =
        tooSmall.isEmpty() ? askNextBackupDisk(diskNumber) : askLargerDisk(diskNumber, tooSmall);
    if (answer == PromptAnswer::Ok && findInsertedDisk(diskNumber))
        return true;
    // Cancelled or not found: the disk at the current target, if its description still names this
    // set, gets the mark first and loses the description only once the mark is written; the sync
    // runs either way.
    const QString info = onDisk(infoName);
    const QByteArray bytes = m_disk.readFile(info, 64 * 1024).value_or(QByteArray());
    if (recordText(bytes, recordLength, setIdRecord).trimmed() == m_setId) {
        // What is left of the set on it says so, before its description goes.
        if (m_disk.writeFile(m_target + unfinishedName(m_setId), {}).ok())
            m_disk.remove(info);
        m_disk.sync(m_target);
    }
    showBackupCancelled();
    return false;
}

bool BackupRun::locateDisk(const BackupDisk& disk, FileChooser& chooser, QString& target, int diskNumber)
{
    // Loops until the folder can be listed; each chosen folder is checked the same way.
    while (!disk.canRead(target)) {
        // A stick inserted now is often mounted under another name: the user shows where.
        const QString parent = QFileInfo(QDir::cleanPath(target)).path();
        const std::optional<QString> chosen = chooser.chooseFolder(
            QStringLiteral("Insert Backup Disk #") + QString::number(diskNumber), parent);
        if (!chosen)
            return false;
        target = QDir::cleanPath(*chosen);
        if (!target.endsWith(u'/'))
            target += u'/';
    }
    return true;
}

bool BackupRun::refusesDisk() const
{
    const QByteArray info = m_disk.readFile(onDisk(InfoName), 64 * 1024).value_or(QByteArray());
    // This run's set id in either description means the disk already holds part of this set, which
    // writing on it would overwrite.
    if (recordText(info, InfoRecordLength, SetIdRecord).trimmed() == m_setId)
        return true;
    const QByteArray series = m_disk.readFile(onDisk(SeriesInfoName), 64 * 1024).value_or(QByteArray());
    if (recordText(series, SeriesRecordLength, SeriesSetIdRecord).trimmed() == m_setId)
        return true;
    const QString volume = m_disk.volumeOf(m_target);
    // The program's volume is refused only when the first disk was elsewhere; a run started on
    // that volume may keep using it.
    return volume == m_programVolume && m_firstVolume != m_programVolume;
}

void BackupRun::letGoOfDisk() const
{
    m_disk.letGo();
}

bool BackupRun::syncDisk() const
{
    if (!diskInPlace())
        return false;
    const BackupDisk::Result r = m_disk.sync(m_target);
    if (r.ok())
        return true;
    reportSyncFailure(r.reason);
    return false;
}
