/*
 * Tests the stage that copies the scanned-document catalogue (its Photobk3 records, the
 * Photobk4.Fil list and the GColor44.Fil folder line) as a series of disks of its own, both at the
 * end of a backup and back again in a restore. Each test fills a TempProgramFolder and gives a
 * FakeDiskDrive disks of chosen byte limits, with -1 meaning no limit. It queues on FakeSeams the
 * prompts it expects, in order, each with an answer and often a whileShown action that swaps the
 * disk the way a user would. After the run, verifyDone checks that queue. The test then reads each
 * disk's DiskInfo.ZY1 description and record file, or compares snapshots of the program folder.
 * Each disk's room is built from the fixture sizes (ListRecord, Record, SeriesInfoBytes and the
 * others), so a disk fills at the exact record or file a row wants.
 */
#include "BackupFixtures.h"
#include "backup/BackupRun.h"
#include "backup/CatalogueSeries.h"
#include "backup/UserFilesBackup.h"
#include "backup/UserFilesRuns.h"
#include "common/Hinfo1.h"
#include "support/FakeDiskDrive.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QtTest>

// The catalogue's own series at the end of a backup, over the fake drive.
using namespace BackupFixtures;

namespace {

// Status the progress must show while the series is written; anEmptyCatalogue looks for it among
// every status recorded, not just the last one.
const QString MakingStatus = QStringLiteral("Making Scanned Documents Backup");
// Text of the "error:" steps: shown when the list copy does not fit on the disk in the drive.
// Answering OK retries on whatever disk is in the drive by then.
const QString DiskError = QStringLiteral(
    "Unable to access Disk or Disk is Full!\nMake sure Disk is in Drive and Not Write Protected!");
// Restore notice queued by the "no series" steps, when a disk of the set carries no description of
// the catalogue's series.
const QString NoSeries = QStringLiteral(
    "No Document Images backup was found on this disk. Your current Document Images files have been kept.");
// Restore prompt queued by the "no list" steps, when the series' disk lacks Photobk4.Fil; the
// step's last word picks OK or Cancel.
const QString NoListCopy = QStringLiteral("Unable to access Disk, Or No Document Images Restore Files Were Found on "
                                          "This Disk! Make sure Disk is in Drive!");

// Suffix a restore prompt gets when it is asked again because the disk inserted at the step before
// belongs to this set but has the wrong number.
const QString AnotherDisk = QStringLiteral("The disk in the drive is another disk of this backup.");

// A disk prompt of a script, "insert 2: disk 3", asked again after a wrong disk:
// "insert 2: disk 3 | <what the prompt says the disk in the drive holds>".
QString heldIn(const QString& step)
{
    // Whatever follows " | " in a step describes the disk inserted at the previous step, and the
    // repeated prompt shows it after a blank line. For example, "insert 2: disk 5 | X" gives
    // "\n\nX". A step with no bar gives an empty string, so the first asking of a disk expects the
    // bare InsertDisk text.
    const qsizetype bar = step.indexOf(QLatin1String(" | "));
    return bar < 0 ? QString() : QStringLiteral("\n\n") + step.mid(bar + 3);
}

// Forwards the folder and the seams of the test's own objects to the fixture, so each call passes
// the same three objects the test holds.
UserFilesRuns seriesRuns(const TempProgramFolder& tmp, FakeSeams& fakes, FakeDiskDrive& drive)
{
    return BackupFixtures::seriesRuns(tmp.folder(), fakes.seams(), drive);
}

// The whole set backed up to the disk in the drive, as the user confirms it.
bool backedUpOnOneDisk(const TempProgramFolder& tmp, FakeDiskDrive& drive)
{
    // Uses FakeSeams of its own, so the confirmation it expects never mixes with the prompts a
    // caller queues afterwards for its restore.
    FakeSeams fakes;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    fakes.prompts.expect("Delete Files", BackupConfirmation, PromptAnswer::Yes);
    seriesRuns(tmp, fakes, drive).runBackup(drive.targetPath(), progress);
    // True only when the run ended with "Backup Complete" and the prompt report is empty, i.e. the
    // single confirmation was met as queued.
    return progress.statusText == QLatin1String("Backup Complete") && fakes.prompts.report().isEmpty();
}

} // namespace

// QtTest runs each private slot as a test, and each *_data slot as the table of rows for the slot
// of the same name. init runs before every one of them.
class TestCatalogueSeries : public QObject
{
    Q_OBJECT
private slots:
    // Resets the Hinfo1 state before each test, so nothing one run leaves there reaches the next.
    void init() { ResetHinfo1(); }
    void backups_data();
    void backups();
    void anEmptyCatalogue();
    void afterThreeUserFilesDisks();
    void disksFillingInsideOneWrite_data();
    void disksFillingInsideOneWrite();
    void restores_data();
    void restores();
    void aRoundTripOverFiveDisks();
    void aSeriesStartingOnAFurtherDisk_data();
    void aSeriesStartingOnAFurtherDisk();
    void theRecordsSum_data();
    void theRecordsSum();
};

