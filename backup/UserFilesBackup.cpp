#include "UserFilesBackup.h"

#include "BackupSet.h"
#include "common/Helpers.h"
#include "common/NameList.h"
#include "common/QuotedListFile.h"
#include "common/ShownName.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

using namespace BackupSet;
using Series = SetManifest::Series;

namespace {

const QString OwnKinds = QStringLiteral("*.hb1;*.hb2;*.hb3");
const QString NewDiskKinds = QStringLiteral("*.bk1;*.hb1;*.hb2;*.hb3");
const QString ListCopies = QStringLiteral("*.hb2;*.hb3");
constexpr int SettingsMaximum = 166;
constexpr int DataMaximum = 168;

// The disk's description, on every disk of the series.
constexpr qint64 InfoBytesOnDisk = qint64(InfoRecordLength) * InfoRecords;

// The folder's names, looked up without regard to case: a list may name a million files
// that are not there, and finding each of them in the folder by itself would read the
// folder's names a million times over.
QHash<QString, QString> namesIn(const QString& folder)
{
    QHash<QString, QString> present;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        present.insert(name.toCaseFolded(), name);
    return present;
}

// The entries of a list (its bytes) that get a copy of their own in the set, in order:
// each a bare name of the list's kind naming a file of the program folder (present), the
// first of those whose copies would share a name. copy(item, copyName) is told of each
// and answers false to stop; an entry that is not a bare name goes to notBare, one whose
// copy another entry already has goes to shared with that entry.
void eachItemCopy(const QByteArray& bytes, const ListFile& list, const QHash<QString, QString>& present,
                  const std::function<bool(const QString& item, const QString& copyName)>& copy,
                  const std::function<void(const QString& item)>& notBare = {},
                  const std::function<void(const QString& first, const QString& item)>& shared = {})
{
    // The item each copy name went to first, the list's own copy among them: names that
    // differ only in blanks or case get one copy, which a second report would replace,
    // and the restore would give both the same text.
    QHash<QString, QString> copies = {{listCopyName(list).toLower(), list.name}};
    QuotedListFile::decodeEach(bytes, [&](QString&& item) {
        if (item.trimmed().isEmpty())
            return true; // an empty list is written as one empty item
        if (!isListItem(item, list)) {
            if (notBare)
                notBare(item);
            return true;
        }
        // A file the list names that is not there is no part of the set.
        if (!present.contains(item.toCaseFolded()))
            return true;
        const QString copyName = itemCopyName(item, list);
        const auto first = copies.constFind(copyName.toLower());
        if (first != copies.constEnd()) {
            if (shared)
                shared(*first, item);
            return true;
        }
        copies.insert(copyName.toLower(), item);
        return copy(item, copyName);
    });
}

QString diskStatus(int diskNumber)
{
    return QStringLiteral("Making User Created Files Backup Disk #") + QString::number(diskNumber);
}

} // namespace

UserFilesBackup::UserFilesBackup(BackupRun& run) : m_run(run) {}

void UserFilesBackup::run()
{
    BackupProgress& progress = m_run.progress();
    const PromptAnswer answer = m_run.prompts().message(
        {PromptIcon::Question, QStringLiteral("Delete Files"),
         QStringLiteral(
             "This utility will first Delete all existing User Created Files files\nlocated in Path: ") +
             progress.pathText() + QStringLiteral("\n\nProceed?"),
         PromptButtons::YesNoCancel, 2});
    if (answer == PromptAnswer::Cancel) {
        progress.setStatus(QStringLiteral("Backup Terminated by User"));
    } else if (answer == PromptAnswer::Yes) {
        progress.setStatus(QStringLiteral("Deleting Old Files"));
        progress.setStatusVisible(true);
        progress.hideFloppyNote();
        progress.letEventsRun();
        PauseTwoSeconds(*m_run.seams().clock);
        progress.letEventsRun();
        const bool completed = MakeUserFilesBackup();
        progress.setStatus(completed ? QStringLiteral("Backup Complete") : QString());
    }
    BusyCursorOff();
    progress.setProgressVisible(false);
}

