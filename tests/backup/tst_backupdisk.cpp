/*
 * Exercises the disk layer used by backup runs through three implementations of the BackupDisk
 * interface. FolderDisk works on real folders. FakeDiskDrive holds numbered disks with optional
 * room limits, injected faults and a target path that follows whichever disk is inserted. HeldDisk
 * wraps either one and lets calls under its held folder reach only the disk it took. Each test
 * builds its own temporary folders or fake disks, makes one kind of call, then checks both the
 * returned Result (status and exact reason text) and what was left on disk. Each data-driven test
 * pairs a _data method that adds named columns with a test that fetches them by those names.
 */
#include "backup/BackupDisk.h"
#include "backup/HeldDisk.h"
#include "support/FakeDiskDrive.h"
#include "support/FifoWatchdog.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/stat.h>

// The disk seam: the real folder disk, and the tests' fake drive with its limits.
class TestBackupDisk : public QObject
{
    Q_OBJECT
private slots:
    void copiesWholeOverAnOlderFile();
    void copyAnswers_data();
    void copyAnswers();
    void removesByWildcardsWhateverTheCase();
    void findsFilesWhateverTheCase();
    void readsOnlyWhatItMay();
    void syncsAndReportsAFolderThatIsGone();
    void volumes();
    void fakeLimitWritesWhatFitsThenFull();
    void recordsWrittenInPlaceOnAFullDisk();
    void insertingADiskRepointsTheDrive();
    void faultsOfAFile();
    void refusesAnythingButAFile_data();
    void refusesAnythingButAFile();
    void listsLinksAndPipesButNotFolders();
    void copiesNoMoreThanTheLimit_data();
    void copiesNoMoreThanTheLimit();
    void folderIdentity();
    void heldDiskOnlyWhileTheSameDiskIsThere_data();
    void heldDiskOnlyWhileTheSameDiskIsThere();
    void heldDiskSyncsThroughTheFolderOpenedWhenTaken();
    void aWriteFailingAsItGoesOutIsHeard_data();
    void aWriteFailingAsItGoesOutIsHeard();

private:
    // QVERIFY and QCOMPARE return from this helper, not from the calling test, so the caller keeps
    // running after a failed write even though the test is already marked failed.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // An unopenable file and an empty file both give an empty array, so callers compare against
    // non-empty expected contents.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Random contents make a copy that drops, repeats or reorders chunks unlikely to match by
    // chance; the bytes differ on every run.
    static QByteArray noise(int size)
    {
        QByteArray b(size, Qt::Uninitialized);
        for (char& c : b)
            c = char(QRandomGenerator::global()->bounded(256));
        return b;
    }
};

void TestBackupDisk::copiesWholeOverAnOlderFile()
{
    QTemporaryDir dir;
    // Larger than one chunk, not a multiple of it; the older copy is longer still, so
    // a copy that does not truncate leaves its tail behind.
    const QByteArray source = noise(int(BackupDisk::ChunkBytes) * 2 + 777);
    // The leftover tail an untruncating copy would leave is three chunks minus two chunks and 777
    // bytes, that is one chunk less 777 bytes.
    write(dir.filePath("Action3.Fil"), source);
    write(dir.filePath("Action3.hb1"), noise(int(BackupDisk::ChunkBytes) * 3));

    FolderDisk disk;
    const BackupDisk::Result r = disk.copyFile(dir.filePath("Action3.Fil"), dir.filePath("Action3.hb1"));
    QVERIFY2(r.ok(), qPrintable(r.reason));
    // Comparing the whole file catches both a stale tail and any error at a chunk boundary.
    QCOMPARE(read(dir.filePath("Action3.hb1")), source);
}

// Every row fails; the rows differ in what stands at the target and in whether anything remains
// there afterwards.
void TestBackupDisk::copyAnswers_data()
{
    QTest::addColumn<QString>("target"); // what stands where the copy goes
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("targetLeft"); // whether anything is left under the target's name
    // Never written through: the link stays as it was.
    QTest::newRow("a link to a full device") << "full" << int(BackupDisk::Result::Failed) << true;
    QTest::newRow("an existing folder") << "folder" << int(BackupDisk::Result::Failed) << true;
    // The parent folder is missing, so nothing can be created under the target's name.
    QTest::newRow("a folder that is not there") << "nofolder" << int(BackupDisk::Result::Failed) << false;
    QTest::newRow("a source that is not there") << "nosource" << int(BackupDisk::Result::Failed) << false;
}

