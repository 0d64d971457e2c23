#include "BackupFixtures.h"
#include "backup/SetHash.h"
#include "backup/SetManifest.h"
#include "backup/UserFilesBackup.h"
#include "common/Hinfo1.h"
#include "support/FakeDiskDrive.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

// A backup set that proves itself: the list of its files the backup writes last, a
// backup cut short or failing at any point, sets damaged by hand, sets of older
// programs, and the room a restore needs.
using namespace BackupFixtures;

namespace {

const QString NoRoom = QStringLiteral(
    "There is not enough free space for this backup on the drive that holds the program: it needs ");

// A user who goes ahead: Yes and OK to every question; asked for a disk, puts the next
// one in the drive, and cancels when there is none.
class GoingAhead : public PromptService
{
public:
    explicit GoingAhead(FakeDiskDrive& drive) : m_drive(drive) {}
    QList<Prompt> shown;

    PromptAnswer message(const Prompt& prompt) override
    {
        shown.append(prompt);
        if (prompt.text.startsWith(QLatin1String("Please insert Backup Disk #")) ||
            prompt.text.startsWith(QLatin1String("Disk is Full."))) {
            if (m_drive.inserted() >= m_drive.diskCount())
                return PromptAnswer::Cancel;
            m_drive.insert(m_drive.inserted() + 1);
        }
        if (prompt.buttons == PromptButtons::YesNo || prompt.buttons == PromptButtons::YesNoCancel)
            return PromptAnswer::Yes;
        return PromptAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }

    bool showed(PromptIcon icon, const QString& fragment) const
    {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const Prompt& p) { return p.icon == icon && p.text.contains(fragment); });
    }

private:
    FakeDiskDrive& m_drive;
};

// A program folder, its set on the fake drive, and a second program folder to restore
// into. The folder holds the settings, six documents, the lists with a report and an
// archive copy, and a catalogue of four records.
struct Scene
{
    TempProgramFolder source;
    TempProgramFolder into;
    FakeDiskDrive drive;
    FakeSeams fakes;

    explicit Scene(const QByteArray& edition = "first")
    {
        userFiles(source, range(0, 5));
        catalogue(source, 4, 4);
        source.put(QStringLiteral("GColor44.Fil"), "\"/home/officer/scans\"\r\n");
        revise(edition);
        into.put(QStringLiteral("Stat1.Fil"), "the statuses of today");
        into.put(QStringLiteral("Action9.Fil"), "a document of today");
        into.put(QStringLiteral("PR1.Fl1"), "{\\rtf1 shipped}");
    }

    // The same files, the same sizes, other bytes: an edition of the folder.
    void revise(const QByteArray& edition)
    {
        source.put(QStringLiteral("Stat1.Fil"), content(QString::fromLatin1("Stat1 " + edition), 70));
        source.put(QStringLiteral("Action3.Fil"),
                   content(QString::fromLatin1("Action3 " + edition), DocumentBytes));
    }

    // Documents 0 to 2 on disk 1; 3 to 5, the lists and the catalogue's first two
    // records on disk 2; the other two records and the set's manifest on disk 3.
    void threeDisks()
    {
        qint64 lists = 0;
        for (const char* name : {"IncidHold.Flc", "Break in.Flc", "ArchiveHold.Fla", "Policy 2024.Fla"})
            lists += source.bytes(QString::fromLatin1(name)).size();
        const qint64 series = source.bytes(QStringLiteral("Photobk4.Fil")).size() +
                              source.bytes(QStringLiteral("GColor44.Fil")).size() + SeriesInfoBytes;
        drive.addDisk(InfoBytes + SettingsBytes + 3 * DocumentBytes + DocumentBytes / 2);
        drive.addDisk(InfoBytes + 3 * DocumentBytes + lists + series + 2 * Record + Record / 2);
        drive.addDisk();
    }

    // The folder as a restore of its set brings it into the other folder.
    QMap<QString, QByteArray> restoredFrom(const QMap<QString, QByteArray>& set) const
    {
        QMap<QString, QByteArray> expected = set;
        expected.insert(QStringLiteral("PR1.Fl1"), into.bytes(QStringLiteral("PR1.Fl1")));
        return expected;
    }

    // A backup as backUp() makes it, onto one disk without a limit or the three of threeDisks().
    QString backUpOnto(int disks)
    {
        if (disks == 3)
            threeDisks();
        else
            drive.addDisk();
        return backUp();
    }
    // A backup with the catalogue's series, the user going ahead from disk 1 on.
    QString backUp()
    {
        GoingAhead prompts(drive);
        RecordingProgress progress;
        backUp(prompts, progress);
        return progress.statusText;
    }
    void backUp(GoingAhead& prompts, RecordingProgress& progress)
    {
        drive.insert(1);
        Seams seams = fakes.seams();
        seams.prompts = &prompts;
        seriesRuns(source.folder(), seams, drive).runBackup(drive.targetPath(), progress);
    }

    // A restore into the other folder, the user going ahead from disk 1 on.
    QString restore(GoingAhead& prompts, const UserFilesRestore::FreeSpace& freeSpace = {})
    {
        drive.insert(1);
        Seams seams = fakes.seams();
        seams.prompts = &prompts;
        RecordingProgress progress;
        UserFilesRestore restore(into.folder(), seams, drive, progress, drive.targetPath());
        restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
        restore.setFreeSpace(freeSpace);
        restore.RestoreUserFiles();
        return progress.statusText;
    }

    // A restore into the other folder that stops, through the scripted prompts: "confirm"
    // and "disk n" in the order of steps, each disk asked for being the next one of the
    // drive (inserted is told its number as it goes in; asked for one more, the user has
    // none and cancels), then the critical message last. Every prompt comes, none else,
    // and the folder is as it was.
    void restoreStopping(const QStringList& steps, const QString& last,
                         const std::function<void(int disk)>& inserted = {})
    {
        const QMap<QString, QByteArray> before = snapshot(into.path());
        drive.insert(1);
        ScriptedPrompts& script = fakes.prompts;
        int next = 1;
        for (const QString& step : steps) {
            if (step == u"confirm") {
                script.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
                continue;
            }
            const int disk = ++next;
            const bool there = disk <= drive.diskCount();
            script.expect(PromptIcon::Information, "Restore Function", InsertDisk.arg(step.section(u' ', 1)),
                          there ? PromptAnswer::Ok : PromptAnswer::Cancel);
            if (!there)
                continue;
            script.whileShown([this, disk, inserted] {
                drive.insert(disk);
                if (inserted)
                    inserted(disk);
            });
        }
        script.expect(PromptIcon::Critical, "Restore Function", last);
        RecordingProgress progress;
        UserFilesRestore restore(into.folder(), fakes.seams(), drive, progress, drive.targetPath());
        restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
        restore.RestoreUserFiles();
        QString why;
        QVERIFY2(script.verifyDone(&why), qPrintable(why));
        QCOMPARE(snapshot(into.path()), before);
        QCOMPARE(progress.statusText, QString());
        QVERIFY(progress.actionEnabled);
    }
};

// Makes the set on the drive one an older program would have written: no set id in
// any description, and no manifest.
void makeOlder(FakeDiskDrive& drive)
{
    for (int k = 1; k <= drive.diskCount(); ++k) {
        QByteArray info = drive.bytes(k, QStringLiteral("DiskInfo.bk1"));
        if (!info.isEmpty())
            drive.put(k, QStringLiteral("DiskInfo.bk1"), info.replace(4 * 30, 30, QByteArray(30, '\0')));
        QByteArray series = drive.bytes(k, QStringLiteral("DiskInfo.ZY1"));
        if (!series.isEmpty())
            drive.put(k, QStringLiteral("DiskInfo.ZY1"), series.replace(5 * 15, 15, QByteArray(15, '\0')));
        QFile::remove(drive.diskPath(k) + QStringLiteral("/Manifest.bkm"));
    }
}

// Header, entry lines in order of name, and the closing line checked: a manifest as a
// comparable text, whatever order its entries were written in.
QString normalised(const QByteArray& manifest)
{
    QList<QByteArray> lines = manifest.split('\n');
    if (lines.size() < 6 || !lines.last().isEmpty())
        return QStringLiteral("<not a manifest>");
    lines.removeLast();
    const QByteArray end = lines.takeLast();
    const QByteArray body = manifest.left(manifest.size() - end.size() - 1);
    if (end != "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex())
        return QStringLiteral("<seal broken>");
    QList<QByteArray> entries = lines.mid(4);
    std::sort(entries.begin(), entries.end());
    return QString::fromUtf8((lines.mid(0, 4) + entries).join('\n'));
}

} // namespace

