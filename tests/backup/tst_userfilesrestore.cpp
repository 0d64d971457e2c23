/*
 * Tests restoring user files from backup sets, most of them written by the backup run itself and
 * some put on fake disks by hand. Each test builds a Scene with a temporary program folder, a fake
 * drive and a set, then changes the folder. It scripts the prompts it expects through RestoreRun
 * and runs UserFilesRestore against them. A finished restore must leave the snapshot
 * Scene::restored() predicts, and every refusal, Cancel or failure must leave the snapshot taken
 * just before the run. The cases cover disk order and wrong disks, failing copies and renames,
 * copies made one at a time or four at once, stray list entries, set entries that are links or
 * pipes, a disk that goes mid-restore, and leftover folders handed to FolderSweeper.
 */
#include "BackupFixtures.h"
#include "backup/BackupRun.h"
#include "backup/FolderSweeper.h"
#include "backup/RestoreStage.h"
#include "backup/UserFilesBackup.h"
#include "backup/UserFilesRestore.h"
#include "backup/UserFilesRuns.h"
#include "common/Hinfo1.h"
#include "support/FakeDiskDrive.h"
#include "support/FakeSeams.h"
#include "support/FifoWatchdog.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QtTest>

// The restore, mostly of sets the backup run made: the program folder comes back byte
// for byte, and anything short of a whole set leaves it exactly as it was.
using namespace BackupFixtures;

namespace {

// Bytes disk 1 spends before its first document. A limit of First + 61 * DocumentBytes + Slack
// leaves room for documents 0 to 60 and half of 61, so disk 1 ends at 60.
constexpr qint64 First = InfoBytes + SettingsBytes;
// Half a document, so that every limit falls inside the next document and that document cannot
// fit, which keeps each boundary at one known index.
constexpr qint64 Slack = DocumentBytes / 2;

// A program folder, a drive and a set on it, made by the backup run.
struct Scene
{
    // The program folder that is backed up and then restored into.
    TempProgramFolder tmp;
    // Holds every disk of every backUp call, numbered from 1 in the order they were added.
    FakeDiskDrive drive;
    // Filled by changeAfterwards before it changes anything, so it is what the set holds;
    // restored() starts from it.
    QMap<QString, QByteArray> original;

    // Backs the folder up over disks of these limits, inserting each next disk.
    void backUp(const QList<qint64>& limits)
    {
        // The last limit of every call here is -1.
        for (qint64 limit : limits)
            drive.addDisk(limit);
        // Disks added by earlier calls keep their numbers. The first call with three limits gives
        // 3 - 3 + 1 = 1; a later call with two limits on that drive gives 5 - 2 + 1 = 4, so it
        // writes disks 4 and 5.
        const int firstDisk = drive.diskCount() - int(limits.size()) + 1;
        drive.insert(firstDisk);
        FakeSeams fakes;
        RecordingProgress progress;
        progress.path = QStringLiteral("/media/stick");
        // Prompts must come in the order they are expected, so the single confirmation is scripted
        // before any disk prompt.
        fakes.prompts.expect("Delete Files", BackupConfirmation, PromptAnswer::Yes);
        // k is the disk number within this run, as the prompt shows it; the drive's number is
        // offset by firstDisk. In a second run, k = 2 names Backup Disk 2 while disk 5 goes into
        // the drive.
        for (int k = 2; k <= limits.size(); ++k) {
            fakes.prompts.expect("Backup Disk", NextDisk.arg(k), PromptAnswer::Ok);
            const int disk = firstDisk + k - 1;
            // The disk goes in while the prompt is open, as a user would insert it before pressing
            // Ok. disk is captured by value because the loop moves on before the prompt is shown.
            fakes.prompts.whileShown([this, disk] { drive.insert(disk); });
        }
        BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
        UserFilesBackup backup(run);
        backup.run();
        QString why;
        // Fails when the scripted prompts and the shown ones differ; the failure is recorded
        // against the calling test and returns from backUp.
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
        // Any status other than this means the set on the drive is not whole, and the restore
        // tests built on it would mean nothing.
        QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    }

    // The user's later changes, which a restore undoes; and files it never touches.
    void changeAfterwards()
    {
        original = snapshot(tmp.path());
        // Removes every Action and Wksht document, so a restore that leaves any out shows up as a
        // missing key in the comparison.
        for (const QString& name : tmp.folder().match(QStringLiteral("Action*.Fil;Wksht1*.Fil")))
            QFile::remove(tmp.path() + u'/' + name);
        // Stat1.Fil now differs from the set and has to be put back to its backed-up bytes.
        tmp.put(QStringLiteral("Stat1.Fil"), "changed");
        tmp.put(QStringLiteral("Policy7.Fil"), "a policy written since");
        // These names were absent when original was taken, so restored() does not expect them: a
        // restore must delete them, whatever their case of extension.
        tmp.put(QStringLiteral("Sentinel.fil"), "not in the set");
        tmp.put(QStringLiteral("Sentinel.Fla"), "not in the set");
        tmp.put(QStringLiteral("Sentinel.Flc"), "not in the set");
        // Lists Sentinel.Flc, so a restore that kept the files a list names would keep
        // Sentinel.Flc and fail the comparison.
        tmp.put(QStringLiteral("IncidHold.Flc"), quotedList({"Sentinel.Flc"}));
        // Neither part of a set nor erased by a restore.
        tmp.put(QStringLiteral("Gcolor1.Fls"), "wallpaper choice");
        tmp.put(QStringLiteral("CustomDict1.dct"), "kestrune\r\n");
        tmp.put(QStringLiteral("PR1.Fl1"), "{\\rtf1 shipped}");
        tmp.put(QStringLiteral("Photobk3.Fil"), QByteArray(600, 'p'));
    }

    // What a restore of the set must leave: the original, with the files it never
    // touches as they are now.
    QMap<QString, QByteArray> restored() const
    {
        // Example: if Stat1.Fil held "x" in the set and "changed" now, expected keeps "x";
        // Gcolor1.Fls keeps "wallpaper choice", its bytes of now.
        QMap<QString, QByteArray> expected = original;
        const QMap<QString, QByteArray> now = snapshot(tmp.path());
        for (const char* name : {"Gcolor1.Fls", "CustomDict1.dct", "PR1.Fl1", "Photobk3.Fil"})
            expected.insert(QLatin1String(name), now.value(QLatin1String(name)));
        return expected;
    }
};

// Scripts the prompts of one restore, then runs it and checks that exactly those prompts were
// shown. Every expect call must come before run.
struct RestoreRun
{
    // The prompts and choosers the restore sees; tests add whileShown actions and chooser answers
    // to them directly.
    FakeSeams fakes;
    // Records status text, progress values and whether the action and menu item are enabled.
    RecordingProgress progress;