bool UserFilesBackup::MakeUserFilesBackup()
{
    BackupDisk& disk = m_run.disk();
    BackupProgress& progress = m_run.progress();
    BusyCursorOn();
    m_run.startOnFirstDisk();
    if (m_run.onProgramFolder())
        return false;
    // However the run stops from here on, the disk left in the drive says so.
    bool completed = false;
    const auto markStopped = qScopeGuard([&] {
        if (!completed)
            m_run.markNotCompleted();
    });
    m_skippedItems = {};
    m_sharedCopies = {};
    m_unreadable = {};
    m_tooLarge = {};
    m_named.clear();
    // A disk that cannot even lose its old description is no disk to write on.
    BackupDisk::Result written = m_run.clearDescriptions({InfoName});
    // Nor is one that keeps a copy of an older set: the set written now would hold it.
    if (written.ok())
        written = m_run.clearKinds(OwnKinds);
    if (written.ok()) {
        // The write test. HINV3.Fil exists from the first start on; a folder without it
        // still gets its test.
        const QString test = m_run.onDisk(QStringLiteral("Test1.hb1"));
        const QString hinv = m_run.inProgramFolder(QStringLiteral("HINV3.Fil"));
        std::unique_ptr<QIODevice> source = hinv.isEmpty() ? nullptr : disk.openRead(hinv);
        written = source ? disk.copyFrom(*source, test) : disk.writeFile(test, QByteArray(10, '\0'));
        if (written.ok())
            disk.remove(test);
    }
    if (!written.ok()) {
        BusyCursorOff();
        const PromptAnswer answer = m_run.prompts().message(
            {PromptIcon::Information, QStringLiteral("Disk Error"),
             QStringLiteral(
                 "Unable to access Disk or Disk is Full!\nMake sure Disk is in Drive and Not Write "
                 "Protected!"),
             PromptButtons::OkCancel, 1});
        HINFO1().ScratchNumber = 0;
        if (answer == PromptAnswer::Ok) {
            progress.selectProgramDrive();
            progress.setStatusVisible(false);
        }
        return false;
    }
    progress.hideFloppyNote();
    progress.letEventsRun();
    progress.setStatus(diskStatus(1));

    const Outcome settings = BackupSettingsFiles();
    if (settings == Outcome::Cancelled) {
        HINFO1().ScratchNumber = 0;
        progress.setStatus(QString());
        m_run.showBackupCancelled();
        return false;
    }
    if (settings == Outcome::Failed)
        return false;

    if (BackupDataFiles() != Outcome::Done)
        return false;

    completed = true;
    if (m_catalogueSeries)
        completed = m_catalogueSeries(m_run);
    // Only once everything else is durable does the set say what it holds.
    if (completed)
        completed = m_run.syncDisk();
    if (completed)
        completed = m_run.writeManifest();
    progress.setActionEnabled(false);
    progress.setMenuItemEnabled(false);
    BusyCursorOff();
    if (completed)
        reportLeftOut();
    return completed;
}

UserFilesBackup::Outcome UserFilesBackup::BackupSettingsFiles()
{
    BackupDisk& disk = m_run.disk();
    BackupProgress& progress = m_run.progress();
    for (;;) {
        BusyCursorOn();
        HINFO1().ScratchNumber = 0;
        m_filesOnDisk = 0;
        progress.setProgressMaximum(SettingsMaximum);
        progress.setStatusVisible(true);
        progress.setProgressVisible(true);
        progress.letEventsRun();

        // Written afresh at its full length: nothing of an older set survives in it,
        // and completing it later needs no room the disk may no longer have.
        const QString info = m_run.onDisk(InfoName);
        QStringList records(InfoRecords);
        records[0] = Signature;
        records[SetIdRecord - 1] = m_run.setId();
        records[5] = Tail;
        const BackupDisk::Result r =
            disk.writeFile(info, encodeRecords(records, InfoRecordLength, InfoRecords));
        bool restart = false;
        if (!r.ok()) {
            if (r.status == BackupDisk::Result::Failed) {
                m_run.reportCopyFailure(InfoName, r.reason);
                return Outcome::Failed;
            }
            const Outcome replaced = replaceDisk();
            if (replaced != Outcome::Done)
                return replaced;
            continue;
        }

        const QList<SettingsFile>& files = settingsFiles();
        for (int i = 0; i < files.size() && !restart; ++i) {
            const QString path = m_run.inProgramFolder(files.at(i).stem + QStringLiteral(".fil"));
            std::unique_ptr<QIODevice> source = openOwn(path);
            if (!source)
                continue;
            const QString copyName = files.at(i).stem + QStringLiteral(".hb1");
            // The disk holds no copy of this kind by now, whatever its case.
            const BackupDisk::Result copied =
                m_run.copyToSet(Series::UserFiles, 1, std::move(source), copyName, path);
            if (copied.ok()) {
                ++m_filesOnDisk;
                progress.setProgressValue(i + 1);
                continue;
            }
            if (copied.status == BackupDisk::Result::Failed) {
                m_run.reportCopyFailure(copyName, copied.reason);
                return Outcome::Failed;
            }
            disk.removeMatching(m_run.target(), QStringLiteral("*.hb1"));
            const Outcome replaced = replaceDisk();
            if (replaced != Outcome::Done)
                return replaced;
            restart = true;
        }
        if (!restart)
            return Outcome::Done;
    }
}

