#include "HeldDisk.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

void HeldDisk::hold(const QString& folder)
{
    m_open.reset();
    m_folder = QDir::cleanPath(folder);
    m_identity = m_medium.identityOf(m_folder);
    if (!m_identity.isEmpty())
        m_open = m_medium.openFolder(m_folder);
    // Opened only once something else stood there: it is not the disk taken.
    if (m_open && !m_open->isAt(m_folder))
        m_open.reset();
}

bool HeldDisk::inPlace() const
{
    if (m_identity.isEmpty())
        return false;
    // The folder held open was the one taken.
    if (m_open)
        return m_open->isAt(m_folder);
    return m_medium.identityOf(m_folder) == m_identity;
}

void HeldDisk::keepOut(const QString& folder)
{
    m_keptOut = m_medium.identityOf(QDir::cleanPath(folder));
}

bool HeldDisk::holdsKeptOut() const
{
    return !m_keptOut.isEmpty() && m_identity == m_keptOut;
}

QString HeldDisk::keptOutReason()
{
    return QStringLiteral("This folder is the program's own folder, reached by another name: it cannot be a "
                          "backup disk.");
}

QString HeldDisk::refusal() const
{
    return holdsKeptOut() ? keptOutReason() : notInPlaceReason();
}

QString HeldDisk::notInPlaceReason()
{
    return QStringLiteral(
        "The backup disk is no longer in place: it was taken out, or another disk or an empty "
        "folder now stands where it was.");
}

bool HeldDisk::refusesFolder(const QString& folder) const
{
    return !m_folder.isEmpty() && QDir::cleanPath(folder) == m_folder && (!inPlace() || holdsKeptOut());
}

bool HeldDisk::refuses(const QString& path) const
{
    // The run names every file of the disk as the folder, a "/" and a bare name: that
    // is told at once, without making a clean path of it first, once for each file.
    if (!m_folder.isEmpty() && path.size() > m_folder.size() + 1 && path.startsWith(m_folder) &&
        path.at(m_folder.size()) == u'/' && path.indexOf(u'/', m_folder.size() + 1) < 0)
        return !inPlace() || holdsKeptOut();
    return refusesFolder(QFileInfo(path).path());
}

std::unique_ptr<QIODevice> HeldDisk::openRead(const QString& path, QString* reason)
{
    if (refuses(path)) {
        if (reason)
            *reason = refusal();
        return nullptr;
    }
    return m_medium.openRead(path, reason);
}

std::unique_ptr<BackupDisk::Writer> HeldDisk::openWrite(const QString& path, WriteMode mode, Result* failure)
{
    if (refuses(path)) {
        if (failure)
            *failure = Result::failed(refusal());
        return nullptr;
    }
    return m_medium.openWrite(path, mode, failure);
}

BackupDisk::Result HeldDisk::writeAt(const QString& path, qint64 offset, QByteArrayView bytes)
{
    if (refuses(path))
        return Result::failed(refusal());
    return m_medium.writeAt(path, offset, bytes);
}

bool HeldDisk::remove(const QString& path)
{
    // A file of whatever disk stands there now is not the run's to remove.
    return !refuses(path) && m_medium.remove(path);
}

std::optional<QStringList> HeldDisk::fileNames(const QString& folder) const
{
    if (refusesFolder(folder))
        return std::nullopt;
    return m_medium.fileNames(folder);
}

BackupDisk::Result HeldDisk::sync(const QString& folder)
{
    if (refusesFolder(folder))
        return Result::failed(refusal());
    if (m_open && QDir::cleanPath(folder) == m_folder)
        return m_medium.syncThrough(*m_open, folder);
    return m_medium.sync(folder);
}

BackupDisk::Result HeldDisk::syncThrough(OpenFolder& opened, const QString& folder)
{
    if (refusesFolder(folder))
        return Result::failed(refusal());
    return m_medium.syncThrough(opened, folder);
}