void TestBackupDisk::copyAnswers()
{
    QFETCH(QString, target);
    QFETCH(int, status);
    QFETCH(bool, targetLeft);

    QTemporaryDir dir;
    write(dir.filePath("Stat1.Fil"), noise(5000));
    QString source = dir.filePath("Stat1.Fil");
    QString to = dir.filePath("Stat1.hb1");
    // Writes to /dev/full report no space; QSKIP marks the row skipped where the device is absent.
    if (target == QLatin1String("full")) {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        // The target becomes a symlink that resolves to the device, so the copy meets a link
        // rather than a plain file.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), to));
    } else if (target == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Stat1.hb1")));
    } else if (target == QLatin1String("nofolder")) {
        to = dir.filePath("gone/Stat1.hb1");
    } else {
        source = dir.filePath("Missing.Fil");
    }

    FolderDisk disk;
    const BackupDisk::Result r = disk.copyFile(source, to);
    QCOMPARE(int(r.status), status);
    // Every failure must carry a non-empty reason, whatever its cause.
    QVERIFY(!r.reason.isEmpty());
    // isSymLink also counts a link whose destination is gone, which exists() alone would miss
    // because it follows links.
    QCOMPARE(QFileInfo(to).exists() || QFileInfo(to).isSymLink(), targetLeft);
    // The source is never touched.
    if (target != QLatin1String("nosource"))
        QCOMPARE(QFileInfo(source).size(), 5000);
}

void TestBackupDisk::removesByWildcardsWhateverTheCase()
{
    QTemporaryDir dir;
    // Three of the six names match the patterns below only when case is ignored: X.HB2 by *.Hb2,
    // y.Hb1 by *.hb1, Z.zy3 by *.ZY*; the other three match none.
    for (const char* name : {"X.HB2", "y.Hb1", "Z.zy3", "keep.txt", "DiskInfo.bk1", "Photobk4.Fil"})
        write(dir.filePath(QLatin1String(name)), "x");
    FolderDisk disk;
    // Patterns are separated by semicolons, and the return value is the count of files removed.
    QCOMPARE(disk.removeMatching(dir.path(), QStringLiteral("*.hb1;*.Hb2;*.ZY*")), 3);
    // QDir::Name sorts case-sensitively, so the capitalised names come before keep.txt.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"DiskInfo.bk1", "Photobk4.Fil", "keep.txt"}));
    // A folder that cannot be read removes nothing and says so by the count.
    QCOMPARE(disk.removeMatching(dir.filePath("gone"), QStringLiteral("*.*")), 0);
}

void TestBackupDisk::findsFilesWhateverTheCase()
{
    QTemporaryDir dir;
    write(dir.filePath("DISKINFO.BK1"), "x");
    FolderDisk disk;
    // findFile answers with the spelling stored on disk; pathOf joins the folder with that
    // spelling when found and with the asked spelling otherwise.
    QCOMPARE(disk.findFile(dir.path(), QStringLiteral("DiskInfo.bk1")), QStringLiteral("DISKINFO.BK1"));
    QCOMPARE(disk.pathOf(dir.path(), QStringLiteral("DiskInfo.bk1")), dir.filePath("DISKINFO.BK1"));
    QCOMPARE(disk.findFile(dir.path(), QStringLiteral("DiskInfo.ZY1")), QString());
    QCOMPARE(disk.pathOf(dir.path(), QStringLiteral("DiskInfo.ZY1")), dir.filePath("DiskInfo.ZY1"));
    // A missing folder gives the same empty answer as a missing file, not an error.
    QCOMPARE(disk.findFile(dir.filePath("gone"), QStringLiteral("DiskInfo.bk1")), QString());
}

void TestBackupDisk::readsOnlyWhatItMay()
{
    QTemporaryDir dir;
    write(dir.filePath("IncidHold.Hb2"), QByteArray(100, 'a'));
    FolderDisk disk;
    // The second argument is the largest size the caller accepts; a file of exactly that size, 100
    // bytes against 100, is read whole.
    QCOMPARE(disk.readFile(dir.filePath("IncidHold.Hb2"), 100), QByteArray(100, 'a'));
    // Larger than the caller will hold: not read at all.
    QCOMPARE(disk.readFile(dir.filePath("IncidHold.Hb2"), 99), std::nullopt);
    QCOMPARE(disk.readFile(dir.filePath("Missing.Hb2"), 100), std::nullopt);
    // The temporary folder itself is passed as the path, so a folder is refused like a missing or
    // oversized file.
    QCOMPARE(disk.readFile(dir.path(), 100), std::nullopt);
}

