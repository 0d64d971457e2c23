#include "UserFilesRestore.h"

#include "BackupRun.h"
#include "BackupSet.h"
#include "SetHash.h"
#include "StagingCopies.h"
#include "common/DateLanguage.h"
#include "common/Helpers.h"
#include "common/NameWildcard.h"
#include "common/QuotedListFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

using namespace BackupSet;
using Series = SetManifest::Series;

namespace {

constexpr int Maximum = 168;
constexpr qint64 InfoLimit = 64 * 1024;
// A list is read whole, as the program reads it: up to the program's largest file,
// which is what a backup writes.
constexpr qint64 ListLimit = ProgramFolder::MaxFileBytes;

// The catalogue's files stay as they are unless the set brings them.
const QStringList CatalogueFiles = {QStringLiteral("Photobk3.Fil"), QStringLiteral("Photobk4.Fil"),
                                    QStringLiteral("GColor44.Fil")};

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

int clampedLastIndex(const QString& record)
{
    return int(std::clamp<qint64>(numberOf(record), -1, LastIndex));
}

const QString NotCompleted =
    QStringLiteral("This disk holds a backup that was not completed. Nothing was restored.");

// Files a disk of a set may hold that a restore reads.
const QString SetKinds = QStringLiteral("*.bk1;*.hb1;*.hb2;*.hb3;*.ZY*;Photobk4.Fil;Gcolor44.Fil");

// The copies a backup puts on a disk, whatever its set, of the user files and of the
// catalogue's series: without their series' description beside them, they are what a
// backup that stopped left.
const QString UserFileCopies = QStringLiteral("*.hb1;*.hb2;*.hb3");
const QString SeriesCopies = QStringLiteral("Photobk3.ZY*;Photobk4.Fil;Gcolor44.Fil");

QString dateOf(qint64 ns)
{
    return DateLanguage::write(QDateTime::fromMSecsSinceEpoch(ns / 1'000'000).date(),
                               DateLanguage::Form::Long);
}

// What the program needs left over once the set is in: room to go on saving.
qint64 marginFor(qint64 bytes)
{
    return 16 * 1024 * 1024 + bytes / 10;
}

// The whole of a file of the set, or nullopt when it could not be read or is larger
// than limit.
std::optional<QByteArray> readWhole(SetFileReader& in, qint64 limit)
{
    QByteArray bytes;
    // Read straight into place: a list of tens of megabytes would otherwise be moved
    // again at every doubling of its buffer.
    bytes.reserve(qsizetype(std::clamp<qint64>(in.size(), 0, limit) + 1));
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(chunk.constData(), n);
        if (bytes.size() > limit)
            return std::nullopt;
    }
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

std::optional<qint64> volumeFreeSpace(const QString& folder)
{
    const QStorageInfo volume(folder);
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    return volume.bytesAvailable();
}

} // namespace

UserFilesRestore::UserFilesRestore(const ProgramFolder& folder, const Seams& seams, BackupDisk& disk,
                                   BackupProgress& progress, const QString& targetPath)
    : m_folder(folder), m_seams(seams), m_disk(disk), m_progress(progress), m_target(targetPath)
{
    if (!m_target.endsWith(u'/'))
        m_target += u'/';
}

UserFilesRestore::~UserFilesRestore() = default;

QString UserFilesRestore::onDisk(const QString& name) const
{
    return m_disk.pathOf(m_target, name);
}

void UserFilesRestore::readDiskNames()
{
    m_diskNames.clear();
    for (const QString& name : m_disk.fileNames(m_target).value_or(QStringList()))
        m_diskNames.insert(name.toLower(), name);
}

QString UserFilesRestore::findOnDisk(const QString& name) const
{
    return m_diskNames.value(name.toLower());
}

std::optional<QByteArray> UserFilesRestore::readDescription(const QString& name)
{
    const QString found = m_disk.findFile(m_target, name);
    if (found.isEmpty())
        return QByteArray();
    // A link, a pipe or a folder at its name is no description, as none is.
    const QFileInfo entry(m_target + found);
    if (entry.isSymLink() || !entry.isFile())
        return QByteArray();
    QString reason;
    const std::optional<QByteArray> bytes = m_disk.readFile(m_target + found, InfoLimit, &reason);
    if (bytes || reason.isEmpty())
        return bytes.value_or(QByteArray());
    couldNotRead(found, reason);
    return std::nullopt;
}

void UserFilesRestore::couldNotRead(const QString& name, const QString& reason)
{
    m_failure = name + QStringLiteral(" could not be read from the backup: ") + reason;
}