UserFilesBackup::Outcome UserFilesBackup::replaceDisk()
{
    if (!m_run.syncDisk())
        return Outcome::Failed;
    BusyCursorOff();
    for (;;) {
        if (m_run.askNewBlankDisk() != PromptAnswer::Ok || !m_run.findInsertedDisk(1)) {
            HINFO1().ScratchNumber = 2;
            return Outcome::Cancelled;
        }
        if (!m_run.refusesDisk())
            break;
    }
    HINFO1().ScratchNumber = 99;
    m_run.setFiles().forgetSeries(Series::UserFiles);
    return clearDisk() ? Outcome::Done : Outcome::Failed;
}

bool UserFilesBackup::clearDisk()
{
    return m_run.clearDescriptionsOrReport({InfoName}) && m_run.clearKindsOrReport(NewDiskKinds);
}

bool UserFilesBackup::writeInfoRecords(const QList<std::pair<int, QString>>& records)
{
    return m_run.writeRecords(InfoName, InfoRecordLength, records);
}

UserFilesBackup::Outcome UserFilesBackup::BackupDataFiles()
{
    BackupDisk& disk = m_run.disk();
    BackupProgress& progress = m_run.progress();
    m_diskNumber = 1;
    m_expectedDisk = 1;
    m_planOnDisk = false;
    m_diskLastBefore = -1;
    m_roomOnNewDisk.reset();
    progress.setProgressVisible(true);
    progress.setProgressMaximum(DataMaximum);

    // Index 184 stands for the lists, which go on the last disk after every document.
    int index = 0;
    while (index <= LastIndex + 1) {
        if (index <= LastIndex) {
            progress.setProgressValue(std::min(index + 5, DataMaximum));
            const QString path = m_run.inProgramFolder(dataStem(index) + QStringLiteral(".Fil"));
            std::unique_ptr<QIODevice> source = openOwn(path);
            if (!source) {
                ++index;
                continue;
            }
            const qint64 size = source->size();
            const QString copyName = dataStem(index) + QStringLiteral(".hb1");
            const BackupDisk::Result copied =
                m_run.copyToSet(Series::UserFiles, m_diskNumber, std::move(source), copyName, path);
            if (copied.ok()) {
                ++m_filesOnDisk;
                m_planOnDisk = index == LastIndex;
                ++index;
                continue;
            }
            if (copied.status == BackupDisk::Result::Failed) {
                m_run.reportCopyFailure(copyName, copied.reason);
                return Outcome::Failed;
            }
            // The last document goes on the disk of the lists, so what must fit is all of them.
            const Whole whole =
                index == LastIndex
                    ? listsWhole()
                    : Whole{u'"' + ShownName::of(QFileInfo(path).fileName()) + u'"', false, size};
            const Outcome moved = moveOn(whole, m_filesOnDisk == 0, index - 1, &index);
            if (moved != Outcome::Done)
                return moved;
            continue;
        }

        if (!writeInfoRecords({{1, Signature},
                               {2, QString::number(m_diskNumber)},
                               {4, QString::number(LastIndex)},
                               {SetIdRecord, m_run.setId()},
                               {6, Tail}}))
            return Outcome::Failed;
        QString failedName;
        BackupDisk::Result failure;
        const ListsOutcome lists = copyLists(&failedName, &failure);
        if (lists == ListsOutcome::Done) {
            if (!m_run.noteWritten(Series::UserFiles, m_diskNumber, InfoName))
                return Outcome::Failed;
            break;
        }
        if (lists == ListsOutcome::Failed) {
            m_run.reportCopyFailure(failedName, failure.reason);
            return Outcome::Failed;
        }
        // The lists and what they name stay together on the last disk: this one ends
        // before the last document, which goes on the next disk with them.
        const QString lastCopy = dataStem(LastIndex) + QStringLiteral(".hb1");
        disk.removeMatching(m_run.target(), ListCopies);
        disk.remove(m_run.target() + lastCopy);
        m_run.setFiles().forget(Series::UserFiles, m_diskNumber, ListCopies + u';' + lastCopy);
        const bool fresh = m_filesOnDisk == (m_planOnDisk ? 1 : 0);
        const Outcome moved = moveOn(listsWhole(), fresh, LastIndex - 1, &index);
        if (moved != Outcome::Done)
            return moved;
    }
    progress.setProgressVisible(false);
    return Outcome::Done;
}