void TestBackupDisk::syncsAndReportsAFolderThatIsGone()
{
    QTemporaryDir dir;
    FolderDisk disk;
    // Syncing an existing folder succeeds; the folder being gone is what makes it fail.
    QVERIFY(disk.sync(dir.path()).ok());
    const BackupDisk::Result gone = disk.sync(dir.filePath("gone"));
    QCOMPARE(gone.status, BackupDisk::Result::Failed);
    QVERIFY(!gone.reason.isEmpty());
}

void TestBackupDisk::volumes()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    FolderDisk disk;
    // volumeOf names the volume a path is on; a subfolder shares its parent's volume, and a
    // missing path gives an empty string.
    QVERIFY(!disk.volumeOf(dir.path()).isEmpty());
    QCOMPARE(disk.volumeOf(dir.filePath("sub")), disk.volumeOf(dir.path()));
    QCOMPARE(disk.volumeOf(dir.filePath("gone")), QString());
    // Where /proc is mounted it is a separate filesystem, so its volume must differ from the
    // temporary folder's.
    if (QFileInfo(QStringLiteral("/proc/self")).isDir())
        QVERIFY(disk.volumeOf(QStringLiteral("/proc/self")) != disk.volumeOf(dir.path()));

    FakeDiskDrive drive;
    const int one = drive.addDisk();
    // The second argument sets the volume name the fake reports for this disk.
    const int mountPoint = drive.addDisk(-1, QStringLiteral("/"));
    drive.insert(one);
    // A disk added without a name reports "disk1", after its number.
    QCOMPARE(drive.volumeOf(drive.targetPath()), QStringLiteral("disk1"));
    drive.insert(mountPoint);
    QCOMPARE(drive.volumeOf(drive.targetPath()), QStringLiteral("/"));
    // Paths outside the fake drive report "/", the same name as the disk added with "/".
    QCOMPARE(drive.volumeOf(dir.path()), QStringLiteral("/"));
}

void TestBackupDisk::fakeLimitWritesWhatFitsThenFull()
{
    QTemporaryDir dir;
    write(dir.filePath("Policy1.Fil"), noise(1500));
    FakeDiskDrive drive;
    // Disk 1 can hold 1000 bytes in all.
    drive.insert(drive.addDisk(1000));
    const QString target = drive.targetPath() + QStringLiteral("Policy1.hb1");

    BackupDisk::Result failure;
    std::unique_ptr<BackupDisk::Writer> out = drive.openWrite(target, BackupDisk::WriteMode::Replace, &failure);
    QVERIFY(out);
    // The first 600 bytes fit, leaving 400 bytes of room.
    QCOMPARE(out->write(noise(600)).status, BackupDisk::Result::Ok);
    // With 400 bytes left the second 600 do not fit; the reason text is the system's message for
    // ENOSPC.
    const BackupDisk::Result full = out->write(noise(600));
    QCOMPARE(full.status, BackupDisk::Result::Full);
    QCOMPARE(full.reason, QStringLiteral("No space left on device"));
    QVERIFY(out->close().ok());
    // 600 plus the 400 that fit: the part of the second write that had room was kept.
    QCOMPARE(drive.used(1), 1000);

    // A copy that does not fit leaves no partial file behind.
    const BackupDisk::Result copy = drive.copyFile(dir.filePath("Policy1.Fil"), target);
    // 1500 bytes cannot fit in 1000 even with the older file's bytes freed.
    QCOMPARE(copy.status, BackupDisk::Result::Full);
    QVERIFY(!drive.has(1, QStringLiteral("Policy1.hb1")));
    // Used drops to 0, so the file this copy replaced is gone along with the partial copy.
    QCOMPARE(drive.used(1), 0);
}

