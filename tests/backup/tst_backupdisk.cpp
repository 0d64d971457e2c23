#include "backup/BackupDisk.h"
#include "support/FakeDiskDrive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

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

private:
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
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
    write(dir.filePath("Action3.Fil"), source);
    write(dir.filePath("Action3.hb1"), noise(int(BackupDisk::ChunkBytes) * 3));

    FolderDisk disk;
    const BackupDisk::Result r = disk.copyFile(dir.filePath("Action3.Fil"), dir.filePath("Action3.hb1"));
    QVERIFY2(r.ok(), qPrintable(r.reason));
    QCOMPARE(read(dir.filePath("Action3.hb1")), source);
}

void TestBackupDisk::copyAnswers_data()
{
    QTest::addColumn<QString>("target"); // what stands where the copy goes
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("targetLeft"); // whether anything is left under the target's name
    QTest::newRow("a link to a full device") << "full" << int(BackupDisk::Result::Full) << false;
    QTest::newRow("an existing folder") << "folder" << int(BackupDisk::Result::Failed) << true;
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
    if (target == QLatin1String("full")) {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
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
    QVERIFY(!r.reason.isEmpty());
    QCOMPARE(QFileInfo(to).exists() || QFileInfo(to).isSymLink(), targetLeft);
    // The source is never touched.
    if (target != QLatin1String("nosource"))
        QCOMPARE(QFileInfo(source).size(), 5000);
}

void TestBackupDisk::removesByWildcardsWhateverTheCase()
{
    QTemporaryDir dir;
    for (const char* name : {"X.HB2", "y.Hb1", "Z.zy3", "keep.txt", "DiskInfo.bk1", "Photobk4.Fil"})
        write(dir.filePath(QLatin1String(name)), "x");
    FolderDisk disk;
    QCOMPARE(disk.removeMatching(dir.path(), QStringLiteral("*.hb1;*.Hb2;*.ZY*")), 3);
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
    QCOMPARE(disk.findFile(dir.path(), QStringLiteral("DiskInfo.bk1")), QStringLiteral("DISKINFO.BK1"));
    QCOMPARE(disk.pathOf(dir.path(), QStringLiteral("DiskInfo.bk1")), dir.filePath("DISKINFO.BK1"));
    QCOMPARE(disk.findFile(dir.path(), QStringLiteral("DiskInfo.ZY1")), QString());
    QCOMPARE(disk.pathOf(dir.path(), QStringLiteral("DiskInfo.ZY1")), dir.filePath("DiskInfo.ZY1"));
    QCOMPARE(disk.findFile(dir.filePath("gone"), QStringLiteral("DiskInfo.bk1")), QString());
}

void TestBackupDisk::readsOnlyWhatItMay()
{
    QTemporaryDir dir;
    write(dir.filePath("IncidHold.Hb2"), QByteArray(100, 'a'));
    FolderDisk disk;
    QCOMPARE(disk.readFile(dir.filePath("IncidHold.Hb2"), 100), QByteArray(100, 'a'));
    // Larger than the caller will hold: not read at all.
    QCOMPARE(disk.readFile(dir.filePath("IncidHold.Hb2"), 99), std::nullopt);
    QCOMPARE(disk.readFile(dir.filePath("Missing.Hb2"), 100), std::nullopt);
    QCOMPARE(disk.readFile(dir.path(), 100), std::nullopt);
}

void TestBackupDisk::syncsAndReportsAFolderThatIsGone()
{
    QTemporaryDir dir;
    FolderDisk disk;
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
    QVERIFY(!disk.volumeOf(dir.path()).isEmpty());
    QCOMPARE(disk.volumeOf(dir.filePath("sub")), disk.volumeOf(dir.path()));
    QCOMPARE(disk.volumeOf(dir.filePath("gone")), QString());
    if (QFileInfo(QStringLiteral("/proc/self")).isDir())
        QVERIFY(disk.volumeOf(QStringLiteral("/proc/self")) != disk.volumeOf(dir.path()));

    FakeDiskDrive drive;
    const int one = drive.addDisk();
    const int mountPoint = drive.addDisk(-1, QStringLiteral("/"));
    drive.insert(one);
    QCOMPARE(drive.volumeOf(drive.targetPath()), QStringLiteral("disk1"));
    drive.insert(mountPoint);
    QCOMPARE(drive.volumeOf(drive.targetPath()), QStringLiteral("/"));
    QCOMPARE(drive.volumeOf(dir.path()), QStringLiteral("/"));
}

void TestBackupDisk::fakeLimitWritesWhatFitsThenFull()
{
    QTemporaryDir dir;
    write(dir.filePath("Policy1.Fil"), noise(1500));
    FakeDiskDrive drive;
    drive.insert(drive.addDisk(1000));
    const QString target = drive.targetPath() + QStringLiteral("Policy1.hb1");

    BackupDisk::Result failure;
    std::unique_ptr<BackupDisk::Writer> out = drive.openWrite(target, BackupDisk::WriteMode::Replace, &failure);
    QVERIFY(out);
    QCOMPARE(out->write(noise(600)).status, BackupDisk::Result::Ok);
    const BackupDisk::Result full = out->write(noise(600));
    QCOMPARE(full.status, BackupDisk::Result::Full);
    QCOMPARE(full.reason, QStringLiteral("No space left on device"));
    QVERIFY(out->close().ok());
    QCOMPARE(drive.used(1), 1000);

    // A copy that does not fit leaves no partial file behind.
    const BackupDisk::Result copy = drive.copyFile(dir.filePath("Policy1.Fil"), target);
    QCOMPARE(copy.status, BackupDisk::Result::Full);
    QVERIFY(!drive.has(1, QStringLiteral("Policy1.hb1")));
    QCOMPARE(drive.used(1), 0);
}

void TestBackupDisk::recordsWrittenInPlaceOnAFullDisk()
{
    FakeDiskDrive drive;
    drive.insert(drive.addDisk(400));
    const QString info = drive.targetPath() + QStringLiteral("DiskInfo.bk1");
    QVERIFY(drive.writeFile(info, QByteArray(180, '\0')).ok());
    drive.put(1, QStringLiteral("filler.hb1"), QByteArray(220, 'f'));
    QCOMPARE(drive.room(1), 0);

    // Records within the file's length need no room.
    QVERIFY(drive.writeAt(info, 30, QByteArray("\x01\x00" "2", 3)).ok());
    QVERIFY(drive.writeAt(info, 150, QByteArray("\x02\x00" "T1", 4)).ok());
    QCOMPARE(drive.record(1, QStringLiteral("DiskInfo.bk1"), 30, 2), QStringLiteral("2"));
    QCOMPARE(drive.record(1, QStringLiteral("DiskInfo.bk1"), 30, 6), QStringLiteral("T1"));
    QCOMPARE(drive.bytes(1, QStringLiteral("DiskInfo.bk1")).size(), 180);
    // A record past the end would grow the file: what fits is written, then Full.
    QCOMPARE(drive.writeAt(info, 180, QByteArray(30, 'x')).status, BackupDisk::Result::Full);
    QCOMPARE(drive.bytes(1, QStringLiteral("DiskInfo.bk1")).size(), 180);

    // The same on the real disk: in place, the rest of the file untouched.
    QTemporaryDir dir;
    FolderDisk disk;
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
    QVERIFY(!drive.canRead(drive.targetPath()));
    drive.insert(one);
    QVERIFY(drive.writeFile(drive.targetPath() + "a.hb1", "1").ok());
    drive.insert(two);
    QVERIFY(drive.writeFile(drive.targetPath() + "b.hb1", "2").ok());
    QCOMPARE(drive.files(one), QStringList{"a.hb1"});
    QCOMPARE(drive.files(two), QStringList{"b.hb1"});
    QCOMPARE(drive.fileNames(drive.targetPath()), std::optional<QStringList>(QStringList{"b.hb1"}));
    drive.eject();
    QVERIFY(!drive.canRead(drive.targetPath()));
    QCOMPARE(drive.fileNames(drive.targetPath()), std::nullopt);
}

void TestBackupDisk::faultsOfAFile()
{
    QTemporaryDir dir;
    write(dir.filePath("Action3.Fil"), "abc");
    FakeDiskDrive drive;
    drive.insert(drive.addDisk());
    drive.failFile(QStringLiteral("ACTION3.HB1"), QStringLiteral("Input/output error"));
    const BackupDisk::Result r = drive.copyFile(dir.filePath("Action3.Fil"), drive.targetPath() + "Action3.hb1");
    QCOMPARE(r.status, BackupDisk::Result::Failed);
    QCOMPARE(r.reason, QStringLiteral("Input/output error"));
    QVERIFY(drive.files(1).isEmpty());
}

QTEST_GUILESS_MAIN(TestBackupDisk)
#include "tst_backupdisk.moc"
