#include "CatalogueSeries.h"

#include "BackupSet.h"
#include "SetHash.h"
#include "catalogue/CatalogueFiles.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

using namespace BackupSet;
using Series = SetManifest::Series;

namespace {

const QString ListCopy = QStringLiteral("Photobk4.Fil");
const QString FolderCopy = QStringLiteral("Gcolor44.Fil");
const QString SeriesFiles = QStringLiteral("*.ZY*;Gcolor44.Fil;Photobk4.Fil");
constexpr int RecordLength = CatalogueFiles::EntryLength;
// The most records a series can hold: up to the highest number a list line may name.
constexpr qint64 MostRecords = qint64(CatalogueFiles::LastEntry) + 1;
// The closing pause: the progress bar runs through its steps over about a second and a half.
constexpr int PauseSteps = 1000;
constexpr int PauseMs = 1500;

QString recordsName(int disk)
{
    return QStringLiteral("Photobk3.ZY") + QString::number(disk);
}

// The name a file of the set has on the disk in the drive, whatever its case.
QString nameOnDisk(const BackupRun& run, const QString& name)
{
    return QFileInfo(run.onDisk(name)).fileName();
}

// The closing pause: the progress bar runs from 1 to its maximum on the clock seam.
void pause(const Seams& seams, BackupProgress& progress)
{
    progress.setProgressMaximum(PauseSteps);
    progress.setProgressVisible(true);
    progress.letEventsRun();
    for (int value = 1; value <= PauseSteps; ++value) {
        progress.setProgressValue(value);
        if (value % 10 == 0) {
            if (seams.clock)
                seams.clock->sleepMs(PauseMs / (PauseSteps / 10));
            progress.letEventsRun();
        }
    }
    progress.setProgressVisible(false);
}

// Reads Photobk3.Fil front to back, records at a time; records past its end read as
// never written (zeros), as the catalogue itself reads them.
class EntryStream
{
public:
    explicit EntryStream(std::unique_ptr<QIODevice> file) : m_file(std::move(file)) {}

    bool next(QByteArray& records, int count)
    {
        records.fill('\0', qsizetype(count) * RecordLength);
        if (!m_file || m_ended)
            return true;
        qint64 got = 0;
        while (got < records.size()) {
            const qint64 n = m_file->read(records.data() + got, records.size() - got);
            if (n < 0)
                return false;
            if (n == 0) {
                m_ended = true;
                break;
            }
            got += n;
        }
        return true;
    }

private:
    std::unique_ptr<QIODevice> m_file;
    bool m_ended = false;
};

// The record number a line of the list names, as the catalogue reads it from the line's
// text (CatalogueFiles::recordNumberOf): the digits after the blanks from its column 43
// on; a deleted line ("####") names none. Read from the record's bytes without making the
// text, since these are the same bytes in the code page, and a large catalogue's list
// has a line per entry.
int recordNamedBy(QByteArrayView record)
{
    if (record.size() < 2)
        return 0;
    const QByteArrayView text =
        record.sliced(2, std::min<qsizetype>(qFromLittleEndian<quint16>(record.data()), record.size() - 2));
    if (text.startsWith("####"))
        return 0;
    qsizetype at = 42;
    while (at < text.size() && text.at(at) == ' ')
        ++at;
    int number = 0;
    for (; at < text.size() && text.at(at) >= '0' && text.at(at) <= '9'; ++at) {
        number = number * 10 + (text.at(at) - '0');
        if (number > CatalogueFiles::LastEntry + 1)
            return 0; // no entry has such a number
    }
    return number;
}

} // namespace

