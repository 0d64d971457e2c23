#include "RestoreStage.h"

#include "BackupDisk.h"
#include "FolderSweeper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace {

const QString UserFiles = QStringLiteral("*.fil;*.Fla;*.Flc");
const QString DiscardedPrefix = QStringLiteral(".restore-discarded-");

// A fresh hidden folder inside the program folder; empty with the reason when none
// could be made.
QString makeHiddenFolder(const QString& folder, const QString& prefix, QString* reason)
{
    QTemporaryDir dir(folder + u'/' + prefix + QStringLiteral("XXXXXX"));
    if (!dir.isValid()) {
        if (reason)
            *reason = dir.errorString();
        return {};
    }
    dir.setAutoRemove(false);
    return dir.path();
}

} // namespace

std::unique_ptr<RestoreStage> RestoreStage::create(const ProgramFolder& folder, QString* reason)
{
    const QString stage = makeHiddenFolder(folder.path(), QStringLiteral(".restore-staging-"), reason);
    if (stage.isEmpty())
        return nullptr;
    return std::unique_ptr<RestoreStage>(new RestoreStage(folder, stage));
}

RestoreStage::RestoreStage(const ProgramFolder& folder, const QString& stage) : m_folder(folder), m_stage(stage) {}

RestoreStage::~RestoreStage()
{
    discard(m_stage);
    if (!m_replaced.isEmpty() && !m_keepReplaced)
        discard(m_replaced);
}

void RestoreStage::removeFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
}

void RestoreStage::discard(const QString& folder) const
{
    if (!m_sweeper) {
        removeFolder(folder);
        return;
    }
    // An empty folder (the stage after a swap) goes at once.
    if (QDir().rmdir(folder))
        return;
    // One rename marks the whole folder as no longer needed, so that a removal cut
    // short by the end of the program is finished at its next start; a folder of
    // replaced files that never got this far is never taken for one.
    QString why;
    const QString discarded = makeHiddenFolder(m_folder.path(), DiscardedPrefix, &why);
    if (discarded.isEmpty() ||
        std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(discarded).constData()) != 0) {
        if (!discarded.isEmpty())
            QDir().rmdir(discarded);
        removeFolder(folder);
        return;
    }
    m_sweeper->removeLater(discarded);
}

QStringList RestoreStage::sweepLeftovers(const ProgramFolder& folder, FolderSweeper& sweeper)
{
    QStringList names =
        QDir(folder.path())
            .entryList({DiscardedPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : std::as_const(names))
        sweeper.removeLater(folder.path() + u'/' + name);
    return names;
}

QString RestoreStage::pathOf(const QString& name) const
{
    return m_stage + u'/' + name;
}

bool RestoreStage::holds(const QString& name) const
{
    const QStringList staged = QDir(m_stage).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& s : staged) {
        if (s.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool RestoreStage::drop(const QString& name)
{
    return QFile::remove(pathOf(name));
}

bool RestoreStage::rename(const QString& from, const QString& to, QString* reason) const
{
    if (m_renameFault && m_renameFault(from, to)) {
        *reason = QString::fromLocal8Bit(std::strerror(EIO));
        return false;
    }
    // A plain rename: never a copy, and never over a file that is already there.
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
        // A file system without the flag.
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            errno = EEXIST;
        else
            result = std::rename(source.constData(), target.constData());
    }
    if (result != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

bool RestoreStage::swapIn(BackupDisk& disk, const QStringList& keptUnlessStaged, QString* reason)
{
    const QStringList staged = QDir(m_stage).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const BackupDisk::Result durable = disk.sync(m_stage);
    if (!durable.ok()) {
        *reason = QStringLiteral("The restored files could not be written: ") + durable.reason;
        return false;
    }
    m_replaced = makeHiddenFolder(m_folder.path(), QStringLiteral(".restore-replaced-"), reason);
    if (m_replaced.isEmpty())
        return false;

    QStringList current;
    for (const QString& name : m_folder.match(UserFiles)) {
        if (ProgramFolder::isShippedContentName(name))
            continue;
        const bool kept = std::any_of(keptUnlessStaged.begin(), keptUnlessStaged.end(), [&](const QString& k) {
            return k.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (kept && !holds(name))
            continue;
        current.append(name);
    }

    const QString home = m_folder.path() + u'/';
    QStringList movedOut, movedIn;
    QString why;
    bool ok = true;
    for (const QString& name : std::as_const(current)) {
        if (!rename(home + name, m_replaced + u'/' + name, &why)) {
            *reason = name + QStringLiteral(" could not be moved aside: ") + why;
            ok = false;
            break;
        }
        movedOut.append(name);
    }
    for (int i = 0; ok && i < staged.size(); ++i) {
        const QString& name = staged.at(i);
        if (!rename(pathOf(name), home + name, &why)) {
            *reason = name + QStringLiteral(" could not be moved into place: ") + why;
            ok = false;
            break;
        }
        movedIn.append(name);
    }
    if (ok) {
        const BackupDisk::Result synced = disk.sync(m_folder.path());
        if (synced.ok())
            return true;
        *reason = QStringLiteral("The restored files could not be written: ") + synced.reason;
    }

    // Back as it was: the staged files out again, then the user's own files in.
    QStringList stranded;
    for (auto it = movedIn.crbegin(); it != movedIn.crend(); ++it) {
        if (!rename(home + *it, pathOf(*it), &why))
            QFile::remove(home + *it);
    }
    for (auto it = movedOut.crbegin(); it != movedOut.crend(); ++it) {
        if (!rename(m_replaced + u'/' + *it, home + *it, &why))
            stranded.append(*it);
    }
    if (!stranded.isEmpty()) {
        m_keepReplaced = true;
        *reason += QStringLiteral("\nThese files could not be put back and are kept in ") + m_replaced +
                   QStringLiteral(": ") + stranded.join(QStringLiteral(", "));
    }
    disk.sync(m_folder.path());
    return false;
}