bool UserFilesRestore::notCompletedInDrive(const QString& setId)
{
    const auto ofTheSet = [&](const QString& id) {
        return !id.isEmpty() && (setId.isEmpty() || id == setId);
    };
    const std::optional<QByteArray> info = readDescription(InfoName);
    if (!info)
        return false;
    const bool signedInfo = withoutLeadingBlanks(recordText(*info, InfoRecordLength, 1)) == Signature;
    const QString infoId = recordText(*info, InfoRecordLength, SetIdRecord).trimmed();
    const qint64 number = numberOf(recordText(*info, InfoRecordLength, 2));
    // The mark goes only once the disk's part is whole; the manifest is the set's last act.
    // A set of an older program, written over a stopped backup, never knew of the mark.
    const bool olderSet = signedInfo && infoId.isEmpty() && number >= 1;
    const QStringList names = m_disk.fileNames(m_target).value_or(QStringList());
    const bool manifestHere = std::any_of(names.begin(), names.end(), [](const QString& name) {
        return name.compare(SetManifest::FileName, Qt::CaseInsensitive) == 0;
    });
    if (!olderSet && !manifestHere && std::any_of(names.begin(), names.end(), [&](const QString& name) {
            return ofTheSet(setIdOfMark(name));
        }))
        return true;
    // A backup of this program writes the number of a series' first disk into its
    // description only once that disk's files are there; older programs wrote no set id,
    // so their descriptions tell nothing here.
    if (signedInfo && ofTheSet(infoId) && number < 1)
        return true;
    const std::optional<QByteArray> series = readDescription(SeriesInfoName);
    if (!series)
        return false;
    const QString seriesId = recordText(*series, SeriesRecordLength, SeriesSetIdRecord).trimmed();
    return withoutLeadingBlanks(recordText(*series, SeriesRecordLength, 1)) == SeriesSignature &&
           !setId.isEmpty() && seriesId == setId && numberOf(recordText(*series, SeriesRecordLength, 2)) < 1;
}

std::optional<qint64> UserFilesRestore::lastWrittenInDrive(const QStringList& names) const
{
    const NameWildcard kinds(SetKinds);
    std::optional<qint64> last;
    for (const QString& name : names) {
        if (!kinds.matches(name) && setIdOfMark(name).isEmpty() &&
            name.compare(SetManifest::FileName, Qt::CaseInsensitive) != 0)
            continue;
        if (const std::optional<BackupDisk::FileState> state = BackupDisk::stateAt(m_target + name))
            last = std::max(last.value_or(state->modifiedNs), state->modifiedNs);
    }
    return last;
}