    void expectOlderSet(PromptAnswer answer = PromptAnswer::Yes)
    {
        // The warning shown for a set without a set id, as the test of outside input says; Yes
        // goes on, and other answers are left to the caller.
        fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function", OlderSet, answer);
    }
    void expectConfirmation(PromptAnswer answer = PromptAnswer::Yes)
    {
        // The one question asked before anything in the folder changes. No and Cancel are tested
        // as refusals.
        fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, answer);
    }
    // held: what the prompt, asked again, says the disk in the drive holds.
    void expectDisk(FakeDiskDrive& drive, int number, int insert, PromptAnswer answer = PromptAnswer::Ok,
                    const QString& held = {})
    {
        // number is the disk the prompt asks for; held, when given, follows a blank line, as the
        // prompt reads when asked a second time.
        fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                             InsertDisk.arg(number) + (held.isEmpty() ? QString() : "\n\n" + held), answer);
        // An insert of 0 leaves the drive as it is, for a prompt the test answers with Cancel or
        // handles itself.
        if (insert > 0)
            fakes.prompts.whileShown([&drive, insert] { drive.insert(insert); });
    }
    void expectStopped(const QString& reason = {})
    {
        // Without a reason the stop is told as information, as after a Cancel; with one it is
        // critical and the reason follows on a new line.
        if (reason.isEmpty())
            fakes.prompts.expect(PromptIcon::Information, "Restore Function", RestoreStopped);
        else
            fakes.prompts.expect(PromptIcon::Critical, "Restore Function", RestoreStopped + u'\n' + reason);
    }
    // renameFault returns true for the (from, to) pair whose rename must fail; an empty function
    // fails none. sweeper stays null unless the test frees replaced files on a thread.
    void run(Scene& scene, std::function<bool(const QString&, const QString&)> renameFault = {},
             FolderSweeper* sweeper = nullptr)
    {
        UserFilesRestore restore(scene.tmp.folder(), fakes.seams(), scene.drive, progress,
                                 scene.drive.targetPath());
        restore.setRenameFault(std::move(renameFault));
        restore.setSweeper(sweeper);
        // Runs the whole restore synchronously, so every prompt has been shown or skipped by the
        // time verifyDone checks the script.
        restore.RestoreUserFiles();
        QString why;
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    }
};

} // namespace

class TestUserFilesRestore : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts from the state ResetHinfo1 leaves,
    // whatever the test before it did.
    void init() { ResetHinfo1(); }
    void roundTrips_data();
    void roundTrips();
    void refusals_data();
    void refusals();
    void diskPrompts_data();
    void diskPrompts();
    void firstFailureInOrderIsTold_data();
    void firstFailureInOrderIsTold();
    void settingsComeBackUnderTheirOwnersSpellings();
    void outsideInputInTheLists();
    void lastIndexAsRead_data();
    void lastIndexAsRead();
    void whatADiskAskedAgainHolds_data();
    void whatADiskAskedAgainHolds();
    void aDiskThatFailsAsItIsDescribed();
    void catalogueSeriesReadsIntoTheStage_data();
    void catalogueSeriesReadsIntoTheStage();
    void replacedFilesFreedAfterTheRestore_data();
    void replacedFilesFreedAfterTheRestore();
    void discardedFoldersOfAnEarlierRunSwept();
    void entriesOfTheSetThatAreNoFiles_data();
    void entriesOfTheSetThatAreNoFiles();
    void theDiskGoneMidRestore_data();
    void theDiskGoneMidRestore();
};

void TestUserFilesRestore::roundTrips_data()
{
    // Indexes of the documents put in the folder; range(0, 183) gives all 184 of them.
    QTest::addColumn<QList<int>>("documents");
    // One limit per disk, each made from First, InfoBytes, DocumentBytes and Slack so that a disk
    // ends after a chosen document.
    QTest::addColumn<QList<qint64>>("limits");
    // How many files the drive copies at once during the restore; the backup itself runs before
    // this is set.
    QTest::addColumn<int>("copies");
    const QList<int> all = range(0, 183);
    QList<int> without60 = all;
    // Leaves a gap at 60, so that a boundary can fall where a document is absent.
    without60.removeAll(60);
    // Each copied one file after another, and four at once on threads of their own.
    for (const int copies : {1, 4}) {
        const char* at = copies == 1 ? "" : ", four copies at once";
        QTest::addRow("one disk, no documents%s", at) << QList<int>{} << QList<qint64>{-1} << copies;
        QTest::addRow("one disk, all 184%s", at) << all << QList<qint64>{-1} << copies;
        // Disk 1 holds 0 to 60; disk 2, with no settings, holds 90 more, 61 to 150; disk 3 holds
        // the rest.
        QTest::addRow("three disks ending at 60 and 150%s", at)
            << all
            << QList<qint64>{First + 61 * DocumentBytes + Slack, InfoBytes + 90 * DocumentBytes + Slack, -1}
            << copies;
        // Disk 1 holds 0 to 170 and disk 2 holds 171 to 183.
        QTest::addRow("a boundary at 170%s", at)
            << all << QList<qint64>{First + 171 * DocumentBytes + Slack, -1} << copies;
        // Room for 60 documents on disk 1: with 60 absent it holds 0 to 59 and the next document
        // on the disk is 61.
        QTest::addRow("a boundary at an absent document%s", at)
            << without60 << QList<qint64>{First + 60 * DocumentBytes + Slack, -1} << copies;
        // No document fits on disk 1, so every document is on disk 2 and disk 1 holds only the
        // description and settings.
        QTest::addRow("a boundary at -1%s", at) << all << QList<qint64>{First + Slack, -1} << copies;
    }
}

void TestUserFilesRestore::roundTrips()
{
    QFETCH(QList<int>, documents);
    QFETCH(QList<qint64>, limits);
    QFETCH(int, copies);

    Scene scene;
    userFiles(scene.tmp, documents);
    scene.backUp(limits);
    scene.changeAfterwards();
    // Set after backUp, so only the restore copies several files at once.
    scene.drive.setCopiesAtOnce(copies);

    RestoreRun restore;
    restore.expectConfirmation();
    // One prompt for each disk after the first, each inserting the disk it asks for. With one
    // limit the loop does not run and no disk prompt is expected.
    for (int k = 2; k <= limits.size(); ++k)
        restore.expectDisk(scene.drive, k, k);
    // Disk 1 has to be in the drive before the run; it is never asked for.
    scene.drive.insert(1);
    restore.run(scene);

    // The folder must match byte for byte: the set put back, the Sentinel files gone and the four
    // untouched files as they are now.
    QCOMPARE(snapshot(scene.tmp.path()), scene.restored());
    QCOMPARE(restore.progress.statusText, QStringLiteral("Restoration Completed"));
    // A completed restore leaves the action and menu item disabled and the progress bar hidden.
    QVERIFY(!restore.progress.actionEnabled);
    QVERIFY(!restore.progress.menuItemEnabled);
    QVERIFY(!restore.progress.progressVisible);
    // The maximum and the last reported value are compared with each other, so progress must end
    // at its full count.
    QCOMPARE(restore.progress.maximum, 168);
    QCOMPARE(restore.progress.values.last(), 168);
}