void TestBackupDisk::recordsWrittenInPlaceOnAFullDisk()
{
    FakeDiskDrive drive;
    // 180 bytes of records plus 220 of filler exactly fill the 400-byte limit.
    drive.insert(drive.addDisk(400));
    const QString info = drive.targetPath() + QStringLiteral("DiskInfo.bk1");
    QVERIFY(drive.writeFile(info, QByteArray(180, '\0')).ok());
    drive.put(1, QStringLiteral("filler.hb1"), QByteArray(220, 'f'));
    QCOMPARE(drive.room(1), 0);

    // Records within the file's length need no room.
    QVERIFY(drive.writeAt(info, 30, QByteArray("\x01\x00" "2", 3)).ok());
    QVERIFY(drive.writeAt(info, 150, QByteArray("\x02\x00" "T1", 4)).ok());
    // The fake's record helper reads back both records from the file.
    QCOMPARE(drive.record(1, QStringLiteral("DiskInfo.bk1"), 30, 2), QStringLiteral("2"));
    QCOMPARE(drive.record(1, QStringLiteral("DiskInfo.bk1"), 30, 6), QStringLiteral("T1"));
    QCOMPARE(drive.bytes(1, QStringLiteral("DiskInfo.bk1")).size(), 180);
    // A record past the end would grow the file: what fits is written, then Full.
    QCOMPARE(drive.writeAt(info, 180, QByteArray(30, 'x')).status, BackupDisk::Result::Full);
    QCOMPARE(drive.bytes(1, QStringLiteral("DiskInfo.bk1")).size(), 180);

    // The same on the real disk: in place, the rest of the file untouched.
    QTemporaryDir dir;
    FolderDisk disk;
    // On the real disk the same record lands at offset 30: 30 + 3 + 147 bytes keep the file at
    // 180.
    QVERIFY(disk.writeFile(dir.filePath("DiskInfo.bk1"), QByteArray(180, 'z')).ok());
    QVERIFY(disk.writeAt(dir.filePath("DiskInfo.bk1"), 30, QByteArray("\x01\x00" "2", 3)).ok());
    QCOMPARE(read(dir.filePath("DiskInfo.bk1")),
             QByteArray(30, 'z') + QByteArray("\x01\x00" "2", 3) + QByteArray(147, 'z'));
}

void TestBackupDisk::insertingADiskRepointsTheDrive()
{
    FakeDiskDrive drive;
    const int one = drive.addDisk();
    const int two = drive.addDisk();
    // The target path exists as a name before any disk is inserted, but it cannot be read.
    QVERIFY(!drive.canRead(drive.targetPath()));
    drive.insert(one);
    // The target path stays the same while disks change; each write lands on whichever disk is
    // inserted at that moment.
    QVERIFY(drive.writeFile(drive.targetPath() + "a.hb1", "1").ok());
    drive.insert(two);
    QVERIFY(drive.writeFile(drive.targetPath() + "b.hb1", "2").ok());
    QCOMPARE(drive.files(one), QStringList{"a.hb1"});
    QCOMPARE(drive.files(two), QStringList{"b.hb1"});
    QCOMPARE(drive.fileNames(drive.targetPath()), std::optional<QStringList>(QStringList{"b.hb1"}));
    drive.eject();
    QVERIFY(!drive.canRead(drive.targetPath()));
    // After eject fileNames gives nullopt rather than an empty list, so no disk can be told apart
    // from an empty disk.
    QCOMPARE(drive.fileNames(drive.targetPath()), std::nullopt);
}

void TestBackupDisk::faultsOfAFile()
{
    QTemporaryDir dir;
    write(dir.filePath("Action3.Fil"), "abc");
    FakeDiskDrive drive;
    drive.insert(drive.addDisk());
    // The fault is named in capitals yet hits the lowercase target, so faults match names without
    // regard to case.
    drive.failFile(QStringLiteral("ACTION3.HB1"), QStringLiteral("Input/output error"));
    const BackupDisk::Result r = drive.copyFile(dir.filePath("Action3.Fil"), drive.targetPath() + "Action3.hb1");
    QCOMPARE(r.status, BackupDisk::Result::Failed);
    QCOMPARE(r.reason, QStringLiteral("Input/output error"));
    // The failed copy leaves nothing behind on disk 1, and the reason is passed through word for
    // word.
    QVERIFY(drive.files(1).isEmpty());
}