QString UserFilesRestore::whatTheDriveHolds(int diskNumber)
{
    // What cannot be read is never said to be absent: the prompt says so instead.
    const QString unreadable = QStringLiteral("The disk in the drive could not be read: %1.");
    const std::optional<QStringList> listed = m_disk.fileNames(m_target);
    if (!listed)
        return unreadable.arg(QStringLiteral("its files could not be listed"));
    const QStringList& names = *listed;
    QString reason;
    const auto named = [&](const QString& name) {
        const auto found = std::find_if(names.begin(), names.end(), [&](const QString& n) {
            return n.compare(name, Qt::CaseInsensitive) == 0;
        });
        return found == names.end() ? QString() : *found;
    };
    const auto whole = [&](const QString& name) {
        const QString found = named(name);
        if (found.isEmpty() || !reason.isEmpty())
            return QByteArray();
        // One too large to be a description is none; one the disk cannot read is unknown.
        return m_disk.readFile(m_target + found, InfoLimit, &reason).value_or(QByteArray());
    };
    const QByteArray info = whole(InfoName);
    const QByteArray series = whole(SeriesInfoName);
    if (!reason.isEmpty())
        return unreadable.arg(reason);
    const bool signedInfo = withoutLeadingBlanks(recordText(info, InfoRecordLength, 1)) == Signature;
    const bool signedSeries =
        withoutLeadingBlanks(recordText(series, SeriesRecordLength, 1)) == SeriesSignature;
    const QString infoId = signedInfo ? recordText(info, InfoRecordLength, SetIdRecord).trimmed() : QString();
    const QString seriesId =
        signedSeries ? recordText(series, SeriesRecordLength, SeriesSetIdRecord).trimmed() : QString();
    // The manifest's second line names its set.
    QString manifestId;
    const QString manifest = named(SetManifest::FileName);
    if (!manifest.isEmpty()) {
        if (std::unique_ptr<QIODevice> file = m_disk.openRead(m_target + manifest)) {
            file->readLine(SetManifest::MaxLineBytes);
            const QByteArray line = file->readLine(SetManifest::MaxLineBytes).trimmed();
            manifestId = line.startsWith("set ") ? QString::fromUtf8(line.mid(4)).trimmed() : QString();
        }
    }
    bool otherMark = false, userCopies = false, seriesCopies = false;
    const NameWildcard userKinds(UserFileCopies), seriesKinds(SeriesCopies);
    for (const QString& name : names) {
        const QString mark = setIdOfMark(name);
        otherMark = otherMark || (!mark.isEmpty() && mark != m_setId);
        userCopies = userCopies || userKinds.matches(name);
        seriesCopies = seriesCopies || seriesKinds.matches(name);
    }

    const bool ofThisSet =
        !m_setId.isEmpty() && (infoId == m_setId || seriesId == m_setId || manifestId == m_setId);
    // A disk the set's own backup stopped on (its mark) is refused before this is asked.
    if (ofThisSet)
        return QStringLiteral("The disk in the drive is another disk of this backup.");

    const std::optional<qint64> written = lastWrittenInDrive(names);
    QString holds;
    // A set of an older program, written over a stopped backup of ours, never knew of the mark.
    const bool olderSet =
        signedInfo && infoId.isEmpty() && numberOf(recordText(info, InfoRecordLength, 2)) >= 1;
    const bool stopped =
        (otherMark && manifest.isEmpty() && !olderSet) ||
        (signedInfo && !infoId.isEmpty() && numberOf(recordText(info, InfoRecordLength, 2)) < 1) ||
        (signedSeries && !seriesId.isEmpty() && numberOf(recordText(series, SeriesRecordLength, 2)) < 1) ||
        (userCopies && !signedInfo) || (seriesCopies && !signedSeries);
    const QString made = written ? QStringLiteral(", made ") + dateOf(*written) : QString();
    if (stopped)
        holds = QStringLiteral("The disk in the drive holds a backup that was not completed.");
    else if (signedInfo)
        holds = QStringLiteral("The disk in the drive is Backup Disk #") +
                QString::number(numberOf(recordText(info, InfoRecordLength, 2))) +
                (m_setId.isEmpty() && infoId.isEmpty() ? QString() : QStringLiteral(" of another backup")) +
                made + u'.';
    else if (signedSeries || !manifest.isEmpty())
        holds = QStringLiteral("The disk in the drive holds part of another backup") + made + u'.';
    else
        return QStringLiteral("The disk in the drive holds no part of this backup.");
    // A backup written over this disk's on the same disks, and stopped before it took this
    // one, leaves disk 1 later than this disk. So does one that went on to another disk,
    // which nothing on disk 1 tells apart: hence "unless". Disk 1 of the catalogue's own
    // series is another disk than the set's disk 1, which the sentence would then name
    // as if it were the same.
    if (diskNumber > 1 && written && m_firstWritten && *written < *m_firstWritten)
        holds += QStringLiteral(" The backup on Disk #1 was made later, on %1: unless another disk holds its "
                                "%2, it was not completed.")
                     .arg(dateOf(*m_firstWritten), QStringLiteral("Disk #") + QString::number(diskNumber));
    return holds;
}