void TestUserFilesRestore::refusals_data()
{
    // What the drive holds when the restore starts: another disk of the set, an empty disk, a
    // pipe, or disk 1 with its first record changed or not.
    QTest::addColumn<QString>("inDrive");
    QTest::addColumn<int>("answer"); // at the confirmation; 0 when none comes
    // Each row except No and Cancel is turned away as "not disk 1" before the question is asked.
    QTest::newRow("disk 2 in the drive") << "disk 2" << 0;
    QTest::newRow("no DiskInfo.bk1") << "empty" << 0;
    QTest::newRow("hipaa") << "hipaa" << 0;
    QTest::newRow("No") << "disk 1" << int(PromptAnswer::No);
    QTest::newRow("Cancel") << "disk 1" << int(PromptAnswer::Cancel);
    // With a leading space the first record is still taken, so the confirmation comes and No then
    // refuses it.
    QTest::newRow(" HIPAA is taken, then No") << " HIPAA" << int(PromptAnswer::No);
    QTest::newRow("a named pipe as DiskInfo.bk1") << "pipe" << 0;
}

void TestUserFilesRestore::refusals()
{
    QFETCH(QString, inDrive);
    QFETCH(int, answer);

    Scene scene;
    userFiles(scene.tmp, range(0, 183));
    // Disk 1 ends at 99, so disk 2 exists and the first row can put it in the drive.
    scene.backUp({First + 100 * DocumentBytes + Slack, -1});
    scene.changeAfterwards();
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());
    // Kept so that the disk 1 rows can prove the restore wrote nothing to the disk.
    const QMap<QString, QByteArray> disk1 = snapshot(scene.drive.diskPath(1));

    std::unique_ptr<FifoWatchdog> pipe;
    if (inDrive == u"disk 2") {
        scene.drive.insert(2);
    } else if (inDrive == u"pipe") {
        scene.drive.insert(scene.drive.addDisk());
        // A named pipe where the description would be; fired() turns true if the restore waits on
        // it.
        pipe = std::make_unique<FifoWatchdog>(scene.drive.targetPath() + "DiskInfo.bk1");
        QVERIFY(pipe->made());
    } else if (inDrive == u"empty") {
        scene.drive.insert(scene.drive.addDisk());
    } else {
        scene.drive.insert(1);
        QByteArray info = scene.drive.bytes(1, "DiskInfo.bk1");
        // The description is rewritten on disk 1 in place, so the rest of the set stays as the
        // backup wrote it.
        if (inDrive == u"hipaa")
            info.replace(0, 7, QByteArray("\x05\0hipaa", 7));
        if (inDrive == u" HIPAA")
            info.replace(0, 8, QByteArray("\x06\0 HIPAA", 8));
        scene.drive.put(1, "DiskInfo.bk1", info);
    }

    RestoreRun restore;
    // Refused disks get the disk error and no confirmation; disk 1 gets the confirmation with the
    // row's answer.
    if (answer == 0)
        restore.fakes.prompts.expect(PromptIcon::Critical, "Disk Error", NoDiskOne);
    else
        restore.expectConfirmation(PromptAnswer(answer));
    restore.run(scene);

    QCOMPARE(snapshot(scene.tmp.path()), before);
    // No status was shown at all, not even one cleared later.
    QCOMPARE(restore.progress.statuses, QStringList());
    QVERIFY(restore.progress.actionEnabled);
    // The hipaa rows changed disk 1 on purpose, so only the untouched disk 1 rows compare it.
    if (inDrive == u"disk 1")
        QCOMPARE(snapshot(scene.drive.diskPath(1)), disk1);
    if (pipe)
        QVERIFY2(!pipe->fired(), "waited on the pipe");
}

void TestUserFilesRestore::diskPrompts_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("copies");
    for (const int copies : {1, 4}) {
        const char* at = copies == 1 ? "" : ", four copies at once";
        QTest::addRow("a wrong disk, then the right one%s", at) << "wrong disk" << copies;
        QTest::addRow("a disk of another set%s", at) << "other set" << copies;
        QTest::addRow("Cancel at disk 2%s", at) << "cancel" << copies;
        QTest::addRow("a copy failing%s", at) << "copy fails" << copies;
        QTest::addRow("a rename failing%s", at) << "rename fails" << copies;
        QTest::addRow("a disk mounted elsewhere%s", at) << "elsewhere" << copies;
    }
}