class TestBackupManifest : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetHinfo1(); }
    void sha256AsQtHasIt_data();
    void sha256AsQtHasIt();
    void readerStopsAtItsLimit_data();
    void readerStopsAtItsLimit();
    void setFilesCopiedWhole_data();
    void setFilesCopiedWhole();
    void manifestListsEveryFileOfTheSet_data();
    void manifestListsEveryFileOfTheSet();
    void damagedManifestsRefused_data();
    void damagedManifestsRefused();
    void aManifestChangingWhileReadIsRefused();
    void backupFaults_data();
    void backupFaults();
    void backupCutAtAnyPoint_data();
    void backupCutAtAnyPoint();
    void damagedSetsRefused_data();
    void damagedSetsRefused();
    void filesTheDiskCannotRead_data();
    void filesTheDiskCannotRead();
    void disksOfStoppedBackups_data();
    void disksOfStoppedBackups();
    void promptsAskedAgainOverAStoppedBackup_data();
    void promptsAskedAgainOverAStoppedBackup();
    void setsOfOlderPrograms_data();
    void setsOfOlderPrograms();
    void roomOnTheProgramVolume_data();
    void roomOnTheProgramVolume();
    void largestFilesOfASet_data();
    void largestFilesOfASet();
    void filesChangingWhileCopied_data();
    void filesChangingWhileCopied();
    void longListsOfNames_data();
    void longListsOfNames();
};

void TestBackupManifest::sha256AsQtHasIt_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pieces");
    for (int size : {0, 1, 55, 56, 63, 64, 65, 1000, 1 << 20})
        QTest::addRow("%d bytes whole", size) << size << 1;
    QTest::newRow("1 MB + 3 in 7 pieces") << (1 << 20) + 3 << 7;
}

void TestBackupManifest::sha256AsQtHasIt()
{
    QFETCH(int, size);
    QFETCH(int, pieces);
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 131 + i / 7);
    Sha256 hash;
    const qsizetype step = std::max<qsizetype>(1, size / pieces);
    for (qsizetype at = 0; at < size; at += step)
        hash.add(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(step, size - at)));
    const QByteArray expected = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    QCOMPARE(hash.hex(), expected);
    QCOMPARE(Sha256::hexOf(bytes), expected);
}

void TestBackupManifest::readerStopsAtItsLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("whole");
    QTest::newRow("shorter than the limit") << 90 << 100 << true;
    QTest::newRow("exactly the limit") << 100 << 100 << true;
    QTest::newRow("one byte more") << 101 << 100 << false;
    QTest::newRow("far more") << 5000000 << 100 << false;
    QTest::newRow("empty, limit 0") << 0 << 0 << true;
}

// Whatever the file holds, no more than one byte past the limit is read, and what
// passes is hashed as it is.
void TestBackupManifest::readerStopsAtItsLimit()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(bool, whole);
    QByteArray bytes = content(QStringLiteral("file"), size);
    auto file = std::make_unique<QBuffer>(&bytes);
    file->open(QIODevice::ReadOnly);
    QBuffer* seen = file.get();
    SetFileReader reader(std::move(file), limit);
    QByteArray copy(4096, Qt::Uninitialized);
    QByteArray got;
    qint64 n = 0;
    while ((n = reader.read(copy.data(), copy.size())) > 0)
        got.append(copy.constData(), n);
    QCOMPARE(n == 0, whole);
    QCOMPARE(reader.overLimit(), !whole);
    QCOMPARE(reader.readToEnd(), whole);
    QCOMPARE(got, bytes.left(limit));
    QCOMPARE(reader.passed(), qint64(got.size()));
    QVERIFY(seen->pos() <= qint64(limit) + 1);
    if (whole)
        QCOMPARE(reader.digest().get(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

void TestBackupManifest::setFilesCopiedWhole_data()
{
    QTest::addColumn<QList<int>>("sizes"); // one file each, copied one after another
    QTest::addColumn<qint64>("limit");     // of each; -1 for none
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("changedBy"); // bytes added (or cut, below 0) once the file is open
    constexpr int Chunk = int(BackupDisk::ChunkBytes);
    QTest::newRow("empty") << QList<int>{0} << qint64(-1) << true << 0;
    QTest::newRow("one byte") << QList<int>{1} << qint64(-1) << true << 0;
    QTest::newRow("a byte short of a chunk") << QList<int>{Chunk - 1} << qint64(-1) << true << 0;
    QTest::newRow("a chunk") << QList<int>{Chunk} << qint64(-1) << true << 0;
    QTest::newRow("a byte past a chunk") << QList<int>{Chunk + 1} << qint64(-1) << true << 0;
    QTest::newRow("three chunks and more") << QList<int>{3 * Chunk + 5} << qint64(-1) << true << 0;
    QTest::newRow("exactly the limit, several chunks")
        << QList<int>{2 * Chunk + 7} << qint64(2 * Chunk + 7) << true << 0;
    QTest::newRow("a byte past the limit") << QList<int>{1000} << qint64(999) << false << 0;
    QTest::newRow("chunks past the limit") << QList<int>{3 * Chunk} << qint64(Chunk + 1) << false << 0;
    QList<int> many;
    for (int i = 0; i < 300; ++i)
        many.append((i * 7919) % 5000);
    QTest::newRow("300 small files in a row") << many << qint64(-1) << true << 0;
    // The size the open found is only where the copy first looks for the end.
    QTest::newRow("empty, a byte added once open") << QList<int>{0} << qint64(-1) << true << 1;
    QTest::newRow("a byte added once open") << QList<int>{1000} << qint64(-1) << true << 1;
    QTest::newRow("a chunk and more added once open") << QList<int>{1000} << qint64(-1) << true << Chunk + 3;
    QTest::newRow("cut to half once open")
        << QList<int>{Chunk + 1000} << qint64(-1) << true << -(Chunk + 1000) / 2;
    QTest::newRow("grown past the limit once open") << QList<int>{1000} << qint64(1010) << false << 11;
    QTest::newRow("grown to the limit once open") << QList<int>{1000} << qint64(1010) << true << 10;
}

// A file of a set goes to the disk whole, hashed as it goes, however it falls into
// chunks and whatever it grew or lost once open; one larger than its limit leaves nothing
// behind. Each copy has a digest of its own, whatever the files before it.
void TestBackupManifest::setFilesCopiedWhole()
{
    QFETCH(QList<int>, sizes);
    QFETCH(qint64, limit);
    QFETCH(bool, whole);
    QFETCH(int, changedBy);
    QTemporaryDir dir;
    FolderDisk disk;
    std::vector<Digest> digests;
    QList<QByteArray> contents;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString from = dir.filePath(QStringLiteral("in%1").arg(i));
        const QString to = dir.filePath(QStringLiteral("out%1").arg(i));
        QByteArray bytes(sizes.at(i), Qt::Uninitialized);
        for (int k = 0; k < bytes.size(); ++k)
            bytes[k] = char(k * 131 + k / 7 + i);
        QFile f(from);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        if (i % 2)
            QVERIFY(QFile(to).open(QIODevice::WriteOnly)); // an older copy in the way
        QString why;
        std::unique_ptr<QIODevice> in = disk.openRead(from, &why);
        QVERIFY2(in, qPrintable(why));
        if (changedBy != 0) {
            QFile changed(from);
            if (changedBy > 0) {
                QVERIFY(changed.open(QIODevice::Append));
                const QByteArray more(changedBy, 'm');
                QCOMPARE(changed.write(more), qint64(more.size()));
                bytes += more;
            } else {
                QVERIFY(changed.resize(bytes.size() + changedBy));
                bytes.chop(-changedBy);
            }
        }
        SetFileReader reader(std::move(in), limit < 0 ? std::numeric_limits<qint64>::max() : limit);
        const BackupDisk::Result r = disk.copyFrom(reader, to);
        QCOMPARE(r.ok(), whole);
        QCOMPARE(reader.overLimit(), !whole);
        if (!whole) {
            QVERIFY(!QFileInfo::exists(to));
            continue;
        }
        QCOMPARE(reader.passed(), qint64(bytes.size()));
        QFile out(to);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), bytes);
        digests.push_back(reader.digest());
        contents.append(bytes);
    }
    for (size_t i = 0; i < digests.size(); ++i)
        QCOMPARE(digests[i].get(),
                 QCryptographicHash::hash(contents.at(int(i)), QCryptographicHash::Sha256).toHex());
}

void TestBackupManifest::manifestListsEveryFileOfTheSet_data()
{
    QTest::addColumn<bool>("threeDisks");
    QTest::newRow("one disk") << false;
    QTest::newRow("three disks, the series over two") << true;
}