UserFilesBackup::Whole UserFilesBackup::listsWhole() const
{
    Whole whole;
    QStringList parts;
    int files = 0;
    const QHash<QString, QString> present = namesIn(m_run.folder().path());
    const auto sizeOf = [&](const QString& name) -> qint64 {
        const QString found = present.value(name.toCaseFolded());
        return found.isEmpty() ? -1 : QFileInfo(m_run.folder().path() + u'/' + found).size();
    };
    for (const ListFile& list : listFiles()) {
        const qint64 listBytes = sizeOf(list.name);
        if (listBytes <= 5 || listBytes > ProgramFolder::MaxFileBytes)
            continue;
        whole.bytes += listBytes;
        ++files;
        // Read as the program reads its own files: never through a link, a pipe or a device.
        QByteArray bytes;
        m_run.folder().read(list.name, &bytes);
        // Counted as copyLists() copies them.
        int named = 0;
        eachItemCopy(bytes, list, present, [&](const QString& item, const QString&) {
            const qint64 size = sizeOf(item);
            if (size >= 0 && size <= ProgramFolder::MaxFileBytes) {
                ++named;
                whole.bytes += size;
            }
            return true;
        });
        files += named;
        const bool reports = list.copyExtension.compare(QLatin1String(".Hb2"), Qt::CaseInsensitive) == 0;
        QString part =
            reports ? QStringLiteral("the incident report list") : QStringLiteral("the archive list");
        if (named > 0)
            part += QStringLiteral(" and the %1 %2 it names")
                        .arg(named)
                        .arg(reports ? (named == 1 ? QStringLiteral("report") : QStringLiteral("reports"))
                                     : (named == 1 ? QStringLiteral("archived copy")
                                                   : QStringLiteral("archived copies")));
        parts.append(part);
    }
    const QString plan = dataStem(LastIndex) + QStringLiteral(".Fil");
    const qint64 planBytes = sizeOf(plan);
    if (planBytes >= 0 && planBytes <= ProgramFolder::MaxFileBytes) {
        whole.bytes += planBytes;
        ++files;
        parts.append(QStringLiteral("the disaster recovery plan \"") +
                     ShownName::of(present.value(plan.toCaseFolded())) + u'"');
    }
    if (parts.size() > 1)
        parts.last() = QStringLiteral("and ") + parts.last();
    whole.what = parts.join(parts.size() > 2 || files > 2 ? QStringLiteral(", ") : QStringLiteral(" "));
    whole.several = files > 1;
    return whole;
}

QString UserFilesBackup::fitsNoDiskLikeThis(const Whole& whole, bool fresh) const
{
    const std::optional<qint64> empty = m_run.roomWhenEmpty(InfoBytesOnDisk);
    if (empty && whole.bytes > *empty)
        return BackupRun::doesNotFitReason(whole.what, whole.several, whole.bytes, empty, std::nullopt);
    if (fresh)
        return BackupRun::doesNotFitReason(whole.what, whole.several, whole.bytes, std::nullopt,
                                           m_roomOnNewDisk);
    return {};
}

UserFilesBackup::Outcome UserFilesBackup::moveOn(const Whole& whole, bool fresh, int lastIndex, int* index)
{
    // The first disk holds the settings files as well.
    fresh = fresh && m_diskNumber > 1;
    const QString tooSmall = fitsNoDiskLikeThis(whole, fresh);
    if (!fresh) {
        *index = lastIndex + 1;
        return changeDisk(lastIndex, whole, tooSmall);
    }
    // Another disk like this one would fare no better, and this one holds nothing of the
    // set but its description: it is no disk of the set, and a larger one takes its number.
    m_run.disk().removeMatching(m_run.target(), NewDiskKinds + u';' + unfinishedName(m_run.setId()));
    m_run.setFiles().forget(Series::UserFiles, m_diskNumber, NewDiskKinds);
    --m_expectedDisk;
    m_run.progress().setProgressVisible(false);
    if (!m_run.syncDisk())
        return Outcome::Failed;
    BusyCursorOff();
    *index = m_diskLastBefore + 1;
    return takeNextDisk(m_diskLastBefore, whole, tooSmall);
}