void TestUserFilesRestore::diskPrompts()
{
    QFETCH(QString, what);
    QFETCH(int, copies);

    Scene scene;
    userFiles(scene.tmp, range(0, 183));
    // Disks 1 to 3 hold this set, ending at 60 and 150; 4 and 5 another set of the
    // same folder.
    scene.backUp({First + 61 * DocumentBytes + Slack, InfoBytes + 90 * DocumentBytes + Slack, -1});
    if (what == u"other set") {
        // Writes disks 4 and 5, a second set of the same folder.
        scene.backUp({First + 61 * DocumentBytes + Slack, -1});
        // Confirms that disk 5 describes itself as disk 2 of that set, which the other-set row
        // relies on.
        QCOMPARE(scene.drive.record(5, "DiskInfo.bk1", 30, 2), QStringLiteral("2"));
    }
    for (int k = 1; k <= scene.drive.diskCount(); ++k)
        scene.drive.dateFiles(k, QDateTime(QDate(2026, k <= 3 ? 3 : 4, k <= 3 ? 2 : 14), QTime(10, 0)));
    scene.changeAfterwards();
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());
    scene.drive.insert(1);
    scene.drive.setCopiesAtOnce(copies);

    RestoreRun restore;
    QTemporaryDir elsewhere;
    restore.expectConfirmation();
    bool completes = true;
    std::function<bool(const QString&, const QString&)> renameFault;
    if (what == u"wrong disk") {
        // Disk 3 goes in for disk 2; the prompt is asked again with what the wrong disk holds,
        // disk 2 goes in, and disk 3 is then asked for and inserted.
        restore.expectDisk(scene.drive, 2, 3);
        restore.expectDisk(scene.drive, 2, 2, PromptAnswer::Ok,
                           "The disk in the drive is another disk of this backup.");
        restore.expectDisk(scene.drive, 3, 3);
    } else if (what == u"other set") {
        // Disk 5 is disk 2 of the other set: same number, other set, so it is turned away and
        // named by its date.
        restore.expectDisk(scene.drive, 2, 5);
        restore.expectDisk(scene.drive, 2, 2, PromptAnswer::Ok,
                           "The disk in the drive is Backup Disk #2 of another backup, made April 14, 2026.");
        restore.expectDisk(scene.drive, 3, 3);
    } else if (what == u"cancel") {
        restore.expectDisk(scene.drive, 2, 2, PromptAnswer::Cancel);
        restore.expectStopped();
        completes = false;
    } else if (what == u"copy fails") {
        restore.expectDisk(scene.drive, 2, 2);
        // Failing a .hb1 file makes it unreadable on the disk; Policy3 is one of the documents 61
        // to 150 on disk 2.
        scene.drive.failFile("Policy3.hb1", "Input/output error");
        restore.expectStopped("Policy3.hb1 could not be read from the backup: Input/output error");
        completes = false;
    } else if (what == u"rename fails") {
        restore.expectDisk(scene.drive, 2, 2);
        restore.expectDisk(scene.drive, 3, 3);
        const QString into = scene.tmp.path() + "/Comment4.Fil";
        // Only the move of Comment4.Fil out of the staging folder fails, after every disk has been
        // read, so the files already moved must be put back.
        renameFault = [into](const QString& from, const QString& to) {
            return to == into && from.contains("/.restore-staging-");
        };
        restore.expectStopped("Comment4.Fil could not be moved into place: Input/output error");
        completes = false;
    } else if (what == u"elsewhere") {
        // Each stick comes up under a name of its own: the drive path is gone, and
        // the user shows where the disk is.
        restore.expectDisk(scene.drive, 2, 0);
        // The drive path goes away and disk 2 is reachable only through a link in another folder,
        // so the restore must take the path the user chooses.
        restore.fakes.prompts.whileShown([&] {
            scene.drive.eject();
            QFile::link(scene.drive.diskPath(2), elsewhere.filePath("stick"));
        });
        restore.expectDisk(scene.drive, 3, 0);
        restore.fakes.prompts.whileShown([&] { QFile::remove(elsewhere.filePath("stick")); });
        // The chooser answers with the link for disk 2 and with disk 3's own path for disk 3.
        restore.fakes.choosers.fileAnswers = {elsewhere.filePath("stick"), scene.drive.diskPath(3)};
    }
    restore.run(scene, renameFault);

    // Every stopped case must leave the folder as it was before the run, with no status and the
    // action enabled again.
    if (completes) {
        QCOMPARE(snapshot(scene.tmp.path()), scene.restored());
        QCOMPARE(restore.progress.statusText, QStringLiteral("Restoration Completed"));
    } else {
        QCOMPARE(snapshot(scene.tmp.path()), before);
        QCOMPARE(restore.progress.statusText, QString());
        QVERIFY(restore.progress.actionEnabled);
    }
    if (what == u"elsewhere") {
        QCOMPARE(restore.fakes.choosers.folderTitles,
                 (QStringList{"Insert Backup Disk #2", "Insert Backup Disk #3"}));
        // targetPath ends in a separator, so appending ".." and cleaning gives the folder that
        // holds the drive path, where the chooser starts.
        QCOMPARE(restore.fakes.choosers.folderStarts.first(), QDir::cleanPath(scene.drive.targetPath() + ".."));
    }
}

void TestUserFilesRestore::firstFailureInOrderIsTold_data()
{
    QTest::addColumn<QStringList>("failing");
    // The stop message expected: the .hb1 name of the first failing file in set order, with the
    // wording of its kind of failure.
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("copies");
    // A file of the set that cannot be opened fails at once, as one the disk cannot read;
    // one whose copy cannot be written into the stage fails on the thread that copies
    // it, after later files may have been opened.
    const QString notWritten = QStringLiteral(" could not be copied from the backup: Input/output error");
    const QString notRead = QStringLiteral(" could not be read from the backup: Input/output error");
    for (const int copies : {1, 4}) {
        const char* at = copies == 1 ? "" : ", four copies at once";
        QTest::addRow("an earlier copy not written, a later file not opened%s", at)
            << QStringList{"Policy3.Fil", "Policy9.hb1"} << "Policy3.hb1" + notWritten << copies;
        QTest::addRow("an earlier file not opened, a later copy not written%s", at)
            << QStringList{"Policy3.hb1", "Policy9.Fil"} << "Policy3.hb1" + notRead << copies;
        QTest::addRow("two copies not written%s", at)
            << QStringList{"Policy9.Fil", "Wksht40.Fil"} << "Policy9.hb1" + notWritten << copies;
        QTest::addRow("the last copy not written%s", at)
            << QStringList{"Wksht40.Fil"} << "Wksht40.hb1" + notWritten << copies;
    }
}

// Whether the files are copied one after another or several at once, a restore that
// fails names the first file of the set, in order, that could not be copied, and leaves
// the program folder exactly as it was, with no hidden folder.
void TestUserFilesRestore::firstFailureInOrderIsTold()
{
    QFETCH(QStringList, failing);
    QFETCH(QString, told);
    QFETCH(int, copies);
    Scene scene;
    userFiles(scene.tmp, range(0, 183));
    // A single disk, so every failure happens while the one disk is read.
    scene.backUp({-1});
    scene.changeAfterwards();
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());
    scene.drive.insert(1);
    scene.drive.setCopiesAtOnce(copies);
    for (const QString& name : std::as_const(failing))
        scene.drive.failFile(name, "Input/output error");

    RestoreRun restore;
    restore.expectConfirmation();
    restore.expectStopped(told);
    restore.run(scene);
    QCOMPARE(snapshot(scene.tmp.path()), before);
    // With a stop there must be no completion status, whatever else is shown.
    QVERIFY(restore.progress.statusText != QStringLiteral("Restoration Completed"));
}

void TestUserFilesRestore::settingsComeBackUnderTheirOwnersSpellings()
{
    Scene scene;
    // The folder holds the two settings under other spellings than the backup writes.
    scene.tmp.put(QStringLiteral("todoname.fil"), "history");
    scene.tmp.put(QStringLiteral("RALIST.FIL"), "titles");
    scene.backUp({-1});
    // The backup writes each under one fixed spelling, not the folder's.
    QVERIFY(scene.drive.has(1, "ToDoName.hb1"));
    QVERIFY(scene.drive.has(1, "RAList.hb1"));

    RestoreRun restore;
    restore.expectConfirmation();
    restore.run(scene);
    QStringList names = snapshot(scene.tmp.path()).keys();
    QCOMPARE(names, (QStringList{"RAList.Fil", "TODONAME.FIL"}));
    QCOMPARE(scene.tmp.bytes("TODONAME.FIL"), QByteArray("history"));
}