// The manifest on the last disk lists exactly the files of every disk, each with its
// disk, size and SHA-256, in the documented form.
void TestBackupManifest::manifestListsEveryFileOfTheSet()
{
    QFETCH(bool, threeDisks);
    Scene scene;
    // A folder used before: an older set's files, which go, and a file of the user's,
    // which stays and is no part of the set.
    if (threeDisks) {
        scene.threeDisks();
    } else {
        scene.drive.addDisk();
    }
    scene.drive.put(1, QStringLiteral("Manifest.bkm"), "an older set's");
    scene.drive.put(1, QStringLiteral("notes.txt"), "the user's");
    QCOMPARE(scene.backUp(), QStringLiteral("Backup Complete"));

    const QString id = scene.drive.record(1, QStringLiteral("DiskInfo.bk1"), 30, 5);
    QList<SealedDisk> disks = {{scene.drive.diskPath(1), 1, threeDisks ? 0 : 1}};
    if (threeDisks)
        disks += QList<SealedDisk>{{scene.drive.diskPath(2), 2, 1}, {scene.drive.diskPath(3), 0, 2}};
    const int last = int(disks.size());
    QCOMPARE(normalised(scene.drive.bytes(last, QStringLiteral("Manifest.bkm"))),
             normalised(manifestOf(id, disks)));
    for (int k = 1; k < last; ++k)
        QVERIFY(!scene.drive.has(k, QStringLiteral("Manifest.bkm")));
    QCOMPARE(scene.drive.bytes(1, QStringLiteral("notes.txt")), QByteArray("the user's"));
    const QString heading = threeDisks ? "set %1\nuser-files-disks 2\ncatalogue-disks 2\n"
                                       : "set %1\nuser-files-disks 1\ncatalogue-disks 1\n";
    QVERIFY(scene.drive.bytes(last, QStringLiteral("Manifest.bkm"))
                .startsWith("KESTRUNE-BACKUP-MANIFEST 1\n" + heading.arg(id).toLatin1()));
}

void TestBackupManifest::damagedManifestsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    const QByteArray sha = QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex();
    const auto sealed = [](const QByteArray& body) {
        return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
    };
    const QByteArray head =
        "KESTRUNE-BACKUP-MANIFEST 1\nset 0123456789AB\nuser-files-disks 1\ncatalogue-disks 1\n";
    const QByteArray good = sealed(head + "U 1 1 " + sha + " Break in.Hb2\nC 1 1 " + sha + " Photobk3.ZY1\n");
    QTest::newRow("whole, a name with blanks") << good << true;
    QTest::newRow("cut before its end line") << good.left(good.indexOf("end ")) << false;
    QTest::newRow("cut inside its end line") << good.chopped(9) << false;
    QTest::newRow("without its last line end") << good.chopped(1) << false;
    QByteArray changed = good;
    changed[head.size() + 4] = '2';
    QTest::newRow("one byte changed") << changed << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("another heading")
        << sealed("KESTRUNE-BACKUP-MANIFEST 2\nset A\nuser-files-disks 1\ncatalogue-"
                  "disks 0\n")
        << false;
    QTest::newRow("a disk past the count") << sealed(head + "U 2 1 " + sha + " Action1.hb1\n") << false;
    QTest::newRow("the same file twice, in another case")
        << sealed(head + "U 1 1 " + sha + " Action1.hb1\nU 1 1 " + sha + " ACTION1.HB1\n") << false;
    QTest::newRow("a hash too short") << sealed(head + "U 1 1 " + sha.left(63) + " Action1.hb1\n") << false;
    QTest::newRow("a size that is no number") << sealed(head + "U 1 -1 " + sha + " Action1.hb1\n") << false;
    QTest::newRow("no name") << sealed(head + "U 1 1 " + sha + " \n") << false;
    // Built to be refused, each whole but for its size, and refused as soon as that shows.
    const QByteArray userFilesOnly =
        "KESTRUNE-BACKUP-MANIFEST 1\nset 0123456789AB\nuser-files-disks 1\ncatalogue-disks 0\n";
    QTest::newRow("a name longer than any file's")
        << sealed(userFilesOnly + "U 1 1 " + sha + ' ' + QByteArray(16 * 1024 * 1024, 'n') + '\n') << false;
    QTest::newRow("a line of blanks longer than any a backup writes")
        << sealed(userFilesOnly + QByteArray(2000, ' ') + '\n') << false;
    {
        QByteArray large = userFilesOnly;
        for (int i = 0; large.size() <= SetManifest::MaxBytes; ++i)
            large += "U 1 1 " + sha + ' ' + QByteArray(900, 'n') + QByteArray::number(i) + '\n';
        QTest::newRow("larger than any manifest") << sealed(large) << false;
    }
    {
        QByteArray many = userFilesOnly;
        for (qint64 i = 0; i <= SetManifest::MaxLines; ++i)
            many += "U 1 1 " + sha + " f" + QByteArray::number(i) + '\n';
        QTest::newRow("more files than any set has") << sealed(many) << false;
    }
    QTest::newRow("a count that no file bears out")
        << sealed("KESTRUNE-BACKUP-MANIFEST 1\nset A\nuser-files-disks 3\ncatalogue-disks 0\nU 1 1 " + sha +
                  " a\n")
        << false;
}

void TestBackupManifest::damagedManifestsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    QString why;
    const std::optional<SetManifest> manifest = SetManifest::decode(bytes, &why);
    QCOMPARE(manifest.has_value(), taken);
    if (!taken) {
        QCOMPARE(why, QStringLiteral("the list of its files (Manifest.bkm) is damaged"));
        return;
    }
    QCOMPARE(manifest->setId, QStringLiteral("0123456789AB"));
    QCOMPARE(manifest->entries.size(), 2);
    QCOMPARE(manifest->entries.at(0).name, QStringLiteral("Break in.Hb2"));
    QCOMPARE(manifest->entries.at(1).series, SetManifest::Series::Catalogue);
    QCOMPARE(manifest->encode(), bytes);
}

// A disk whose file changes between the manifest's two readings: the lines taken are
// the lines the closing line proved, or none.
void TestBackupManifest::aManifestChangingWhileReadIsRefused()
{
    class Changing : public QBuffer
    {
    public:
        using QBuffer::QBuffer;
        bool seek(qint64 pos) override
        {
            if (pos == 0 && !m_changed) {
                m_changed = true;
                buffer()[buffer().indexOf("Break in") + 6] = 'X';
            }
            return QBuffer::seek(pos);
        }

    private:
        bool m_changed = false;
    };
    const QByteArray sha = QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex();
    const QByteArray head =
        "KESTRUNE-BACKUP-MANIFEST 1\nset 0123456789AB\nuser-files-disks 1\ncatalogue-disks 0\n";
    const QByteArray body = head + "U 1 1 " + sha + " Break in.Hb2\n";
    QByteArray bytes =
        body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
    QString why;
    QVERIFY(SetManifest::decode(bytes, &why).has_value());
    Changing changing(&bytes);
    QVERIFY(changing.open(QIODevice::ReadOnly));
    QVERIFY(!SetManifest::decode(changing, &why).has_value());
    QCOMPARE(why, QStringLiteral("the list of its files (Manifest.bkm) is damaged"));
}

void TestBackupManifest::backupFaults_data()
{
    QTest::addColumn<QString>("fault"); // kill, read-only, gone, stuck, or write-back (told elsewhere)
    QTest::addColumn<QString>("at");    // the change of the disk it comes after; stuck: "<disk> <file>"
                                        // of an older set, which cannot be removed
    QTest::addColumn<bool>("reported"); // the backup tells the user it failed
    QTest::newRow("killed once the old set is cleared") << "kill"
                                                        << "open Test1.hb1" << false;
    QTest::newRow("killed at the write test") << "kill"
                                              << "write Test1.hb1" << false;
    QTest::newRow("killed in the middle of a file") << "kill"
                                                    << "write Action4.hb1" << false;
    QTest::newRow("killed before the manifest") << "kill"
                                                << "open Manifest.bkm" << false;
    QTest::newRow("killed in the middle of the manifest") << "kill"
                                                          << "write Manifest.bkm" << false;
    QTest::newRow("the disk turned read-only at the write test") << "read-only"
                                                                 << "open Test1.hb1" << true;
    QTest::newRow("the disk turned read-only in the middle of a file") << "read-only"
                                                                       << "write Action4.hb1" << true;
    QTest::newRow("the disk read-only before the manifest") << "read-only"
                                                            << "open Photobk3.ZY2" << true;
    QTest::newRow("the disk gone in the middle of a file") << "gone"
                                                           << "write Action4.hb1" << true;
    QTest::newRow("the disk gone before the catalogue") << "gone"
                                                        << "open Gcolor44.Fil" << true;
    // A write that fails as the disk writes it out, after the write had answered.
    QTest::newRow("a write of disk 1 failing as it goes out") << "write-back"
                                                              << "write Action1.hb1" << true;
    QTest::newRow("a write of disk 1 failing as it goes out, another program told first")
        << "write-back told elsewhere"
        << "write Action1.hb1" << true;
    QTest::newRow("a write of the lists' disk failing as it goes out, another program told first")
        << "write-back told elsewhere"
        << "write Break in.Hb2" << true;
    QTest::newRow("a write of the last disk failing as it goes out, another program told first")
        << "write-back told elsewhere"
        << "write Photobk3.ZY2" << true;
    // Left on the disk, it would be read as a file of the new set, which does not list it.
    QTest::newRow("an older copy on the first disk that cannot be removed") << "stuck"
                                                                            << "1 Action40.HB1" << true;
    QTest::newRow("an older list copy on a later disk that cannot be removed") << "stuck"
                                                                               << "2 Old report.hb2" << true;
    QTest::newRow("older catalogue records where the catalogue starts") << "stuck"
                                                                        << "2 PHOTOBK3.ZY9" << true;
    QTest::newRow("older catalogue records on its further disk") << "stuck"
                                                                 << "3 Photobk3.zy9" << true;
}