void TestCatalogueSeries::backups_data()
{
    // One limit per disk, in drive order; the number of entries decides how many disks the drive
    // has.
    QTest::addColumn<QList<qint64>>("limits");     // -1 without limit
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("script");       // the prompts, in order
    // Fields in order: series name, disk number, next disk number (its own number on the last
    // disk), records on this disk, then the total on disk 1 or the name again on later disks, then
    // the id. "ID" is replaced by the run's set id before comparing. An empty list means the disk
    // must carry no DiskInfo.ZY1.
    QTest::addColumn<QList<QStringList>>("infos"); // DiskInfo.ZY1 of each disk; ID is the run's id
    // Record numbers each disk's Photobk3.ZYn must start with; range is inclusive, so range(1, 10)
    // is ten records.
    QTest::addColumn<QList<QList<int>>>("held");   // catalogue records each disk holds
    QTest::addColumn<bool>("done");

    // Bytes of Photobk4.Fil for 40 entries, and of the 30-byte GColor44.Fil the test writes.
    const qint64 list = 40 * ListRecord;
    const qint64 folder = 30;
    // Room for the list, the folder, the description, ten records and half of an eleventh. Record
    // 11 therefore cannot fit, and the first disk ends at record 10; later disks have the same
    // room without the list and the folder.
    const qint64 first = list + folder + SeriesInfoBytes + 10 * Record + Record / 2;
    const qint64 later = SeriesInfoBytes + 10 * Record + Record / 2;

    // Ten records per disk: each description names the next disk, and the fourth names itself as
    // the last. Only disk 1 carries the total of 40.
    QTest::newRow("40 records over four disks of room for 10")
        << QList<qint64>{first, later, later, later} << ""
        << QStringList{"next 2: ok insert 2", "next 3: ok insert 3", "next 4: ok insert 4"}
        << QList<QStringList>{{"PhotoBk2", "1", "2", "10", "40", "ID"},
                              {"PhotoBk2", "2", "3", "10", "PhotoBk2", "ID"},
                              {"PhotoBk2", "3", "4", "10", "PhotoBk2", "ID"},
                              {"PhotoBk2", "4", "4", "10", "PhotoBk2", "ID"}}
        << QList<QList<int>>{range(1, 10), range(11, 20), range(21, 30), range(31, 40)} << true;
    // The first OK is given with the full disk 1 still in the drive, so the series asks for disk 2
    // again. The unlimited disk 2 then takes records 11 to 40 and calls itself last (2 of 2).
    QTest::newRow("OK without swapping asks again and keeps the full disk")
        << QList<qint64>{first, -1} << "" << QStringList{"next 2: ok", "next 2: ok insert 2"}
        << QList<QStringList>{{"PhotoBk2", "1", "2", "10", "40", "ID"},
                              {"PhotoBk2", "2", "2", "30", "PhotoBk2", "ID"}}
        << QList<QList<int>>{range(1, 10), range(11, 40)} << true;
    // The setup marks disk 2 as a user-files disk of this same run, so disk 2 is refused and the
    // prompt for the series' disk 2 comes again. Disk 3 becomes series disk 2, and disk 2 gets no
    // description.
    QTest::newRow("a user-files disk of this run is refused")
        << QList<qint64>{first, -1, -1} << "this run's disk on 2"
        << QStringList{"next 2: ok insert 2", "next 2: ok insert 3"}
        << QList<QStringList>{{"PhotoBk2", "1", "2", "10", "40", "ID"},
                              {},
                              {"PhotoBk2", "2", "2", "30", "PhotoBk2", "ID"}}
        << QList<QList<int>>{range(1, 10), {}, range(11, 40)} << true;
    // Each on a disk that another program's file fills: an empty disk of its size would do.
    const qint64 other = 4000;
    // Disk 1 is 4000 bytes fuller than its limit suggests: the list and the folder fit, but not
    // the description plus one whole record. The series asks for a blank disk and starts over on
    // disk 2, which holds all 40 records as disk 1 of 1.
    QTest::newRow("the first record not fitting starts again on a fresh disk")
        << QList<qint64>{list + folder + SeriesInfoBytes + Record / 2 + other, -1} << "filled"
        << QStringList{"blank: ok insert 2"}
        << QList<QStringList>{{}, {"PhotoBk2", "1", "1", "40", "40", "ID"}}
        << QList<QList<int>>{{}, range(1, 40)} << true;
    // Cancelling at disk 2 ends the run false. Disk 1 still holds records 1 to 10, but no
    // description of a series is left on it.
    QTest::newRow("Cancel at the next disk")
        << QList<qint64>{first, -1} << "" << QStringList{"next 2: cancel", "cancelled"}
        << QList<QStringList>{{}, {}} << QList<QList<int>>{range(1, 10), {}} << false;
    // Cancel at the blank-disk prompt: nothing of the series is on the single disk, and the run
    // ends with the cancellation notice.
    QTest::newRow("Cancel at a fresh disk for the first record")
        << QList<qint64>{list + folder + SeriesInfoBytes + Record / 2 + other} << "filled"
        << QStringList{"blank: cancel", "cancelled"} << QList<QStringList>{{}} << QList<QList<int>>{{}}
        << false;
    // With Other.dat taking room, even half the list cannot fit, so the Disk Error prompt shows.
    // Its OK is given after disk 2 is inserted, and the whole series goes there.
    QTest::newRow("the list not fitting: OK retries on the disk now in the drive")
        << QList<qint64>{list / 2 + other, -1} << "filled" << QStringList{"error: ok insert 2"}
        << QList<QStringList>{{}, {"PhotoBk2", "1", "1", "40", "40", "ID"}}
        << QList<QList<int>>{{}, range(1, 40)} << true;
    // Cancel at the Disk Error prompt ends the run with no further notice queued.
    QTest::newRow("the list not fitting: Cancel ends the run")
        << QList<qint64>{list / 2 + other} << "filled" << QStringList{"error: cancel"}
        << QList<QStringList>{{}} << QList<QList<int>>{{}} << false;
    // The list, the folder and the first record, 2,730 bytes, against 1,200 less the description.
    QTest::newRow("the list larger than any disk of the size: Cancel")
        << QList<qint64>{list / 2} << "" << QStringList{"larger: cancel", "cancelled"}
        << QList<QStringList>{{}} << QList<QList<int>>{{}} << false;
    // Both limited disks are too small for the list, the folder and the first record together, so
    // the "larger" prompt comes once for each. The unlimited third disk holds the series as disk 1
    // of 1.
    QTest::newRow("the list larger than any disk of the size: a larger disk")
        << QList<qint64>{list / 2, list / 2, -1} << ""
        << QStringList{"larger: ok insert 2", "larger: ok insert 3"}
        << QList<QStringList>{{}, {}, {"PhotoBk2", "1", "1", "40", "40", "ID"}}
        << QList<QList<int>>{{}, {}, range(1, 40)} << true;
    // The drive fails any copy of Gcolor44.Fil, so a critical error names the file and the run
    // returns false.
    QTest::newRow("Gcolor44.Fil failing to copy ends the run")
        << QList<qint64>{-1} << "Gcolor44 fails" << QStringList{"copy failed: Gcolor44.Fil"}
        << QList<QStringList>{{}} << QList<QList<int>>{{}} << false;
    // Nor is a list that cannot be read: how many records to copy cannot be told.
    QTest::newRow("a list that is a folder ends the run")
        << QList<qint64>{-1} << "list is a folder" << QStringList{"unreadable list"} << QList<QStringList>{{}}
        << QList<QList<int>>{{}} << false;
    // Not a disk to try again on: the run stops without asking for one.
    QTest::newRow("the disk unmounted before the list")
        << QList<qint64>{-1} << "unmount before the list" << QStringList{"gone"} << QList<QStringList>{{}}
        << QList<QList<int>>{{}} << false;
}