void TestUserFilesRestore::outsideInputInTheLists()
{
    Scene scene;
    scene.drive.insert(scene.drive.addDisk());
    const int disk = scene.drive.inserted();
    // A disk made by hand, with an empty fifth record and so no set id.
    scene.drive.put(disk, "DiskInfo.bk1", diskInfo({"HIPAA", "1", "", "183", "", "T1"}));
    // Paths in several styles, a blank, a bare extension, a wrong extension, the list naming
    // itself, one good entry and one the disk lacks.
    const QStringList items = {"..\\x.Flc", "../x.Flc",  "/tmp/x.Flc",   "C:\\x.Flc", "a/b.Flc",
                               "",          ".Flc",      "x.txt",        "IncidHold.Flc", "fine.Flc",
                               "missing.Flc"};
    scene.drive.put(disk, "IncidHold.Hb2", quotedList(items));
    scene.drive.put(disk, "fine.Hb2", "a fine report");
    // What a path in an item would reach, were it followed.
    for (const char* name : {"x.Hb2", "..\\x.Hb2", "C:\\x.Hb2", ".Hb2", "x.txt.Hb2", "IncidHold.Hb2.Hb2"})
        scene.drive.put(disk, QLatin1String(name), "not to be read");
    QDir(scene.drive.diskPath(disk)).mkdir("a");
    scene.drive.put(disk, "a/b.Hb2", "not to be read");
    // Whether these exist before the run, so the checks after it compare against that and not
    // against absence.
    const bool xBeside = QFileInfo::exists(scene.tmp.path() + "/../x.Flc");
    const bool xInTmp = QFileInfo::exists("/tmp/x.Flc");

    RestoreRun restore;
    // A set without a set id, as older programs wrote them.
    restore.expectOlderSet();
    restore.expectConfirmation();
    QStringList problems;
    // The warning lists the refused items in list order: missing.Flc as not in the backup and
    // every other item as not a name of this program.
    for (const QString& item : items) {
        // A blank line names nothing: it is passed over without a word.
        if (item == u"fine.Flc" || item.isEmpty())
            continue;
        problems.append(u'"' + item +
                        (item == u"missing.Flc" ? "\" is not in the backup" : "\" is not a file name of this program"));
    }
    restore.fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function",
                                 "Some entries of the incident report and archive lists were not restored:\n" +
                                     problems.join(u'\n'));
    restore.run(scene);

    // Only the list and the one valid report come back; the list keeps its bytes, refused items
    // included.
    QCOMPARE(snapshot(scene.tmp.path()).keys(), (QStringList{"IncidHold.Flc", "fine.Flc"}));
    QCOMPARE(scene.tmp.bytes("fine.Flc"), QByteArray("a fine report"));
    QCOMPARE(scene.tmp.bytes("IncidHold.Flc"), quotedList(items));
    QCOMPARE(QFileInfo::exists(scene.tmp.path() + "/../x.Flc"), xBeside);
    QCOMPARE(QFileInfo::exists("/tmp/x.Flc"), xInTmp);
    // Only the set's own files were read: the list and the one report it rightly names.
    QStringList read;
    for (const QString& path : scene.drive.reads) {
        // Every read is on the inserted disk, so no item led the restore to another disk or
        // folder.
        QCOMPARE(scene.drive.diskOf(path), disk);
        read.append(QFileInfo(path).fileName());
    }
    read.removeDuplicates();
    read.sort();
    QCOMPARE(read, (QStringList{"DiskInfo.bk1", "IncidHold.Hb2", "fine.Hb2"}));
    QCOMPARE(restore.progress.statusText, QStringLiteral("Restoration Completed"));
}

void TestUserFilesRestore::lastIndexAsRead_data()
{
    // The fourth record of the hand-made description; the third is left at "7" in every row.
    QTest::addColumn<QString>("record4");
    QTest::addColumn<bool>("asksForDisk2");
    // A value that does not read as a number makes the restore ask for disk 2.
    QTest::newRow("abc") << "abc" << true;
    QTest::newRow("empty") << "" << true;
    // Large numbers and 183 alike end the set on disk 1, so its two files are restored and disk 2
    // is never asked for.
    QTest::newRow("9999") << "9999" << false;
    QTest::newRow("183 and a stale record 3") << "183" << false;
}

void TestUserFilesRestore::lastIndexAsRead()
{
    QFETCH(QString, record4);
    QFETCH(bool, asksForDisk2);

    Scene scene;
    scene.drive.insert(scene.drive.addDisk());
    scene.drive.put(1, "DiskInfo.bk1", diskInfo({"HIPAA", "1", "7", record4, "", "T1"}));
    scene.drive.put(1, "Action0.hb1", "first");
    scene.drive.put(1, "DRPln1.hb1", "last");
    scene.tmp.put("Action0.Fil", "before");
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());

    RestoreRun restore;
    restore.expectOlderSet();
    restore.expectConfirmation();
    if (asksForDisk2) {
        // Cancel at disk 2, so nothing of disk 1 may have reached the folder.
        restore.expectDisk(scene.drive, 2, 0, PromptAnswer::Cancel);
        restore.expectStopped();
    }
    restore.run(scene);

    if (asksForDisk2) {
        QCOMPARE(snapshot(scene.tmp.path()), before);
    } else {
        // Both files of disk 1 come back, the first replacing "before" in Action0.Fil.
        QCOMPARE(scene.tmp.bytes("Action0.Fil"), QByteArray("first"));
        QCOMPARE(scene.tmp.bytes("DRPln1.Fil"), QByteArray("last"));
    }
}