// A backup over an older set, cut short or failing: no disk is left that a restore
// takes for a whole set, and a failure the program lives through is reported, never
// followed by "Backup Complete".
void TestBackupManifest::backupFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, at);
    QFETCH(bool, reported);

    Scene scene;
    scene.threeDisks();
    QCOMPARE(scene.backUp(), QStringLiteral("Backup Complete"));
    scene.revise("second");

    std::optional<FakeDiskDrive::State> frozen;
    bool struck = false;
    if (fault == u"stuck") {
        // Empty, so the disks fill as they did: the new set lies where the older one did.
        const QString name = at.section(u' ', 1);
        scene.drive.put(at.section(u' ', 0, 0).toInt(), name, QByteArray());
        scene.drive.failRemoval(name);
        struck = true;
    }
    scene.drive.onChange = [&](const QString& change) {
        if (struck || change != at)
            return;
        struck = true;
        if (fault == u"kill")
            frozen = scene.drive.state();
        else if (fault == u"read-only")
            scene.drive.setReadOnly(true);
        else if (fault.startsWith(u"write-back")) {
            scene.drive.failWriteBack(scene.drive.inserted());
            if (fault.endsWith(u"told elsewhere"))
                scene.drive.syncedElsewhere(scene.drive.inserted());
        } else
            scene.drive.eject();
    };
    GoingAhead prompts(scene.drive);
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    scene.backUp(prompts, progress);
    scene.drive.onChange = {};
    scene.drive.setReadOnly(false);
    QVERIFY2(struck, qPrintable(at));

    if (frozen) {
        scene.drive.setState(*frozen);
    } else {
        QCOMPARE(progress.statusText, QString());
        QVERIFY(!progress.statuses.contains(QStringLiteral("Backup Complete")));
        QCOMPARE(prompts.showed(PromptIcon::Critical, QString()) ||
                     prompts.showed(PromptIcon::Information, QStringLiteral("Unable to access Disk")),
                 reported);
    }

    const QMap<QString, QByteArray> before = snapshot(scene.into.path());
    GoingAhead restoring(scene.drive);
    QCOMPARE(scene.restore(restoring), QString());
    QCOMPARE(snapshot(scene.into.path()), before);
}

void TestBackupManifest::backupCutAtAnyPoint_data()
{
    QTest::addColumn<bool>("olderProgram");
    QTest::newRow("over a set of this program") << false;
    QTest::newRow("over a set of an older program") << true;
}

// A backup over an older set on the same three disks, cut short after every single
// change it makes to a disk: a restore of what it left either refuses it, leaving the
// folder as it was, or brings back one whole set, never a mix. Only once the new set's
// manifest is whole does the new set come back; the older set, which a restore would
// take as it stands when an older program wrote it, is unusable from the first change.
void TestBackupManifest::backupCutAtAnyPoint()
{
    QFETCH(bool, olderProgram);
    Scene scene;
    scene.threeDisks();
    QCOMPARE(scene.backUp(), QStringLiteral("Backup Complete"));
    const QMap<QString, QByteArray> older = scene.restoredFrom(snapshot(scene.source.path()));
    if (olderProgram)
        makeOlder(scene.drive);
    scene.revise("second");

    QList<std::pair<QString, FakeDiskDrive::State>> cuts;
    scene.drive.onChange = [&](const QString& change) { cuts.append({change, scene.drive.state()}); };
    QCOMPARE(scene.backUp(), QStringLiteral("Backup Complete"));
    scene.drive.onChange = {};
    const QMap<QString, QByteArray> newer = scene.restoredFrom(snapshot(scene.source.path()));
    QVERIFY(cuts.size() > 60);

    const QMap<QString, QByteArray> before = snapshot(scene.into.path());
    int olderBack = 0, newerBack = 0;
    bool manifestWhole = false;
    for (qsizetype i = 0; i < cuts.size(); ++i) {
        const auto& [change, state] = cuts.at(i);
        const QString where = QStringLiteral("after change %1, %2").arg(i).arg(change);
        manifestWhole =
            manifestWhole || (change == u"write Manifest.bkm" && cuts.value(i - 1).first == change);
        scene.drive.setState(state);
        GoingAhead prompts(scene.drive);
        const QString status = scene.restore(prompts);
        const QMap<QString, QByteArray> after = snapshot(scene.into.path());
        if (after == before) {
            QVERIFY2(status.isEmpty(), qPrintable(where));
            QVERIFY2(!manifestWhole, qPrintable(where));
            continue;
        }
        QVERIFY2(after == older || after == newer, qPrintable(where));
        QVERIFY2(status == u"Restoration Completed", qPrintable(where));
        (after == older ? olderBack : newerBack)++;
        QVERIFY2(after == older || manifestWhole, qPrintable(where));
        // Back as it was for the next cut.
        for (const QString& name : scene.into.files())
            QFile::remove(scene.into.path() + u'/' + name);
        for (auto it = before.constBegin(); it != before.constEnd(); ++it)
            scene.into.put(it.key(), it.value());
    }
    // The older set is cleared first of all; the new one counts from its manifest on.
    QCOMPARE(olderBack, 0);
    QVERIFY(newerBack >= 1);
}

void TestBackupManifest::damagedSetsRefused_data()
{
    QTest::addColumn<int>("disks");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("prompts"); // "confirm", "disk n", "refused"
    QTest::addColumn<QString>("what");
    const QStringList staged = {"confirm", "refused"};
    QTest::newRow("a file missing") << 1 << "remove Action3.hb1" << staged
                                    << "Action3.hb1 of disk 1 is missing";
    QTest::newRow("a file cut short")
        << 1 << "cut Action3.hb1" << staged << "Action3.hb1 of disk 1 is shorter than the backup wrote it";
    QTest::newRow("one byte changed")
        << 1 << "change Action3.hb1" << staged << "Action3.hb1 of disk 1 has been changed since the backup";
    QTest::newRow("a file larger than the set says")
        << 1 << "grow Action3.hb1" << staged << "Action3.hb1 of disk 1 is larger than the backup wrote it";
    QTest::newRow("a file the set does not list")
        << 1 << "add Action40.hb1" << staged << "Action40.hb1 of disk 1 is not part of it";
    QTest::newRow("a listed copy missing")
        << 1 << "remove Break in.Hb2" << staged << "Break in.Hb2 of disk 1 is missing";
    QTest::newRow("the catalogue's description changed")
        << 1 << "change DiskInfo.ZY1" << staged
        << "DiskInfo.ZY1 of disk 1 of the Document Images has been changed since the backup";
    // The list of files wins over a description that lacks the set's id: the set is
    // checked, not taken for an older program's.
    QTest::newRow("a blank set id in the disk's description")
        << 1 << "blank DiskInfo.bk1" << staged << "DiskInfo.bk1 of disk 1 has been changed since the backup";
    QTest::newRow("no manifest") << 1 << "remove Manifest.bkm" << QStringList{"confirm", "disk 2", "refused"}
                                 << "the list of its files (Manifest.bkm) is missing";
    QTest::newRow("the manifest cut short") << 1 << "cut Manifest.bkm" << QStringList{"refused"}
                                            << "the list of its files (Manifest.bkm) is damaged";
    QTest::newRow("another set's manifest")
        << 1 << "other Manifest.bkm" << QStringList{"refused"}
        << "the list of its files (Manifest.bkm) belongs to another backup";
    QTest::newRow("a file missing on the first of three disks")
        << 3 << "remove Action1.hb1" << QStringList{"confirm", "disk 2", "disk 2", "refused"}
        << "Action1.hb1 of disk 1 is missing";
    QTest::newRow("a file larger on the first of three disks")
        << 3 << "grow Action1.hb1" << QStringList{"confirm", "disk 2", "disk 2", "refused"}
        << "Action1.hb1 of disk 1 is larger than the backup wrote it";
    QTest::newRow("records cut short on a later disk")
        << 3 << "cut Photobk3.ZY2" << QStringList{"confirm", "disk 2", "disk 2", "refused"}
        << "Photobk3.ZY2 of disk 2 of the Document Images is shorter than the backup wrote it";
    QTest::newRow("no manifest on the last of three disks")
        << 3 << "remove Manifest.bkm" << QStringList{"confirm", "disk 2", "disk 2", "disk 3", "refused"}
        << "the list of its files (Manifest.bkm) is missing";
}

