/*
 * Stands in for the backup drive in tests on top of the real folder disk. Each file operation
 * first applies the faults a test set (failing names, read-only media, stuck removals), then finds
 * which numbered disk the path resolves to and hands the work to FolderDisk. Readers are wrapped
 * in FailingReader to break after a byte count, and disk writers in LimitedWriter to stop at the
 * disk's limit. Every change to a disk goes through changed() to onChange, so a test can cut a run
 * there. Per disk, a count of failed write-backs is compared with what each open folder has heard,
 * so syncs report each failure once.
 */
#include "FakeDiskDrive.h"

#include "support/RemoveTree.h"

#include "common/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A file that reads as it is up to a point and fails from there on, the way a read of a
// bad sector fails: each later read fails again.
class FailingReader : public QIODevice
{
public:
    // Takes ownership of the opened file. Unbuffered makes every read reach readData directly
    // rather than a read-ahead buffer, so the break falls exactly at the byte count.
    FailingReader(std::unique_ptr<QIODevice> file, qint64 good, const QString& reason)
        : m_file(std::move(file)), m_good(good), m_reason(reason)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return m_file->isSequential(); }
    qint64 size() const override { return m_file->size(); }
    // The inner file and QIODevice's own position move together, and m_at follows them. A seek
    // back below the good bytes reads again: with 100 good bytes, seek(40) gives up to 60 more
    // before failing.
    bool seek(qint64 pos) override
    {
        if (!m_file->seek(pos) || !QIODevice::seek(pos))
            return false;
        m_at = pos;
        return true;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // At or past the good bytes, every call fails, so a retry never gets further.
        if (m_at >= m_good) {
            setErrorString(m_reason);
            return -1;
        }
        // The read is capped at the break: at 90 of 100 good bytes, a request for 64 returns 10,
        // and the next read fails.
        const qint64 n = m_file->read(data, std::min(maxSize, m_good - m_at));
        if (n < 0)
            setErrorString(m_file->errorString());
        else
            m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<QIODevice> m_file;
    qint64 m_good;
    QString m_reason;
    qint64 m_at = 0;
};

// The texts the system gives for a full disk and a read-only file system.
const QString NoSpace = QStringLiteral("No space left on device");
const QString ReadOnly = QStringLiteral("Read-only file system");

} // namespace

// Passes writes through to the real file while the disk has room, in two halves.
class LimitedWriter : public BackupDisk::Writer
{
public:
    LimitedWriter(std::unique_ptr<BackupDisk::Writer> inner, const FakeDiskDrive& drive, int disk,
                  const QString& path)
        : m_inner(std::move(inner)), m_drive(drive), m_disk(disk), m_path(path)
    {
    }

    // Each half is its own change reported to onChange, so a cut can leave half a buffer written.
    // For 5 bytes the halves are 2 and 3; if the first fails, the second is not tried.
    BackupDisk::Result write(QByteArrayView bytes) override
    {
        const qsizetype half = bytes.size() / 2;
        const BackupDisk::Result r = writeSome(bytes.first(half));
        if (!r.ok())
            return r;
        return writeSome(bytes.sliced(half));
    }
    BackupDisk::Result close() override { return m_inner->close(); }
    qint64 written() const override { return m_inner->written(); }

private:
    // An empty half reports no change, so a 1-byte write shows as one change, not two.
    BackupDisk::Result writeSome(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return BackupDisk::Result::success();
        if (m_drive.m_readOnly)
            return BackupDisk::Result::failed(ReadOnly);
        // Room comes from what all files on the disk already use, so every writer on one disk
        // shares the limit.
        const qint64 room = m_drive.room(m_disk);
        BackupDisk::Result r;
        if (room >= bytes.size()) {
            r = m_inner->write(bytes);
        } else {
            // Writes what still fits, then answers Full even though some bytes went out. A failure
            // of that partial write is returned instead of Full, and with no room nothing is
            // written.
            if (room > 0)
                r = m_inner->write(bytes.first(room));
            if (r.ok())
                r = BackupDisk::Result::full(NoSpace);
        }
        // Reported whether the write succeeded, failed or filled the disk.
        m_drive.changed(QStringLiteral("write"), m_path);
        return r;
    }

    std::unique_ptr<BackupDisk::Writer> m_inner;
    // Borrowed: the writer must not outlive the drive.
    const FakeDiskDrive& m_drive;
    int m_disk;
    QString m_path;
};