UserFilesBackup::ListsOutcome UserFilesBackup::copyLists(QString* failedName, BackupDisk::Result* failure)
{
    BackupProgress& progress = m_run.progress();
    NameList::Shortened skipped, sharing;
    bool madeCopy = false; // of the last file copy() was given
    const auto copy = [&](const QString& source, const QString& copyName) {
        madeCopy = false;
        std::unique_ptr<QIODevice> in = openOwn(source);
        if (!in)
            return true; // left out, and said so at the end
        const BackupDisk::Result r =
            m_run.copyToSet(Series::UserFiles, m_diskNumber, std::move(in), copyName, source);
        if (!r.ok()) {
            *failedName = copyName;
            *failure = r;
        }
        madeCopy = r.ok();
        return r.ok();
    };

    const QHash<QString, QString> present = namesIn(m_run.folder().path());

    const QList<ListFile>& lists = listFiles();
    for (int l = 0; l < lists.size(); ++l) {
        const ListFile& list = lists.at(l);
        const QString own = m_run.inProgramFolder(list.name);
        madeCopy = false;
        if (!own.isEmpty() && QFileInfo(own).size() > 5) {
            if (!copy(own, listCopyName(list)))
                return failure->status == BackupDisk::Result::Full ? ListsOutcome::Full
                                                                   : ListsOutcome::Failed;
        }
        if (madeCopy) {
            // The entries are those of the copy just made, whatever the list holds by now.
            const QString copied = m_run.onDisk(listCopyName(list));
            const std::optional<QByteArray> bytes =
                m_run.disk().readFile(copied, ProgramFolder::MaxFileBytes);
            if (!bytes) {
                *failedName = listCopyName(list);
                *failure =
                    BackupDisk::Result::failed(QStringLiteral("It could not be read back from the disk."));
                return ListsOutcome::Failed;
            }
            ListsOutcome outcome = ListsOutcome::Done;
            eachItemCopy(
                *bytes, list, present,
                [&](const QString& item, const QString& copyName) {
                    const QString source = m_run.inProgramFolder(item);
                    if (source.isEmpty())
                        return true;
                    if (!copy(source, copyName)) {
                        outcome = failure->status == BackupDisk::Result::Full ? ListsOutcome::Full
                                                                              : ListsOutcome::Failed;
                        return false;
                    }
                    return true;
                },
                [&](const QString& item) { skipped.add([&] { return u'"' + item + u'"'; }); },
                [&](const QString& first, const QString& item) {
                    // The same report listed twice needs no second copy.
                    if (first.compare(item, Qt::CaseInsensitive) != 0)
                        sharing.add(u'"' + NameList::name(first) + QStringLiteral("\" and \"") +
                                    NameList::name(item) + u'"');
                });
            if (outcome != ListsOutcome::Done)
                return outcome;
        }
        progress.setProgressValue(DataMaximum - 1 + l);
        progress.letEventsRun();
    }
    m_skippedItems = skipped;
    m_sharedCopies = sharing;
    return ListsOutcome::Done;
}

UserFilesBackup::Outcome UserFilesBackup::changeDisk(int lastIndex, const Whole& whole,
                                                     const QString& tooSmall)
{
    if (!writeInfoRecords({{1, Signature},
                           {2, QString::number(m_diskNumber)},
                           {3, QString::number(m_diskNumber + 1)},
                           {4, QString::number(lastIndex)},
                           {SetIdRecord, m_run.setId()},
                           {6, Tail}}) ||
        !m_run.noteWritten(Series::UserFiles, m_diskNumber, InfoName))
        return Outcome::Failed;
    ++m_diskNumber;
    m_run.progress().setProgressVisible(false);
    if (!m_run.finishDisk())
        return Outcome::Failed;
    BusyCursorOff();
    return takeNextDisk(lastIndex, whole, tooSmall);
}