// Runs one row: builds the folder and the disks, applies the row's setup, queues the script's
// prompts, runs BackupCatalogueSeries on a started BackupRun, then checks every disk.
void TestCatalogueSeries::backups()
{
    QFETCH(QList<qint64>, limits);
    QFETCH(QString, setup);
    QFETCH(QStringList, script);
    QFETCH(QList<QStringList>, infos);
    QFETCH(QList<QList<int>>, held);
    QFETCH(bool, done);

    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    // Bytes of these catalogue files fix the list and record sizes the row limits are built from.
    catalogue(tmp, 45, 40); // records 41 to 45 are named by no entry: they stay behind
    // Written as GColor44.Fil in the program folder but compared as Gcolor44.Fil on the disk; its
    // 30 bytes match the folder size in the row table.
    tmp.put(QStringLiteral("GColor44.Fil"), content(QStringLiteral("folder"), 30));
    for (qint64 limit : limits)
        drive.addDisk(limit);
    drive.insert(1);
    // startOnFirstDisk comes before the setup, because the "this run's disk" marker needs
    // run.setId().
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    run.startOnFirstDisk();
    if (setup == u"this run's disk on 2")
        drive.put(2, QStringLiteral("DiskInfo.bk1"), diskInfo({"HIPAA", "2", "2", "183", run.setId(), "T1"}));
    if (setup == u"filled")
        drive.put(1, QStringLiteral("Other.dat"), QByteArray(4000, 'o'));
    if (setup == u"Gcolor44 fails")
        drive.failFile(QStringLiteral("Gcolor44.Fil"));
    if (setup == u"list is a folder") {
        // Swapping the list file for a folder of the same name leaves a list the series cannot
        // read.
        QVERIFY(QFile::remove(tmp.path() + QStringLiteral("/Photobk4.Fil")));
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("Photobk4.Fil")));
    }
    if (setup == u"unmount before the list") {
        const QString list = tmp.path() + QStringLiteral("/Photobk4.Fil");
        // When the series opens the list in the program folder, disk 1 is unmounted just before
        // any of the series' writes.
        drive.beforeOpen = [&drive, list](const QString& path) {
            if (path == list)
                drive.unmount(1);
        };
    }

    for (const QString& step : script) {
        const QStringList words = step.split(u' ');
        // Any step without ": ok" is answered Cancel; steps whose expect takes no answer ignore
        // it.
        const PromptAnswer answer = step.contains(QLatin1String(": ok")) ? PromptAnswer::Ok : PromptAnswer::Cancel;
        // For "next 2: ok insert 2" the words are next, "2:", ok, insert, 2; chopping the colon
        // off "2:" gives the disk number NextDisk shows.
        if (words.first() == u"next")
            fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(words.at(1).chopped(1)), answer);
        else if (words.first() == u"blank:")
            fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NewBlankDisk, answer);
        else if (words.first() == u"larger:")
            fakes.prompts.expect(PromptIcon::Exclamation, "Backup Disk",
                                 "The scanned document catalogue's list \"Photobk4.Fil\", its last picture "
                                 "folder and its first "
                                 "record must all go on one disk, and together they take 2.7 KB. An empty "
                                 "disk of the size of the one "
                                 "in the drive has room for only 1.1 KB, so no disk of that size can hold "
                                 "them.\nPlease Insert a "
                                 "larger Backup Disk #1 and click OK, or click Cancel to stop the "
                                 "backup.\nCAUTION: Wait till Disk "
                                 "Drive light goes out and Be sure New Disk is inserted before Clicking OK",
                                 answer);
        else if (words.first() == u"error:")
            fakes.prompts.expect(PromptIcon::Information, "Disk Error", DiskError, answer);
        else if (words.first() == u"cancelled")
            fakes.prompts.expect(PromptIcon::Information, "Backup Proceedure Cancelation", BackupCancelled);
        else if (words.first() == u"copy")
            fakes.prompts.expect(PromptIcon::Critical, "Disk Error",
                                 "Unable to copy " + words.at(2) +
                                     " to the backup disk:\nInput/output error");
        else if (step == u"unreadable list")
            fakes.prompts.expect(
                PromptIcon::Critical, "Disk Error",
                "Unable to copy Photobk4.Fil to the backup disk:\nCould not read Photobk4.Fil. It "
                "is not a file this program can open; it was left as it was.");
        else if (words.first() == u"gone")
            fakes.prompts.expect(
                PromptIcon::Critical, "Disk Error",
                NotInPlace + "\nThe backup was stopped; the files on that disk are not a whole backup.");
        // A step naming "insert N" swaps disk N into the drive while that prompt is on screen, so
        // the answer reaches the code with the new disk in place.
        const int insert = words.indexOf(QStringLiteral("insert"));
        if (insert >= 0) {
            const int disk = words.at(insert + 1).toInt();
            fakes.prompts.whileShown([&drive, disk] { drive.insert(disk); });
        }
    }

    // The return value says whether the series completed; the queued prompts are checked right
    // after.
    BackupCatalogueSeries series(run);
    QCOMPARE(series.run(), done);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));

    // Counts only disks that carry a description, so record files are named by the series' own
    // disk number, not the drive's. In the refused-disk row, drive disk 3 is series disk 2 and
    // holds Photobk3.ZY2.
    int seriesDisk = 0;
    for (int k = 1; k <= infos.size(); ++k) {
        const QStringList expected = infos.at(k - 1);
        if (expected.isEmpty()) {
            QVERIFY2(!drive.has(k, QStringLiteral("DiskInfo.ZY1")), qPrintable(QString::number(k)));
        } else {
            ++seriesDisk;
            QStringList withId = expected;
            withId.replace(5, run.setId());
            QCOMPARE(drive.bytes(k, QStringLiteral("DiskInfo.ZY1")), seriesInfo(withId));
        }
        QByteArray records;
        for (int r : held.at(k - 1))
            records += r == 1 ? QByteArray(Record, '\0') : entry(r);
        // std::max keeps a disk with records but no description, as in the cancel rows, on
        // Photobk3.ZY1.
        const QString name = QStringLiteral("Photobk3.ZY%1").arg(std::max(seriesDisk, 1));
        if (!records.isEmpty())
            QCOMPARE(drive.bytes(k, name).left(records.size()), records);
        if (done && !expected.isEmpty()) {
            // Exactly the records the description counts: what did not fit is not kept as one.
            QCOMPARE(drive.bytes(k, name).size() / Record, held.at(k - 1).size());
            // The list and the folder line go only on the series' disk 1, and there they must
            // match the program folder byte for byte.
            const bool first = expected.at(1) == u"1";
            QCOMPARE(drive.has(k, QStringLiteral("Photobk4.Fil")), first);
            if (first) {
                QCOMPARE(drive.bytes(k, QStringLiteral("Photobk4.Fil")), tmp.bytes(QStringLiteral("Photobk4.Fil")));
                QCOMPARE(drive.bytes(k, QStringLiteral("Gcolor44.Fil")), tmp.bytes(QStringLiteral("GColor44.Fil")));
            }
        }
    }
    if (setup == u"unmount before the list") {
        // Nothing went to the empty mount point; the disk kept the one file it had, and
        // the mark of a backup not completed.
        QCOMPARE(drive.files(1), QStringList());
        // lostPath holds what the disk had when it was unmounted: the folder line copied before
        // the list, and a marker whose name starts with "Unfinished-".
        const QStringList kept = QDir(drive.lostPath(1)).entryList(QDir::Files);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.first(), QStringLiteral("Gcolor44.Fil"));
        QVERIFY2(kept.last().startsWith(QLatin1String("Unfinished-")), qPrintable(kept.last()));
    }
    if (done) {
        // A completed series leaves the bar at its maximum of 1000, hidden, with the action
        // disabled.
        QCOMPARE(progress.maximum, 1000);
        QCOMPARE(progress.values.last(), 1000);
        QVERIFY(!progress.progressVisible);
        QVERIFY(!progress.actionEnabled);
        // The fake clock must have slept about 1.5 seconds in all, within 100 ms either way.
        QVERIFY(qAbs(fakes.clock.sleptMs() - 1500) <= 100);
    }
}

// A program folder with no catalogue files still makes a series: one disk, zero records and an
// empty list. Older series files on the disk are removed first.
void TestCatalogueSeries::anEmptyCatalogue()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    drive.addDisk();
    drive.insert(1);
    // An older series on the disk goes first.
    drive.put(1, QStringLiteral("PHOTOBK3.ZY2"), "old");
    // Lower-case names on the disk, to check that the old files are cleared whatever their case.
    drive.put(1, QStringLiteral("gcolor44.fil"), "old");
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    run.startOnFirstDisk();
    QVERIFY(BackupCatalogueSeries(run).run());

    // Disk 1 of 1, with both the count and the total at 0.
    QCOMPARE(drive.bytes(1, QStringLiteral("DiskInfo.ZY1")), seriesInfo({"PhotoBk2", "1", "1", "0", "0", run.setId()}));
    QCOMPARE(drive.bytes(1, QStringLiteral("Photobk3.ZY1")), QByteArray());
    QCOMPARE(drive.bytes(1, QStringLiteral("Photobk4.Fil")), QByteArray());
    QVERIFY(drive.has(1, QStringLiteral("Photobk4.Fil")));
    QVERIFY(!drive.has(1, QStringLiteral("PHOTOBK3.ZY2")));
    // No GColor44.Fil in the program folder: none in the set.
    QVERIFY(!drive.has(1, QStringLiteral("gcolor44.fil")));
    QVERIFY(!drive.has(1, QStringLiteral("Gcolor44.Fil")));
    // The series also leaves an empty Photobk3.Fil and Photobk4.Fil in the program folder.
    QVERIFY(tmp.has(QStringLiteral("Photobk3.Fil")));
    QVERIFY(tmp.has(QStringLiteral("Photobk4.Fil")));
    QCOMPARE(tmp.bytes(QStringLiteral("Photobk3.Fil")), QByteArray());
    QCOMPARE(tmp.bytes(QStringLiteral("Photobk4.Fil")), QByteArray());
    QVERIFY(progress.statuses.contains(MakingStatus));
}