void TestUserFilesRestore::whatADiskAskedAgainHolds_data()
{
    QTest::addColumn<bool>("olderSet");     // disk 1 holds a set without a set id
    QTest::addColumn<QStringList>("disk2"); // files of disk 2: "name", or "DiskInfo.bk1 <records>"
                                            // and "DiskInfo.ZY1 <records>", records split by "|"
    QTest::addColumn<int>("month");         // disk 2 made on the 2nd of this month of 2026; disk 1 on March 6
    QTest::addColumn<QString>("held");      // what the prompt for disk 2, asked again, says of it
    // A set id other than disk 1's.
    const QString other = QStringLiteral("FEDCBA987654");
    // Added only in rows where disk 2 is dated before disk 1, which month 3 does, except the row
    // whose disk holds nothing of a backup.
    const QString later = QStringLiteral(" The backup on Disk #1 was made later, on March 6, 2026: unless "
                                         "another disk holds its Disk #2, it was not completed.");
    const QString notCompleted =
        QStringLiteral("The disk in the drive holds a backup that was not completed.");
    QTest::newRow("another disk of an older program's set")
        << true << QStringList{"DiskInfo.bk1 HIPAA|3|3|9||T1", "Action9.hb1"} << 4
        << "The disk in the drive is Backup Disk #3, made April 2, 2026.";
    QTest::newRow("an older program's disk 2, made before disk 1")
        << false << QStringList{"DiskInfo.bk1 HIPAA|2|2|9||T1", "Action9.hb1"} << 3
        << "The disk in the drive is Backup Disk #2 of another backup, made March 2, 2026." + later;
    QTest::newRow("an older program's disk 2 over a stopped backup's mark")
        << false << QStringList{"DiskInfo.bk1 HIPAA|2|2|9||T1", "Action9.hb1", "Unfinished-" + other + ".bkm"}
        << 4 << "The disk in the drive is Backup Disk #2 of another backup, made April 2, 2026.";
    QTest::newRow("a description that names no disk yet")
        << false << QStringList{"DiskInfo.bk1 HIPAA||||" + other + "|T1", "Action9.hb1"} << 3
        << notCompleted + later;
    QTest::newRow("another backup's mark, without a manifest")
        << false << QStringList{"Unfinished-" + other + ".bkm", "Action9.hb1"} << 3 << notCompleted + later;
    QTest::newRow("copies without their description")
        << false << QStringList{"Action9.hb1"} << 4 << notCompleted;
    QTest::newRow("another backup's catalogue disk")
        << false << QStringList{"DiskInfo.ZY1 PhotoBk2|2|2|30|PhotoBk2|" + other, "Photobk3.ZY2"} << 3
        << "The disk in the drive holds part of another backup, made March 2, 2026." + later;
    QTest::newRow("catalogue records without their description")
        << false << QStringList{"Photobk3.ZY2"} << 3 << notCompleted + later;
    QTest::newRow("nothing of a backup")
        << false << QStringList{"notes.txt"} << 3 << "The disk in the drive holds no part of this backup.";
}

// Disk 1 asks for disk 2; what is in the drive instead is told as what its files make
// it, and the user cancels.
void TestUserFilesRestore::whatADiskAskedAgainHolds()
{
    QFETCH(bool, olderSet);
    QFETCH(QStringList, disk2);
    QFETCH(int, month);
    QFETCH(QString, held);

    Scene scene;
    scene.drive.addDisk();
    scene.drive.addDisk();
    scene.drive.put(
        1, "DiskInfo.bk1",
        diskInfo({"HIPAA", "1", "2", "3", olderSet ? QString() : QStringLiteral("0123456789AB"), "T1"}));
    scene.drive.put(1, "Action0.hb1", "first");
    for (const QString& file : disk2) {
        // "DiskInfo.bk1 HIPAA|2|2|9||T1" gives the name DiskInfo.bk1 and the records HIPAA, 2, 2,
        // 9, an empty one and T1; a bare name gives one empty record, which is not used.
        const QString name = file.section(u' ', 0, 0);
        const QStringList records = file.section(u' ', 1).split(u'|');
        // Descriptions get their own encodings; any other file holds the same few bytes.
        scene.drive.put(2, name,
                        name == u"DiskInfo.bk1"   ? diskInfo(records)
                        : name == u"DiskInfo.ZY1" ? seriesInfo(records)
                                                  : QByteArray("a copy"));
    }
    scene.drive.dateFiles(1, QDateTime(QDate(2026, 3, 6), QTime(10, 0)));
    // Month 3 puts disk 2 a few days before disk 1, month 4 puts it after.
    scene.drive.dateFiles(2, QDateTime(QDate(2026, month, 2), QTime(10, 0)));
    scene.tmp.put("Action0.Fil", "before");
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());
    scene.drive.insert(1);

    RestoreRun restore;
    if (olderSet)
        restore.expectOlderSet();
    restore.expectConfirmation();
    // The first prompt inserts disk 2, which is turned away; the second is asked again with what
    // disk 2 holds, inserts nothing and is cancelled.
    restore.expectDisk(scene.drive, 2, 2);
    restore.expectDisk(scene.drive, 2, 0, PromptAnswer::Cancel, held);
    restore.expectStopped();
    restore.run(scene);
    QCOMPARE(snapshot(scene.tmp.path()), before);
}

// The disk in the drive reads once, as the restore takes it in, and then fails as the
// prompt asked again describes it: the prompt says so and never calls it no backup.
void TestUserFilesRestore::aDiskThatFailsAsItIsDescribed()
{
    Scene scene;
    scene.drive.addDisk();
    scene.drive.addDisk();
    // Disks 1 and 2 carry different set ids, so disk 2 is always turned away as another set's
    // disk.
    scene.drive.put(1, "DiskInfo.bk1", diskInfo({"HIPAA", "1", "2", "3", "0123456789AB", "T1"}));
    scene.drive.put(1, "Action0.hb1", "first");
    scene.drive.put(2, "DiskInfo.bk1", diskInfo({"HIPAA", "2", "2", "9", "FEDCBA987654", "T1"}));
    scene.drive.put(2, "Action9.hb1", "a copy");
    scene.tmp.put("Action0.Fil", "before");
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());
    scene.drive.insert(1);
    // Taking disk 2 in reads its description twice (it is turned away as another set's);
    // the third read is the prompt's, and the disk fails from then on.
    int opened = 0;
    // Counts only opens of disk 2's description; the third one fails it for good, so only the
    // prompt's description meets the failure.
    scene.drive.beforeOpen = [&](const QString& path) {
        if (scene.drive.inserted() == 2 && QFileInfo(path).fileName() == u"DiskInfo.bk1" && ++opened == 3)
            scene.drive.failFile("DiskInfo.bk1");
    };

    RestoreRun restore;
    restore.expectConfirmation();
    restore.expectDisk(scene.drive, 2, 2);
    // The prompt reports the read error rather than calling the disk no part of a backup.
    restore.expectDisk(scene.drive, 2, 0, PromptAnswer::Cancel,
                       "The disk in the drive could not be read: Input/output error.");
    restore.expectStopped();
    restore.run(scene);
    QCOMPARE(snapshot(scene.tmp.path()), before);
}