namespace {

// What stands at a path, told apart without following a link.
QString entryKind(const QString& path)
{
    struct stat st;
    // lstat does not follow a link, so a link to a folder or device is reported as a link.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("device");
    return QStringLiteral("file");
}

// A stream that never ends, as a device reads.
class Endless : public QIODevice
{
public:
    // Opening in the constructor makes the stream readable at once; being sequential it has no
    // size to check in advance.
    Endless() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Every request is filled in full and no call ever returns 0 or -1, so only a reader's own
        // limit stops it.
        std::memset(data, 'z', size_t(maxSize));
        return maxSize;
    }
    // Writing is refused; the stream only serves as a source.
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

// Whatever stands where a file of a set should be, if it is no regular file it is
// neither read nor written, nothing it leads to changes, and the answer comes at once.
void TestBackupDisk::refusesAnythingButAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("named"); // how the reason names it
    // Both link kinds are named "a link": the reason describes the entry itself, not where it
    // leads.
    const QList<std::pair<QString, QString>> kinds = {{"a link to a file outside", "a link"},
                                                      {"a link to a folder outside", "a link"},
                                                      {"a named pipe", "a named pipe"},
                                                      {"a device", "a device"},
                                                      {"a folder", "a folder"}};
    // Five kinds times four operations give twenty rows.
    for (const auto& [kind, named] : kinds) {
        for (const char* operation : {"read", "replace", "append", "write at"})
            QTest::addRow("%s, %s", qPrintable(kind), operation)
                << kind << QString::fromLatin1(operation) << named;
    }
}

void TestBackupDisk::refusesAnythingButAFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(QString, named);

    QTemporaryDir disk;
    QTemporaryDir outside;
    const QByteArray outsideBytes = noise(3000);
    write(outside.filePath("Stat1.Fil"), outsideBytes);
    QString path = disk.filePath("DiskInfo.bk1");
    // Kept only for the pipe row; the test checks through fired() that no call waited on the pipe.
    std::unique_ptr<FifoWatchdog> pipe;
    if (kind == u"a link to a file outside") {
        QVERIFY(QFile::link(outside.filePath("Stat1.Fil"), path));
    } else if (kind == u"a link to a folder outside") {
        QVERIFY(QFile::link(outside.path(), path));
    } else if (kind == u"a named pipe") {
        pipe = std::make_unique<FifoWatchdog>(path);
        QVERIFY(pipe->made());
    } else if (kind == u"a device") {
        // The path is replaced by the device itself, so the expected reason names it "zero".
        path = QStringLiteral("/dev/zero");
        if (entryKind(path) != u"device")
            QSKIP("no /dev/zero here");
    } else {
        // The folder gets a file inside so the end of the test can show nothing within it was
        // removed or changed.
        QVERIFY(QDir(disk.path()).mkdir("DiskInfo.bk1"));
        write(path + "/inside", "kept");
    }
    // The kind is taken before any call so it can be compared with the kind afterwards.
    const QString before = entryKind(path);
    const QString name = QFileInfo(path).fileName();

    FolderDisk d;
    if (operation == u"read") {
        QString why;
        QVERIFY(!d.openRead(path, &why));
        // For the folder row, for example, the reason reads "DiskInfo.bk1 is a folder, not a plain
        // file."
        QCOMPARE(why, name + " is " + named + ", not a plain file.");
        QCOMPARE(d.readFile(path, 1 << 20), std::nullopt);
        // A refused source makes the copy fail with the very reason openRead gave, and nothing is
        // created at the target.
        const BackupDisk::Result copied = d.copyFile(path, disk.filePath("Copy.hb1"));
        QCOMPARE(copied.status, BackupDisk::Result::Failed);
        QCOMPARE(copied.reason, why);
        QVERIFY(!QFileInfo::exists(disk.filePath("Copy.hb1")));
    } else {
        // Refusals to write add that the entry was left as it is.
        const QString left = name + " is " + named + ", not a plain file; it was left as it is.";
        BackupDisk::Result r;
        if (operation == u"write at") {
            // writeAt is refused even at an offset inside where a file would be.
            r = d.writeAt(path, 30, "HIPAA");
        } else {
            const auto mode =
                operation == u"append" ? BackupDisk::WriteMode::Append : BackupDisk::WriteMode::Replace;
            QVERIFY(!d.openWrite(path, mode, &r));
        }
        QCOMPARE(r.status, BackupDisk::Result::Failed);
        QCOMPARE(r.reason, left);
        if (operation == u"replace") {
            // Replacing also covers writeFile and copying a real file onto the refused entry, each
            // with the same reason.
            QCOMPARE(d.writeFile(path, "HIPAA").reason, left);
            write(disk.filePath("Stat1.Fil"), "source");
            QCOMPARE(d.copyFile(disk.filePath("Stat1.Fil"), path).reason, left);
        }
    }

    // What stood there stands as it was, and nothing it leads to changed.
    QCOMPARE(entryKind(path), before);
    // The outside file's bytes are compared in full, so a write through a link would show up here.
    QCOMPARE(read(outside.filePath("Stat1.Fil")), outsideBytes);
    // Hidden and system entries are listed too, so any extra entry a write made in the outside
    // folder would show.
    QCOMPARE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"Stat1.Fil"});
    if (kind == u"a folder")
        QCOMPARE(read(path + "/inside"), QByteArray("kept"));
    if (pipe)
        QVERIFY2(!pipe->fired(), "waited on the pipe");
}