// Runs the series through UserFilesBackup's hook after user files fill three disks. This checks
// that the series picks up on the user files' last disk and numbers its disks from 1.
void TestCatalogueSeries::afterThreeUserFilesDisks()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    // range is inclusive: 184 documents, split 61, 90 and 33 over the first three disks by the
    // limits below.
    const QList<int> all = range(0, 183);
    userFiles(tmp, all, false);
    catalogue(tmp, 20, 20);
    const qint64 first = InfoBytes + SettingsBytes;
    // Half a document of spare room on each disk, too little for one more document.
    const qint64 slack = DocumentBytes / 2;
    // The third disk takes the last documents and the series' first five records.
    const qint64 third = InfoBytes + 33 * DocumentBytes + 20 * ListRecord + SeriesInfoBytes + 5 * Record + slack;
    drive.addDisk(first + 61 * DocumentBytes + slack);
    drive.addDisk(InfoBytes + 90 * DocumentBytes + slack);
    drive.addDisk(third);
    drive.addDisk();
    drive.insert(1);
    // Disk prompts are queued in order: 2 and 3 for the user files, then 2 again for the series'
    // second disk, with drive disk 4 inserted.
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes);
    fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(2), PromptAnswer::Ok);
    fakes.prompts.whileShown([&drive] { drive.insert(2); });
    fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(3), PromptAnswer::Ok);
    fakes.prompts.whileShown([&drive] { drive.insert(3); });
    // The series counts its own disks: the fourth disk is its second.
    fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(2), PromptAnswer::Ok);
    fakes.prompts.whileShown([&drive] { drive.insert(4); });

    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    // The hook runs the catalogue series on the same BackupRun once the user files are done.
    backup.setCatalogueSeries([](BackupRun& r) { return BackupCatalogueSeries(r).run(); });
    backup.run();

    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    // Drive disk 3 is the series' disk 1 of 2, with 5 records and the total of 20; drive disk 4 is
    // its disk 2 with the other 15.
    QCOMPARE(drive.bytes(3, QStringLiteral("DiskInfo.ZY1")), seriesInfo({"PhotoBk2", "1", "2", "5", "20", run.setId()}));
    QCOMPARE(drive.bytes(4, QStringLiteral("DiskInfo.ZY1")),
             seriesInfo({"PhotoBk2", "2", "2", "15", "PhotoBk2", run.setId()}));
    QVERIFY(drive.has(4, QStringLiteral("Photobk3.ZY2")));
    // No DiskInfo.bk1 on disk 4: the user files ended on disk 3.
    QVERIFY(!drive.has(4, QStringLiteral("DiskInfo.bk1")));
}

// A large catalogue goes to the disk many records at a time; wherever a disk fills,
// it keeps exactly the records that reached it whole and the next disk goes on from
// the first one cut off.
void TestCatalogueSeries::disksFillingInsideOneWrite_data()
{
    // One entry per disk, in drive order; -1 gives a disk without limit that takes all the rest.
    QTest::addColumn<QList<int>>("room");    // records each disk has room for; -1 without limit
    QTest::addColumn<QList<int>>("partial"); // bytes of one more record that fit as well
    // Records the series writes per call; the rows place each disk's end relative to it.
    const int chunk = BackupCatalogueSeries::RecordsPerWrite;

    // Disk 1 ends a third of the way into the second write, with half a record of spare room that
    // must not become a kept record.
    QTest::newRow("inside the second write, then all the rest")
        << QList<int>{chunk + chunk / 3, -1} << QList<int>{Record / 2, 0};
    // Disk 1 ends exactly where the first write ends, with no bytes to spare.
    QTest::newRow("exactly at the end of a write") << QList<int>{chunk, -1} << QList<int>{0, 0};
    // Room for all but one record of a write, plus all but one byte of that record.
    QTest::newRow("one record short of a write") << QList<int>{chunk - 1, -1} << QList<int>{Record - 1, 0};
    // Disk 1 ends halfway through the first write, and disk 2 ends 7 records into the next write
    // after a full one, each with a few spare bytes.
    QTest::newRow("a further disk also filling inside a write")
        << QList<int>{chunk / 2, chunk + 7, -1} << QList<int>{1, Record / 3, 0};
}

void TestCatalogueSeries::disksFillingInsideOneWrite()
{
    QFETCH(QList<int>, room);
    QFETCH(QList<int>, partial);
    // More than two writes' worth, so every row crosses at least one write boundary.
    const int listed = 2 * BackupCatalogueSeries::RecordsPerWrite + 100;

    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    catalogue(tmp, listed + 5, listed);
    tmp.put(QStringLiteral("GColor44.Fil"), content(QStringLiteral("folder"), 30));
    // Only disk 1 also carries the list and the 30-byte folder line, so its limit adds them.
    const qint64 firstDiskFiles = qint64(listed) * ListRecord + 30;
    for (int k = 0; k < room.size(); ++k) {
        const qint64 own = k == 0 ? firstDiskFiles : 0;
        // Each limit is the description, the room in whole records and the spare bytes. For room
        // chunk + chunk / 3 and Record / 2 spare, record chunk + chunk / 3 is the last to fit.
        drive.addDisk(room.at(k) < 0 ? -1
                                     : own + SeriesInfoBytes + qint64(room.at(k)) * Record + partial.at(k));
        // Every disk after the first is asked for by its series number k + 1 and inserted while
        // that prompt shows.
        if (k > 0) {
            fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(k + 1),
                                 PromptAnswer::Ok);
            fakes.prompts.whileShown([&drive, k] { drive.insert(k + 1); });
        }
    }
    drive.insert(1);
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    run.startOnFirstDisk();

    QVERIFY(BackupCatalogueSeries(run).run());
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));

    int next = 1;
    for (int k = 1; k <= room.size(); ++k) {
        // Example: with room chunk - 1 on disk 1, the disk holds records 1 to chunk - 1. Disk 2
        // then starts at record chunk and, being unlimited, runs to `listed`.
        const int last = room.at(k - 1) < 0 ? listed : next + room.at(k - 1) - 1;
        QByteArray records;
        for (int r = next; r <= last; ++r)
            records += r == 1 ? QByteArray(Record, '\0') : entry(r);
        const QByteArray held = drive.bytes(k, QStringLiteral("Photobk3.ZY%1").arg(k));
        // Counts whole records only, and then checks they are the right ones in order.
        QCOMPARE(held.size() / Record, last - next + 1);
        QCOMPARE(held.left(records.size()), records);
        const bool lastDisk = k == room.size();
        // The description names the next disk except on the last disk. It carries the total only
        // on disk 1.
        QCOMPARE(drive.bytes(k, QStringLiteral("DiskInfo.ZY1")),
                 seriesInfo({"PhotoBk2", QString::number(k), QString::number(lastDisk ? k : k + 1),
                             QString::number(last - next + 1), k == 1 ? QString::number(listed) : "PhotoBk2",
                             run.setId()}));
        next = last + 1;
    }
    // Every listed record reached some disk, none twice.
    QCOMPARE(next, listed + 1);
}