void UserFilesRestore::RestoreUserFiles()
{
    m_disk.keepOut(m_folder.path());
    m_disk.hold(m_target);
    if (m_disk.holdsKeptOut()) {
        prompts().message({PromptIcon::Critical, QStringLiteral("Disk Error"),
                           HeldDisk::keptOutReason() + QStringLiteral("\nNothing was restored."),
                           PromptButtons::Ok, 1});
        return;
    }
    m_failure.clear();
    m_refusal.clear();
    const std::optional<QByteArray> described = readDescription(InfoName);
    const QByteArray info = described.value_or(QByteArray());
    // A backup stopped part way is told as such, not as a disk without a set.
    if (described && notCompletedInDrive(recordText(info, InfoRecordLength, SetIdRecord).trimmed()))
        m_refusal = NotCompleted;
    if (stopped()) {
        reportStopped(Outcome::Failed);
        return;
    }
    const QString signature = withoutLeadingBlanks(recordText(info, InfoRecordLength, 1));
    if (signature != Signature || numberOf(recordText(info, InfoRecordLength, 2)) != 1) {
        prompts().message({PromptIcon::Critical, QStringLiteral("Disk Error"),
                           QStringLiteral("Unable to find Backup Disk #1 or Backup files!\nPlease insert Disk #1 "
                                          "into selected Drive and Try again."),
                           PromptButtons::Ok, 1});
        return;
    }
    m_setId = recordText(info, InfoRecordLength, SetIdRecord).trimmed();
    m_firstWritten = lastWrittenInDrive(m_disk.fileNames(m_target).value_or(QStringList()));
    if (m_setId.isEmpty() && !m_disk.findFile(m_target, SetManifest::FileName).isEmpty()) {
        // Only this program writes a list of a set's files: a set that has one is
        // checked against it, whatever its disk's description lacks.
        QString why;
        const std::optional<SetManifest> manifest = readManifest(&why, true);
        if (!manifest) {
            if (!stopped())
                refuseIncomplete({why});
            reportStopped(Outcome::Failed);
            return;
        }
        m_setId = manifest->setId;
    }
    m_lastIndex = clampedLastIndex(recordText(info, InfoRecordLength, 4));
    m_userDisk = 1;
    m_read.clear();
    m_refusal.clear();
    m_manifest.reset();

    if (m_setId.isEmpty()) {
        // A set of an older program lists none of its files.
        const PromptAnswer older = prompts().message(
            {PromptIcon::Exclamation, QStringLiteral("Restore Function"),
             QStringLiteral(
                 "This backup was made by an older version of the program and carries no list of its "
                 "files, so whether it is complete cannot be checked.\n\nRestore it anyway?"),
             PromptButtons::YesNo, 2});
        if (older != PromptAnswer::Yes)
            return;
    } else {
        // A set that ends on this disk has its manifest here: known now, it bounds every
        // copy from the first. One found damaged on the set's last disk refuses the set
        // before anything is asked.
        QString why;
        std::optional<SetManifest> manifest = readManifest(&why);
        if (manifest) {
            expectManifest(std::move(*manifest));
        } else if (!stopped() && !m_disk.findFile(m_target, SetManifest::FileName).isEmpty() &&
                   endsOnFirstDisk(info)) {
            refuseIncomplete({why});
        }
        if (stopped()) {
            reportStopped(Outcome::Failed);
            return;
        }
    }
    m_read.note(Series::UserFiles, 1, QFileInfo(onDisk(InfoName)).fileName(), info.size(),
                readyDigest(Sha256::hexOf(info)));

    const PromptAnswer answer =
        prompts().message({PromptIcon::Question, QStringLiteral("Delete Files"),
                           QStringLiteral("This utility will first Delete all existing User Created Files\nlocated "
                                          "in Kestrune Program!\n\nProceed?"),
                           PromptButtons::YesNoCancel, 2});
    if (answer != PromptAnswer::Yes)
        return;

    BusyCursorOn();
    m_progress.setActionEnabled(false);
    m_progress.setStatusVisible(true);
    m_progress.setStatus(QStringLiteral("Restoring User Created Files"));
    m_progress.letEventsRun();

    Outcome outcome = Outcome::Failed;
    const bool room = m_manifest ? roomForSet() : roomForDisk();
    QString why;
    if (room)
        m_stage = RestoreStage::create(m_folder, &why);
    if (room && !m_stage)
        m_failure = QStringLiteral("No room could be made for the restored files: ") + why;
    if (m_stage) {
        m_stage->setRenameFault(m_renameFault);
        m_stage->setCannotExchange(m_cannotExchange);
        m_stage->setCutPoint(m_cutPoint);
        m_stage->setJournalRemovalFault(m_journalRemovalFault);
        m_stage->setSyncFault(m_syncFault);
        m_stage->setJournalLineFault(m_lineFault);
        m_stage->setSweeper(m_sweeper);
        outcome = CopyUserFilesBack();
        if (outcome == Outcome::Done && m_catalogueSeries)
            outcome = m_catalogueSeries(*this);
        if (outcome == Outcome::Done && !checkSet())
            outcome = Outcome::Failed;
        if (outcome == Outcome::Done && !m_stage->swapIn(m_disk, CatalogueFiles, &m_failure))
            outcome = Outcome::Failed;
        if (m_stage->killed()) {
            // As if the program had ended here: the next start finds what it left.
            m_stage.reset();
            BusyCursorOff();
            return;
        }
    }
    m_progress.setProgressVisible(false);
    if (outcome == Outcome::Done) {
        BusyCursorOff();
        const QString diskError = m_stage->diskError();
        // The files are in place, but the disk did not confirm that they will stay so: it
        // is not told as a plain success.
        m_progress.setStatus(diskError.isEmpty() ? QStringLiteral("Restoration Completed")
                                                 : QStringLiteral("Disk Error"));
        // Told now: the record of the restore may go.
        m_stage->endRecord();
        if (m_stage->killed()) {
            m_stage.reset();
            return;
        }
        const QString journalLeft = m_stage->journalLeft();
        m_stage.reset();
        reportListProblems();
        m_progress.setActionEnabled(false);
        m_progress.setMenuItemEnabled(false);
        const auto tell = [this](PromptIcon icon, const QString& text) {
            prompts().message({icon, QStringLiteral("Restore Function"), text, PromptButtons::Ok, 1});
        };
        if (!diskError.isEmpty())
            tell(PromptIcon::Critical,
                 QStringLiteral(
                     "Your files are those of the backup, but the disk of the program folder reported an "
                     "error while they were being made durable (%1). Should the computer stop before the "
                     "disk has written them out, some of them may be lost or damaged: check that disk, and "
                     "restore the backup again if a file is missing or damaged.")
                     .arg(diskError));
        if (!journalLeft.isEmpty())
            tell(PromptIcon::Exclamation,
                 QStringLiteral(
                     "Your files are those of the backup, but the record of this restore (%1 in the "
                     "program folder) could not be removed (%2). The program will remove it at its "
                     "next start.")
                     .arg(RestoreJournal::FileName, journalLeft));
    } else {
        reportStopped(outcome);
    }
    BusyCursorOff();
}