UserFilesBackup::Outcome UserFilesBackup::takeNextDisk(int lastIndex, const Whole& whole, QString tooSmall)
{
    BackupDisk& disk = m_run.disk();
    BackupProgress& progress = m_run.progress();
    for (;;) {
        for (;;) {
            if (!m_run.nextDiskOrCancel(m_diskNumber, InfoName, InfoRecordLength, SetIdRecord, tooSmall))
                return Outcome::Cancelled;
            const QByteArray bytes = disk.readFile(m_run.onDisk(InfoName), 64 * 1024).value_or(QByteArray());
            const bool stillTheFullDisk =
                recordText(bytes, InfoRecordLength, 2).trimmed() == QString::number(m_expectedDisk);
            if (stillTheFullDisk || m_run.refusesDisk())
                continue;
            // A disk too small for what waits for it is not written on: the prompt comes
            // back at once and says so.
            tooSmall = fitsNoDiskLikeThis(whole, false);
            if (!tooSmall.isEmpty())
                continue;
            break;
        }

        BusyCursorOn();
        progress.setStatus(QStringLiteral("Deleting Old Files"));
        if (!clearDisk())
            return Outcome::Failed;
        progress.letEventsRun();
        const std::optional<qint64> roomBefore = m_run.roomFree();
        const QStringList records = {Signature,
                                     QString::number(m_diskNumber),
                                     QString::number(m_diskNumber),
                                     QString::number(lastIndex),
                                     m_run.setId(),
                                     Tail};
        const BackupDisk::Result r =
            disk.writeFile(m_run.onDisk(InfoName), encodeRecords(records, InfoRecordLength, InfoRecords));
        if (r.status == BackupDisk::Result::Failed) {
            m_run.reportCopyFailure(InfoName, r.reason);
            return Outcome::Failed;
        }
        // A disk too full for its description holds nothing of the set: the user is
        // asked for another under the same number, and told what room this one had.
        if (r.status == BackupDisk::Result::Full) {
            tooSmall = BackupRun::doesNotFitReason(whole.what, whole.several, whole.bytes, std::nullopt,
                                                   roomBefore.value_or(0));
            if (!m_run.syncDisk())
                return Outcome::Failed;
            BusyCursorOff();
            continue;
        }
        ++m_expectedDisk;
        m_filesOnDisk = 0;
        m_planOnDisk = false;
        m_diskLastBefore = lastIndex;
        m_roomOnNewDisk = m_run.roomFree();
        progress.setStatus(diskStatus(m_diskNumber));
        progress.setProgressVisible(true);
        progress.letEventsRun();
        return Outcome::Done;
    }
}

std::unique_ptr<QIODevice> UserFilesBackup::openOwn(const QString& path)
{
    // A file that is not there is no part of the set, as it always was.
    if (path.isEmpty())
        return nullptr;
    QString why;
    std::unique_ptr<QIODevice> in = m_run.disk().openRead(path, &why);
    // A file tried again on a further disk is named once.
    const QString shown = u'"' + QFileInfo(path).fileName() + u'"';
    if (!in) {
        if (!m_named.contains(shown)) {
            m_named.insert(shown);
            m_unreadable.add(shown + QStringLiteral(": ") + why);
        }
    } else if (in->size() > ProgramFolder::MaxFileBytes) {
        // The program opens no such file, and a restore would refuse the set for it.
        if (!m_named.contains(shown)) {
            m_named.insert(shown);
            m_tooLarge.add(shown);
        }
        return nullptr;
    }
    return in;
}

void UserFilesBackup::reportLeftOut()
{
    if (!m_tooLarge.isEmpty())
        m_run.prompts().message(
            {PromptIcon::Exclamation, QStringLiteral("Backup Disk"),
             QStringLiteral("These files of the program are larger than any file it keeps (%1 MB), so they "
                            "are not in the backup:\n")
                     .arg(ProgramFolder::MaxFileBytes / (1024 * 1024)) +
                 m_tooLarge.text(),
             PromptButtons::Ok, 1});
    if (!m_unreadable.isEmpty())
        m_run.prompts().message(
            {PromptIcon::Exclamation, QStringLiteral("Backup Disk"),
             QStringLiteral(
                 "These files of the program could not be read, so they are not in the backup:\n") +
                 m_unreadable.text(),
             PromptButtons::Ok, 1});
    if (!m_sharedCopies.isEmpty())
        m_run.prompts().message(
            {PromptIcon::Exclamation, QStringLiteral("Backup Disk"),
             QStringLiteral(
                 "These entries of the incident report and archive lists would have the same name in "
                 "the backup, so only the first of each was copied:\n") +
                 m_sharedCopies.text(),
             PromptButtons::Ok, 1});
    if (!m_skippedItems.isEmpty())
        m_run.prompts().message(
            {PromptIcon::Exclamation, QStringLiteral("Backup Disk"),
             QStringLiteral("These entries of the incident report and archive lists are not file names of "
                            "this program, so nothing was copied for them:\n") +
                 m_skippedItems.text(),
             PromptButtons::Ok, 1});
}