void TestBackupDisk::listsLinksAndPipesButNotFolders()
{
    QTemporaryDir disk;
    QTemporaryDir outside;
    write(outside.filePath("Action1.Fil"), "outside");
    write(disk.filePath("Action0.hb1"), "copy");
    QVERIFY(QFile::link(outside.path(), disk.filePath("Action1.hb1")));
    // This link leads to a path that does not exist.
    QVERIFY(QFile::link(disk.filePath("gone"), disk.filePath("Action2.hb1")));
    FifoWatchdog pipe(disk.filePath("IncidHold.Hb2"));
    QVERIFY(pipe.made());
    QVERIFY(QDir(disk.path()).mkdir("Action3.hb1"));

    FolderDisk d;
    // A file of a set that is a link or a pipe is found by its name, to be refused by it.
    QCOMPARE(d.fileNames(disk.path()),
             std::optional<QStringList>({"Action0.hb1", "Action1.hb1", "Action2.hb1", "IncidHold.Hb2"}));
    QCOMPARE(d.findFile(disk.path(), "action1.HB1"), QStringLiteral("Action1.hb1"));
    // Clearing the old set removes the entries themselves, never what a link leads to.
    QCOMPARE(d.removeMatching(disk.path(), "*.hb1;*.hb2"), 4);
    // Listing all entries, links and pipes included, shows only the folder remains.
    QCOMPARE(
        QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"Action3.hb1"});
    QCOMPARE(read(outside.filePath("Action1.Fil")), QByteArray("outside"));
    QVERIFY(!pipe.fired());
}

void TestBackupDisk::copiesNoMoreThanTheLimit_data()
{
    QTest::addColumn<int>("size"); // -1: a stream without an end
    QTest::addColumn<bool>("copied");
    // The limit is inclusive: 1000 bytes against a limit of 1000 copies.
    QTest::newRow("as large as the limit") << 1000 << true;
    QTest::newRow("one byte over") << 1001 << false;
    QTest::newRow("a stream without an end") << -1 << false;
}

void TestBackupDisk::copiesNoMoreThanTheLimit()
{
    QFETCH(int, size);
    QFETCH(bool, copied);
    QTemporaryDir dir;
    // The stream row still writes an empty source file through noise(0).
    const QByteArray bytes = noise(std::max(size, 0));
    write(dir.filePath("Action3.hb1"), bytes);
    FolderDisk disk;
    const QString target = dir.filePath("Action3.Fil");
    BackupDisk::Result r;
    if (size < 0) {
        Endless stream;
        // copyFrom takes any QIODevice; with a source that never ends, only the 1000-byte limit
        // can stop it.
        r = disk.copyFrom(stream, target, 1000);
    } else {
        r = disk.copyFile(dir.filePath("Action3.hb1"), target, 1000);
    }
    if (copied) {
        QVERIFY2(r.ok(), qPrintable(r.reason));
        QCOMPARE(read(target), bytes);
    } else {
        QCOMPARE(r.status, BackupDisk::Result::Failed);
        // A file one byte over and an endless stream fail with the same reason, and no target file
        // remains.
        QCOMPARE(r.reason, QStringLiteral("The file is larger than any file of a backup set can be."));
        QVERIFY(!QFileInfo::exists(target));
    }
}