namespace {

// The path with its links resolved; for a file not there yet, its folder's.
QString resolved(const QString& path)
{
    // canonicalFilePath is empty for a file that does not exist yet, so the folder is resolved
    // instead and the name appended. This lets a new file on the drive link still map to its disk.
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

// A set may carry names that are not UTF-8 onto the disks.
FakeDiskDrive::~FakeDiskDrive()
{
    if (m_root.isValid())
        removeTree(m_root.path());
}

int FakeDiskDrive::addDisk(qint64 limit, const QString& volume)
{
    // Disks are numbered from 1 and stored at index k-1.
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
    // QFile::link does not replace an existing entry, so the old link must go first.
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
    // The files move aside and an empty folder takes the disk's place. The volume becomes "/", so
    // identityOf now differs and a folder held open before no longer isAt it.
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
    // Only files directly in the disk folder count; subfolders add nothing.
    const QFileInfoList entries = QDir(diskPath(disk)).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries)
        total += e.size();
    return total;
}

qint64 FakeDiskDrive::room(int disk) const
{
    // An unknown disk or one without a limit has unlimited room, so its writes never answer Full.
    if (disk < 1 || disk > m_disks.size() || m_disks.at(disk - 1).limit < 0)
        return std::numeric_limits<qint64>::max();
    // Clamped at 0 when files put there directly exceed the limit. With a limit of 1000 and 700
    // used, room is 300.
    return std::max<qint64>(0, m_disks.at(disk - 1).limit - used(disk));
}

std::optional<BackupDisk::Space> FakeDiskDrive::spaceOf(const QString& folder) const
{
    const int disk = diskOf(folder);
    // No answer when sizes are turned off, when the folder lies on no disk, or when the disk has
    // no limit.
    if (!sizesKnown || disk == 0 || m_disks.at(disk - 1).limit < 0)
        return std::nullopt;
    return Space{m_disks.at(disk - 1).limit, room(disk)};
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

void FakeDiskDrive::dateFiles(int disk, const QDateTime& when, const QDateTime& after) const
{
    for (const QString& name : files(disk)) {
        QFile file(diskPath(disk) + u'/' + name);
        // The file is opened only to set its time; a file that cannot be opened keeps its date.
        if (file.open(QIODevice::ReadOnly) &&
            (!after.isValid() || file.fileTime(QFileDevice::FileModificationTime) > after))
            file.setFileTime(when, QFileDevice::FileModificationTime);
    }
}

QString FakeDiskDrive::record(int disk, const QString& name, int length, int record) const
{
    return RecordCodec::decodeString(RecordCodec::recordBytes(bytes(disk, name), length, record));
}

void FakeDiskDrive::failFile(const QString& name, const QString& reason)
{
    // Keyed by lower-cased file name alone, so that name fails in any folder and in any case.
    m_faults.insert(name.toLower(), reason);
}

void FakeDiskDrive::failReadAfter(const QString& name, qint64 bytes, const QString& reason)
{
    m_readFaults.insert(name.toLower(), {bytes, reason});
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
        // The root plus "/" keeps disk 1 from claiming paths of disk 10. A path through the drive
        // link resolves to the inserted disk.
        const QString root = QFileInfo(diskPath(k)).canonicalFilePath();
        if (!root.isEmpty() && (real == root || real.startsWith(root + u'/')))
            return k;
    }
    return 0;
}

std::unique_ptr<QIODevice> FakeDiskDrive::openRead(const QString& path, QString* reason)
{
    // The hook runs before anything else, so a disk it ejects affects this very open.
    if (beforeOpen)
        beforeOpen(path);
    // Recorded even when the open then fails.
    reads.append(path);
    if (const auto fault = faultFor(path)) {
        if (reason)
            *reason = *fault;
        return nullptr;
    }
    std::unique_ptr<QIODevice> file = FolderDisk::openRead(path, reason);
    const auto readFault = m_readFaults.constFind(QFileInfo(path).fileName().toLower());
    // A failed open or a name without a read fault is returned unwrapped.
    if (!file || readFault == m_readFaults.constEnd())
        return file;
    return std::make_unique<FailingReader>(std::move(file), readFault->first, readFault->second);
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
    const int disk = diskOf(path);
    // Read-only refuses only paths on a disk; other paths open normally.
    if (disk > 0 && m_readOnly) {
        if (failure)
            *failure = Result::failed(ReadOnly);
        return nullptr;
    }
    std::unique_ptr<Writer> inner = FolderDisk::openWrite(path, mode, failure);
    // A path on no disk gets the plain writer: no limit and no change reports.
    if (!inner || disk == 0)
        return inner;
    changed(QStringLiteral("open"), path);
    return std::make_unique<LimitedWriter>(std::move(inner), *this, disk, path);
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
    if (m_readOnly)
        return Result::failed(ReadOnly);
    const Result r = writeAtDisk(path, offset, bytes, disk);
    // Reported whatever the write answered.
    changed(QStringLiteral("writeAt"), path);
    return r;
}

BackupDisk::Result FakeDiskDrive::writeAtDisk(const QString& path, qint64 offset, QByteArrayView bytes,
                                              int disk)
{
    const qint64 size = QFileInfo(path).size();
    // Only bytes past the current end need room, so overwriting inside the file always fits.
    const qint64 growth = std::max<qint64>(0, offset + bytes.size() - size);
    const qint64 room = this->room(disk);
    if (growth <= room)
        return FolderDisk::writeAt(path, offset, bytes);
    // With size 100, offset 90, 30 bytes and room 5, growth is 20; 15 bytes are written
    // (100+5-90), then Full.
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
    // A folder with no identity of its own stays empty rather than getting a volume prefix.
    return own.isEmpty() ? QString() : volumeOf(folder) + u' ' + own;
}

bool FakeDiskDrive::remove(const QString& path)
{
    const int disk = diskOf(path);
    if (disk > 0 && m_readOnly)
        return false;
    // A stuck name fails quietly and reports no change.
    if (m_stuck.contains(QFileInfo(path).fileName().toLower()))
        return false;
    const bool removed = FolderDisk::remove(path);
    if (removed && disk > 0)
        changed(QStringLiteral("remove"), path);
    return removed;
}

struct FakeDiskDrive::HeldOpen : BackupDisk::OpenFolder
{
    // heard is how many failed write-backs this folder has been told of. count is shared with the
    // drive, so the destructor can still decrement it if the drive goes first.
    const FakeDiskDrive* drive = nullptr;
    QString identity;
    int disk = 0;
    int heard = 0;
    std::shared_ptr<int> count;