int BackupCatalogueSeries::recordsToCopy(QString* why) const
{
    // Opening the list makes an empty one when there is none.
    const ProgramFolder& folder = m_run.folder();
    if (!folder.exists(CatalogueFiles::ListTexts))
        RecordFile::ensureExists(folder, CatalogueFiles::ListTexts);
    ReadResult opened;
    const std::unique_ptr<QFile> list = folder.openForReading(CatalogueFiles::ListTexts, &opened);
    if (!list) {
        // Gone meanwhile, it names nothing; there but unreadable, the catalogue cannot be
        // told whole.
        if (opened.status == ReadResult::Missing)
            return 0;
        if (why)
            *why = opened.message();
        return -1;
    }
    // Read many lines at a time into one buffer: a line at a time, a large catalogue's
    // list costs a read for every entry. Deleted and empty lines name no record.
    constexpr int LinesPerRead = 1024;
    constexpr int Length = CatalogueFiles::ListTextLength;
    QByteArray lines(LinesPerRead * Length, Qt::Uninitialized);
    int highest = 0;
    int record = 1;
    for (;;) {
        qint64 got = 0;
        while (got < lines.size()) {
            const qint64 n = list->read(lines.data() + got, lines.size() - got);
            if (n < 0) {
                if (why)
                    *why = list->errorString();
                return -1;
            }
            if (n == 0)
                break;
            got += n;
        }
        for (qint64 at = 0; at < got; at += Length, ++record) {
            const QByteArrayView line = QByteArrayView(lines).sliced(at, std::min<qint64>(Length, got - at));
            if (record >= CatalogueFiles::FirstEntry)
                highest = std::max(highest, recordNamedBy(line));
        }
        if (got < lines.size())
            return highest;
    }
}

bool BackupCatalogueSeries::run()
{
    BackupProgress& progress = m_run.progress();
    BackupDisk& disk = m_run.disk();
    BusyCursorOn();
    // Reading the list makes an empty one when there is none; the records file is made
    // empty alongside, so the catalogue and its backup agree on an empty catalogue.
    QString unread;
    int records = recordsToCopy(&unread);
    if (records < 0) {
        m_run.reportCopyFailure(CatalogueFiles::ListTexts, unread);
        return false;
    }
    if (!m_run.folder().exists(CatalogueFiles::Entries)) {
        QFile empty(m_run.folder().path() + u'/' + CatalogueFiles::Entries);
        if (empty.open(QIODevice::WriteOnly))
            empty.close();
    }
    if (!m_run.clearDescriptionsOrReport({SeriesInfoName}) || !m_run.clearKindsOrReport(SeriesFiles))
        return false;

    m_records = records;
    int tries = 1;
    for (;;) {
        // Whatever an earlier try put on a disk is not part of the set.
        m_run.setFiles().forgetSeries(Series::Catalogue);
        m_copied.clear();
        const QString lastFolder = m_run.inProgramFolder(CatalogueFiles::LastFolder);
        BackupDisk::Result copied;
        if (!lastFolder.isEmpty()) {
            QString why;
            std::unique_ptr<QIODevice> in = disk.openRead(lastFolder, &why);
            BackupDisk::FileState state;
            copied = in ? m_run.copyToSet(Series::Catalogue, 1, std::move(in), nameOnDisk(m_run, FolderCopy),
                                          lastFolder, &state)
                        : BackupDisk::Result::failed(why);
            if (copied.ok())
                m_copied.append({lastFolder, state});
        }
        if (copied.status == BackupDisk::Result::Failed) {
            m_run.reportCopyFailure(FolderCopy, copied.reason);
            return false;
        }
        progress.letEventsRun();
        const QString list = m_run.inProgramFolder(CatalogueFiles::ListTexts);
        if (copied.ok()) {
            std::unique_ptr<QIODevice> listIn = list.isEmpty() ? nullptr : disk.openRead(list);
            // No other disk would take it either.
            if (listIn && listIn->size() > ProgramFolder::MaxFileBytes) {
                m_run.reportCopyFailure(ListCopy, BackupRun::tooLargeReason());
                return false;
            }
            BackupDisk::FileState state;
            copied = !listIn ? BackupDisk::Result::failed(QString())
                             : m_run.copyToSet(Series::Catalogue, 1, std::move(listIn),
                                               nameOnDisk(m_run, ListCopy), list, &state);
            if (copied.ok())
                m_copied.append({list, state});
            if (!copied.ok() && m_run.keptChanging()) {
                m_run.reportCopyFailure(ListCopy, copied.reason);
                return false;
            }
        }
        // A disk that is gone is no disk to retry on.
        if (!copied.ok() && !m_run.diskInPlace())
            return false;
        if (!copied.ok()) {
            // The disk in the drive holds the last of the user's files: durable before
            // another disk is asked for.
            if (!m_run.finishDisk())
                return false;
            BusyCursorOff();
            if (const QString tooSmall = firstDiskTooSmall(); !tooSmall.isEmpty()) {
                if (!askForLargerDisk(tooSmall)) {
                    m_run.showBackupCancelled();
                    return false;
                }
                continue;
            }
            m_run.letGoOfDisk();
            const PromptAnswer answer = m_run.prompts().message(
                {PromptIcon::Information, QStringLiteral("Disk Error"),
                 QStringLiteral("Unable to access Disk or Disk is Full!\nMake sure Disk is in Drive and Not Write "
                                "Protected!"),
                 PromptButtons::OkCancel, 1});
            HINFO1().ScratchNumber = 0;
            if (answer != PromptAnswer::Ok || !m_run.findInsertedDisk(1))
                return false;
            progress.selectProgramDrive();
            progress.setStatusVisible(false);
            // The disk now in the drive may hold an older set whose series is about to
            // be written over, or a copy of a file this catalogue no longer has.
            if (!m_run.clearDescriptionsOrReport({SeriesInfoName}) || !m_run.clearKindsOrReport(SeriesFiles))
                return false;
            continue;
        }

        progress.setStatus(QStringLiteral("Making Scanned Documents Backup"));
        progress.setStatusVisible(true);
        BusyCursorOn();
        HINFO1().ScratchNumber = 0;
        progress.letEventsRun();

        // Made at its full length now, so completing it later needs no room.
        const BackupDisk::Result info = disk.writeFile(
            m_run.onDisk(SeriesInfoName),
            encodeRecords({SeriesSignature, {}, {}, {}, {}, m_run.setId()}, SeriesRecordLength, SeriesRecords));
        if (info.status == BackupDisk::Result::Failed) {
            m_run.reportCopyFailure(SeriesInfoName, info.reason);
            return false;
        }
        if (info.status == BackupDisk::Result::Full) {
            disk.remove(m_run.onDisk(SeriesInfoName));
            disk.remove(m_run.onDisk(ListCopy));
            disk.remove(m_run.onDisk(FolderCopy));
            // The disk the series gives up holds the last of the user's files.
            if (!m_run.finishDisk())
                return false;
            BusyCursorOff();
            if (!askForBlankDisk())
                return false;
            continue;
        }

        const Step step = copySeries(records);
        if (step == Step::Stop)
            return false;
        if (step == Step::Done)
            break;
        if (step == Step::Changed) {
            // A catalogue changed while it was copied may be half old and half new: it is
            // copied again from the start while its series is on this one disk.
            const QString changed = changedSinceCopied();
            if (++tries > BackupRun::CopiesOfAChangingFile || m_disk != 1) {
                m_run.reportCopyFailure(QFileInfo(changed).fileName(),
                                        BackupRun::keptChangingReason(changed));
                return false;
            }
            if (!m_run.clearKindsOrReport(SeriesFiles))
                return false;
            records = recordsToCopy(&unread);
            if (records < 0) {
                m_run.reportCopyFailure(CatalogueFiles::ListTexts, unread);
                return false;
            }
            m_records = records;
        }
    }
    closingPause();
    return true;
}