// A set the backup made, then damaged by hand: refused with what is wrong, and the
// program folder exactly as it was, no hidden folder left behind.
void TestBackupManifest::damagedSetsRefused()
{
    QFETCH(int, disks);
    QFETCH(QString, damage);
    QFETCH(QStringList, prompts);
    QFETCH(QString, what);

    Scene scene;
    QCOMPARE(scene.backUpOnto(disks), QStringLiteral("Backup Complete"));

    const QString verb = damage.section(u' ', 0, 0);
    const QString name = damage.section(u' ', 1);
    int k = 0;
    for (int d = 1; d <= disks && k == 0; ++d) {
        if (scene.drive.has(d, name) || (verb == u"add" && d == 1))
            k = d;
    }
    QVERIFY2(k > 0, qPrintable(name));
    const QByteArray bytes = scene.drive.bytes(k, name);
    if (verb == u"remove") {
        QVERIFY(QFile::remove(scene.drive.diskPath(k) + u'/' + name));
    } else if (verb == u"cut") {
        scene.drive.put(k, name, bytes.left(bytes.size() - 7));
    } else if (verb == u"change") {
        QByteArray changed = bytes;
        changed[changed.size() / 2] = char(changed.at(changed.size() / 2) ^ 0x20);
        scene.drive.put(k, name, changed);
    } else if (verb == u"grow") {
        scene.drive.put(k, name, bytes + QByteArray(5000, 'g'));
    } else if (verb == u"add") {
        scene.drive.put(k, name, content(name, DocumentBytes));
    } else if (verb == u"blank") {
        scene.drive.put(k, name, QByteArray(bytes).replace(4 * 30, 30, QByteArray(30, '\0')));
    } else if (verb == u"other") {
        scene.drive.put(k, name,
                        manifestOf(QStringLiteral("0123456789AB"), {{scene.drive.diskPath(1), 1, 1}}));
    }
    // The refusal is the last word.
    QCOMPARE(prompts.last(), QStringLiteral("refused"));
    scene.drive.reads.clear();
    scene.restoreStopping(prompts.first(prompts.size() - 1), incomplete(what));
    // Known from the start, the manifest stops the restore at the first file it does not
    // allow: nothing after it is read, and it is read no further than its size.
    if (disks == 1 && (verb == u"grow" || verb == u"add")) {
        // A file the set does not list is not even opened.
        const QString read = scene.drive.reads.join(u' ');
        QCOMPARE(read.contains(name), verb == u"grow");
        QVERIFY(!read.contains(QLatin1String("IncidHold.Hb2")));
    }
}

void TestBackupManifest::filesTheDiskCannotRead_data()
{
    QTest::addColumn<int>("disks");
    QTest::addColumn<QString>("name");        // the file of the set that the disk cannot read
    QTest::addColumn<int>("from");            // the disk of the drive whose file fails
    QTest::addColumn<qint64>("good");         // bytes read before it fails; -1: it cannot be opened
    QTest::addColumn<QStringList>("prompts"); // before the stop: "confirm", "disk n"
    const QStringList none, confirmed = {"confirm"};
    QTest::newRow("the disk's description") << 1 << "DiskInfo.bk1" << 1 << qint64(-1) << none;
    QTest::newRow("the disk's description part way") << 1 << "DiskInfo.bk1" << 1 << qint64(40) << none;
    QTest::newRow("the manifest") << 1 << "Manifest.bkm" << 1 << qint64(-1) << none;
    QTest::newRow("the manifest part way") << 1 << "Manifest.bkm" << 1 << qint64(200) << none;
    // Read before the question, as what a disk holds is told.
    QTest::newRow("the Document Images description") << 1 << "DiskInfo.ZY1" << 1 << qint64(-1) << none;
    QTest::newRow("the Document Images description part way")
        << 1 << "DiskInfo.ZY1" << 1 << qint64(20) << none;
    QTest::newRow("a document part way") << 1 << "Action3.hb1" << 1 << qint64(10) << confirmed;
    QTest::newRow("a document at its very end")
        << 1 << "Action3.hb1" << 1 << qint64(DocumentBytes) << confirmed;
    QTest::newRow("the incident list part way") << 1 << "IncidHold.Hb2" << 1 << qint64(5) << confirmed;
    QTest::newRow("the catalogue's list part way") << 1 << "Photobk4.Fil" << 1 << qint64(30) << confirmed;
    QTest::newRow("the catalogue's records part way") << 1 << "Photobk3.ZY1" << 1 << qint64(310) << confirmed;
    QTest::newRow("the description of disk 2")
        << 3 << "DiskInfo.bk1" << 2 << qint64(-1) << QStringList{"confirm", "disk 2"};
    QTest::newRow("the Document Images description of its disk 2")
        << 3 << "DiskInfo.ZY1" << 3 << qint64(50) << QStringList{"confirm", "disk 2", "disk 2"};
    QTest::newRow("the manifest on the last of three disks")
        << 3 << "Manifest.bkm" << 3 << qint64(-1) << QStringList{"confirm", "disk 2", "disk 2"};
}

// A file the disk holds and cannot read (a bad sector: the read fails at once, or part way
// in) is told as that, with the system's reason, never as a file or a set that is not
// there; the restore stops there and every file of the program folder is as it was.
void TestBackupManifest::filesTheDiskCannotRead()
{
    QFETCH(int, disks);
    QFETCH(QString, name);
    QFETCH(int, from);
    QFETCH(qint64, good);
    QFETCH(QStringList, prompts);

    Scene scene;
    QCOMPARE(scene.backUpOnto(disks), QStringLiteral("Backup Complete"));
    QVERIFY(scene.drive.has(from, name));
    const auto fail = [&scene, name, good] {
        if (good < 0)
            scene.drive.failFile(name);
        else
            scene.drive.failReadAfter(name, good);
    };
    if (from == 1)
        fail();
    scene.restoreStopping(prompts,
                          RestoreStopped + u'\n' + name +
                              QStringLiteral(" could not be read from the backup: Input/output error"),
                          [from, fail](int disk) {
                              if (disk == from)
                                  fail();
                          });
}

void TestBackupManifest::disksOfStoppedBackups_data()
{
    QTest::addColumn<bool>("threeDisks");
    QTest::addColumn<QString>("fault");       // the copy or write of the backup that fails
    QTest::addColumn<QStringList>("ended");   // how the backup ended: "next n", "stopped", "cancelled"
    QTest::addColumn<bool>("olderRun");       // the disks as a run without the mark left them
    QTest::addColumn<QStringList>("prompts"); // of the restore, before it says so: "confirm", "disk n"
    const QString stop = QStringLiteral("stopped");
    QTest::newRow("a settings file") << false << "Stat1.hb1" << QStringList{stop} << false << QStringList{};
    QTest::newRow("a document") << false << "Action3.hb1" << QStringList{stop} << false << QStringList{};
    QTest::newRow("a document, by a run without the mark")
        << false << "Action3.hb1" << QStringList{stop} << true << QStringList{};
    // The disk's description is whole from here on.
    QTest::newRow("a listed report") << false << "Break in.Hb2" << QStringList{stop} << false
                                     << QStringList{};
    QTest::newRow("the catalogue's records")
        << false << "Photobk3.ZY1" << QStringList{stop} << false << QStringList{};
    QTest::newRow("the catalogue's records, by a run without the mark")
        << false << "Photobk3.ZY1" << QStringList{stop} << true << QStringList{};
    QTest::newRow("the manifest") << false << "Manifest.bkm" << QStringList{stop} << false << QStringList{};
    // Disk 1 is whole; the set stops on disk 2, or the user gives up at its prompt.
    QTest::newRow("a listed report on disk 2")
        << true << "Break in.Hb2" << QStringList{"next 2", stop} << false << QStringList{"confirm", "disk 2"};
    QTest::newRow("Cancel at the prompt for disk 2")
        << true << "" << QStringList{"cancel 2", "cancelled"} << false << QStringList{};
}