    ~HeldOpen() override
    {
        if (count)
            --*count;
    }

    // True only while the folder's identity is the one it had when opened; another disk or an
    // unmount changes it.
    bool isAt(const QString& folder) const override { return drive->identityOf(folder) == identity; }
};

void FakeDiskDrive::failWriteBack(int disk)
{
    // The new failure is untold, so a folder opened now starts from 0 and hears it.
    ++m_disks[disk - 1].failedWriteBacks;
    m_disks[disk - 1].failureTold = false;
}

void FakeDiskDrive::syncedElsewhere(int disk)
{
    // Once told, a folder opened later starts at the current count and never hears the failure.
    m_disks[disk - 1].failureTold = true;
}

int FakeDiskDrive::sampleOf(int disk) const
{
    if (disk <= 0)
        return 0;
    const Disk& d = m_disks.at(disk - 1);
    // If two failures were told and a third is not, a new folder starts at 0 and hears one error
    // at its first sync.
    return d.failureTold ? d.failedWriteBacks : 0;
}

BackupDisk::Result FakeDiskDrive::syncDisk(int disk, int& heard)
{
    if (disk <= 0)
        return Result::success();
    Disk& d = m_disks[disk - 1];
    // Counted and reported before the comparison, so a failing sync is also a cut point.
    ++d.syncs;
    changed(QStringLiteral("sync"), {});
    // One error covers any number of failures since the last sync, and heard catches up so the
    // next sync succeeds.
    if (heard == d.failedWriteBacks)
        return Result::success();
    heard = d.failedWriteBacks;
    d.failureTold = true;
    return Result::failed(QStringLiteral("Input/output error"));
}

BackupDisk::Result FakeDiskDrive::sync(const QString& folder)
{
    // Opened for the sync alone.
    const int disk = diskOf(folder);
    // A fresh sample each time, so a plain sync hears only a failure nobody was told of.
    int heard = sampleOf(disk);
    return syncDisk(disk, heard);
}

std::unique_ptr<BackupDisk::OpenFolder> FakeDiskDrive::openFolder(const QString& folder)
{
    auto opened = std::make_unique<HeldOpen>();
    opened->drive = this;
    opened->identity = identityOf(folder);
    opened->disk = diskOf(folder);
    opened->heard = sampleOf(opened->disk);
    opened->count = m_heldOpen;
    // Counts this folder as held open until its HeldOpen is destroyed.
    ++*m_heldOpen;
    return opened;
}

BackupDisk::Result FakeDiskDrive::syncThrough(OpenFolder& opened, const QString& folder)
{
    // The disk opened, wherever the path leads now.
    auto* held = dynamic_cast<HeldOpen*>(&opened);
    // A folder not opened by this drive falls back to a plain sync of the path.
    if (!held)
        return sync(folder);
    return syncDisk(held->disk, held->heard);
}

void FakeDiskDrive::changed(const QString& what, const QString& path) const
{
    if (onChange)
        onChange(path.isEmpty() ? what : what + u' ' + QFileInfo(path).fileName());
}

FakeDiskDrive::State FakeDiskDrive::state() const
{
    State all;
    for (int k = 1; k <= m_disks.size(); ++k) {
        QMap<QString, QByteArray> files;
        for (const QString& name : this->files(k))
            files.insert(name, bytes(k, name));
        all.append(files);
    }
    return all;
}

void FakeDiskDrive::setState(const State& state)
{
    // Only disks up to the smaller of the two counts are restored; later disks are left as they
    // are.
    for (int k = 1; k <= m_disks.size() && k <= state.size(); ++k) {
        // Files are removed first, so files the state lacks do not survive.
        for (const QString& name : files(k))
            QFile::remove(diskPath(k) + u'/' + name);
        const QMap<QString, QByteArray>& files = state.at(k - 1);
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            put(k, it.key(), it.value());
    }
}