bool BackupCatalogueSeries::askForBlankDisk()
{
    if (const QString tooSmall = firstDiskTooSmall(); !tooSmall.isEmpty())
        return askForLargerDisk(tooSmall);
    for (;;) {
        const PromptAnswer answer = m_run.askNewBlankDisk();
        HINFO1().ScratchNumber = 0;
        if (answer != PromptAnswer::Ok || !m_run.findInsertedDisk(1))
            return false;
        // The disk found too small, or any other of this run, is not taken again.
        if (!m_run.refusesDisk())
            return m_run.clearDescriptionsOrReport({SeriesInfoName}) && m_run.clearKindsOrReport(SeriesFiles);
    }
}

QString BackupCatalogueSeries::firstDiskTooSmall() const
{
    const auto sizeOf = [&](const QString& name) {
        const QString path = m_run.inProgramFolder(name);
        return path.isEmpty() ? 0 : QFileInfo(path).size();
    };
    const qint64 bytes = sizeOf(CatalogueFiles::ListTexts) + sizeOf(CatalogueFiles::LastFolder) +
                         (m_records > 0 ? RecordLength : 0);
    const std::optional<qint64> empty = m_run.roomWhenEmpty(qint64(SeriesRecordLength) * SeriesRecords);
    if (!empty || bytes <= *empty)
        return {};
    return BackupRun::doesNotFitReason(QStringLiteral("the scanned document catalogue's list \"") + ListCopy +
                                           QStringLiteral("\", its last picture folder and its first record"),
                                       true, bytes, empty, std::nullopt);
}