// A disk a backup left when it stopped, by a failing copy or a Cancel, is told as such and
// restores nothing: not as a disk without a backup, nor with a prompt for a disk that
// never came. A run of the program before the mark is known by what it left too, where
// that tells it.
void TestBackupManifest::disksOfStoppedBackups()
{
    QFETCH(bool, threeDisks);
    QFETCH(QString, fault);
    QFETCH(QStringList, ended);
    QFETCH(bool, olderRun);
    QFETCH(QStringList, prompts);

    Scene scene;
    if (threeDisks)
        scene.threeDisks();
    else
        scene.drive.addDisk();
    if (!fault.isEmpty())
        scene.drive.failFile(fault, QStringLiteral("Read-only file system"));
    scene.drive.insert(1);
    FakeSeams backingUp;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    backingUp.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes);
    for (const QString& step : ended) {
        if (step == u"stopped") {
            backingUp.prompts.expect(PromptIcon::Critical, "Disk Error",
                                     QStringLiteral("Unable to copy ") + fault +
                                         QStringLiteral(" to the backup disk:\nRead-only file system"));
        } else if (step == u"cancelled") {
            backingUp.prompts.expect(PromptIcon::Information, "Backup Proceedure Cancelation",
                                     BackupCancelled);
        } else {
            const int disk = step.section(u' ', 1).toInt();
            backingUp.prompts.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(disk),
                                     step.startsWith(u"next") ? PromptAnswer::Ok : PromptAnswer::Cancel);
            if (step.startsWith(u"next"))
                backingUp.prompts.whileShown([&scene, disk] { scene.drive.insert(disk); });
        }
    }
    seriesRuns(scene.source.folder(), backingUp.seams(), scene.drive)
        .runBackup(scene.drive.targetPath(), progress);
    QString why;
    QVERIFY2(backingUp.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(progress.statusText, QString());
    scene.drive.clearFaults();
    for (int k = 1; k <= scene.drive.diskCount(); ++k) {
        QVERIFY(!scene.drive.has(k, QStringLiteral("Manifest.bkm")));
        if (olderRun) {
            for (const QString& name : scene.drive.files(k)) {
                if (name.startsWith(u"Unfinished-"))
                    QVERIFY(QFile::remove(scene.drive.diskPath(k) + u'/' + name));
            }
        }
    }
    scene.restoreStopping(prompts,
                          QStringLiteral("This disk holds a backup that was not completed. Nothing was restored."));
}

void TestBackupManifest::promptsAskedAgainOverAStoppedBackup_data()
{
    QTest::addColumn<QString>("stop");        // how the second backup ended on disk 2
    QTest::addColumn<QString>("told");        // what the backup said as it stopped, if anything
    QTest::addColumn<QStringList>("restore"); // disks inserted at the prompts, each with what the
                                              // prompt then says (" | "), and "cancel"
    QTest::addColumn<QString>("end");         // "stopped", "not completed" or "restored"

    const QString older = QStringLiteral(" The backup on Disk #1 was made later, on March 6, 2026: unless "
                                         "another disk holds its Disk #2, it was not completed.");
    const QString cleared = QStringLiteral("The older backup on this disk could not be cleared:\n");
    // After disk 2: an empty disk, disk 1 again, then Cancel.
    const QStringList rest = {"3 | %1", "1 | The disk in the drive holds no part of this backup.",
                              "cancel | The disk in the drive is another disk of this backup."};
    const auto then = [&](const QString& held) {
        return QStringList{"2"} + QStringList{rest.first().arg(held)} + rest.mid(1);
    };
    const QString disk2 =
        QStringLiteral("The disk in the drive is Backup Disk #2 of another backup, made March 2, 2026.") +
        older;
    QTest::newRow("the program closed at the prompt for disk 2") << "closed"
                                                                 << "" << then(disk2) << "stopped";
    QTest::newRow("the older description cannot be removed from disk 2")
        << "stuck DiskInfo.bk1" << cleared + "DiskInfo.bk1 could not be removed." << then(disk2) << "stopped";
    QTest::newRow("the older manifest cannot be removed from disk 2")
        << "stuck Manifest.bkm" << cleared + "Manifest.bkm could not be removed."
        << then("The disk in the drive holds a backup that was not completed." + older) << "stopped";
    QTest::newRow("disk 2 write-protected")
        << "read-only" << cleared + "DiskInfo.bk1 could not be removed." << then(disk2) << "stopped";
    QTest::newRow("killed before disk 2's mark")
        << "killed before the mark"
        << "" << then("The disk in the drive holds a backup that was not completed." + older) << "stopped";
    QTest::newRow("killed after disk 2's mark") << "killed after the mark"
                                                << "" << QStringList{"2"} << "not completed";
    // Disk 2 of the older set stays as it was when the new one goes on another disk: the
    // same prompt, and the right disk ends it.
    QTest::newRow("the second backup whole on another disk")
        << "on disk 3"
        << "" << QStringList{"2", "3 | " + disk2} << "restored";
}

// A set on two disks, a second backup over them stopped at each point where disk 1 is
// whole and disk 2 is not yet its: the restore of what disk 1 holds asks for disk 2
// again for as long as the user inserts another disk, saying each time what the one in
// the drive holds, and ends with Cancel, the right disk, or the disk the stopped backup
// marked.
void TestBackupManifest::promptsAskedAgainOverAStoppedBackup()
{
    QFETCH(QString, stop);
    QFETCH(QString, told);
    QFETCH(QStringList, restore);
    QFETCH(QString, end);

    Scene scene;
    scene.drive.addDisk(InfoBytes + SettingsBytes + 3 * DocumentBytes + DocumentBytes / 2);
    scene.drive.addDisk();
    scene.drive.addDisk();
    {
        GoingAhead prompts(scene.drive);
        RecordingProgress progress;
        // Disk 3 stays empty: the older set ends on disk 2.
        scene.backUp(prompts, progress);
        QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
        QVERIFY(scene.drive.has(2, QStringLiteral("Manifest.bkm")));
        QVERIFY(scene.drive.files(3).isEmpty());
    }
    scene.revise("second");

    FakeSeams backingUp;
    ScriptedPrompts& script = backingUp.prompts;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    std::optional<FakeDiskDrive::State> frozen;
    QList<std::pair<QString, FakeDiskDrive::State>> changes;
    if (stop.startsWith(u"killed"))
        scene.drive.onChange = [&](const QString& change) {
            changes.append({QString::number(scene.drive.inserted()) + u' ' + change, scene.drive.state()});
        };
    script.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes);
    const bool goesOn = stop != u"closed";
    script.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(2),
                  goesOn ? PromptAnswer::Ok : PromptAnswer::Cancel);
    script.whileShown([&] {
        // The program closed with the prompt open: the disks as they are now.
        if (stop == u"closed")
            frozen = scene.drive.state();
        else
            scene.drive.insert(stop == u"on disk 3" ? 3 : 2);
        if (stop.startsWith(u"stuck"))
            scene.drive.failRemoval(stop.section(u' ', 1));
        else if (stop == u"read-only")
            scene.drive.setReadOnly(true);
    });
    if (stop == u"closed")
        script.expect(PromptIcon::Information, "Backup Proceedure Cancelation", BackupCancelled);
    else if (!told.isEmpty())
        script.expect(PromptIcon::Critical, "Disk Error", told);
    scene.drive.insert(1);
    seriesRuns(scene.source.folder(), backingUp.seams(), scene.drive)
        .runBackup(scene.drive.targetPath(), progress);
    scene.drive.onChange = {};
    scene.drive.setReadOnly(false);
    QString why;
    QVERIFY2(script.verifyDone(&why), qPrintable(why));
    const bool stoppedThere = !goesOn || !told.isEmpty();
    QCOMPARE(progress.statusText, stoppedThere ? QString() : QStringLiteral("Backup Complete"));
    const QMap<QString, QByteArray> second = scene.restoredFrom(snapshot(scene.source.path()));
    if (frozen)
        scene.drive.setState(*frozen);
    if (stop.startsWith(u"killed")) {
        // The mark of the new set goes onto disk 2 in one change, or two.
        const auto marked = std::find_if(changes.begin(), changes.end(), [](const auto& c) {
            return c.first.startsWith(u"2 ") && c.first.contains(u"Unfinished-");
        });
        QVERIFY(marked != changes.begin() && marked != changes.end());
        auto last = marked;
        while (std::next(last) != changes.end() && std::next(last)->first.contains(u"Unfinished-"))
            ++last;
        scene.drive.setState(stop.endsWith(u"before the mark") ? std::prev(marked)->second : last->second);
    }
    // The older set was made on the 2nd, the new one on the 6th.
    scene.drive.dateFiles(1, QDateTime(QDate(2026, 3, 6), QTime(10, 0)));
    scene.drive.dateFiles(2, QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    scene.drive.dateFiles(3, QDateTime(QDate(2026, 3, 6), QTime(10, 0)));

    const QMap<QString, QByteArray> before = snapshot(scene.into.path());
    ScriptedPrompts& prompts = scene.fakes.prompts;
    prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    for (const QString& step : restore) {
        const QString insert = step.section(QStringLiteral(" | "), 0, 0);
        const QString held = step.section(QStringLiteral(" | "), 1);
        prompts.expect(PromptIcon::Information, "Restore Function",
                       InsertDisk.arg(2) + (held.isEmpty() ? QString() : "\n\n" + held),
                       insert == u"cancel" ? PromptAnswer::Cancel : PromptAnswer::Ok);
        if (insert != u"cancel")
            prompts.whileShown([&scene, disk = insert.toInt()] { scene.drive.insert(disk); });
    }
    if (end == u"stopped")
        prompts.expect(PromptIcon::Information, "Restore Function", RestoreStopped);
    else if (end == u"not completed")
        prompts.expect(PromptIcon::Critical, "Restore Function",
                       "This disk holds a backup that was not completed. Nothing was restored.");
    scene.drive.insert(1);
    RecordingProgress restoring;
    UserFilesRestore run(scene.into.folder(), scene.fakes.seams(), scene.drive, restoring,
                         scene.drive.targetPath());
    run.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
    run.RestoreUserFiles();
    QVERIFY2(prompts.verifyDone(&why), qPrintable(why));
    if (end == u"restored") {
        QCOMPARE(restoring.statusText, QStringLiteral("Restoration Completed"));
        QCOMPARE(snapshot(scene.into.path()), second);
    } else {
        QCOMPARE(restoring.statusText, QString());
        QCOMPARE(snapshot(scene.into.path()), before);
    }
}