void UserFilesRestore::reportStopped(Outcome outcome)
{
    BusyCursorOff();
    const bool asItWas = !m_stage || m_stage->folderAsItWas();
    m_stage.reset();
    m_progress.setStatus(QString());
    m_progress.setActionEnabled(true);
    // Said only when it is so; the failure then says what is where.
    const QString text = asItWas
                             ? QStringLiteral("The restore was stopped. Your files have not been changed.")
                             : QStringLiteral("The restore was stopped, but not all of your files could be "
                                              "put back as they were.");
    if (refused())
        prompts().message(
            {PromptIcon::Critical, QStringLiteral("Restore Function"), m_refusal, PromptButtons::Ok, 1});
    else if (outcome == Outcome::Cancelled)
        prompts().message({PromptIcon::Information, QStringLiteral("Restore Function"), text, PromptButtons::Ok, 1});
    else
        prompts().message({PromptIcon::Critical, QStringLiteral("Restore Function"), text + u'\n' + m_failure,
                           PromptButtons::Ok, 1});
}

bool UserFilesRestore::stageFile(const QString& sourceName, const QString& stagedName)
{
    const int disk = m_userDisk;
    std::shared_ptr<SetFileReader> in = openSetFile(Series::UserFiles, disk, sourceName);
    if (!in)
        return false;
    // The file goes to a thread of the copier, which then hashes it as it copies; what it
    // answers comes back here, in order.
    if (m_copies->onThreads())
        in->hashWhereRead();
    auto copy = [this, file = in.get(), target = m_stage->pathOf(stagedName)] {
        return m_disk.copyFrom(*file, target);
    };
    auto done = [this, in, disk, sourceName, stagedName](const BackupDisk::Result& r) {
        // After the first failure nothing more counts as staged.
        if (m_stagingFailed)
            return;
        if (!r.ok()) {
            // It came before any failure met since by a later file.
            m_failure.clear();
            m_refusal.clear();
        }
        m_stagingFailed = !noteCopied(Series::UserFiles, disk, sourceName, stagedName, *in, r);
    };
    m_copies->start(std::move(copy), std::move(done));
    return !m_stagingFailed;
}

bool UserFilesRestore::finishStaging()
{
    m_copies->finish();
    return !m_stagingFailed;
}

bool UserFilesRestore::noteCopied(Series series, int disk, const QString& sourceName,
                                  const QString& stagedName, SetFileReader& in,
                                  const BackupDisk::Result& copied)
{
    if (!copied.ok()) {
        failedReading(series, disk, sourceName, in, copied.reason);
        return false;
    }
    const Digest digest = in.digest();
    m_read.note(series, disk, sourceName, in.passed(), digest);
    m_stage->noteStaged(stagedName, in.passed(), digest);
    return true;
}

bool UserFilesRestore::stageFile(Series series, int disk, const QString& sourceName,
                                 const QString& stagedName)
{
    std::unique_ptr<SetFileReader> in = openSetFile(series, disk, sourceName);
    if (!in)
        return false;
    return noteCopied(series, disk, sourceName, stagedName, *in,
                      m_disk.copyFrom(*in, m_stage->pathOf(stagedName)));
}

std::unique_ptr<SetFileReader> UserFilesRestore::openSetFile(Series series, int disk, const QString& name)
{
    // Until the manifest is known, no file of the set may be larger than any the
    // program keeps.
    qint64 limit = ProgramFolder::MaxFileBytes;
    if (m_manifest) {
        const auto size = m_manifestSizes.constFind(SetManifest::keyOf(series, disk, name));
        if (size == m_manifestSizes.constEnd()) {
            refuseIncomplete(
                {SetManifest::describe(series, disk, name) + QStringLiteral(" is not part of it")});
            return nullptr;
        }
        limit = *size;
    }
    QString reason;
    // A name as the disk's listing spells it is the file's own: no second look for it.
    const QString path = m_diskNames.value(name.toLower()) == name ? m_target + name : onDisk(name);
    std::unique_ptr<QIODevice> file = m_disk.openRead(path, &reason);
    if (!file) {
        couldNotRead(name, reason);
        return nullptr;
    }
    return std::make_unique<SetFileReader>(std::move(file), limit);
}