void TestCatalogueSeries::restores_data()
{
    // Keyword read by restores() to damage or reshape the one-disk set before the restore.
    QTest::addColumn<QString>("change");         // what is done to the set before the restore
    QTest::addColumn<QStringList>("script");     // the prompts after the confirmation
    // "set" expects the backed-up catalogue back, and "current" expects the folder's catalogue
    // kept while the user files come back. "unchanged" expects the whole program folder left as it
    // was.
    QTest::addColumn<QString>("catalogue");      // "set", "current" or "unchanged" (stopped)

    // Rows that change the series by hand seal the set again, so that only what they
    // test differs from a set the backup made; the others leave it as damage.
    const QString missing = QStringLiteral(" of disk 1 of the Document Images is missing");
    // An untouched set: records 1 to 40, the list and the folder line come back.
    QTest::newRow("records 1 to 40 and both files back") << "" << QStringList{} << "set";
    QTest::newRow("over two disks") << "split" << QStringList{"insert 2: disk 2"} << "set";
    // Disk 3 is another set's disk dated in the past, disk 4 claims series disk 3, and disk 5
    // claims disk 1002 of this set. Each is refused in turn until disk 2 is inserted. Each
    // repeated prompt describes the disk inserted at the step before.
    QTest::newRow("a wrong disk and another set's disk are asked again")
        << "split"
        << QStringList{"insert 2: disk 3",
                       "insert 2: disk 4 | The disk in the drive holds part of another backup, made "
                       "April 14, 2026.",
                       "insert 2: disk 5 | " + AnotherDisk, "insert 2: disk 2 | " + AnotherDisk}
        << "set";
    // Cancelling the prompt for series disk 2 stops the restore, and nothing in the program folder
    // changes.
    QTest::newRow("Cancel at a further disk") << "split" << QStringList{"cancel 2", "stopped"} << "unchanged";
    // A description counting 30000 records over a file of 40 still restores the 40 the file holds.
    QTest::newRow("a count beyond the records the file holds") << "count 30000" << QStringList{} << "set";
    // All the series' files are removed and the set is resealed without them. The restore says no
    // series was found, keeps the current catalogue and still restores the user files.
    QTest::newRow("a set made without its series")
        << "no series, sealed" << QStringList{"no series"} << "current";
    // The description is removed without resealing. After the notice, the restore refuses the set
    // for the missing file and changes nothing.
    QTest::newRow("the series gone from the last disk")
        << "no series" << QStringList{"no series", "refused: DiskInfo.ZY1" + missing} << "unchanged";
    // A description carrying a different set id is treated like no description, then the set is
    // refused for the missing one.
    QTest::newRow("another set's series")
        << "other set" << QStringList{"no series", "refused: DiskInfo.ZY1" + missing} << "unchanged";
    // Answering OK at the missing-list prompt leads to the set being refused for Photobk4.Fil.
    QTest::newRow("no list copy: OK, and the set is refused")
        << "no list" << QStringList{"no list: ok", "refused: Photobk4.Fil" + missing} << "unchanged";
    QTest::newRow("no list copy: Cancel stops the restore")
        << "no list" << QStringList{"no list: cancel", "stopped"} << "unchanged";
    // A read failure of the folder line stops the restore with the error appended.
    QTest::newRow("Gcolor44.Fil failing to copy stops the restore")
        << "Gcolor44 fails"
        << QStringList{"failed: Gcolor44.Fil could not be read from the backup: Input/output error"}
        << "unchanged";
    // One record more than the most a list can name is refused before anything is restored.
    QTest::newRow("a count beyond any catalogue stops the restore")
        << "count 50002" << QStringList{"failed: Photobk3.ZY1 holds more records than a catalogue can hold."}
        << "unchanged";
    // An empty folder where the disk was is no disk without a catalogue.
    QTest::newRow("the disk unmounted before the series")
        << "unmount before the series" << QStringList{"failed: " + NotInPlace} << "unchanged";
}