void TestBackupManifest::setsOfOlderPrograms_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("marked"); // the disk also has the mark of a backup of ours that stopped
    QTest::newRow("Yes restores it as it stands") << int(PromptAnswer::Yes) << false;
    QTest::newRow("No leaves every file") << int(PromptAnswer::No) << false;
    QTest::newRow("written over a backup of this program that stopped") << int(PromptAnswer::Yes) << true;
}

// A set without a set id carries no manifest: after a question that says so, it is
// restored as it always was.
void TestBackupManifest::setsOfOlderPrograms()
{
    QFETCH(int, answer);
    QFETCH(bool, marked);
    Scene scene;
    scene.drive.addDisk();
    QCOMPARE(scene.backUp(), QStringLiteral("Backup Complete"));
    const QMap<QString, QByteArray> set = scene.restoredFrom(snapshot(scene.source.path()));
    makeOlder(scene.drive);
    if (marked)
        scene.drive.put(1, QStringLiteral("Unfinished-0123456789AB.bkm"), {});
    QVERIFY(!scene.drive.has(1, QStringLiteral("Manifest.bkm")));
    const QMap<QString, QByteArray> before = snapshot(scene.into.path());

    scene.drive.insert(1);
    scene.fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function", OlderSet, PromptAnswer(answer));
    if (answer == int(PromptAnswer::Yes))
        scene.fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation,
                                   PromptAnswer::Yes);
    RecordingProgress progress;
    UserFilesRestore restore(scene.into.folder(), scene.fakes.seams(), scene.drive, progress,
                             scene.drive.targetPath());
    restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
    restore.RestoreUserFiles();
    QString why;
    QVERIFY2(scene.fakes.prompts.verifyDone(&why), qPrintable(why));
    if (answer == int(PromptAnswer::Yes)) {
        QCOMPARE(snapshot(scene.into.path()), set);
        QCOMPARE(progress.statusText, QStringLiteral("Restoration Completed"));
    } else {
        QCOMPARE(snapshot(scene.into.path()), before);
        QCOMPARE(progress.statuses, QStringList());
    }
}

void TestBackupManifest::roomOnTheProgramVolume_data()
{
    QTest::addColumn<int>("disks");
    QTest::addColumn<QString>("shortAt"); // where the room runs out: "", "set" or "disk 2"
    QTest::addColumn<QStringList>("prompts");
    QTest::newRow("room for the set") << 1 << "" << QStringList{"confirm"};
    QTest::newRow("no room for the set") << 1 << "set" << QStringList{"confirm", "refused"};
    QTest::newRow("room for each disk") << 3 << "" << QStringList{"confirm", "disk 2", "disk 2"};
    QTest::newRow("no room for the second disk")
        << 3 << "disk 2" << QStringList{"confirm", "disk 2", "refused"};
}

// Before anything is staged, the set (or, until its manifest is known, each disk as it
// comes) must fit on the program folder's volume with room to spare.
void TestBackupManifest::roomOnTheProgramVolume()
{
    QFETCH(int, disks);
    QFETCH(QString, shortAt);
    QFETCH(QStringList, prompts);

    Scene scene;
    QCOMPARE(scene.backUpOnto(disks), QStringLiteral("Backup Complete"));
    const QMap<QString, QByteArray> set = scene.restoredFrom(snapshot(scene.source.path()));
    const QMap<QString, QByteArray> before = snapshot(scene.into.path());
    // The margin is 16 MB and a tenth; the set is a few kilobytes.
    const qint64 enough = 17 * 1024 * 1024;
    const qint64 tooLittle = 16 * 1024 * 1024;
    QStringList asked;
    const UserFilesRestore::FreeSpace freeSpace = [&](const QString& folder) -> std::optional<qint64> {
        asked.append(folder);
        if (shortAt == u"set" || (shortAt == u"disk 2" && scene.drive.inserted() == 2))
            return tooLittle;
        return enough;
    };

    scene.drive.insert(1);
    ScriptedPrompts& script = scene.fakes.prompts;
    for (const QString& step : prompts) {
        if (step == u"confirm") {
            script.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
        } else if (step == u"refused") {
            script.expectContaining(PromptIcon::Critical, "Restore Function", NoRoom);
        } else {
            script.expect(PromptIcon::Information, "Restore Function", InsertDisk.arg(step.section(u' ', 1)));
            script.whileShown([&scene] { scene.drive.insert(scene.drive.inserted() + 1); });
        }
    }
    RecordingProgress progress;
    UserFilesRestore restore(scene.into.folder(), scene.fakes.seams(), scene.drive, progress,
                             scene.drive.targetPath());
    restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
    restore.setFreeSpace(freeSpace);
    restore.RestoreUserFiles();
    QString why;
    QVERIFY2(script.verifyDone(&why), qPrintable(why));
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first(), scene.into.path());
    if (shortAt.isEmpty()) {
        QCOMPARE(snapshot(scene.into.path()), set);
    } else {
        QCOMPARE(snapshot(scene.into.path()), before);
        QVERIFY(script.shown().last().text.endsWith(
            QLatin1String(" MB and 16.0 MB are free. Nothing was restored.")));
    }
}

void TestBackupManifest::largestFilesOfASet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("twoDisks");
    QTest::addColumn<bool>("inTheSet");
    constexpr qint64 Largest = qint64(64) * 1024 * 1024;
    // The program opens nothing larger, and a restore takes nothing larger from a disk
    // it reads before the set's list of files: such a file is named and left out.
    QTest::newRow("a document past the program's largest, on one disk")
        << QStringLiteral("Action3.Fil") << Largest + 1 << false << false;
    QTest::newRow("a document past the program's largest, on the first of two disks")
        << QStringLiteral("Action1.Fil") << Largest + 1 << true << false;
    QTest::newRow("a document of the program's largest, on the first of two disks")
        << QStringLiteral("Action1.Fil") << Largest << true << true;
    QTest::newRow("a settings file past the program's largest")
        << QStringLiteral("Stat1.Fil") << Largest + 1 << true << false;
    // A list is read whole as the program reads it.
    QTest::newRow("an incident list of 17 MB")
        << QStringLiteral("IncidHold.Flc") << qint64(17) * 1024 * 1024 << false << true;
}

// "Backup Complete" is said only of a set the restore takes whole: every file the backup
// puts in it, of any size, comes back byte for byte, and one it cannot take is named
// before the backup ends and left out.
void TestBackupManifest::largestFilesOfASet()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(bool, twoDisks);
    QFETCH(bool, inTheSet);
    Scene scene;
    QFile big(scene.source.path() + u'/' + name);
    if (name == u"IncidHold.Flc") {
        // The report it names, then an entry of blanks that names nothing.
        QVERIFY(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
        big.write("\"Break in.Flc\"\r\n\"");
        big.write(QByteArray(size - big.size() - 3, ' '));
        big.write("\"\r\n");
        big.close();
    } else {
        // Zeros, without writing them.
        QVERIFY(big.resize(size));
    }
    QCOMPARE(big.size(), size);
    const qint64 onFirst = InfoBytes + SettingsBytes + 2 * DocumentBytes + DocumentBytes / 2;
    if (twoDisks) {
        scene.drive.addDisk(onFirst + (inTheSet ? size : 0));
        scene.drive.addDisk();
    } else {
        scene.drive.addDisk();
    }

    GoingAhead prompts(scene.drive);
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    scene.backUp(prompts, progress);
    QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    QCOMPARE(scene.drive.inserted(), twoDisks ? 2 : 1);
    const QString named =
        QStringLiteral("These files of the program are larger than any file it keeps (64 MB), "
                       "so they are not in the backup:\n\"") +
        name + u'"';
    QCOMPARE(std::count_if(prompts.shown.begin(), prompts.shown.end(),
                           [&](const Prompt& p) {
                               return p.icon == PromptIcon::Exclamation && p.title == u"Backup Disk" &&
                                      p.text == named;
                           }),
             inTheSet ? 0 : 1);

    GoingAhead restoring(scene.drive);
    QCOMPARE(scene.restore(restoring), QStringLiteral("Restoration Completed"));
    QMap<QString, QByteArray> expected = scene.restoredFrom(snapshot(scene.source.path()));
    if (!inTheSet)
        expected.remove(name);
    QVERIFY(snapshot(scene.into.path()) == expected);
}