void TestBackupDisk::folderIdentity()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("a"));
    QVERIFY(QDir(dir.path()).mkdir("b"));
    QVERIFY(QFile::link(dir.filePath("a"), dir.filePath("drive")));
    write(dir.filePath("file"), "x");
    FolderDisk disk;
    const QString a = disk.identityOf(dir.filePath("a"));
    // A folder gets a non-empty identity; a missing path or a plain file gets an empty string.
    QVERIFY(!a.isEmpty());
    // The folder a drive path leads to, whatever the name.
    QCOMPARE(disk.identityOf(dir.filePath("drive") + '/'), a);
    QVERIFY(disk.identityOf(dir.filePath("b")) != a);
    QCOMPARE(disk.identityOf(dir.filePath("gone")), QString());
    QCOMPARE(disk.identityOf(dir.filePath("file")), QString());
    // A folder made where another stood, moved aside, is another folder.
    QVERIFY(QDir(dir.path()).rename("a", "aside"));
    QVERIFY(QDir(dir.path()).mkdir("a"));
    QVERIFY(disk.identityOf(dir.filePath("a")) != a);
}

// A disk held by a run is read, written and cleared only while it is the disk taken.
void TestBackupDisk::heldDiskOnlyWhileTheSameDiskIsThere_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("still in the drive") << "";
    QTest::newRow("taken out") << "eject";
    QTest::newRow("lazily unmounted") << "unmount";
    QTest::newRow("another disk inserted") << "insert";
}

void TestBackupDisk::heldDiskOnlyWhileTheSameDiskIsThere()
{
    QFETCH(QString, change);
    FakeDiskDrive drive;
    drive.addDisk();
    drive.addDisk();
    drive.insert(1);
    // The same name with different contents on both disks shows which disk a call reached.
    drive.put(1, "Action1.hb1", "on disk 1");
    drive.put(2, "Action1.hb1", "on disk 2");
    QTemporaryDir program;
    write(program.filePath("Action2.Fil"), "the user's");

    HeldDisk held(drive);
    // Before hold nothing is in place; hold takes whatever disk stands at the given path at that
    // moment.
    QVERIFY(!held.inPlace());
    held.hold(drive.targetPath());
    QVERIFY(held.inPlace());
    if (change == u"eject")
        drive.eject();
    else if (change == u"unmount")
        drive.unmount(1);
    else if (change == u"insert")
        drive.insert(2);
    const bool there = change.isEmpty();
    QCOMPARE(held.inPlace(), there);

    const QString target = drive.targetPath();
    QString why;
    // Each call either reaches the disk or is refused, depending only on whether the taken disk is
    // still there.
    QCOMPARE(held.openRead(target + "Action1.hb1", &why) != nullptr, there);
    BackupDisk::Result r;
    QCOMPARE(held.openWrite(target + "Action2.hb1", BackupDisk::WriteMode::Replace, &r) != nullptr, there);
    QCOMPARE(held.writeAt(target + "DiskInfo.bk1", 0, "x").ok(), there);
    QCOMPARE(held.fileNames(target).has_value(), there);
    QCOMPARE(held.sync(target).ok(), there);
    if (!there) {
        QCOMPARE(why, HeldDisk::notInPlaceReason());
        QCOMPARE(r.reason, HeldDisk::notInPlaceReason());
        // remove answers false rather than reaching whatever disk stands there now.
        QVERIFY(!held.remove(target + "Action1.hb1"));
        // Nothing went to whatever stands there now, and the disk taken keeps its file.
        QCOMPARE(drive.files(2), QStringList{"Action1.hb1"});
        QCOMPARE(drive.bytes(2, "Action1.hb1"), QByteArray("on disk 2"));
        if (change == u"unmount") {
            QCOMPARE(drive.files(1), QStringList());
            QCOMPARE(read(drive.lostPath(1) + "/Action1.hb1"), QByteArray("on disk 1"));
        } else {
            QCOMPARE(drive.bytes(1, "Action1.hb1"), QByteArray("on disk 1"));
        }
    }
    // Files elsewhere, the program folder's among them, are no business of the hold.
    QVERIFY(held.openRead(program.filePath("Action2.Fil")));
    QVERIFY(held.copyFile(program.filePath("Action2.Fil"), program.filePath("Action2.hb1")).ok());
}

namespace {

// The real folder disk, noting which folder each handle it opens and syncs through is.
class WatchedFolderDisk : public FolderDisk
{
public:
    // Each hook records its call and then defers to FolderDisk, so behaviour is unchanged.
    QStringList opened;        // the folder of each handle opened, at its opening
    QStringList syncedThrough; // the folder of each handle synced through, at the sync
    int plainSyncs = 0;

