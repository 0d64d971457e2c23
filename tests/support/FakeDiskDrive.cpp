#include "FakeDiskDrive.h"

#include "common/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString NoSpace = QStringLiteral("No space left on device");

// Passes writes through to the real file while the disk has room.
class LimitedWriter : public BackupDisk::Writer
{
public:
    LimitedWriter(std::unique_ptr<BackupDisk::Writer> inner, const FakeDiskDrive& drive, int disk)
        : m_inner(std::move(inner)), m_drive(drive), m_disk(disk)
    {
    }

    BackupDisk::Result write(QByteArrayView bytes) override
    {
        const qint64 room = m_drive.room(m_disk);
        if (room >= bytes.size())
            return m_inner->write(bytes);
        if (room > 0) {
            const BackupDisk::Result r = m_inner->write(bytes.first(room));
            if (!r.ok())
                return r;
        }
        return BackupDisk::Result::full(NoSpace);
    }
    BackupDisk::Result close() override { return m_inner->close(); }
    qint64 written() const override { return m_inner->written(); }

private:
    std::unique_ptr<BackupDisk::Writer> m_inner;
    const FakeDiskDrive& m_drive;
    int m_disk;
};

// The path with its links resolved; for a file not there yet, its folder's.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(path) : folder + u'/' + info.fileName();
}

} // namespace

FakeDiskDrive::FakeDiskDrive()
{
    QDir(m_root.path()).mkpath(QStringLiteral("disks"));
}

int FakeDiskDrive::addDisk(qint64 limit, const QString& volume)
{
    const int k = int(m_disks.size()) + 1;
    m_disks.append({limit, volume.isEmpty() ? QStringLiteral("disk%1").arg(k) : volume, 0});
    QDir().mkpath(diskPath(k));
    return k;
}

QString FakeDiskDrive::targetPath() const
{
    return m_root.path() + QStringLiteral("/drive/");
}

void FakeDiskDrive::insert(int disk)
{
    eject();
    QFile::link(diskPath(disk), m_root.path() + QStringLiteral("/drive"));
    m_inserted = disk;
}

void FakeDiskDrive::eject()
{
    QFile::remove(m_root.path() + QStringLiteral("/drive"));
    m_inserted = 0;
}

void FakeDiskDrive::unmount(int disk)
{
    QDir().rename(diskPath(disk), lostPath(disk));
    QDir().mkpath(diskPath(disk));
    m_disks[disk - 1].volume = QStringLiteral("/");
}

QString FakeDiskDrive::lostPath(int disk) const
{
    return diskPath(disk) + QStringLiteral("-lost");
}

QString FakeDiskDrive::diskPath(int disk) const
{
    return m_root.path() + QStringLiteral("/disks/d") + QString::number(disk);
}

qint64 FakeDiskDrive::used(int disk) const
{
    qint64 total = 0;
    const QFileInfoList entries = QDir(diskPath(disk)).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries)
        total += e.size();
    return total;
}

qint64 FakeDiskDrive::room(int disk) const
{
    if (disk < 1 || disk > m_disks.size() || m_disks.at(disk - 1).limit < 0)
        return std::numeric_limits<qint64>::max();
    return std::max<qint64>(0, m_disks.at(disk - 1).limit - used(disk));
}

QStringList FakeDiskDrive::files(int disk) const
{
    return QDir(diskPath(disk)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray FakeDiskDrive::bytes(int disk, const QString& name) const
{
    QFile file(diskPath(disk) + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool FakeDiskDrive::has(int disk, const QString& name) const
{
    return QFileInfo::exists(diskPath(disk) + u'/' + name);
}

void FakeDiskDrive::put(int disk, const QString& name, const QByteArray& bytes) const
{
    QFile file(diskPath(disk) + u'/' + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QString FakeDiskDrive::record(int disk, const QString& name, int length, int record) const
{
    return RecordCodec::decodeString(RecordCodec::recordBytes(bytes(disk, name), length, record));
}

void FakeDiskDrive::failFile(const QString& name, const QString& reason)
{
    m_faults.insert(name.toLower(), reason);
}

std::optional<QString> FakeDiskDrive::faultFor(const QString& path) const
{
    const auto it = m_faults.constFind(QFileInfo(path).fileName().toLower());
    if (it == m_faults.constEnd())
        return std::nullopt;
    return *it;
}

int FakeDiskDrive::diskOf(const QString& path) const
{
    const QString real = resolved(path);
    for (int k = 1; k <= m_disks.size(); ++k) {
        const QString root = QFileInfo(diskPath(k)).canonicalFilePath();
        if (!root.isEmpty() && (real == root || real.startsWith(root + u'/')))
            return k;
    }
    return 0;
}

std::unique_ptr<QIODevice> FakeDiskDrive::openRead(const QString& path, QString* reason)
{
    if (beforeOpen)
        beforeOpen(path);
    reads.append(path);
    if (const auto fault = faultFor(path)) {
        if (reason)
            *reason = *fault;
        return nullptr;
    }
    return FolderDisk::openRead(path, reason);
}

std::unique_ptr<BackupDisk::Writer> FakeDiskDrive::openWrite(const QString& path, WriteMode mode, Result* failure)
{
    if (beforeOpen)
        beforeOpen(path);
    if (const auto fault = faultFor(path)) {
        if (failure)
            *failure = Result::failed(*fault);
        return nullptr;
    }
    std::unique_ptr<Writer> inner = FolderDisk::openWrite(path, mode, failure);
    const int disk = diskOf(path);
    if (!inner || disk == 0)
        return inner;
    return std::make_unique<LimitedWriter>(std::move(inner), *this, disk);
}

BackupDisk::Result FakeDiskDrive::writeAt(const QString& path, qint64 offset, QByteArrayView bytes)
{
    if (beforeOpen)
        beforeOpen(path);
    if (const auto fault = faultFor(path))
        return Result::failed(*fault);
    const int disk = diskOf(path);
    if (disk == 0)
        return FolderDisk::writeAt(path, offset, bytes);
    const qint64 size = QFileInfo(path).size();
    const qint64 growth = std::max<qint64>(0, offset + bytes.size() - size);
    const qint64 room = this->room(disk);
    if (growth <= room)
        return FolderDisk::writeAt(path, offset, bytes);
    const qint64 fits = std::max<qint64>(0, size + room - offset);
    if (fits > 0) {
        const Result r = FolderDisk::writeAt(path, offset, bytes.first(fits));
        if (!r.ok())
            return r;
    }
    return Result::full(NoSpace);
}

QString FakeDiskDrive::volumeOf(const QString& path) const
{
    const int disk = diskOf(path);
    return disk == 0 ? QStringLiteral("/") : m_disks.at(disk - 1).volume;
}

QString FakeDiskDrive::identityOf(const QString& folder) const
{
    const QString own = FolderDisk::identityOf(folder);
    return own.isEmpty() ? QString() : volumeOf(folder) + u' ' + own;
}

BackupDisk::Result FakeDiskDrive::sync(const QString& folder)
{
    const int disk = diskOf(folder);
    if (disk > 0)
        ++m_disks[disk - 1].syncs;
    return Result::success();
}