void TestBackupManifest::filesChangingWhileCopied_data()
{
    QTest::addColumn<QString>("name");   // the file of the program folder that changes
    QTest::addColumn<QString>("copy");   // its copy in the set
    QTest::addColumn<QString>("change"); // how another program changes it
    QTest::addColumn<int>("times");      // how many of its copies see a change
    // Changed once its first megabyte has been read: what the copy holds is half old,
    // half new, or an older version than the one the folder keeps.
    for (const char* change : {"cut short", "rewritten", "replaced", "rewritten longer"}) {
        QTest::addRow("a document %s once", change) << "Action3.Fil"
                                                    << "Action3.hb1" << change << 1;
        QTest::addRow("a document %s at every copy", change) << "Action3.Fil"
                                                             << "Action3.hb1" << change << 3;
    }
    QTest::newRow("a document rewritten twice") << "Action3.Fil"
                                                << "Action3.hb1"
                                                << "rewritten" << 2;
    QTest::newRow("an incident report cut short once") << "Break in.Flc"
                                                       << "Break in.Hb2"
                                                       << "cut short" << 1;
    QTest::newRow("the incident list replaced at every copy") << "IncidHold.Flc"
                                                              << "IncidHold.Hb2"
                                                              << "replaced" << 3;
    QTest::newRow("the catalogue's records rewritten once") << "Photobk3.Fil"
                                                            << "Photobk3.ZY1"
                                                            << "rewritten" << 1;
    QTest::newRow("the catalogue's records rewritten at every copy") << "Photobk3.Fil"
                                                                     << "Photobk3.ZY1"
                                                                     << "rewritten" << 3;
    QTest::newRow("the catalogue's list replaced once") << "Photobk4.Fil"
                                                        << "Photobk4.Fil"
                                                        << "replaced" << 1;
    QTest::newRow("the catalogue's list replaced at every copy") << "Photobk4.Fil"
                                                                 << "Photobk4.Fil"
                                                                 << "replaced" << 3;
}

// A file another program changes while the backup copies it is never in a set that says
// "Backup Complete" as it was halfway: it is copied again, and the set then restores the
// folder exactly as it is now; one that changes at every try stops the backup, named,
// and leaves no set that a restore would take.
void TestBackupManifest::filesChangingWhileCopied()
{
    QFETCH(QString, name);
    QFETCH(QString, copy);
    QFETCH(QString, change);
    QFETCH(int, times);
    Scene scene;
    scene.drive.addDisk();
    const QString path = scene.source.path() + u'/' + name;
    // Documents and reports of three megabytes, so a change falls between two reads;
    // the lists keep their bytes, so they stay lists.
    const bool list = name == u"IncidHold.Flc" || name == u"Photobk4.Fil";
    if (!list && !name.startsWith(u"Photobk"))
        scene.source.put(name, content(name, 3 * 1024 * 1024));
    // Last changed long ago, so a change now has another time whatever the clock's grain.
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(
            f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
    }

    int changes = 0;
    bool changedThisCopy = false;
    scene.drive.onChange = [&](const QString& what) {
        if (what == QStringLiteral("open ") + copy)
            changedThisCopy = false;
        if (what != QStringLiteral("write ") + copy || changedThisCopy || changes == times)
            return;
        changedThisCopy = true;
        ++changes;
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        if (!list) {
            for (char& c : bytes)
                c = char(c ^ 1);
        }
        if (change == u"cut short") {
            QVERIFY(f.resize(std::min<qint64>(bytes.size() - 1, 1000000)));
        } else if (change == u"replaced") {
            QFile beside(path + QStringLiteral(".new"));
            QVERIFY(beside.open(QIODevice::WriteOnly) && beside.write(bytes) == bytes.size());
            beside.close();
            QVERIFY(::rename(QFile::encodeName(beside.fileName()).constData(),
                             QFile::encodeName(path).constData()) == 0);
        } else {
            if (change == u"rewritten longer")
                bytes += content(name, 1024 * 1024);
            QVERIFY(f.open(QIODevice::ReadWrite)); // in place, no shorter
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }
    };
    GoingAhead prompts(scene.drive);
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    scene.backUp(prompts, progress);
    scene.drive.onChange = {};
    QCOMPARE(changes, times);

    const QString named =
        u'"' + name +
        QStringLiteral("\" was changed by another program while it was being copied, each of "
                       "the 3 times it was tried. The backup was stopped and is not complete");
    const QMap<QString, QByteArray> before = snapshot(scene.into.path());
    GoingAhead restoring(scene.drive);
    const QString restored = scene.restore(restoring);
    if (times < 3) {
        QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
        QVERIFY(!prompts.showed(PromptIcon::Critical, QString()));
        QCOMPARE(restored, QStringLiteral("Restoration Completed"));
        QVERIFY(snapshot(scene.into.path()) == scene.restoredFrom(snapshot(scene.source.path())));
    } else {
        QCOMPARE(progress.statusText, QString());
        QVERIFY(!progress.statuses.contains(QStringLiteral("Backup Complete")));
        QVERIFY2(prompts.showed(PromptIcon::Critical, named), qPrintable(prompts.shown.last().text));
        QCOMPARE(restored, QString());
        QCOMPARE(snapshot(scene.into.path()), before);
        // The disk is told as what it holds, at once, without a prompt for another.
        QCOMPARE(restoring.shown.size(), 1);
        QCOMPARE(restoring.shown.first().text,
                 QStringLiteral("This disk holds a backup that was not completed. Nothing was restored."));
    }
}

void TestBackupManifest::longListsOfNames_data()
{
    QTest::addColumn<QString>("entry");  // the form of the 200,000 extra entries, %1 their number
    QTest::addColumn<QString>("backup"); // what the backup says of them, a screenful and the count
    QTest::addColumn<QString>("restore");
    const QString some =
        QStringLiteral("Some entries of the incident report and archive lists were not restored:\n");
    QTest::newRow("names of reports not in the folder")
        << "Gone %1.Flc" << QString() << some + "\"Gone %1.Flc\" is not in the backup";
    QTest::newRow("entries that are not file names")
        << "..\\Bad %1.Flc"
        << "These entries of the incident report and archive lists are not file names of this program, so "
           "nothing was copied for them:\n\"..\\Bad %1.Flc\""
        << some + "\"..\\Bad %1.Flc\" is not a file name of this program";
}

// An incident list of five reports and 200,000 entries that name nothing of the set: the
// reports go and come back, and each message about the others names the first twenty
// of them, then how many more there are.
void TestBackupManifest::longListsOfNames()
{
    QFETCH(QString, entry);
    QFETCH(QString, backup);
    QFETCH(QString, restore);
    constexpr int Extra = 200000;
    Scene scene;
    scene.drive.addDisk();
    QStringList items = {QStringLiteral("Break in.Flc")};
    for (int i = 1; i <= 4; ++i) {
        items.append(QStringLiteral("Report %1.Flc").arg(i));
        scene.source.put(items.last(), content(items.last(), 40 + i));
    }
    for (int i = 1; i <= Extra; ++i)
        items.append(entry.arg(i, 6, 10, QLatin1Char('0')));
    scene.source.put(QStringLiteral("IncidHold.Flc"), quotedList(items));

    // The message: its first line, the entries numbered 1 to 20, and the count of the rest.
    const auto screenful = [](const QString& message) {
        const QString first = message.section(u'\n', 0, -2);
        QStringList lines = {first};
        const QString line = message.section(u'\n', -1);
        for (int i = 1; i <= 20; ++i)
            lines.append(QString(line).arg(i, 6, 10, QLatin1Char('0')));
        lines.append(QStringLiteral("and %1 more").arg(Extra - 20));
        return lines.join(u'\n');
    };
    const auto exclamations = [](const GoingAhead& prompts) {
        QStringList texts;
        for (const Prompt& p : prompts.shown) {
            if (p.icon == PromptIcon::Exclamation)
                texts.append(p.text);
        }
        return texts;
    };

    GoingAhead prompts(scene.drive);
    RecordingProgress progress;
    scene.backUp(prompts, progress);
    QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    QCOMPARE(exclamations(prompts), backup.isEmpty() ? QStringList() : QStringList{screenful(backup)});

    GoingAhead restoring(scene.drive);
    QCOMPARE(scene.restore(restoring), QStringLiteral("Restoration Completed"));
    QCOMPARE(exclamations(restoring), QStringList{screenful(restore)});
    QVERIFY(snapshot(scene.into.path()) == scene.restoredFrom(snapshot(scene.source.path())));
}

QTEST_GUILESS_MAIN(TestBackupManifest)
#include "tst_backupmanifest.moc"
