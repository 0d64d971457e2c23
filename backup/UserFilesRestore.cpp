#include "UserFilesRestore.h"

#include "BackupRun.h"
#include "BackupSet.h"
#include "common/Helpers.h"
#include "common/QuotedListFile.h"

#include <QSet>

using namespace BackupSet;

namespace {

constexpr int Maximum = 168;
constexpr qint64 InfoLimit = 64 * 1024;
// A list of file names is a few kilobytes; one far larger is no list of ours.
constexpr qint64 ListLimit = 16 * 1024 * 1024;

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

void UserFilesRestore::RestoreUserFiles()
{
    m_disk.hold(m_target);
    const QByteArray info = m_disk.readFile(onDisk(InfoName), InfoLimit).value_or(QByteArray());
    const QString signature = withoutLeadingBlanks(recordText(info, InfoRecordLength, 1));
    if (signature != Signature || numberOf(recordText(info, InfoRecordLength, 2)) != 1) {
        prompts().message({PromptIcon::Critical, QStringLiteral("Disk Error"),
                           QStringLiteral("Unable to find Backup Disk #1 or Backup files!\nPlease insert Disk #1 "
                                          "into selected Drive and Try again."),
                           PromptButtons::Ok, 1});
        return;
    }
    m_setId = recordText(info, InfoRecordLength, SetIdRecord).trimmed();
    m_lastIndex = clampedLastIndex(recordText(info, InfoRecordLength, 4));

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

    QString why;
    m_stage = RestoreStage::create(m_folder, &why);
    Outcome outcome = Outcome::Failed;
    if (!m_stage) {
        m_failure = QStringLiteral("No room could be made for the restored files: ") + why;
    } else {
        m_stage->setRenameFault(m_renameFault);
        m_stage->setSweeper(m_sweeper);
        outcome = CopyUserFilesBack();
        if (outcome == Outcome::Done && m_catalogueSeries)
            outcome = m_catalogueSeries(*this);
        if (outcome == Outcome::Done && !m_stage->swapIn(m_disk, CatalogueFiles, &m_failure))
            outcome = Outcome::Failed;
    }
    m_progress.setProgressVisible(false);
    if (outcome == Outcome::Done) {
        BusyCursorOff();
        m_stage.reset();
        reportListProblems();
        m_progress.setStatus(QStringLiteral("Restoration Completed"));
        m_progress.setActionEnabled(false);
        m_progress.setMenuItemEnabled(false);
    } else {
        reportStopped(outcome);
    }
    BusyCursorOff();
}

void UserFilesRestore::reportStopped(Outcome outcome)
{
    BusyCursorOff();
    m_stage.reset();
    m_progress.setStatus(QString());
    m_progress.setActionEnabled(true);
    const QString text = QStringLiteral("The restore was stopped. Your files have not been changed.");
    if (outcome == Outcome::Cancelled)
        prompts().message({PromptIcon::Information, QStringLiteral("Restore Function"), text, PromptButtons::Ok, 1});
    else
        prompts().message({PromptIcon::Critical, QStringLiteral("Restore Function"), text + u'\n' + m_failure,
                           PromptButtons::Ok, 1});
}

bool UserFilesRestore::stageFile(const QString& sourceName, const QString& stagedName)
{
    const BackupDisk::Result r =
        m_disk.copyFile(onDisk(sourceName), m_stage->pathOf(stagedName), ProgramFolder::MaxFileBytes);
    if (r.ok())
        return true;
    m_failure = sourceName + QStringLiteral(" could not be copied from the backup: ") + r.reason;
    return false;
}

bool UserFilesRestore::diskInPlace()
{
    if (m_disk.inPlace())
        return true;
    m_failure = HeldDisk::notInPlaceReason();
    return false;
}

bool UserFilesRestore::askForDisk(int diskNumber, const std::function<bool()>& accepts)
{
    for (;;) {
        m_progress.letEventsRun();
        BusyCursorOff();
        const PromptAnswer answer = prompts().message({PromptIcon::Information, QStringLiteral("Restore Function"),
                                                       QStringLiteral("Please insert Backup Disk #") +
                                                           QString::number(diskNumber),
                                                       PromptButtons::OkCancel, 1});
        if (answer != PromptAnswer::Ok || !BackupRun::locateDisk(m_disk, *m_seams.files, m_target, diskNumber))
            return false;
        BusyCursorOn();
        m_disk.hold(m_target);
        if (accepts()) {
            readDiskNames();
            return true;
        }
    }
}

UserFilesRestore::Outcome UserFilesRestore::CopyUserFilesBack()
{
    BusyCursorOn();
    m_progress.setProgressMaximum(Maximum);
    int expectedDisk = 1;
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
            const int wanted = expectedDisk + 1;
            QByteArray next;
            const bool taken = askForDisk(wanted, [&] {
                next = m_disk.readFile(onDisk(InfoName), InfoLimit).value_or(QByteArray());
                return withoutLeadingBlanks(recordText(next, InfoRecordLength, 1)) == Signature &&
                       wanted <= 999 && numberOf(recordText(next, InfoRecordLength, 2)) == wanted &&
                       recordText(next, InfoRecordLength, SetIdRecord).trimmed() == m_setId;
            });
            if (!taken)
                return Outcome::Cancelled;
            expectedDisk = wanted;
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
    m_progress.setProgressVisible(false);
    BusyCursorOff();
    return Outcome::Done;
}

UserFilesRestore::Outcome UserFilesRestore::copyLists()
{
    m_listProblems.clear();
    const QList<ListFile>& lists = listFiles();
    for (int l = 0; l < lists.size(); ++l) {
        const ListFile& list = lists.at(l);
        const QString copy = findOnDisk(listCopyName(list));
        if (!copy.isEmpty()) {
            const std::optional<QByteArray> bytes = m_disk.readFile(onDisk(copy), ListLimit);
            if (!bytes) {
                m_failure = copy + QStringLiteral(" could not be read from the backup.");
                return Outcome::Failed;
            }
            // A list of five bytes or less holds no name: the restored program has none.
            if (bytes->size() >= 6) {
                const BackupDisk::Result r = m_disk.writeFile(m_stage->pathOf(list.name), *bytes);
                if (!r.ok()) {
                    m_failure = copy + QStringLiteral(" could not be copied from the backup: ") + r.reason;
                    return Outcome::Failed;
                }
                QSet<QString> seen;
                for (const QString& item : QuotedListFile::decode(*bytes)) {
                    if (item.trimmed().isEmpty())
                        continue; // an empty list is written as one empty item
                    if (!isListItem(item, list)) {
                        m_listProblems.append(u'"' + item + QStringLiteral("\" is not a file name of this program"));
                        continue;
                    }
                    if (seen.contains(item.toLower()))
                        continue;
                    seen.insert(item.toLower());
                    const QString source = findOnDisk(itemCopyName(item, list));
                    if (source.isEmpty()) {
                        m_listProblems.append(u'"' + item + QStringLiteral("\" is not in the backup"));
                        continue;
                    }
                    if (!stageFile(source, item))
                        return Outcome::Failed;
                }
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
    prompts().message({PromptIcon::Exclamation, QStringLiteral("Restore Function"),
                       QStringLiteral("Some entries of the incident report and archive lists were not restored:\n") +
                           m_listProblems.join(u'\n'),
                       PromptButtons::Ok, 1});
}
