#include "RestoreStage.h"

#include "BackupDisk.h"
#include "FolderSweeper.h"
#include "RestoreJournal.h"
#include "common/NameList.h"
#include "common/NameWildcard.h"
#include "common/SystemName.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A folder open for the renames of a swap; -1 when it cannot be opened, and the renames
// then go by path.
struct FolderHandle
{
    explicit FolderHandle(const QString& folder)
        : fd(::open(SystemName::encode(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~FolderHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int fd;
};

const QString UserFiles = QStringLiteral("*.fil;*.Fla;*.Flc");

// The state of the entry of the folder, a link not followed: through the folder's handle
// where it is open, by its path otherwise.
bool statEntry(int folder, const QString& folderPath, const QString& name, struct stat* st)
{
    if (folder >= 0)
        return ::fstatat(folder, SystemName::encode(name).constData(), st, AT_SYMLINK_NOFOLLOW) == 0;
    return ::lstat(SystemName::encode(folderPath + u'/' + name).constData(), st) == 0;
}

} // namespace

// The current files of the user's kinds, read in one pass of the folder: the plain files
// and links as the program's own listing has them, sorted as it sorts them, and then
// the plain files whose names are not UTF-8, which that listing cannot name but which are
// files of the user's kinds all the same.
QList<RestoreStage::CurrentFile> RestoreStage::currentFiles(int folder, const QString& folderPath)
{
    QList<CurrentFile> named, otherwise;
    const int listing =
        folder >= 0 ? ::fcntl(folder, F_DUPFD_CLOEXEC, 0)
                    : ::open(SystemName::encode(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return {};
    }
    // Read from the start, whatever an earlier reading of the same handle left.
    ::rewinddir(entries);
    const NameWildcard pattern(UserFiles);
    while (const dirent* entry = ::readdir(entries)) {
        if (entry->d_name[0] == '.' && (entry->d_name[1] == '\0' || std::strcmp(entry->d_name, "..") == 0))
            continue;
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        const bool utf8 = SystemName::isUtf8(entry->d_name);
        // The kinds are told by the name's ending, which is plain ASCII.
        const QString name = utf8 ? QString::fromUtf8(entry->d_name) : SystemName::decode(entry->d_name);
        if (!pattern.matches(utf8 ? name : QString::fromUtf8(entry->d_name)))
            continue;
        CurrentFile file{name, {}};
        if (::fstatat(::dirfd(entries), entry->d_name, &file.state, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(file.state.st_mode) || (utf8 && S_ISLNK(file.state.st_mode)))
            (utf8 ? named : otherwise).append(file);
    }
    ::closedir(entries);
    std::sort(named.begin(), named.end(), [](const CurrentFile& a, const CurrentFile& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    std::sort(otherwise.begin(), otherwise.end(),
              [](const CurrentFile& a, const CurrentFile& b) { return a.name < b.name; });
    return named + otherwise;
}

namespace {

QStringList hiddenFolders(const ProgramFolder& folder, const QString& prefix)
{
    return QDir(folder.path())
        .entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
}

} // namespace

std::unique_ptr<RestoreStage> RestoreStage::create(const ProgramFolder& folder, QString* reason)
{
    const QString stage =
        RestoreJournal::makeHiddenFolder(folder.path(), RestoreJournal::StagingPrefix, reason);
    if (stage.isEmpty())
        return nullptr;
    return std::unique_ptr<RestoreStage>(new RestoreStage(folder, stage));
}

RestoreStage::RestoreStage(const ProgramFolder& folder, const QString& stage)
    : m_folder(folder), m_stage(stage),
      m_stageHandle(::open(SystemName::encode(stage).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

RestoreStage::~RestoreStage()
{
    if (m_stageHandle >= 0)
        ::close(m_stageHandle);
    // Killed, or holding the user's only copy of some files under a journal: the next
    // start deals with it.
    if (m_killed || m_keepReplaced)
        return;
    if (!m_stage.isEmpty())
        discard(m_stage);
    if (!m_replaced.isEmpty())
        discard(m_replaced);
}

void RestoreStage::removeFolder(const QString& folder)
{
    // Whatever the names of the files in it.
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(SystemName::encode(folder).toStdString()), error);
}

void RestoreStage::discard(const QString& folder, QString* freeLater) const
{
    if (!m_sweeper) {
        removeFolder(folder);
        return;
    }
    // An empty folder (the stage after a swap) goes at once.
    if (QDir().rmdir(folder))
        return;
    // One rename marks the whole folder as no longer needed, so that a removal cut
    // short by the end of the program is finished at its next start.
    const QString discarded = RestoreJournal::markDiscarded(m_folder.path(), folder);
    if (discarded.isEmpty()) {
        removeFolder(folder);
        return;
    }
    if (freeLater)
        *freeLater = discarded;
    else
        m_sweeper->removeLater(discarded);
}

QStringList RestoreStage::sweepLeftovers(const ProgramFolder& folder, FolderSweeper& sweeper,
                                         bool* stoppedWhileReading)
{
    // A journal, or its sums, whose safe write a kill cut short never reached its name:
    // the restore had moved nothing yet.
    for (const QString& written : {RestoreJournal::FileName, RestoreJournal::SumsName}) {
        const QRegularExpression halfWritten(
            QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(written)));
        for (const QString& name :
             QDir(folder.path()).entryList({written + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
            if (halfWritten.match(name).hasMatch())
                QFile::remove(folder.path() + u'/' + name);
        }
    }
    // While a record is there, whatever it did not deal with may hold the user's files:
    // nothing is swept.
    if (RestoreJournal::exists(folder))
        return {};
    QStringList names = hiddenFolders(folder, RestoreJournal::DiscardedPrefix);
    QStringList paths;
    for (const QString& name : std::as_const(names))
        paths.append(folder.path() + u'/' + name);
    // A stage never holds more than copies of a set; without a journal it was left by a
    // restore ended while it was still reading the set, unless the record of a restore
    // that a start put back was retired into it. Marked discarded first, so that a stage
    // is found, and told of, once.
    for (const QString& name : hiddenFolders(folder, RestoreJournal::StagingPrefix)) {
        const QString stage = folder.path() + u'/' + name;
        if (stoppedWhileReading && !RestoreJournal::retiredIn(stage))
            *stoppedWhileReading = true;
        const QString discarded = RestoreJournal::markDiscarded(folder.path(), stage);
        names.append(name);
        paths.append(discarded.isEmpty() ? stage : discarded);
    }
    for (const QString& name : hiddenFolders(folder, RestoreJournal::ReplacedPrefix))
        QDir(folder.path()).rmdir(name);
    // The sums of a journal removed just before them.
    QFile::remove(folder.path() + u'/' + RestoreJournal::SumsName);
    for (const QString& path : std::as_const(paths))
        sweeper.removeLater(path);
    return names;
}

void RestoreStage::sweepLeftoversAtStart(const ProgramFolder& folder, FolderSweeper& sweeper,
                                         PromptService& prompts)
{
    bool stoppedWhileReading = false;
    sweepLeftovers(folder, sweeper, &stoppedWhileReading);
    if (stoppedWhileReading)
        RestoreJournal::tellStoppedWhileReading(prompts);
}

QString RestoreStage::pathOf(const QString& name) const
{
    return m_stage + u'/' + name;
}

void RestoreStage::noteStaged(const QString& name, qint64 size, const Digest& digest)
{
    m_staged.insert(name, size);
    if (digest.valid())
        m_stagedSums.insert(name, digest);
    else
        m_stagedSums.remove(name);
}

bool RestoreStage::holds(const QString& name) const
{
    for (auto it = m_staged.cbegin(); it != m_staged.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool RestoreStage::drop(const QString& name)
{
    m_staged.remove(name);
    m_stagedSums.remove(name);
    return QFile::remove(pathOf(name));
}

QStringList RestoreStage::stagedDifferences()
{
    struct stat st;
    struct stat held;
    // The folder read into, and still the one at its name.
    if (::lstat(SystemName::encode(m_stage).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        m_stageHandle < 0 || ::fstat(m_stageHandle, &held) != 0 || held.st_dev != st.st_dev ||
        held.st_ino != st.st_ino)
        return {QStringLiteral("the folder they were read into is gone")};
    const std::optional<QStringList> present = RestoreJournal::entriesOf(m_stage, m_stageHandle);
    if (!present)
        return {QStringLiteral("the folder they were read into cannot be read")};

    QStringList found;
    QSet<QString> seen;
    m_stagedIds.clear();
    for (const QString& name : *present) {
        seen.insert(name);
        const auto noted = m_staged.constFind(name);
        const bool plain = noted != m_staged.constEnd() && statEntry(m_stageHandle, m_stage, name, &st) &&
                           S_ISREG(st.st_mode);
        if (noted == m_staged.constEnd())
            found.append(name + QStringLiteral(" was added"));
        else if (!plain)
            found.append(name + QStringLiteral(" is no longer a file"));
        else if (st.st_size != *noted)
            found.append(name + QStringLiteral(" is no longer the size it was read at"));
        else
            m_stagedIds.insert(name, identityOf(st));
    }
    QStringList missing;
    for (auto it = m_staged.cbegin(); it != m_staged.cend(); ++it) {
        if (!seen.contains(it.key()))
            missing.append(it.key() + QStringLiteral(" is missing"));
    }
    missing.sort();
    return missing + found;
}

bool RestoreStage::rename(const QString& from, const QString& to, QString* reason) const
{
    if (m_renameFault && m_renameFault(from, to)) {
        *reason = QString::fromLocal8Bit(std::strerror(EIO));
        return false;
    }
    // A plain rename: never a copy, and never over a file that is already there.
    return RestoreJournal::rename(from, to, reason);
}

bool RestoreStage::rename(int fromHandle, const QString& fromFolder, int toHandle, const QString& toFolder,
                          const QString& name, QString* reason) const
{
    if (fromHandle < 0 || toHandle < 0)
        return rename(fromFolder + u'/' + name, toFolder + u'/' + name, reason);
    if (m_renameFault && m_renameFault(fromFolder + u'/' + name, toFolder + u'/' + name)) {
        *reason = QString::fromLocal8Bit(std::strerror(EIO));
        return false;
    }
    return RestoreJournal::renameAt(fromHandle, name, toHandle, name, reason);
}

bool RestoreStage::cut(const QString& step)
{
    if (m_cutPoint && m_cutPoint(step))
        m_killed = true;
    return m_killed;
}

bool RestoreStage::swapIn(BackupDisk& disk, const QStringList& keptUnlessStaged, QString* reason)
{
    if (cut(QStringLiteral("staged")))
        return false;
    m_replaced = RestoreJournal::makeHiddenFolder(m_folder.path(), RestoreJournal::ReplacedPrefix, reason);
    if (m_replaced.isEmpty())
        return false;
    if (cut(QStringLiteral("replaced folder made")))
        return false;

    const FolderHandle homeHandle(m_folder.path());
    QStringList current;
    QHash<QString, RestoreJournal::FileId> currentIds;
    for (const CurrentFile& file : currentFiles(homeHandle.fd, m_folder.path())) {
        if (ProgramFolder::isShippedContentName(file.name))
            continue;
        const bool kept =
            std::any_of(keptUnlessStaged.begin(), keptUnlessStaged.end(),
                        [&](const QString& k) { return k.compare(file.name, Qt::CaseInsensitive) == 0; });
        if (kept && !holds(file.name))
            continue;
        current.append(file.name);
        currentIds.insert(file.name, RestoreJournal::FileId::of(file.state, false));
        m_currentIds.insert(file.name, identityOf(file.state));
    }

    // What moves in is what was read and checked, and nothing else: a file gone from
    // the stage, or one put there or changed since, would make the folder neither the
    // set nor what it was.
    const QStringList changed = stagedDifferences();
    if (!changed.isEmpty()) {
        *reason = QStringLiteral("The files read from the backup were changed before they could be put in "
                                 "place: ") +
                  NameList::shortened(changed, u"; ") + u'.';
        return false;
    }
    QStringList staged = m_staged.keys();
    staged.sort();

    const FolderHandle replacedHandle(m_replaced);
    // Nothing moves until the journal that undoes it is durable. It knows each file by
    // its identity, so that a start never takes another program's file for the swap's.
    RestoreJournal& journal = m_journal;
    journal.staging = QDir(m_stage).dirName();
    journal.replaced = QDir(m_replaced).dirName();
    journal.out = current;
    journal.in = staged;
    journal.outIds = currentIds;
    for (auto it = m_stagedIds.cbegin(); it != m_stagedIds.cend(); ++it)
        journal.inIds.insert(it.key(), it->file);
    for (auto it = m_stagedSums.cbegin(); it != m_stagedSums.cend(); ++it)
        journal.inSums.insert(it.key(), it->get());
    journal.movesNoted = true;
    const WriteResult written = journal.writeUnsynced(m_folder);
    if (!written.ok()) {
        *reason =
            QStringLiteral("The restore could not make its record in the program folder: ") + written.detail;
        return false;
    }
    if (cut(QStringLiteral("journal made")))
        return false;
    // One sync for the staged files, the folder for the files moved aside and the
    // journal: nothing moves until all of them are durable.
    if (const int error = FolderDisk::syncVolume(m_stage, m_stageHandle); error != 0) {
        RestoreJournal::remove(m_folder);
        *reason = QStringLiteral("The restored files could not be written: ") +
                  QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    if (cut(QStringLiteral("journal written")))
        return false;
    m_moves = std::make_unique<RestoreJournal::Moves>(m_folder, m_lineFault);

    // The current files the set brings no file for move aside first. Each of the others
    // is exchanged with the set's file of its name in one step, and so takes that file's
    // place in the stage; the set's files of new names then move in.
    const QSet<QString> replacedByName(staged.cbegin(), staged.cend());
    SwapDone done;
    QString why;
    bool ok = true;
    // A file moved that the journal cannot know as moved stops the swap: a start could
    // no longer tell another program's change to it, and would claim what it cannot know.
    // Nothing moves that the journal has not been told is about to: a hint for a start
    // where the marks and bytes of a name's files cannot tell them apart.
    const auto intend = [&](const QString& name, bool* going, QString* why) {
        if (m_moves->intend(name))
            return true;
        *why = QStringLiteral("The restore could not add to its record in the program folder: ") +
               m_moves->why();
        *going = false;
        return false;
    };
    const auto journalFailed = [&] {
        if (!m_moves->failed())
            return false;
        *reason = QStringLiteral("The restore could not add to its record in the program folder: ") +
                  m_moves->why();
        ok = false;
        return true;
    };
    for (const QString& name : std::as_const(current)) {
        if (replacedByName.contains(name))
            continue;
        if (!intend(name, &ok, reason))
            break;
        if (!moveOut(homeHandle.fd, replacedHandle.fd, name, &done, &why)) {
            *reason = name + QStringLiteral(" could not be moved aside: ") + why;
            ok = false;
            break;
        }
        if (journalFailed())
            break;
        if (cut(QStringLiteral("moved out ") + name))
            return false;
    }
    const QSet<QString> currentNames(current.cbegin(), current.cend());
    bool canExchange = true;
    for (int i = 0; ok && i < staged.size(); ++i) {
        const QString& name = staged.at(i);
        if (!intend(name, &ok, reason))
            break;
        if (currentNames.contains(name)) {
            bool unsupported = false;
            if (canExchange && exchange(homeHandle.fd, name, &why, &unsupported)) {
                done.exchanged.insert(name);
                // The user's file, now where the set's was.
                identifyAside(m_stageHandle, m_stage, name);
            } else if (canExchange && !unsupported) {
                *reason = name + QStringLiteral(" could not be moved into place: ") + why;
                ok = false;
                break;
            } else {
                // A volume that cannot exchange: aside, then in, as for any other name.
                canExchange = false;
                if (!moveOut(homeHandle.fd, replacedHandle.fd, name, &done, &why)) {
                    *reason = name + QStringLiteral(" could not be moved aside: ") + why;
                    ok = false;
                    break;
                }
                if (cut(QStringLiteral("moved out ") + name))
                    return false;
            }
        }
        if (!done.exchanged.contains(name)) {
            if (!rename(m_stageHandle, m_stage, homeHandle.fd, m_folder.path(), name, &why)) {
                *reason = name + QStringLiteral(" could not be moved into place: ") + why;
                ok = false;
                break;
            }
        }
        done.movedIn.append(name);
        identifyMovedIn(homeHandle.fd, name);
        if (journalFailed())
            break;
        if (cut(QStringLiteral("moved in ") + name))
            return false;
    }
    // Every file moved in is still the one read and checked: nothing else has taken its
    // place meanwhile, or the folder is not the set.
    // A change of its marks alone (a link made to it, its rights changed) moves only its
    // change time: its bytes against the sum then decide.
    const auto stillTheSets = [&](const QString& name, const Identity& id) {
        if (stillThere(homeHandle.fd, m_folder.path(), name, id))
            return true;
        const auto sum = m_stagedSums.constFind(name);
        return sum != m_stagedSums.constEnd() &&
               stillThere(homeHandle.fd, m_folder.path(), name, id, false) &&
               Sha256::hexOfFile(m_folder.path() + u'/' + name) == sum->get();
    };
    for (int i = 0; ok && i < staged.size(); ++i) {
        const auto id = m_movedInIds.constFind(staged.at(i));
        if (id == m_movedInIds.constEnd() || !stillTheSets(staged.at(i), *id)) {
            *reason =
                staged.at(i) +
                QStringLiteral(" was moved or replaced by another program while the restore put the files "
                               "in place.");
            ok = false;
        }
    }
    if (ok) {
        // Only names changed since the stage was made durable: the folders' entries are
        // made durable too. Should the power go before they are, the journal still puts
        // things right; an error the disk reports is told all the same, since the files
        // are in place but may not stay so.
        for (const QString& folder : {m_replaced, m_stage, m_folder.path()})
            noteSync(folder);
        if (!cut(QStringLiteral("synced")))
            finish();
        return !m_killed;
    }

    m_moves.reset();
    if (!rollBack(reason))
        return false;
    disk.sync(m_folder.path());
    return false;
}

bool RestoreStage::moveOut(int homeHandle, int replacedHandle, const QString& name, SwapDone* done,
                           QString* reason)
{
    if (!rename(homeHandle, m_folder.path(), replacedHandle, m_replaced, name, reason))
        return false;
    done->movedOut.append(name);
    identifyAside(replacedHandle, m_replaced, name);
    return true;
}

void RestoreStage::identifyAside(int folder, const QString& folderPath, const QString& name)
{
    // Known from now on by the change time the move gave it, so that a change another
    // program makes there, even one that keeps its size and modification time, is
    // seen. A file already changed since the swap listed it is known as it was listed.
    const auto listed = m_currentIds.constFind(name);
    struct stat st;
    if (listed == m_currentIds.constEnd() || !statEntry(folder, folderPath, name, &st))
        return;
    if (st.st_dev != listed->device || !listed->file.matches(st)) {
        m_movedOutIds.insert(name, *listed);
        return;
    }
    m_movedOutIds.insert(name, identityOf(st, true));
    if (m_moves)
        m_moves->note(true, name, m_movedOutIds.value(name).file);
}

bool RestoreStage::exchange(int homeHandle, const QString& name, QString* reason, bool* unsupported)
{
    *unsupported = m_cannotExchange;
    if (m_cannotExchange) {
        *reason = QString::fromLocal8Bit(std::strerror(EINVAL));
        return false;
    }
    if (m_renameFault && m_renameFault(pathOf(name), m_folder.path() + u'/' + name)) {
        *reason = QString::fromLocal8Bit(std::strerror(EIO));
        return false;
    }
    if (m_stageHandle < 0 || homeHandle < 0)
        return RestoreJournal::exchangeAt(AT_FDCWD, pathOf(name), AT_FDCWD, m_folder.path() + u'/' + name,
                                          reason, unsupported);
    return RestoreJournal::exchangeAt(m_stageHandle, name, homeHandle, name, reason, unsupported);
}

void RestoreStage::identifyMovedIn(int homeHandle, const QString& name)
{
    // The move gave it a new change time: read now, it tells the file from one that
    // another program makes at its name later, even under the same inode.
    struct stat st;
    const auto read = m_stagedIds.constFind(name);
    if (read != m_stagedIds.constEnd() && statEntry(homeHandle, m_folder.path(), name, &st) &&
        st.st_dev == read->device && read->file.matches(st)) {
        m_movedInIds.insert(name, identityOf(st, true));
        if (m_moves)
            m_moves->note(false, name, m_movedInIds.value(name).file);
    }
}

void RestoreStage::noteSync(const QString& folder)
{
    const int error = RestoreJournal::syncFolder(folder, m_syncFault);
    if (error != 0 && m_diskError.isEmpty())
        m_diskError = QString::fromLocal8Bit(std::strerror(error));
}

bool RestoreStage::stillThere(int folder, const QString& folderPath, const QString& name, const Identity& id,
                              bool changeAsked)
{
    struct stat st;
    return statEntry(folder, folderPath, name, &st) && st.st_dev == id.device &&
           id.file.matches(st, changeAsked);
}

bool RestoreStage::rollBack(QString* reason)
{
    // The same put-back as a start's, from the same journal: each name judged once from
    // the evidence, the user's files back, and whatever is neither theirs nor the set's
    // copy moved into the kept folder.
    const RestoreJournal::Outcome outcome = RestoreJournal::recover(
        m_folder, [this](const QString& step) { return cut(step); }, {}, {}, true);
    if (outcome.killed)
        return false;
    using Recovery = RestoreJournal::Recovery;
    if (outcome.recovery == Recovery::FolderUnreadable) {
        m_keepReplaced = true;
        m_asItWas = false;
        *reason += outcome.notExaminedSums
                       ? RestoreJournal::notReadSumsLine(outcome.notExamined, outcome.notExaminedWhy)
                       : RestoreJournal::notExaminedLine(outcome.notExamined, outcome.notExaminedWhy);
    } else if (outcome.recovery == Recovery::FilesKept) {
        m_keepReplaced = true;
        for (const auto& [names, where] :
             {std::pair{&outcome.kept, m_replaced}, std::pair{&outcome.keptInStaging, m_stage}}) {
            if (!names->isEmpty())
                *reason += QStringLiteral("\nThese files could not be put back and are kept in ") + where +
                           QStringLiteral(": ") + NameList::shortened(*names, u", ");
        }
        if (!outcome.refusedWhy.isEmpty())
            *reason +=
                QStringLiteral("\nThe system refused to move them (%1): give the program the right to "
                               "change the program folder and its hidden folders, then start it again.")
                    .arg(outcome.refusedWhy);
        if (!outcome.failedWhy.isEmpty())
            *reason += QStringLiteral("\nThe system could not move them (%1).").arg(outcome.failedWhy);
    } else {
        // Put back, its record and hidden folders gone; only the kept folder may stay.
        m_stage.clear();
        m_replaced.clear();
        for (const QString& discarded : outcome.discarded) {
            if (m_sweeper)
                m_sweeper->removeLater(discarded);
            else
                removeFolder(discarded);
        }
    }
    *reason += RestoreJournal::keptLines(outcome);
    if (!outcome.lost.isEmpty())
        *reason += RestoreJournal::notPutBackLine(outcome.lost);
    if (!outcome.fromBackup.isEmpty())
        *reason += RestoreJournal::fromBackupLine(outcome.fromBackup);
    if (!outcome.changed.isEmpty())
        *reason += RestoreJournal::changedAsideLine(outcome.changed);
    // Without its journal (another copy of the program put the folder back meanwhile),
    // nothing of the swap's is left to put back. What the kept folder took was never the
    // user's: their files are as they were all the same.
    m_asItWas = (outcome.recovery == Recovery::RolledBack || outcome.recovery == Recovery::Nothing) &&
                outcome.lost.isEmpty() && outcome.changed.isEmpty() && outcome.fromBackup.isEmpty();
    if (m_keepReplaced) {
        // The journal stays with both folders, for the next start. It says now that the
        // restore stopped itself, so that no start completes it, and keeps every line
        // the swap added.
        std::optional<RestoreJournal> journal;
        if (const std::optional<QByteArray> record = RestoreJournal::readRecord(m_folder))
            journal = RestoreJournal::decode(*record);
        if (journal) {
            journal->state = RestoreJournal::State::Stopped;
            journal->writeDurably(m_folder);
        }
        cut(QStringLiteral("journal marked stopped"));
    }
    return true;
}

void RestoreStage::finish()
{
    // From here on every staged file is in. The journal says so itself before anything
    // is tidied, so that a start finding it later (the program ended, or the journal's
    // removal failed) trusts it rather than the files then at its names, which the user
    // may have changed since. Should that fail, a start judges by the files as before.
    m_journal.state = RestoreJournal::State::Completed;
    if (const WriteResult written = m_journal.writeDurably(m_folder, m_syncFault);
        !written.ok() && m_diskError.isEmpty())
        m_diskError = written.detail;
    if (cut(QStringLiteral("completion written")))
        return;
    // Both folders now hold the files the set replaced, and are freed once the journal
    // is gone: freed meanwhile, their removals would hold up the folder's last syncs,
    // which the user waits for.
    QString freeStage, freeReplaced;
    discard(m_stage, &freeStage);
    m_stage.clear();
    m_freeLater = {freeStage};
    if (cut(QStringLiteral("stage removed")))
        return freeFolders();
    discard(m_replaced, &freeReplaced);
    m_replaced.clear();
    m_freeLater.append(freeReplaced);
    if (cut(QStringLiteral("replaced discarded")))
        return freeFolders();
    noteSync(m_folder.path());
    // The record stays until the user has been told (endRecord): a restore ended before
    // then is told by the next start, which finds the record saying it completed.
    m_recordToEnd = true;
}

void RestoreStage::endRecord()
{
    if (!m_recordToEnd || m_killed)
        return;
    m_recordToEnd = false;
    QString why;
    if (!RestoreJournal::remove(m_folder, &why, m_journalRemovalFault))
        m_journalLeft = why;
    if (cut(QStringLiteral("journal removed")))
        return;
    freeFolders();
}

void RestoreStage::freeFolders()
{
    for (const QString& folder : std::exchange(m_freeLater, {})) {
        if (!folder.isEmpty() && m_sweeper)
            m_sweeper->removeLater(folder);
    }
}
