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

// Removes the entry of the folder, through its handle where it is open.
bool removeEntry(int folder, const QString& folderPath, const QString& name)
{
    if (folder >= 0)
        return ::unlinkat(folder, SystemName::encode(name).constData(), 0) == 0;
    return ::unlink(SystemName::encode(folderPath + u'/' + name).constData()) == 0;
}

// The files of the kinds whose names are not UTF-8: the program's listing cannot name
// them, but they are files of the user's kinds all the same.
QStringList filesNamedOtherwise(const QString& folder, const QString& kinds)
{
    QStringList names;
    DIR* entries = ::opendir(SystemName::encode(folder).constData());
    if (!entries)
        return names;
    const NameWildcard pattern(kinds);
    while (const dirent* entry = ::readdir(entries)) {
        if (SystemName::isUtf8(entry->d_name))
            continue;
        // The kinds are told by the name's ending, which is plain ASCII.
        struct stat st;
        if (!pattern.matches(QString::fromUtf8(entry->d_name)) ||
            ::fstatat(::dirfd(entries), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        names.append(SystemName::decode(entry->d_name));
    }
    ::closedir(entries);
    return names;
}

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

QStringList RestoreStage::sweepLeftovers(const ProgramFolder& folder, FolderSweeper& sweeper)
{
    QStringList names = hiddenFolders(folder, RestoreJournal::DiscardedPrefix);
    if (!RestoreJournal::exists(folder)) {
        // A stage never holds more than copies of a set; without a journal it was
        // left by a restore ended while it was still reading the set.
        names += hiddenFolders(folder, RestoreJournal::StagingPrefix);
        for (const QString& name : hiddenFolders(folder, RestoreJournal::ReplacedPrefix))
            QDir(folder.path()).rmdir(name);
    }
    for (const QString& name : std::as_const(names))
        sweeper.removeLater(folder.path() + u'/' + name);
    // A journal whose safe write a kill cut short never reached its name: the restore
    // had moved nothing yet.
    static const QRegularExpression halfWritten(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(RestoreJournal::FileName)));
    for (const QString& name :
         QDir(folder.path())
             .entryList({RestoreJournal::FileName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (halfWritten.match(name).hasMatch())
            QFile::remove(folder.path() + u'/' + name);
    }
    return names;
}

QString RestoreStage::pathOf(const QString& name) const
{
    return m_stage + u'/' + name;
}

void RestoreStage::noteStaged(const QString& name, qint64 size)
{
    m_staged.insert(name, size);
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
    QStringList present;
    const int listing = ::openat(m_stageHandle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return {QStringLiteral("the folder they were read into cannot be read")};
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            present.append(SystemName::decode(entry->d_name));
    }
    ::closedir(entries);
    present.sort();

    QStringList found;
    QSet<QString> seen;
    m_stagedIds.clear();
    for (const QString& name : std::as_const(present)) {
        seen.insert(name);
        const auto noted = m_staged.constFind(name);
        const bool plain =
            noted != m_staged.constEnd() &&
            ::fstatat(m_stageHandle, SystemName::encode(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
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

    QStringList current;
    for (const QString& name : m_folder.match(UserFiles) + filesNamedOtherwise(m_folder.path(), UserFiles)) {
        if (ProgramFolder::isShippedContentName(name))
            continue;
        const bool kept = std::any_of(keptUnlessStaged.begin(), keptUnlessStaged.end(), [&](const QString& k) {
            return k.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (kept && !holds(name))
            continue;
        current.append(name);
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

    const FolderHandle homeHandle(m_folder.path());
    const FolderHandle replacedHandle(m_replaced);
    // Nothing moves until the journal that undoes it is durable. It knows each file by
    // its identity, so that a start never takes another program's file for the swap's.
    RestoreJournal& journal = m_journal;
    journal.staging = QDir(m_stage).dirName();
    journal.replaced = QDir(m_replaced).dirName();
    journal.out = current;
    journal.in = staged;
    for (const QString& name : std::as_const(current)) {
        struct stat st;
        const QByteArray entry =
            SystemName::encode(homeHandle.fd >= 0 ? name : m_folder.path() + u'/' + name);
        if (::fstatat(homeHandle.fd >= 0 ? homeHandle.fd : AT_FDCWD, entry.constData(), &st,
                      AT_SYMLINK_NOFOLLOW) == 0)
            journal.outIds.insert(name, RestoreJournal::FileId::of(st, false));
    }
    for (auto it = m_stagedIds.cbegin(); it != m_stagedIds.cend(); ++it)
        journal.inIds.insert(it.key(), it->file);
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

    QStringList movedOut, movedIn;
    QString why;
    bool ok = true;
    for (const QString& name : std::as_const(current)) {
        if (!rename(homeHandle.fd, m_folder.path(), replacedHandle.fd, m_replaced, name, &why)) {
            *reason = name + QStringLiteral(" could not be moved aside: ") + why;
            ok = false;
            break;
        }
        movedOut.append(name);
        struct stat st;
        if (replacedHandle.fd >= 0 &&
            ::fstatat(replacedHandle.fd, SystemName::encode(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            m_movedOutIds.insert(name, identityOf(st));
        if (cut(QStringLiteral("moved out ") + name))
            return false;
    }
    for (int i = 0; ok && i < staged.size(); ++i) {
        const QString& name = staged.at(i);
        if (!rename(m_stageHandle, m_stage, homeHandle.fd, m_folder.path(), name, &why)) {
            *reason = name + QStringLiteral(" could not be moved into place: ") + why;
            ok = false;
            break;
        }
        movedIn.append(name);
        // The rename gave it a new change time: read now, it tells the file from one that
        // another program makes at its name later, even under the same inode.
        struct stat st;
        const QByteArray entry =
            SystemName::encode(homeHandle.fd >= 0 ? name : m_folder.path() + u'/' + name);
        const auto read = m_stagedIds.constFind(name);
        if (read != m_stagedIds.constEnd() &&
            ::fstatat(homeHandle.fd >= 0 ? homeHandle.fd : AT_FDCWD, entry.constData(), &st,
                      AT_SYMLINK_NOFOLLOW) == 0 &&
            st.st_dev == read->device && read->file.matches(st))
            m_movedInIds.insert(name, identityOf(st, true));
        if (cut(QStringLiteral("moved in ") + name))
            return false;
    }
    // Every file moved in is still the one read and checked: nothing else has taken its
    // place meanwhile, or the folder is not the set.
    for (int i = 0; ok && i < staged.size(); ++i) {
        const auto id = m_movedInIds.constFind(staged.at(i));
        if (id == m_movedInIds.constEnd() || !stillThere(homeHandle.fd, m_folder.path(), staged.at(i), *id)) {
            *reason =
                staged.at(i) +
                QStringLiteral(" was moved or replaced by another program while the restore put the files "
                               "in place.");
            ok = false;
        }
    }
    if (ok) {
        // Only names changed since the stage was made durable: the two folders' entries
        // are made durable too. Should the power go before they are, the journal still
        // puts things right.
        RestoreJournal::syncFolder(m_replaced);
        RestoreJournal::syncFolder(m_folder.path());
        if (!cut(QStringLiteral("synced")))
            finish();
        return !m_killed;
    }

    if (!rollBack(homeHandle.fd, replacedHandle.fd, movedIn, movedOut, reason))
        return false;
    disk.sync(m_folder.path());
    if (m_keepReplaced) {
        // The journal stays with both folders, for the next start to try again. It says
        // now that the restore stopped itself, and knows the files moved in by their
        // change times too. Should this fail, the journal written before the swap stays.
        for (auto it = m_movedInIds.cbegin(); it != m_movedInIds.cend(); ++it)
            journal.inIds.insert(it.key(), it->file);
        journal.state = RestoreJournal::State::Stopped;
        journal.writeDurably(m_folder);
        cut(QStringLiteral("journal marked stopped"));
        return false;
    }
    RestoreJournal::remove(m_folder);
    cut(QStringLiteral("journal removed"));
    return false;
}

bool RestoreStage::stillThere(int folder, const QString& folderPath, const QString& name, const Identity& id)
{
    struct stat st;
    const QByteArray entry = SystemName::encode(folder >= 0 ? name : folderPath + u'/' + name);
    return ::fstatat(folder >= 0 ? folder : AT_FDCWD, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           st.st_dev == id.device && id.file.matches(st);
}

bool RestoreStage::anythingAt(int folder, const QString& folderPath, const QString& name)
{
    struct stat st;
    const QByteArray entry = SystemName::encode(folder >= 0 ? name : folderPath + u'/' + name);
    return ::fstatat(folder >= 0 ? folder : AT_FDCWD, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool RestoreStage::rollBack(int homeHandle, int replacedHandle, const QStringList& movedIn,
                            const QStringList& movedOut, QString* reason)
{
    QString why;
    // The set's files out again, then the user's own files in. What stands at a name the
    // swap filled and is no longer the file it moved in there (changed, or replaced,
    // even under the same inode) is another program's doing and is left as it is.
    QStringList notTakenOut, notOurs;
    for (auto it = movedIn.crbegin(); it != movedIn.crend(); ++it) {
        const auto id = m_movedInIds.constFind(*it);
        if (id == m_movedInIds.constEnd() || !stillThere(homeHandle, m_folder.path(), *it, *id)) {
            // The user's own file, put back by whatever else did so, is where it belongs.
            const auto own = m_movedOutIds.constFind(*it);
            const bool usersOwn =
                own != m_movedOutIds.constEnd() && stillThere(homeHandle, m_folder.path(), *it, *own);
            if (!usersOwn && anythingAt(homeHandle, m_folder.path(), *it))
                notOurs.append(*it);
        } else if (!rename(homeHandle, m_folder.path(), m_stageHandle, m_stage, *it, &why) &&
                   !removeEntry(homeHandle, m_folder.path(), *it)) {
            notTakenOut.append(*it);
        }
        if (cut(QStringLiteral("put back ") + *it))
            return false;
    }
    QStringList stranded, lost;
    for (auto it = movedOut.crbegin(); it != movedOut.crend(); ++it) {
        if (rename(replacedHandle, m_replaced, homeHandle, m_folder.path(), *it, &why)) {
            if (cut(QStringLiteral("put back ") + *it))
                return false;
            continue;
        }
        // Whatever put it back before the swap could, it is back all the same. A rename
        // back changes its change time, which is therefore not asked for here.
        const auto id = m_movedOutIds.constFind(*it);
        const bool known = id != m_movedOutIds.constEnd();
        if (known && stillThere(homeHandle, m_folder.path(), *it, *id))
            continue;
        if (!known || stillThere(replacedHandle, m_replaced, *it, *id))
            stranded.append(*it);
        else
            lost.append(*it);
    }
    std::sort(notOurs.begin(), notOurs.end());
    std::sort(notTakenOut.begin(), notTakenOut.end());
    std::sort(stranded.begin(), stranded.end());
    std::sort(lost.begin(), lost.end());
    if (!notOurs.isEmpty())
        *reason +=
            QStringLiteral("\nThese files were changed or replaced by another program after the restore "
                           "put them in place, and have been left as they are: ") +
            NameList::shortened(notOurs, u", ");
    if (!stranded.isEmpty()) {
        m_keepReplaced = true;
        *reason += QStringLiteral("\nThese files could not be put back and are kept in ") + m_replaced +
                   QStringLiteral(": ") + NameList::shortened(stranded, u", ");
    }
    if (!lost.isEmpty())
        *reason += RestoreJournal::notPutBackLine(lost);
    if (!notTakenOut.isEmpty())
        *reason += QStringLiteral("\nThese files of the backup could not be taken out of the program folder "
                                  "again: ") +
                   NameList::shortened(notTakenOut, u", ");
    m_asItWas = stranded.isEmpty() && lost.isEmpty() && notTakenOut.isEmpty() && notOurs.isEmpty();
    return true;
}

void RestoreStage::finish()
{
    // From here on every staged file is in. The journal says so itself before anything
    // is tidied, so that a start finding it later (the program ended, or the journal's
    // removal failed) trusts it rather than the files then at its names, which the user
    // may have changed since. Should that fail, a start judges by the files as before.
    m_journal.state = RestoreJournal::State::Completed;
    m_journal.writeDurably(m_folder);
    if (cut(QStringLiteral("completion written")))
        return;
    QDir().rmdir(m_stage);
    m_stage.clear();
    if (cut(QStringLiteral("stage removed")))
        return;
    // The replaced files are freed once the journal is gone: freed meanwhile, their
    // removals would hold up the folder's last syncs, which the user waits for.
    QString freeLater;
    discard(m_replaced, &freeLater);
    m_replaced.clear();
    const auto free = [&] {
        if (!freeLater.isEmpty())
            m_sweeper->removeLater(freeLater);
    };
    if (cut(QStringLiteral("replaced discarded")))
        return free();
    RestoreJournal::syncFolder(m_folder.path());
    QString why;
    if (!RestoreJournal::remove(m_folder, &why, m_journalRemovalFault))
        m_journalLeft = why;
    free();
}