void TestCatalogueSeries::restores()
{
    QFETCH(QString, change);
    QFETCH(QStringList, script);
    QFETCH(QString, catalogue);

    TempProgramFolder tmp;
    FakeDiskDrive drive;
    // Ten user documents and a 45-record catalogue, 40 of them listed.
    userFiles(tmp, range(0, 9));
    ::catalogue(tmp, 45, 40);
    tmp.put(QStringLiteral("GColor44.Fil"), "\"/home/officer/scans\"\r\n");
    drive.addDisk();
    drive.insert(1);
    // A real backup onto disk 1 gives every row the same starting set.
    QVERIFY(backedUpOnOneDisk(tmp, drive));
    const QMap<QString, QByteArray> backedUp = snapshot(tmp.path());
    // The restored Photobk3.Fil must be the first 40 records only: records 41 to 45 are not backed
    // up.
    const QByteArray records = tmp.bytes(QStringLiteral("Photobk3.Fil")).left(40 * Record);
    // The set's id, read from the description's sixth field, lets the rows write descriptions of
    // this same set.
    const QString id = drive.record(1, QStringLiteral("DiskInfo.ZY1"), 15, 6);

    if (change == u"split") {
        // The same series spread over two disks, with a wrong disk and one of another set.
        const QByteArray all = drive.bytes(1, QStringLiteral("Photobk3.ZY1"));
        // Disk 1 keeps records 1 to 10, and disk 2 gets records 11 to 40 as Photobk3.ZY2.
        drive.put(1, QStringLiteral("Photobk3.ZY1"), all.left(10 * Record));
        drive.put(1, QStringLiteral("DiskInfo.ZY1"), seriesInfo({"PhotoBk2", "1", "2", "10", "40", id}));
        for (int k = 2; k <= 5; ++k)
            drive.addDisk();
        drive.put(2, QStringLiteral("Photobk3.ZY2"), all.mid(10 * Record));
        drive.put(2, QStringLiteral("DiskInfo.ZY1"), seriesInfo({"PhotoBk2", "2", "2", "30", "PhotoBk2", id}));
        // Disk 3 looks like series disk 2 but belongs to another set id, with junk records.
        drive.put(3, QStringLiteral("Photobk3.ZY2"), QByteArray(30 * Record, 'x'));
        drive.put(3, QStringLiteral("DiskInfo.ZY1"), seriesInfo({"PhotoBk2", "2", "2", "30", "PhotoBk2", "0123456789AB"}));
        drive.put(4, QStringLiteral("DiskInfo.ZY1"), seriesInfo({"PhotoBk2", "3", "3", "30", "PhotoBk2", id}));
        // Both disk 4 and disk 5 carry this set's id but wrong disk numbers.
        drive.put(5, QStringLiteral("DiskInfo.ZY1"), seriesInfo({"PhotoBk2", "1002", "1002", "30", "PhotoBk2", id}));
        // Only disks 1 and 2 are sealed into the set.
        reseal(id, {{drive.diskPath(1), 1, 1}, {drive.diskPath(2), 0, 2}});
        // Distinct dates on disk 1 and disk 3, so the refusal of disk 3 can describe when the
        // other backup was made.
        drive.dateFiles(1, QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        drive.dateFiles(3, QDateTime(QDate(2026, 4, 14), QTime(10, 0)));
    } else if (change == u"count 30000") {
        drive.put(1, QStringLiteral("DiskInfo.ZY1"), seriesInfo({"PhotoBk2", "1", "1", "30000", "40", id}));
        // Resealed, so the oversized count is the only difference from the set the backup made.
        reseal(id, {{drive.diskPath(1), 1, 1}});
    } else if (change == u"no series, sealed") {
        // The series' files are removed from disk 1 and the seal is rebuilt, as if the set never
        // had a series.
        for (const char* name : {"DiskInfo.ZY1", "Photobk3.ZY1", "Photobk4.Fil", "Gcolor44.Fil"})
            QVERIFY(QFile::remove(drive.diskPath(1) + u'/' + QLatin1String(name)));
        reseal(id, {{drive.diskPath(1), 1, 0}});
    } else if (change == u"no series") {
        // No reseal here, so the missing description counts as damage to the set.
        QVERIFY(QFile::remove(drive.diskPath(1) + QStringLiteral("/DiskInfo.ZY1")));
    } else if (change == u"other set") {
        drive.put(1, QStringLiteral("DiskInfo.ZY1"), seriesInfo({"PhotoBk2", "1", "1", "40", "40", "0123456789AB"}));
    } else if (change == u"no list") {
        QVERIFY(QFile::remove(drive.diskPath(1) + QStringLiteral("/Photobk4.Fil")));
    } else if (change == u"Gcolor44 fails") {
        drive.failFile(QStringLiteral("Gcolor44.Fil"));
    } else if (change == u"count 50002") {
        // A file that holds that many records, without taking the room for them: one
        // more than records 1 to 50001, the most a catalogue's list can name.
        QFile records(drive.diskPath(1) + QStringLiteral("/Photobk3.ZY1"));
        // A file of 50002 records' length, made by resizing rather than writing.
        QVERIFY(records.resize(qint64(50002) * Record));
        drive.put(1, QStringLiteral("DiskInfo.ZY1"), seriesInfo({"PhotoBk2", "1", "1", "50002", "40", id}));
    } else if (change == u"unmount before the series") {
        // The last file of the user's part reaches the stage; then the disk goes.
        drive.beforeOpen = [&drive](const QString& path) {
            if (path.contains(QLatin1String("/.restore-staging-")) &&
                path.endsWith(QLatin1String("/Policy 2024.Fla")))
                drive.unmount(1);
        };
    }

    // The user's later changes, which the restore undoes where it restores.
    tmp.put(QStringLiteral("Stat1.Fil"), "changed");
    tmp.put(QStringLiteral("Photobk3.Fil"), QByteArray(3 * Record, 'c'));
    tmp.put(QStringLiteral("Photobk4.Fil"), QByteArray(3 * ListRecord, 'c'));
    tmp.put(QStringLiteral("GColor44.Fil"), "\"/home/officer/later\"\r\n");
    // After the user's later changes; "unchanged" rows must end equal to this snapshot.
    const QMap<QString, QByteArray> before = snapshot(tmp.path());

    FakeSeams fakes;
    RecordingProgress progress;
    drive.insert(1);
    // Adds up the folders the drive holds open at every disk prompt; the test requires 0.
    int heldAtAPrompt = 0;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    for (const QString& step : script) {
        const QStringList words = step.split(u' ');
        // "insert 2: disk 3" asks for series disk 2 (the colon chopped off) and inserts drive disk
        // 3.
        if (words.first() == u"insert") {
            fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                                 InsertDisk.arg(words.at(1).chopped(1)) + heldIn(step), PromptAnswer::Ok);
            const int disk = words.at(3).toInt();
            fakes.prompts.whileShown([&drive, &heldAtAPrompt, disk] {
                heldAtAPrompt += drive.foldersHeldOpen();
                drive.insert(disk);
            });
        } else if (words.first() == u"cancel") {
            fakes.prompts.expect(PromptIcon::Information, "Restore Function", InsertDisk.arg(words.at(1)),
                                 PromptAnswer::Cancel);
        } else if (step == u"no series") {
            fakes.prompts.expect(PromptIcon::Information, "Restore Function", NoSeries);
        } else if (words.first() == u"no") {
            fakes.prompts.expect(PromptIcon::Information, "Disk Error", NoListCopy,
                                 step.endsWith(u"ok") ? PromptAnswer::Ok : PromptAnswer::Cancel);
        } else if (step == u"stopped") {
            fakes.prompts.expect(PromptIcon::Information, "Restore Function", RestoreStopped);
        } else if (words.first() == u"failed:") {
            fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                                 RestoreStopped + u'\n' + step.mid(QStringLiteral("failed: ").size()));
        } else if (words.first() == u"refused:") {
            // Drops "refused: " (9 characters); the prompt only has to contain the rest.
            fakes.prompts.expectContaining(PromptIcon::Critical, "Restore Function", step.mid(9));
        }
    }
    // Runs the whole restore: the user files first, then the catalogue series.
    seriesRuns(tmp, fakes, drive).runRestore(drive.targetPath(), progress);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    // Asked for another disk, the user can take out the one in the drive.
    QCOMPARE(heldAtAPrompt, 0);

    const QMap<QString, QByteArray> after = snapshot(tmp.path());
    // Stopped or refused rows return here, having checked every file against the snapshot taken
    // just before the restore.
    if (catalogue == u"unchanged") {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(progress.statusText, QStringLiteral("Restoration Completed"));
    // The user files always come back, even when the catalogue stays current.
    QCOMPARE(after.value(QStringLiteral("Stat1.Fil")), backedUp.value(QStringLiteral("Stat1.Fil")));
    // Lines up the list and the folder line with the backup for "set" and with the folder's own
    // files for "current".
    const QMap<QString, QByteArray>& expected = catalogue == u"set" ? backedUp : before;
    if (catalogue == u"set")
        QCOMPARE(after.value(QStringLiteral("Photobk3.Fil")), records);
    else
        QCOMPARE(after.value(QStringLiteral("Photobk3.Fil")), before.value(QStringLiteral("Photobk3.Fil")));
    QCOMPARE(after.value(QStringLiteral("Photobk4.Fil")), expected.value(QStringLiteral("Photobk4.Fil")));
    QCOMPARE(after.value(QStringLiteral("GColor44.Fil")), expected.value(QStringLiteral("GColor44.Fil")));
    // The folder line returns under the program folder's name GColor44.Fil, never as the disk's
    // Gcolor44.Fil.
    QVERIFY(!after.contains(QStringLiteral("Gcolor44.Fil")));
}