bool BackupCatalogueSeries::askForLargerDisk(QString why)
{
    for (;;) {
        const PromptAnswer answer = m_run.askLargerDisk(1, why);
        HINFO1().ScratchNumber = 0;
        if (answer != PromptAnswer::Ok || !m_run.findInsertedDisk(1))
            return false;
        if (m_run.refusesDisk())
            continue;
        if (const QString tooSmall = firstDiskTooSmall(); !tooSmall.isEmpty()) {
            why = tooSmall;
            continue;
        }
        return m_run.clearDescriptionsOrReport({SeriesInfoName}) && m_run.clearKindsOrReport(SeriesFiles);
    }
}

BackupCatalogueSeries::Step BackupCatalogueSeries::copySeries(int records)
{
    BackupDisk& disk = m_run.disk();
    m_disk = 1;
    m_perDisk = {0};
    const QString entries = m_run.inProgramFolder(CatalogueFiles::Entries);
    QString reason;
    std::unique_ptr<QIODevice> source = entries.isEmpty() ? nullptr : disk.openRead(entries, &reason);
    if (!entries.isEmpty() && !source) {
        m_run.reportCopyFailure(CatalogueFiles::Entries, reason);
        return Step::Stop;
    }
    if (source) {
        if (const std::optional<BackupDisk::FileState> state = BackupDisk::stateOf(*source))
            m_copied.append({entries, *state});
    }
    QIODevice* const entriesFile = source.get();
    EntryStream stream(std::move(source));
    BackupDisk::Result failure;
    // Hashed as they go to the disk, exactly as far as they reach it.
    const auto openRecords = [&]() -> std::unique_ptr<HashingWriter> {
        std::unique_ptr<BackupDisk::Writer> opened =
            disk.openWrite(m_run.onDisk(recordsName(m_disk)), BackupDisk::WriteMode::Replace, &failure);
        if (!opened) {
            m_run.reportCopyFailure(recordsName(m_disk), failure.reason);
            return nullptr;
        }
        return std::make_unique<HashingWriter>(std::move(opened));
    };
    const auto noteRecords = [&](HashingWriter& written) {
        m_run.setFiles().note(Series::Catalogue, m_disk, nameOnDisk(m_run, recordsName(m_disk)),
                              written.written(), written.digest());
    };
    std::unique_ptr<HashingWriter> writer = openRecords();
    if (!writer)
        return Step::Stop;
    m_run.progress().letEventsRun();

    QByteArray chunk;
    for (int first = 1; first <= records; first += RecordsPerWrite) {
        const int count = std::min(RecordsPerWrite, records - first + 1);
        if (!stream.next(chunk, count)) {
            m_run.reportCopyFailure(CatalogueFiles::Entries, QStringLiteral("Input/output error"));
            return Step::Stop;
        }
        int sent = 0; // records of the chunk already on a disk
        for (;;) {
            const BackupDisk::Result written =
                writer->write(QByteArrayView(chunk).sliced(qsizetype(sent) * RecordLength));
            if (written.ok()) {
                m_perDisk.last() += count - sent;
                break;
            }
            // A full disk took the chunk up to some byte: the records that reached it
            // whole stay there; the one cut off, and those after it, go on the next disk.
            const int whole = int(writer->written() / RecordLength);
            sent += whole - m_perDisk.last();
            m_perDisk.last() = whole;
            writer->close();
            if (written.status == BackupDisk::Result::Failed) {
                m_run.reportCopyFailure(recordsName(m_disk), written.reason);
                return Step::Stop;
            }
            if (m_perDisk.last() > 0)
                noteRecords(*writer);
            if (m_disk == 1 && m_perDisk.last() == 0) {
                // Not even the first record fits: the series starts again on a fresh disk.
                disk.remove(m_run.onDisk(SeriesInfoName));
                disk.remove(m_run.onDisk(ListCopy));
                disk.remove(m_run.onDisk(FolderCopy));
                disk.remove(m_run.onDisk(recordsName(1)));
                if (!m_run.finishDisk())
                    return Step::Stop;
                BusyCursorOff();
                if (!askForBlankDisk()) {
                    m_run.showBackupCancelled();
                    return Step::Stop;
                }
                return Step::Restart;
            }
            if (m_perDisk.last() > 0) {
                QList<std::pair<int, QString>> full = {{2, QString::number(m_disk)},
                                                       {3, QString::number(m_disk + 1)},
                                                       {4, QString::number(m_perDisk.last())}};
                if (m_disk == 1)
                    full.append({5, QString::number(records)});
                if (!writeInfo(full) || !m_run.noteWritten(Series::Catalogue, m_disk, SeriesInfoName) ||
                    !m_run.finishDisk())
                    return Step::Stop;
                ++m_disk;
                m_perDisk.append(0);
            } else {
                // A further disk that takes not a single record holds nothing of the series.
                disk.removeMatching(m_run.target(), QStringLiteral("*.ZY*"));
                m_run.setFiles().forget(Series::Catalogue, m_disk, QStringLiteral("*.ZY*"));
            }
            const Step changed = nextDisk();
            if (changed != Step::Done)
                return changed;
            writer = openRecords();
            if (!writer)
                return Step::Stop;
        }
    }
    const BackupDisk::Result closed = writer->close();
    if (!closed.ok()) {
        m_run.reportCopyFailure(recordsName(m_disk), closed.reason);
        return Step::Stop;
    }
    // The records read through the handle as well as the files at the catalogue's names.
    if (entriesFile && !m_copied.isEmpty() && m_copied.last().first == entries &&
        BackupDisk::stateOf(*entriesFile) != m_copied.last().second)
        m_copied.last().second = {};
    if (!changedSinceCopied().isEmpty())
        return Step::Changed;
    noteRecords(*writer);
    QList<std::pair<int, QString>> last = {{2, QString::number(m_disk)},
                                           {3, QString::number(m_disk)},
                                           {4, QString::number(m_perDisk.last())}};
    if (m_disk == 1)
        last.append({5, QString::number(records)});
    return writeInfo(last) && m_run.noteWritten(Series::Catalogue, m_disk, SeriesInfoName) ? Step::Done
                                                                                           : Step::Stop;
}