    std::unique_ptr<OpenFolder> openFolder(const QString& folder) override
    {
        std::unique_ptr<OpenFolder> handle = FolderDisk::openFolder(folder);
        opened.append(identityOfHandle(handle.get()));
        return handle;
    }
    Result syncThrough(OpenFolder& handle, const QString& folder) override
    {
        syncedThrough.append(identityOfHandle(&handle));
        return FolderDisk::syncThrough(handle, folder);
    }
    Result sync(const QString& folder) override
    {
        ++plainSyncs;
        return FolderDisk::sync(folder);
    }

    // Reads device and inode numbers from the handle's open descriptor; the checks below compare
    // these strings with identityOf, so they must agree for the same folder.
    static QString identityOfHandle(OpenFolder* handle)
    {
        auto* own = dynamic_cast<Opened*>(handle);
        struct stat st;
        // A handle of another type, or one whose fstat fails, is recorded as "none".
        if (!own || ::fstat(own->handle, &st) != 0)
            return QStringLiteral("none");
        return QStringLiteral("dev:%1 ino:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    }
};

} // namespace

// A disk taken is held open from then on, and synced through that handle; once let go,
// it is synced as any folder is.
void TestBackupDisk::heldDiskSyncsThroughTheFolderOpenedWhenTaken()
{
    QTemporaryDir root;
    const QString stick = root.filePath("stick");
    QVERIFY(QDir().mkpath(stick));
    WatchedFolderDisk disk;
    // The identity is taken before hold so the handle opened can be compared with the folder that
    // stood there.
    const QString taken = disk.identityOf(stick);

    HeldDisk held(disk);
    held.hold(stick);
    // Taking the disk opens its folder exactly once.
    QCOMPARE(disk.opened, QStringList{taken});
    write(stick + "/Action1.hb1", "a document");
    // With and without a trailing slash, both syncs go through the handle opened at hold.
    QVERIFY(held.sync(stick + u'/').ok());
    QVERIFY(held.sync(stick).ok());
    QCOMPARE(disk.syncedThrough, (QStringList{taken, taken}));
    // No path-based sync happens and no extra open is made while the disk is held.
    QCOMPARE(disk.plainSyncs, 0);
    QCOMPARE(disk.opened.size(), 1);

    held.letGo();
    // After letGo the sync goes by path, and no further sync goes through the old handle.
    QVERIFY(held.sync(stick).ok());
    QCOMPARE(disk.plainSyncs, 1);
    QCOMPARE(disk.syncedThrough.size(), 2);
}

void TestBackupDisk::aWriteFailingAsItGoesOutIsHeard_data()
{
    QTest::addColumn<bool>("toldElsewhere");
    QTest::addColumn<bool>("heldOpen");
    QTest::addColumn<bool>("heard");
    // Held open since before the failure, the run hears of it even if another program synced
    // first.
    QTest::newRow("held open, another program told first") << true << true << true;
    QTest::newRow("held open, nobody else told") << false << true << true;
    QTest::newRow("opened for the sync, nobody else told") << false << false << true;
    // What the system does, and why a run holds its disk open.
    QTest::newRow("opened for the sync, another program told first") << true << false << false;
}

// The fake drive tells of a write that failed as the system does: once to each folder
// held open since before, and to one opened later only while nobody has been told.
void TestBackupDisk::aWriteFailingAsItGoesOutIsHeard()
{
    QFETCH(bool, toldElsewhere);
    QFETCH(bool, heldOpen);
    QFETCH(bool, heard);
    FakeDiskDrive drive;
    drive.addDisk();
    drive.insert(1);
    HeldDisk held(drive);
    held.hold(drive.targetPath());
    // Letting go before the failure means the later sync opens the folder only after the failure
    // happened.
    if (!heldOpen)
        held.letGo();
    drive.put(1, "Action1.hb1", "a document");
    // Disk 1's write-back will fail, as a write failing on its way out does.
    drive.failWriteBack(1);
    if (toldElsewhere)
        drive.syncedElsewhere(1);
    const BackupDisk::Result r = held.sync(drive.targetPath());
    // Hearing the failure means the sync fails with the system's I/O error text.
    QCOMPARE(r.ok(), !heard);
    if (heard)
        QCOMPARE(r.reason, QStringLiteral("Input/output error"));
    // Told once: the next sync through the same folder is clean.
    QVERIFY(held.sync(drive.targetPath()).ok());
    // Two syncs are counted on disk 1: the two made by this test through the held disk.
    QCOMPARE(drive.syncs(1), 2);
}

// Runs the tests without a GUI; the moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_GUILESS_MAIN(TestBackupDisk)
#include "tst_backupdisk.moc"