void TestUserFilesRestore::catalogueSeriesReadsIntoTheStage_data()
{
    // The Outcome the catalogue series returns, cast to int for the data column.
    QTest::addColumn<int>("outcome");
    QTest::newRow("it brings the catalogue") << int(UserFilesRestore::Outcome::Done);
    QTest::newRow("it is cancelled") << int(UserFilesRestore::Outcome::Cancelled);
}

// The catalogue's series runs after the user's files, into the same stage: what it
// brings is swapped in with them, a catalogue file it does not bring is kept, and its
// Cancel leaves every file as it was.
void TestUserFilesRestore::catalogueSeriesReadsIntoTheStage()
{
    QFETCH(int, outcome);

    Scene scene;
    userFiles(scene.tmp, range(0, 9));
    scene.backUp({-1});
    scene.changeAfterwards();
    // Not in original, so the expected result takes it from before: the series does not bring it
    // and it must be kept.
    scene.tmp.put(QStringLiteral("GColor44.Fil"), "\"/home/officer/scans\"\r\n");
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());

    RestoreRun restore;
    restore.expectConfirmation();
    if (outcome == int(UserFilesRestore::Outcome::Cancelled))
        restore.expectStopped();
    // Runs the restore through UserFilesRuns, so this test checks the prompt script itself after
    // runRestore returns.
    UserFilesRuns runs(scene.tmp.folder(), restore.fakes.seams(), scene.drive);
    int calls = 0;
    bool untouched = false;
    runs.setCatalogueSeries({}, [&](UserFilesRestore& r) {
        ++calls;
        // The series runs before anything is swapped in, so Stat1.Fil still holds the changed
        // bytes the folder had.
        untouched = snapshot(scene.tmp.path()).value("Stat1.Fil") == "changed";
        QFile staged(r.stage().pathOf(QStringLiteral("Photobk3.Fil")));
        if (staged.open(QIODevice::WriteOnly))
            staged.write(QByteArray(300, 'r'));
        // The stage learns of the file only through noteStaged, and only noted files are swapped
        // in.
        r.stage().noteStaged(QStringLiteral("Photobk3.Fil"), 300);
        return UserFilesRestore::Outcome(outcome);
    });
    scene.drive.insert(1);
    runs.runRestore(scene.drive.targetPath(), restore.progress);

    QString why;
    QVERIFY2(restore.fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(calls, 1);
    QVERIFY(untouched);
    if (outcome == int(UserFilesRestore::Outcome::Done)) {
        QMap<QString, QByteArray> expected = scene.restored();
        // Replaces the 600 bytes restored() keeps for Photobk3.Fil, because the series brought it.
        expected.insert(QStringLiteral("Photobk3.Fil"), QByteArray(300, 'r'));
        expected.insert(QStringLiteral("GColor44.Fil"), before.value(QStringLiteral("GColor44.Fil")));
        QCOMPARE(snapshot(scene.tmp.path()), expected);
        QCOMPARE(restore.progress.statusText, QStringLiteral("Restoration Completed"));
    } else {
        QCOMPARE(snapshot(scene.tmp.path()), before);
        QCOMPARE(restore.progress.statusText, QString());
    }
}

// With a sweeper the user does not wait for the older files to be freed: the restore
// ends with them marked discarded, and they go on the sweeper's thread. Whatever the
// outcome, only the discarded folder may outlast the restore, and nothing once swept.
void TestUserFilesRestore::replacedFilesFreedAfterTheRestore_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("restored") << "restored";
    QTest::newRow("Cancel at disk 2") << "cancel";
    // The rename of Wksht40.Fil fails after disk 2 has been read, as the last move of the swap.
    QTest::newRow("a rename failing") << "rename fails";
}

void TestUserFilesRestore::replacedFilesFreedAfterTheRestore()
{
    QFETCH(QString, what);

    Scene scene;
    userFiles(scene.tmp, range(0, 183));
    // Disk 1 ends at 60 and disk 2 holds the rest.
    scene.backUp({First + 61 * DocumentBytes + Slack, -1});
    scene.changeAfterwards();
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());
    scene.drive.insert(1);

    RestoreRun restore;
    restore.expectConfirmation();
    std::function<bool(const QString&, const QString&)> renameFault;
    if (what == u"cancel") {
        restore.expectDisk(scene.drive, 2, 2, PromptAnswer::Cancel);
        restore.expectStopped();
    } else {
        restore.expectDisk(scene.drive, 2, 2);
    }
    if (what == u"rename fails") {
        const QString into = scene.tmp.path() + "/Wksht40.Fil";
        renameFault = [into](const QString& from, const QString& to) {
            return to == into && from.contains("/.restore-staging-");
        };
        restore.expectStopped("Wksht40.Fil could not be moved into place: Input/output error");
    }
    FolderSweeper sweeper;
    restore.run(scene, renameFault, &sweeper);

    const QMap<QString, QByteArray> expected = what == u"restored" ? scene.restored() : before;
    QMap<QString, QByteArray> now = snapshot(scene.tmp.path());
    // snapshot ends folder names with "/": every folder left must be a discarded one, and it is
    // dropped before the files are compared.
    for (auto it = now.begin(); it != now.end();) {
        if (it.key().endsWith(u'/')) {
            QVERIFY2(it.key().startsWith(QLatin1String(".restore-discarded-")), qPrintable(it.key()));
            it = now.erase(it);
        } else {
            ++it;
        }
    }
    QCOMPARE(now, expected);
    // Once the sweeper is done no folder at all may remain, only the expected files.
    sweeper.waitForAll();
    QCOMPARE(snapshot(scene.tmp.path()), expected);
}

// The program ended before its sweeper was done, or while a restore was still reading
// its set: the next start frees what is marked discarded and the stage, and never the
// replaced files a failed swap could not put back. An empty folder of replaced files
// holds nothing of anyone's.
void TestUserFilesRestore::discardedFoldersOfAnEarlierRunSwept()
{
    TempProgramFolder tmp;
    const QDir home(tmp.path());
    for (const char* folder :
         {".restore-discarded-Ab3dEf", ".restore-replaced-Gh5jKl", ".restore-staging-Mn7pQr"}) {
        // A discarded, a replaced and a staging folder, each holding an old Stat1.Fil.
        QVERIFY(home.mkdir(QLatin1String(folder)));
        tmp.put(QLatin1String(folder) + QStringLiteral("/Stat1.Fil"), "older");
    }
    // An empty replaced folder: it goes, although the non-empty one stays.
    QVERIFY(home.mkdir(QStringLiteral(".restore-replaced-Empty1")));
    tmp.put(QStringLiteral(".restore-discarded-file"), "a file of that name is no folder of ours");
    tmp.put(QStringLiteral(".restore-journal.xYzAb1"), "a journal cut short in its write");
    tmp.put(QStringLiteral(".restore-journal.old"), "not a name a write leaves");
    tmp.put(QStringLiteral("Stat1.Fil"), "current");

    FolderSweeper sweeper;
    // Returns only the discarded and staging folders handed to the sweeper; the empty replaced
    // folder and the cut-short journal do not appear in the list.
    QCOMPARE(RestoreStage::sweepLeftovers(tmp.folder(), sweeper),
             (QStringList{".restore-discarded-Ab3dEf", ".restore-staging-Mn7pQr"}));
    sweeper.waitForAll();
    // Left: the file named like a discarded folder, the journal with the other suffix, the
    // replaced folder with its files, and the live Stat1.Fil.
    QCOMPARE(snapshot(tmp.path()).keys(), (QStringList{".restore-discarded-file", ".restore-journal.old",
                                                       ".restore-replaced-Gh5jKl/", "Stat1.Fil"}));
}