bool UserFilesRestore::finishSetFile(Series series, int disk, const QString& name, SetFileReader& file)
{
    if (!file.readToEnd()) {
        failedReading(series, disk, name, file, file.errorString());
        return false;
    }
    m_read.note(series, disk, name, file.passed(), file.digest());
    return true;
}

void UserFilesRestore::noteRead(Series series, int disk, const QString& name, const QByteArray& bytes)
{
    m_read.note(series, disk, name, bytes.size(), readyDigest(Sha256::hexOf(bytes)));
}

void UserFilesRestore::failedReading(Series series, int disk, const QString& name, const SetFileReader& file,
                                     const QString& reason)
{
    if (file.readFailed()) {
        couldNotRead(name, reason);
        return;
    }
    if (!file.overLimit()) {
        m_failure = name + QStringLiteral(" could not be copied from the backup: ") + reason;
        return;
    }
    const QString what = SetManifest::describe(series, disk, name);
    refuseIncomplete({what + (m_manifest ? QStringLiteral(" is larger than the backup wrote it")
                                         : QStringLiteral(" is larger than any file this program keeps"))});
}

std::optional<SetManifest> UserFilesRestore::readManifest(QString* why, bool anySet)
{
    const QString missing =
        QStringLiteral("the list of its files (%1) is missing").arg(SetManifest::FileName);
    const QString name = m_disk.findFile(m_target, SetManifest::FileName);
    if (name.isEmpty()) {
        *why = missing;
        return std::nullopt;
    }
    const QString unreadable =
        QStringLiteral("the list of its files (%1) cannot be read").arg(SetManifest::FileName);
    QString failure;
    std::unique_ptr<QIODevice> file = m_disk.openRead(m_target + name, &failure);
    if (!file) {
        *why = unreadable;
        couldNotRead(name, failure);
        return std::nullopt;
    }
    // Read as it comes, a line at a time: one built to be refused costs no more than
    // the reading of it.
    std::optional<SetManifest> manifest = SetManifest::decode(*file, why, &failure);
    if (!failure.isEmpty())
        couldNotRead(name, failure);
    if (manifest && !anySet && manifest->setId != m_setId) {
        *why =
            QStringLiteral("the list of its files (%1) belongs to another backup").arg(SetManifest::FileName);
        return std::nullopt;
    }
    return manifest;
}

std::optional<SetManifest> UserFilesRestore::manifestInDrive()
{
    QString why;
    return readManifest(&why);
}

void UserFilesRestore::expectManifest(SetManifest manifest)
{
    m_manifestSizes.clear();
    for (const SetManifest::Entry& e : std::as_const(manifest.entries))
        m_manifestSizes.insert(SetManifest::keyOf(e.series, e.disk, e.name), e.size);
    m_manifest = std::move(manifest);
}

bool UserFilesRestore::endsOnFirstDisk(const QByteArray& info)
{
    if (numberOf(recordText(info, InfoRecordLength, 4)) < LastIndex)
        return false;
    const QByteArray series = readDescription(SeriesInfoName).value_or(QByteArray());
    const bool seriesGoesOn =
        recordText(series, SeriesRecordLength, SeriesSetIdRecord).trimmed() == m_setId &&
        numberOf(recordText(series, SeriesRecordLength, 2)) == 1 &&
        numberOf(recordText(series, SeriesRecordLength, 3)) > 1;
    return !seriesGoesOn;
}

bool UserFilesRestore::roomForSet()
{
    qint64 bytes = 0;
    for (const SetManifest::Entry& e : std::as_const(m_manifest->entries))
        bytes += e.size;
    return roomFor(bytes);
}

bool UserFilesRestore::roomForDisk()
{
    const NameWildcard kinds(SetKinds);
    qint64 bytes = 0;
    for (const QString& name : m_disk.fileNames(m_target).value_or(QStringList())) {
        if (kinds.matches(name))
            bytes += std::min(QFileInfo(m_target + name).size(), ProgramFolder::MaxFileBytes);
    }
    return roomFor(bytes);
}

bool UserFilesRestore::roomFor(qint64 bytes)
{
    const std::optional<qint64> free =
        m_freeSpace ? m_freeSpace(m_folder.path()) : volumeFreeSpace(m_folder.path());
    // A volume that does not tell is left to the copies, which fail when it fills.
    if (!free || *free >= bytes + marginFor(bytes))
        return true;
    m_refusal = QStringLiteral("There is not enough free space for this backup on the drive that holds the "
                               "program: it needs %1 and %2 are free. Nothing was restored.")
                    .arg(megabytes(bytes + marginFor(bytes)), megabytes(*free));
    return false;
}