BackupCatalogueSeries::Step BackupCatalogueSeries::nextDisk()
{
    BackupDisk& disk = m_run.disk();
    BusyCursorOff();
    for (;;) {
        for (;;) {
            if (!m_run.nextDiskOrCancel(m_disk, SeriesInfoName, SeriesRecordLength, SeriesSetIdRecord))
                return Step::Stop;
            // The full disk still in the drive, or any other disk of this run, is asked for again.
            if (!m_run.refusesDisk())
                break;
        }
        BusyCursorOn();
        m_run.progress().setStatus(QStringLiteral("Deleting Old Files"));
        if (!m_run.clearDescriptionsOrReport({SeriesInfoName}) ||
            !m_run.clearKindsOrReport(QStringLiteral("*.ZY*")))
            return Step::Stop;
        const BackupDisk::Result info = disk.writeFile(
            m_run.onDisk(SeriesInfoName),
            encodeRecords({SeriesSignature, SeriesSignature, SeriesSignature, SeriesSignature, SeriesSignature,
                           m_run.setId()},
                          SeriesRecordLength, SeriesRecords));
        if (info.status == BackupDisk::Result::Failed) {
            m_run.reportCopyFailure(SeriesInfoName, info.reason);
            return Step::Stop;
        }
        if (info.status == BackupDisk::Result::Full) {
            disk.remove(m_run.onDisk(SeriesInfoName));
            BusyCursorOff();
            continue;
        }
        m_run.progress().setStatus(QStringLiteral("Making Document Images Files Backup Disk #") + QString::number(m_disk));
        m_run.progress().letEventsRun();
        return Step::Done;
    }
}

QString BackupCatalogueSeries::changedSinceCopied() const
{
    for (const auto& [path, state] : m_copied) {
        if (BackupDisk::stateAt(path) != state)
            return path;
    }
    return {};
}

bool BackupCatalogueSeries::writeInfo(const QList<std::pair<int, QString>>& records)
{
    return m_run.writeRecords(SeriesInfoName, SeriesRecordLength, records);
}