// Backs up over six disks and restores into an empty folder, which must then equal the original
// folder file for file.
void TestCatalogueSeries::aRoundTripOverFiveDisks()
{
    TempProgramFolder tmp;
    FakeDiskDrive drive;
    userFiles(tmp, range(0, 9));
    ::catalogue(tmp, 40, 40);
    tmp.put(QStringLiteral("GColor44.Fil"), "\"/home/officer/scans\"\r\n");
    qint64 lists = 0;
    for (const char* name : {"IncidHold.Flc", "Break in.Flc", "ArchiveHold.Fla", "Policy 2024.Fla"})
        lists += tmp.bytes(QString::fromLatin1(name)).size();
    const qint64 slack = Record / 2;
    // A series disk holds the description, ten records and half a record of spare room.
    const qint64 series = SeriesInfoBytes + 10 * Record + slack;
    // Documents 0 to 4 on disk 1; 5 to 9, the lists and the first ten records on disk 2;
    // ten records on each of the others. The last has no room left for the list of the
    // set's files, which goes on a sixth disk, the series' fifth.
    drive.addDisk(InfoBytes + SettingsBytes + 5 * DocumentBytes + DocumentBytes / 2);
    // Disk 2 takes documents 5 to 9, the four list files, the 40-entry list, the 23-byte folder
    // line and a series disk's room. That makes disk 2 both user-files disk 2 and series disk 1.
    drive.addDisk(InfoBytes + 5 * DocumentBytes + lists + 40 * ListRecord + 23 + series);
    for (int k = 3; k <= 5; ++k)
        drive.addDisk(series);
    drive.addDisk(8 * 1024);
    drive.insert(1);
    // Asked for another disk, the user can take out the one in the drive.
    int heldAtAPrompt = 0;
    {
        FakeSeams fakes;
        RecordingProgress progress;
        progress.path = QStringLiteral("/media/stick");
        fakes.prompts.expect("Delete Files", BackupConfirmation, PromptAnswer::Yes);
        // Pairs of the number the prompt shows and the drive disk inserted: user-files disk 2,
        // then series disks 2 to 5.
        const QList<std::pair<int, int>> prompts = {{2, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
        for (const auto& [number, disk] : prompts) {
            fakes.prompts.expect("Backup Disk", NextDisk.arg(number), PromptAnswer::Ok);
            fakes.prompts.whileShown([&drive, &heldAtAPrompt, disk] {
                heldAtAPrompt += drive.foldersHeldOpen();
                drive.insert(disk);
            });
        }
        seriesRuns(tmp, fakes, drive).runBackup(drive.targetPath(), progress);
        QString why;
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
        QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    }
    // Disks 3 to 5 each hold ten records, read from the description's fourth field.
    for (int k = 3; k <= 5; ++k)
        QCOMPARE(drive.record(k, QStringLiteral("DiskInfo.ZY1"), 15, 4), QStringLiteral("10"));
    // Only Manifest.bkm lands on the sixth disk.
    QCOMPARE(drive.files(6), QStringList{"Manifest.bkm"});

    TempProgramFolder fresh;
    FakeSeams fakes;
    RecordingProgress progress;
    drive.insert(1);
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    // The restore asks for the disks under the same numbers as the backup did.
    const QList<std::pair<int, int>> prompts = {{2, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    for (const auto& [number, disk] : prompts) {
        fakes.prompts.expect(PromptIcon::Information, "Restore Function", InsertDisk.arg(number), PromptAnswer::Ok);
        fakes.prompts.whileShown([&drive, &heldAtAPrompt, disk] {
            heldAtAPrompt += drive.foldersHeldOpen();
            drive.insert(disk);
        });
    }
    seriesRuns(fresh, fakes, drive).runRestore(drive.targetPath(), progress);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(heldAtAPrompt, 0);
    // Nothing on the drive is left open once the restore returns.
    QCOMPARE(drive.foldersHeldOpen(), 0);
    QCOMPARE(progress.statusText, QStringLiteral("Restoration Completed"));
    // The restored folder matches the one the backup read, file for file.
    QCOMPARE(snapshot(fresh.path()), snapshot(tmp.path()));
}

// The user files fill their last disk, so the series begins on a disk of its own: its
// disk 1, which the restore asks for by that number once the user files are read.
void TestCatalogueSeries::aSeriesStartingOnAFurtherDisk_data()
{
    // "list", "description" or "record" decides which part of the series' start does not fit on
    // disk 1; "then" also limits the series' disk 1 to ten records.
    QTest::addColumn<QString>("full");        // what does not fit on the user files' last disk
    QTest::addColumn<QStringList>("backup");  // the prompts of the backup after its confirmation
    QTest::addColumn<QStringList>("restore"); // the prompts of the restore after its confirmation
    QTest::addColumn<bool>("restored");

    // The list does not fit, so the Disk Error prompt takes disk 2. The restore asks for series
    // disk 1 and gets drive disk 2.
    QTest::newRow("the list copy") << "list" << QStringList{"error: ok insert 2"}
                                   << QStringList{"insert 1: disk 2"} << true;
    QTest::newRow("the series' description")
        << "description" << QStringList{"blank: ok insert 2"} << QStringList{"insert 1: disk 2"} << true;
    QTest::newRow("the first record")
        << "record" << QStringList{"blank: ok insert 2"} << QStringList{"insert 1: disk 2"} << true;
    // At restore the user first inserts disk 1, which holds no series, then disk 3, which is
    // series disk 2. Both are refused as other disks of this set before disk 2 is accepted, and
    // then disk 3 follows as series disk 2.
    QTest::newRow("the list copy, and the series goes on over one more disk")
        << "list, then 10 records" << QStringList{"error: ok insert 2", "next 2: ok insert 3"}
        << QStringList{"insert 1: disk 1", "insert 1: disk 3 | " + AnotherDisk,
                       "insert 1: disk 2 | " + AnotherDisk, "insert 2: disk 3"}
        << true;
    // Cancel where series disk 1 is asked for: no status text, and the folder is left as it was.
    QTest::newRow("Cancel where the series begins")
        << "list" << QStringList{"error: ok insert 2"} << QStringList{"cancel 1", "stopped"} << false;
}

void TestCatalogueSeries::aSeriesStartingOnAFurtherDisk()
{
    QFETCH(QString, full);
    QFETCH(QStringList, backup);
    QFETCH(QStringList, restore);
    QFETCH(bool, restored);

    TempProgramFolder tmp;
    FakeDiskDrive drive;
    userFiles(tmp, range(0, 9));
    ::catalogue(tmp, 40, 40);
    const QByteArray folder = "\"/home/officer/scans\"\r\n";
    tmp.put(QStringLiteral("GColor44.Fil"), folder);
    // Bytes the user files take on disk 1: description, settings, ten documents and the four list
    // files.
    qint64 userFilesBytes = InfoBytes + SettingsBytes + 10 * DocumentBytes;
    for (const char* name : {"IncidHold.Flc", "Break in.Flc", "ArchiveHold.Fla", "Policy 2024.Fla"})
        userFilesBytes += tmp.bytes(QString::fromLatin1(name)).size();
    const qint64 list = 40 * ListRecord;
    // By default half the list overflows. The other rows let the list fit, then cut into the
    // description or into the first record.
    qint64 first = userFilesBytes + folder.size() + list / 2;
    if (full == u"description")
        first = userFilesBytes + folder.size() + list + SeriesInfoBytes / 2;
    else if (full == u"record")
        first = userFilesBytes + folder.size() + list + SeriesInfoBytes + Record / 2;
    // Another program's file fills the disk: an empty disk of its size would take the series' start.
    const qint64 other = 4000;
    drive.addDisk(first + other);
    drive.put(1, QStringLiteral("Other.dat"), QByteArray(other, 'o'));
    // Only the "then" row limits disk 2: the folder line, the list, the description and ten
    // records with half a record to spare.
    drive.addDisk(full.contains(u"then") ? folder.size() + list + SeriesInfoBytes + 10 * Record + Record / 2
                                         : -1);
    drive.addDisk();
    drive.insert(1);
    {
        FakeSeams fakes;
        RecordingProgress progress;
        progress.path = QStringLiteral("/media/stick");
        // Each disk given up holds part of the set: durable before another is asked for.
        bool written = false;
        QStringList givenUpUnsynced;
        // Any change to the drive other than a sync sets `written`, and a sync clears it. A disk
        // still `written` when a prompt shows was given up unsynced.
        drive.onChange = [&written](const QString& change) { written = change != u"sync"; };
        fakes.prompts.expect("Delete Files", BackupConfirmation, PromptAnswer::Yes);
        for (const QString& step : backup) {
            const QStringList words = step.split(u' ');
            if (words.first() == u"error:")
                fakes.prompts.expect(PromptIcon::Information, "Disk Error", DiskError, PromptAnswer::Ok);
            else if (words.first() == u"blank:")
                fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NewBlankDisk, PromptAnswer::Ok);
            else
                fakes.prompts.expect(PromptIcon::Information, "Backup Disk",
                                     NextDisk.arg(words.at(1).chopped(1)), PromptAnswer::Ok);
            // The last word of every backup step is the disk to insert.
            const int disk = words.last().toInt();
            // At each prompt, records the disk in the drive if it has unsynced writes or folders
            // held open; the list must stay empty.
            fakes.prompts.whileShown([&, disk] {
                if (written)
                    givenUpUnsynced.append(QString::number(drive.inserted()));
                // The disk can be taken out.
                if (drive.foldersHeldOpen() != 0)
                    givenUpUnsynced.append(QStringLiteral("%1 held open").arg(drive.inserted()));
                drive.insert(disk);
            });
        }
        seriesRuns(tmp, fakes, drive).runBackup(drive.targetPath(), progress);
        // Cleared so the restore below does not call a lambda holding this block's locals after
        // they are gone.
        drive.onChange = {};
        QString why;
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
        QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
        QCOMPARE(givenUpUnsynced, QStringList());
        QCOMPARE(drive.foldersHeldOpen(), 0);
    }
    // The user files' last disk holds no part of the series; the disk after it is the series' disk 1.
    QVERIFY(!drive.has(1, QStringLiteral("DiskInfo.ZY1")));
    // Disk 2's description says it is the series' disk 1.
    QCOMPARE(drive.record(2, QStringLiteral("DiskInfo.ZY1"), 15, 2), QStringLiteral("1"));

    TempProgramFolder fresh;
    // A fresh folder that already holds files of its own, so a stopped restore can be seen to
    // leave them.
    fresh.put(QStringLiteral("Stat1.Fil"), "the statuses of today");
    fresh.put(QStringLiteral("Photobk4.Fil"), "the catalogue of today");
    const QMap<QString, QByteArray> before = snapshot(fresh.path());
    FakeSeams fakes;
    RecordingProgress progress;
    drive.insert(1);
    int heldAtAPrompt = 0;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    for (const QString& step : restore) {
        const QStringList words = step.split(u' ');
        if (words.first() == u"insert") {
            fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                                 InsertDisk.arg(words.at(1).chopped(1)) + heldIn(step), PromptAnswer::Ok);
            const int disk = words.at(3).toInt();
            fakes.prompts.whileShown([&drive, &heldAtAPrompt, disk] {
                heldAtAPrompt += drive.foldersHeldOpen();
                drive.insert(disk);
            });
        } else if (words.first() == u"cancel") {
            fakes.prompts.expect(PromptIcon::Information, "Restore Function", InsertDisk.arg(words.at(1)),
                                 PromptAnswer::Cancel);
        } else {
            fakes.prompts.expect(PromptIcon::Information, "Restore Function", RestoreStopped);
        }
    }
    seriesRuns(fresh, fakes, drive).runRestore(drive.targetPath(), progress);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    // Asked for another disk, the user can take out the one in the drive.
    QCOMPARE(heldAtAPrompt, 0);
    QCOMPARE(drive.foldersHeldOpen(), 0);
    if (restored) {
        QCOMPARE(progress.statusText, QStringLiteral("Restoration Completed"));
        QCOMPARE(snapshot(fresh.path()), snapshot(tmp.path()));
    } else {
        // A cancelled restore sets no status and leaves the fresh folder as it was before.
        QCOMPARE(progress.statusText, QString());
        QCOMPARE(snapshot(fresh.path()), before);
    }
}

void TestCatalogueSeries::theRecordsSum_data()
{
    // Records each disk's description counts; the rows sum to 40 in every case.
    QTest::addColumn<QList<int>>("counts"); // the records each disk's description counts
    // Bytes each disk's record file holds beyond its counted records; half a record leaves a
    // record cut short at the end.
    QTest::addColumn<QList<int>>("beyond"); // the bytes each disk's file holds past them
    QTest::newRow("one disk, its file all records") << QList<int>{40} << QList<int>{0};
    QTest::newRow("one disk, its file longer than its count") << QList<int>{30} << QList<int>{10 * Record};
    QTest::newRow("three disks, the first two ending in a record cut short")
        << QList<int>{10, 15, 15} << QList<int>{Record / 2, Record / 2, 0};
}

// The sum the restore seals beside its record for the catalogue's records is the SHA-256
// of exactly the bytes it staged (the counted records of every disk in turn), never of
// a disk's whole file: a start proves the restore's copy by it.
void TestCatalogueSeries::theRecordsSum()
{
    // Builds the series by hand over the rows' disks, stops the restore right after its journal is
    // written, and checks the staged records and their sum.
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, beyond);

    TempProgramFolder tmp;
    FakeDiskDrive drive;
    userFiles(tmp, range(0, 3));
    ::catalogue(tmp, 40, 40);
    drive.addDisk();
    drive.insert(1);
    // A one-disk backup supplies the 40 records and the set id the hand-made disks reuse.
    QVERIFY(backedUpOnOneDisk(tmp, drive));
    const QByteArray all = drive.bytes(1, QStringLiteral("Photobk3.ZY1"));
    QCOMPARE(all.size(), 40 * Record);
    const QString id = drive.record(1, QStringLiteral("DiskInfo.ZY1"), 15, 6);
    const int disks = int(counts.size());
    QList<SealedDisk> sealed = {{drive.diskPath(1), 1, 1}};
    int from = 0;
    for (int k = 1; k <= disks; ++k) {
        if (k > 1) {
            drive.addDisk();
            // Disk 1 is sealed as in the one-disk set, and each later disk is added to the seal
            // with its number.
            sealed.append({drive.diskPath(k), 0, k});
        }
        const int count = counts.at(k - 1);
        const QString number = QString::number(k);
        drive.put(k, QStringLiteral("Photobk3.ZY") + number,
                  all.mid(qsizetype(from) * Record, qsizetype(count) * Record + beyond.at(k - 1)));
        drive.put(
            k, QStringLiteral("DiskInfo.ZY1"),
            seriesInfo({"PhotoBk2", number, QString::number(std::min(k + 1, disks)), QString::number(count),
                        k == 1 ? QString::number(40) : QStringLiteral("PhotoBk2"), id}));
        from += count;
    }
    reseal(id, sealed);
    // What the restore must stage: the counted records only, in disk order, with none of the extra
    // bytes.
    const QByteArray staged = all.left(qsizetype(from) * Record);

    // Killed once its record and the sums are written, the restore leaves them and the stage.
    FakeSeams fakes;
    RecordingProgress progress;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    // Disk 2 onwards are asked for by their number and inserted while asked.
    for (int k = 2; k <= disks; ++k) {
        fakes.prompts.expect(PromptIcon::Information, "Restore Function", InsertDisk.arg(k),
                             PromptAnswer::Ok);
        fakes.prompts.whileShown([&drive, k] { drive.insert(k); });
    }
    drive.insert(1);
    {
        UserFilesRestore restore(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
        restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
        // The cut point returns true at "journal written", ending the restore there and leaving
        // its stage and sums in place.
        restore.setCutPoint([](const QString& step) { return step == u"journal written"; });
        // Scoped so the restore object is destroyed before the folder is inspected.
        restore.RestoreUserFiles();
    }
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));

    const QStringList stages =
        QDir(tmp.path()).entryList({QStringLiteral(".restore-staging-*")}, QDir::Dirs | QDir::Hidden);
    // Exactly one staging folder is left in the program folder.
    QCOMPARE(stages.size(), 1);
    QCOMPARE(tmp.bytes(stages.first() + QStringLiteral("/Photobk3.Fil")), staged);
    QByteArray sum;
    // Finds the line "sum <64 hex digits> Photobk3.Fil" in .restore-sums; mid(4, 64) takes the hex
    // after "sum ".
    for (const QByteArray& line : tmp.bytes(QStringLiteral(".restore-sums")).split('\n')) {
        if (line.startsWith("sum ") && line.endsWith(" Photobk3.Fil"))
            sum = line.mid(4, 64);
    }
    // The recorded sum must be the lowercase hex SHA-256 of exactly the staged bytes.
    QCOMPARE(sum, QCryptographicHash::hash(staged, QCryptographicHash::Sha256).toHex());
}

// Builds main with QCoreApplication, so the tests need no GUI. The .moc include is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalogueSeries)
#include "tst_catalogueseries.moc"