bool UserFilesRestore::diskInPlace()
{
    if (m_disk.inPlace())
        return true;
    m_failure = HeldDisk::notInPlaceReason();
    return false;
}

bool UserFilesRestore::checkSet()
{
    // A set of an older program was taken as it stands.
    if (m_setId.isEmpty())
        return true;
    if (!m_manifest) {
        QString why;
        std::optional<SetManifest> manifest = readManifest(&why);
        if (!manifest && !stopped() && !findOnDisk(SetManifest::FileName).isEmpty())
            refuseIncomplete({why});
        if (stopped())
            return false;
        if (!manifest) {
            // A last disk without room for it: the backup put it on one more disk.
            const int lastSeries = m_read.disks(Series::Catalogue);
            const int next = (lastSeries > 0 ? lastSeries : m_userDisk) + 1;
            const bool found = askForDisk(next, [&] {
                manifest = readManifest(&why);
                return manifest.has_value();
            });
            if (!found) {
                if (!stopped())
                    refuseIncomplete({why});
                return false;
            }
        }
        expectManifest(std::move(*manifest));
    }
    const QStringList differences = m_read.differences(*m_manifest);
    if (differences.isEmpty())
        return true;
    refuseIncomplete(differences);
    return false;
}

void UserFilesRestore::refuseIncomplete(const QStringList& what)
{
    m_refusal = QStringLiteral("This backup is incomplete: ") + NameList::shortened(what, u"; ") +
                QStringLiteral(". Nothing was restored.");
}

bool UserFilesRestore::askForDisk(int diskNumber, const std::function<bool()>& accepts)
{
    QString inDrive;
    for (;;) {
        m_progress.letEventsRun();
        BusyCursorOff();
        // The disk held open could not be taken out.
        m_disk.letGo();
        const PromptAnswer answer =
            prompts().message({PromptIcon::Information, QStringLiteral("Restore Function"),
                               QStringLiteral("Please insert Backup Disk #") + QString::number(diskNumber) +
                                   (inDrive.isEmpty() ? QString() : QStringLiteral("\n\n") + inDrive),
                               PromptButtons::OkCancel, 1});
        if (answer != PromptAnswer::Ok || !BackupRun::locateDisk(m_disk, *m_seams.files, m_target, diskNumber))
            return false;
        BusyCursorOn();
        m_disk.hold(m_target);
        // A disk of this set that a stopped backup left is no disk to wait for.
        if (!m_setId.isEmpty() && notCompletedInDrive(m_setId))
            m_refusal = NotCompleted;
        if (stopped())
            return false;
        if (accepts()) {
            readDiskNames();
            // Until the manifest is known, each disk is measured as it comes.
            return m_manifest || roomForDisk();
        }
        if (stopped())
            return false;
        inDrive = whatTheDriveHolds(diskNumber);
    }
}

UserFilesRestore::Outcome UserFilesRestore::CopyUserFilesBack()
{
    m_stagingFailed = false;
    m_copies = std::make_unique<StagingCopies>(m_disk.copiesAtOnce());
    Outcome outcome = copyUserFiles();
    // However the copying ended, the copies still under way end first: the first of them
    // to fail, should one have, is what stopped the restore.
    if (!finishStaging())
        outcome = Outcome::Failed;
    m_copies.reset();
    return outcome;
}