void BackupCatalogueSeries::closingPause()
{
    m_run.progress().setActionEnabled(false);
    m_run.progress().setMenuItemEnabled(false);
    pause(m_run.seams(), m_run.progress());
    BusyCursorOff();
}

namespace {

struct SeriesDisk
{
    QByteArray bytes;
    QString signature;
    qint64 disk = 0;
    qint64 next = 0;
    qint64 count = 0;
    QString setId;
};

// A disk whose description cannot be read reads as none; the restore is stopped then.
SeriesDisk readSeriesDisk(UserFilesRestore& restore)
{
    const QByteArray info = restore.readDescription(SeriesInfoName).value_or(QByteArray());
    SeriesDisk d;
    d.bytes = info;
    d.signature = recordText(info, SeriesRecordLength, 1);
    while (d.signature.startsWith(u' '))
        d.signature.remove(0, 1);
    d.disk = numberOf(recordText(info, SeriesRecordLength, 2));
    d.next = numberOf(recordText(info, SeriesRecordLength, 3));
    d.count = numberOf(recordText(info, SeriesRecordLength, 4));
    d.setId = recordText(info, SeriesRecordLength, SeriesSetIdRecord).trimmed();
    return d;
}

// A disk of this set's series with this number; numbers outside 1..999 belong to no series.
bool isSeriesDisk(const SeriesDisk& d, qint64 number, const QString& setId)
{
    return d.signature == SeriesSignature && d.disk == number && d.disk >= 1 && d.disk <= 999 && d.setId == setId;
}

} // namespace