// A file of the set that is no regular file is neither followed nor waited on: the
// restore stops at it, names it, and leaves every file as it was.
void TestUserFilesRestore::entriesOfTheSetThatAreNoFiles_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a link to a file outside") << "link to a file" << "Action3.hb1 is a link, not a plain file.";
    QTest::newRow("a link to a folder") << "link to a folder" << "Action3.hb1 is a link, not a plain file.";
    QTest::newRow("a named pipe") << "pipe" << "Action3.hb1 is a named pipe, not a plain file.";
    // The set's own list says how large the file was written: it is refused before any
    // byte past that is staged.
    QTest::newRow("larger than the backup wrote it")
        << "large" << "Action3.hb1 of disk 1 is larger than the backup wrote it";
}

void TestUserFilesRestore::entriesOfTheSetThatAreNoFiles()
{
    QFETCH(QString, entry);
    QFETCH(QString, reason);

    Scene scene;
    userFiles(scene.tmp, range(0, 9));
    scene.backUp({-1});
    scene.changeAfterwards();
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());
    QTemporaryDir outside;
    // Bytes the outside file must still hold afterwards, to show the restore never wrote through
    // the link.
    const QByteArray outsideBytes = content("outside", 500);
    QFile file(outside.filePath("Secret.Fil"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(outsideBytes);
    file.close();

    const QString copy = scene.drive.diskPath(1) + "/Action3.hb1";
    // Action3.hb1 is replaced on disk 1 by the row's kind of entry.
    QVERIFY(QFile::remove(copy));
    std::unique_ptr<FifoWatchdog> pipe;
    if (entry == u"link to a file") {
        QVERIFY(QFile::link(outside.filePath("Secret.Fil"), copy));
    } else if (entry == u"link to a folder") {
        QVERIFY(QFile::link(outside.path(), copy));
    } else if (entry == u"pipe") {
        pipe = std::make_unique<FifoWatchdog>(copy);
        QVERIFY(pipe->made());
    } else {
        // Sparse: it takes no room, yet says it holds 65 MB.
        QFile large(copy);
        QVERIFY(large.open(QIODevice::WriteOnly));
        // The product is taken in 64 bits before resize.
        QVERIFY(large.resize(qint64(65) * 1024 * 1024));
    }

    RestoreRun restore;
    restore.expectConfirmation();
    if (entry == u"large")
        restore.fakes.prompts.expect(PromptIcon::Critical, "Restore Function", incomplete(reason));
    else
        restore.expectStopped("Action3.hb1 could not be read from the backup: " + reason);
    scene.drive.insert(1);
    restore.run(scene);

    QCOMPARE(snapshot(scene.tmp.path()), before);
    QCOMPARE(restore.progress.statusText, QString());
    // Nothing was added to the outside folder and Secret.Fil kept its bytes.
    QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{"Secret.Fil"});
    QFile check(outside.filePath("Secret.Fil"));
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), outsideBytes);
    if (pipe)
        QVERIFY2(!pipe->fired(), "waited on the pipe");
}

// The disk goes while the confirmation is open or while its files are read: the restore
// stops before the next file and changes nothing, whether the drive is empty, an empty
// folder stands in the disk's place, or another disk with files of the same names does.
void TestUserFilesRestore::theDiskGoneMidRestore_data()
{
    QTest::addColumn<QString>("change");
    // True takes the disk while the confirmation is open; false takes it while the documents are
    // read.
    QTest::addColumn<bool>("atTheQuestion"); // else after the first documents
    QTest::newRow("taken out") << "eject" << false;
    QTest::newRow("lazily unmounted") << "unmount" << false;
    QTest::newRow("a copy of the disk put in its place") << "insert" << false;
    QTest::newRow("unmounted while the question is open") << "unmount" << true;
    QTest::newRow("taken out while the question is open") << "eject" << true;
}

void TestUserFilesRestore::theDiskGoneMidRestore()
{
    QFETCH(QString, change);
    QFETCH(bool, atTheQuestion);

    Scene scene;
    userFiles(scene.tmp, range(0, 9));
    scene.backUp({-1});
    scene.changeAfterwards();
    const QMap<QString, QByteArray> before = snapshot(scene.tmp.path());
    // Disk 2 holds the same set, but for one document changed since.
    const int other = scene.drive.addDisk();
    for (const QString& name : scene.drive.files(1))
        scene.drive.put(other, name, scene.drive.bytes(1, name));
    scene.drive.put(other, "Action6.hb1", "not the document backed up");
    scene.drive.insert(1);
    const auto takeTheDisk = [&] { BackupFixtures::takeTheDisk(scene.drive, change, other); };
    // Fires when Action5.Fil is opened in the stage, so the disk is gone before Action6.hb1 is
    // read.
    scene.drive.beforeOpen = [&](const QString& path) {
        if (!atTheQuestion && path.contains(QLatin1String("/.restore-staging-")) &&
            path.endsWith(QLatin1String("/Action5.Fil")))
            takeTheDisk();
    };

    RestoreRun restore;
    restore.expectConfirmation();
    if (atTheQuestion) {
        // Taken while the question is open, so the restore stops with the bare reason before
        // reading any file.
        restore.fakes.prompts.whileShown(takeTheDisk);
        restore.expectStopped(NotInPlace);
    } else {
        // Action6.hb1 is the next file read after the disk goes, and it is the file named.
        restore.expectStopped("Action6.hb1 could not be read from the backup: " + NotInPlace);
    }
    restore.run(scene);

    QCOMPARE(snapshot(scene.tmp.path()), before);
    QCOMPARE(restore.progress.statusText, QString());
}

// Runs every private slot as a test under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestUserFilesRestore)
#include "tst_userfilesrestore.moc"