UserFilesRestore::Outcome UserFilesRestore::copyUserFiles()
{
    BusyCursorOn();
    m_progress.setProgressMaximum(Maximum);
    m_userDisk = 1;
    m_progress.setStatusVisible(true);
    m_progress.setProgressVisible(true);
    m_progress.letEventsRun();
    // The disk may have gone while the question was open; its empty place must not
    // read as a set without files.
    if (!diskInPlace())
        return Outcome::Failed;
    readDiskNames();

    const QList<SettingsFile>& settings = settingsFiles();
    for (int i = 0; i < settings.size(); ++i) {
        const QString copy = findOnDisk(settings.at(i).stem + QStringLiteral(".hb1"));
        if (copy.isEmpty())
            continue;
        if (!stageFile(copy, settings.at(i).ownName))
            return Outcome::Failed;
        m_progress.setProgressValue(i + 1);
    }

    for (int index = 0; index <= LastIndex; ++index) {
        // The documents after the last one a disk holds are on the next disks. A disk
        // may hold none of them (one too large for it, or none that fitted at all).
        while (index > m_lastIndex && m_lastIndex < LastIndex) {
            // Every file of this disk is copied before it is taken out.
            if (!finishStaging())
                return Outcome::Failed;
            const int wanted = m_userDisk + 1;
            QByteArray next;
            const bool taken = askForDisk(wanted, [&] {
                next = readDescription(InfoName).value_or(QByteArray());
                return withoutLeadingBlanks(recordText(next, InfoRecordLength, 1)) == Signature &&
                       wanted <= 999 && numberOf(recordText(next, InfoRecordLength, 2)) == wanted &&
                       recordText(next, InfoRecordLength, SetIdRecord).trimmed() == m_setId;
            });
            if (!taken)
                return stopped() ? Outcome::Failed : Outcome::Cancelled;
            m_userDisk = wanted;
            noteRead(Series::UserFiles, m_userDisk, findOnDisk(InfoName), next);
            m_lastIndex = clampedLastIndex(recordText(next, InfoRecordLength, 4));
        }
        m_progress.setProgressValue(std::min(index + 5, Maximum));
        const QString copy = findOnDisk(dataStem(index) + QStringLiteral(".hb1"));
        if (!copy.isEmpty() && !stageFile(copy, dataStem(index) + QStringLiteral(".Fil")))
            return Outcome::Failed;
    }

    const Outcome lists = copyLists();
    if (lists != Outcome::Done)
        return lists;
    if (!finishStaging())
        return Outcome::Failed;
    m_progress.setProgressVisible(false);
    BusyCursorOff();
    return Outcome::Done;
}

UserFilesRestore::Outcome UserFilesRestore::copyLists()
{
    m_listProblems = {};
    const QList<ListFile>& lists = listFiles();
    for (int l = 0; l < lists.size(); ++l) {
        const ListFile& list = lists.at(l);
        const QString copy = findOnDisk(listCopyName(list));
        if (!copy.isEmpty()) {
            std::unique_ptr<SetFileReader> in = openSetFile(Series::UserFiles, m_userDisk, copy);
            if (!in)
                return Outcome::Failed;
            const std::optional<QByteArray> bytes = readWhole(*in, ListLimit);
            if (!bytes) {
                failedReading(Series::UserFiles, m_userDisk, copy, *in, in->errorString());
                return Outcome::Failed;
            }
            m_read.note(Series::UserFiles, m_userDisk, copy, in->passed(), in->digest());
            // A list of five bytes or less holds no name: the restored program has none.
            if (bytes->size() >= 6) {
                const BackupDisk::Result r = m_disk.writeFile(m_stage->pathOf(list.name), *bytes);
                if (!r.ok()) {
                    m_failure = copy + QStringLiteral(" could not be copied from the backup: ") + r.reason;
                    return Outcome::Failed;
                }
                m_stage->noteStaged(list.name, bytes->size(), in->digest());
                // Entries already restored, by name: only those found in the backup, so a
                // list of a million names that are not holds no more than the disk's names.
                QSet<QString> seen;
                // The entry each copy went to: a copy is one report's, never two.
                QHash<QString, QString> copies = {{listCopyName(list).toLower(), list.name}};
                bool staged = true;
                QuotedListFile::decodeEach(*bytes, [&](QString&& item) {
                    if (item.trimmed().isEmpty())
                        return true; // an empty list is written as one empty item
                    if (!isListItem(item, list)) {
                        m_listProblems.add([&] {
                            return u'"' + NameList::name(item) +
                                   QStringLiteral("\" is not a file name of this program");
                        });
                        return true;
                    }
                    const QString copyName = itemCopyName(item, list);
                    const QString source = findOnDisk(copyName);
                    if (source.isEmpty()) {
                        m_listProblems.add([&] {
                            return u'"' + NameList::name(item) + QStringLiteral("\" is not in the backup");
                        });
                        return true;
                    }
                    if (seen.contains(item.toLower()))
                        return true;
                    seen.insert(item.toLower());
                    const auto first = copies.constFind(copyName.toLower());
                    if (first != copies.constEnd()) {
                        m_listProblems.add(u'"' + NameList::name(item) +
                                           QStringLiteral("\" has the same copy in the backup as \"") +
                                           NameList::name(*first) + u'"');
                        return true;
                    }
                    copies.insert(copyName.toLower(), item);
                    staged = stageFile(source, item);
                    return staged;
                });
                if (!staged)
                    return Outcome::Failed;
            }
        }
        m_progress.setProgressValue(Maximum - 1 + l);
        m_progress.letEventsRun();
    }
    return Outcome::Done;
}

void UserFilesRestore::reportListProblems()
{
    if (m_listProblems.isEmpty())
        return;
    prompts().message(
        {PromptIcon::Exclamation, QStringLiteral("Restore Function"),
         QStringLiteral("Some entries of the incident report and archive lists were not restored:\n") +
             m_listProblems.text(),
         PromptButtons::Ok, 1});
}