UserFilesRestore::Outcome RestoreCatalogueSeries::run()
{
    using Outcome = UserFilesRestore::Outcome;
    UserFilesRestore& r = m_restore;
    BackupDisk& disk = r.disk();
    BackupProgress& progress = r.progress();
    RestoreStage& stage = r.stage();

    // The disk may have gone since the user's files were read: an empty folder in its
    // place must not pass for a set without a catalogue.
    if (!r.diskInPlace())
        return Outcome::Failed;
    SeriesDisk first = readSeriesDisk(r);
    if (r.stopped())
        return Outcome::Failed;
    const auto keepCurrent = [&r] {
        // The user-files restore keeps the current catalogue unless the stage brings one.
        BusyCursorOff();
        r.prompts().message({PromptIcon::Information, QStringLiteral("Restore Function"),
                             QStringLiteral("No Document Images backup was found on this disk. Your current "
                                            "Document Images files have been kept."),
                             PromptButtons::Ok, 1});
        return Outcome::Done;
    };
    if (!isSeriesDisk(first, 1, r.setId())) {
        // A set of an older program, or one whose list of files is already known, has
        // its series here or none at all.
        if (r.setId().isEmpty() || r.manifestKnown())
            return keepCurrent();
        // The user files filled their last disk, so the series began on a disk of its
        // own: its disk 1, as the list of the set's files numbers it. Only the list of
        // the set's files on a disk can tell that the set has no series at all.
        bool noSeries = false;
        const bool taken = r.askForDisk(1, [&] {
            first = readSeriesDisk(r);
            if (r.stopped())
                return false;
            if (isSeriesDisk(first, 1, r.setId()))
                return true;
            const std::optional<SetManifest> manifest = r.manifestInDrive();
            noSeries = manifest && manifest->disks(Series::Catalogue) == 0;
            return noSeries;
        });
        if (!taken)
            return r.stopped() ? Outcome::Failed : Outcome::Cancelled;
        if (noSeries)
            return keepCurrent();
    }

    BusyCursorOn();
    progress.setStatusVisible(true);
    progress.setStatus(QStringLiteral("Restoring Document Images Files"));
    r.readDiskNames();
    r.noteRead(Series::Catalogue, 1, r.findOnDisk(SeriesInfoName), first.bytes);
    const QString folderCopy = r.findOnDisk(FolderCopy);
    if (!folderCopy.isEmpty() && !r.stageFile(Series::Catalogue, 1, folderCopy, CatalogueFiles::LastFolder))
        return Outcome::Failed;
    progress.letEventsRun();
    const QString listCopy = r.findOnDisk(ListCopy);
    const bool listStaged =
        !listCopy.isEmpty() && r.stageFile(Series::Catalogue, 1, listCopy, CatalogueFiles::ListTexts);
    // A list that is there and cannot be read is no list missing.
    if (!listStaged && r.stopped())
        return Outcome::Failed;
    if (!listStaged) {
        BusyCursorOff();
        const PromptAnswer answer = r.prompts().message(
            {PromptIcon::Information, QStringLiteral("Disk Error"),
             QStringLiteral("Unable to access Disk, Or No Document Images Restore Files Were Found on This Disk! "
                            "Make sure Disk is in Drive!"),
             PromptButtons::OkCancel, 1});
        HINFO1().ScratchNumber = 0;
        if (answer != PromptAnswer::Ok)
            return Outcome::Cancelled;
        // The current catalogue stays whole: nothing of the series goes in.
        stage.drop(CatalogueFiles::LastFolder);
        stage.drop(CatalogueFiles::ListTexts);
        pause(r.seams(), progress);
        return Outcome::Done;
    }

    progress.setStatusVisible(true);
    progress.letEventsRun();
    BackupDisk::Result failure;
    std::unique_ptr<BackupDisk::Writer> out =
        disk.openWrite(stage.pathOf(CatalogueFiles::Entries), BackupDisk::WriteMode::Replace, &failure);
    // The records are put together from every disk of the series, and have a sum like
    // every other staged file, by which a start proves the restore's copy whatever
    // another program did to its marks. Each file of the set is hashed as it is read
    // anyway: the records' sum branches off the first one's hash where its records end,
    // so a series on one disk, the common case, has its bytes hashed once. Only the
    // records of further disks are hashed for both sums.
    std::unique_ptr<BackgroundSha256> staged;
    if (!out) {
        r.fail(CatalogueFiles::Entries + QStringLiteral(" could not be written: ") + failure.reason);
        return Outcome::Failed;
    }

    SeriesDisk current = first;
    qint64 number = 1;
    qint64 total = 0; // records restored so far
    for (;;) {
        const QString name = r.findOnDisk(recordsName(int(number)));
        if (!name.isEmpty()) {
            std::unique_ptr<SetFileReader> in = r.openSetFile(Series::Catalogue, int(number), name);
            if (!in)
                return Outcome::Failed;
            // A count larger than the file's records takes only what the file holds; no
            // series holds more than a catalogue can.
            const qint64 held = in->size() / RecordLength;
            const qint64 count = std::clamp<qint64>(current.count, 0, held);
            if (count > MostRecords - total) {
                r.fail(name + QStringLiteral(" holds more records than a catalogue can hold."));
                return Outcome::Failed;
            }
            total += count;
            const BackupDisk::Result copied = in->copyTo(*out, count * RecordLength, staged.get());
            if (!copied.ok()) {
                r.failedReading(Series::Catalogue, int(number), name, *in, copied.reason);
                return Outcome::Failed;
            }
            // Before the rest of the file is read: the records are all that was staged.
            if (!staged)
                staged = in->hashSoFar();
            // The rest of the file, a record cut short by a full disk, counts as read.
            if (!r.finishSetFile(Series::Catalogue, int(number), name, *in))
                return Outcome::Failed;
        }
        // The last disk names itself as the next; a next number that does not move on
        // (or lies outside any series) ends the series as well.
        if (current.next <= number || current.next > 999)
            break;
        const qint64 expected = current.next;
        const bool taken = r.askForDisk(int(expected), [&] {
            current = readSeriesDisk(r);
            return isSeriesDisk(current, expected, r.setId());
        });
        if (!taken)
            return r.stopped() ? Outcome::Failed : Outcome::Cancelled;
        number = expected;
        r.noteRead(Series::Catalogue, int(number), r.findOnDisk(SeriesInfoName), current.bytes);
    }
    const BackupDisk::Result closed = out->close();
    if (!closed.ok()) {
        r.fail(CatalogueFiles::Entries + QStringLiteral(" could not be written: ") + closed.reason);
        return Outcome::Failed;
    }
    stage.noteStaged(CatalogueFiles::Entries, out->written(),
                     staged ? staged->finish() : readyDigest(Sha256::hexOf({})));
    BusyCursorOff();
    pause(r.seams(), progress);
    return Outcome::Done;
}
