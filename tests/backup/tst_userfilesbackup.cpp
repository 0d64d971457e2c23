/*
 * Exercises UserFilesBackup, and UserFilesRestore where a set is read back, over a FakeDiskDrive,
 * a temporary program folder and fake prompts, then checks what each disk ends up holding. Each
 * test follows the same order. It fills the folder with documents, settings files and lists, adds
 * disks with byte limits and inserts the first. It scripts the prompts it expects, in order, with
 * actions run while a prompt is shown, such as inserting another disk. It then runs a BackupRun
 * with the drive's target path. Afterwards it checks that every scripted prompt was met, along
 * with the status and progress the run recorded, the 30-byte records of DiskInfo.bk1 and the files
 * on each disk. Several tests then restore from those disks to show the set comes back byte for
 * byte.
 */
#include "BackupFixtures.h"
#include "backup/BackupRun.h"
#include "backup/UserFilesBackup.h"
#include "backup/UserFilesRestore.h"
#include "common/Hinfo1.h"
#include "support/BindMount.h"
#include "support/FakeDiskDrive.h"
#include "support/FakeSeams.h"
#include "support/FifoWatchdog.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QtTest>

// The backup of the user's files over the fake drive: each run is a row of a table.
using namespace BackupFixtures;

namespace {

// A disk's description as the test expects it: "ID" stands for the run's set id.
using Info = QStringList;

// What takes the place of "Disk is Full." when no disk like the one in the drive can take
// what must go on one disk: why, then the larger disk asked for.
QString largerDisk(const QString& why, int disk)
{
    // The arg applies to the literal before the concatenation, so only the literal's %1 is filled
    // and a % in why is left as it is. For example, largerDisk(reason, 2) gives the reason
    // followed by the request for Backup Disk #2.
    return why + QStringLiteral(
                     "\nPlease Insert a larger Backup Disk #%1 and click OK, or click Cancel to stop the "
                     "backup.\nCAUTION: Wait till Disk Drive light goes out and Be sure New Disk is "
                     "inserted before Clicking OK")
                     .arg(disk);
}

// Yes and OK to a restore, inserting each disk it asks for: disk n of the set is the
// drive's disk disks[n - 1]. Anything else it says is kept.
class RestoreAnswers : public PromptService
{
public:
    // The drive is held by reference, so it must outlive these answers; disks is copied.
    RestoreAnswers(FakeDiskDrive& drive, const QList<int>& disks) : m_drive(drive), m_disks(disks) {}
    // Every prompt text that neither asked for a disk within disks nor was the restore
    // confirmation; the tests expect it to stay empty.
    QStringList said;
    PromptAnswer message(const Prompt& prompt) override
    {
        // Anchored at both ends, so only the plain request matches, never a longer message that
        // contains it.
        static const QRegularExpression insert(QStringLiteral("^Please insert Backup Disk #(\\d+)$"));
        const QRegularExpressionMatch m = insert.match(prompt.text);
        // Disk numbers are 1-based into disks: with disks {1, 3}, "Please insert Backup Disk #2"
        // inserts the drive's disk 3. A number past the end of the list falls through and is kept
        // in said.
        if (m.hasMatch() && m.captured(1).toInt() <= m_disks.size())
            m_drive.insert(m_disks.at(m.captured(1).toInt() - 1));
        else if (prompt.text != RestoreConfirmation)
            said.append(prompt.text);
        // Yes to any Yes/No/Cancel prompt, so the restore confirmation is accepted; OK to every
        // other prompt.
        return prompt.buttons == PromptButtons::YesNoCancel ? PromptAnswer::Yes : PromptAnswer::Ok;
    }
    // Any request for text gets no answer.
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }

private:
    FakeDiskDrive& m_drive;
    QList<int> m_disks;
};

} // namespace

// Each slot is a test, and each _data slot feeds rows to the slot of the same name.
class TestUserFilesBackup : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row, so nothing ResetHinfo1
    // resets is carried from one run into the next.
    void init() { ResetHinfo1(); }
    void runs_data();
    void runs();
    void answersAtTheConfirmation_data();
    void answersAtTheConfirmation();
    void statusLineAndProgressOverThreeDisks();
    void aNextDiskMountedElsewhere();
    void aCopyFailingForAnotherReason();
    void listItemsThatAreNotBareNames();
    void theDiskGoneMidRun_data();
    void theDiskGoneMidRun();
    void theProgramFolderByAnotherPath_data();
    void theProgramFolderByAnotherPath();
    void filesThatCannotBeRead_data();
    void filesThatCannotBeRead();
    void listEntriesSharingOneCopy();
    void whatMustGoOnOneDiskAndFitsNoDiskOfItsSize_data();
    void whatMustGoOnOneDiskAndFitsNoDiskOfItsSize();
    void whyItDoesNotFit_data();
    void whyItDoesNotFit();
};

void TestUserFilesBackup::runs_data()
{
    QTest::addColumn<QList<int>>("documents");
    QTest::addColumn<QList<qint64>>("limits");   // one disk each, -1 without limit
    QTest::addColumn<QString>("setup");          // what else the disks and the folder hold
    QTest::addColumn<QStringList>("script");     // the prompts after the confirmation
    QTest::addColumn<QList<Info>>("infos");      // DiskInfo.bk1 of each disk, records 1 to 6
    QTest::addColumn<QList<QList<int>>>("held"); // the documents each disk holds
    // The last status text set by the run, empty when none was left.
    QTest::addColumn<QString>("status");
    // Whether the catalogue series should have been started exactly once.
    QTest::addColumn<bool>("seriesRan");

    // range is inclusive here: 0 to 183 is the 184 documents the row names speak of.
    const QList<int> all = range(0, 183);
    // Disk 1 carries the description and the three settings files before any document; later disks
    // carry only a description, which is why their limits start from InfoBytes alone.
    const qint64 first = InfoBytes + SettingsBytes;
    // Half a document is added so that each limit falls inside a document rather than on a
    // boundary between two.
    const qint64 slack = DocumentBytes / 2;

    // With no documents, record 4 still reads 183 and the lists alone complete the run on disk 1.
    QTest::newRow("no documents") << QList<int>{} << QList<qint64>{-1} << "lists" << QStringList{}
                                  << QList<Info>{{"HIPAA", "1", "", "183", "ID", "T1"}}
                                  << QList<QList<int>>{{}} << "Backup Complete" << true;
    QTest::newRow("all 184 documents on one disk") << all << QList<qint64>{-1} << "" << QStringList{}
                                                   << QList<Info>{{"HIPAA", "1", "", "183", "ID", "T1"}}
                                                   << QList<QList<int>>{all} << "Backup Complete" << true;
    // Disk 1 has room for 61 documents, 0 to 60, so record 4 is 60 and index 61 opens disk 2. Disk
    // 2 takes 90 documents, 61 to 150. The unlimited disk 3 takes 151 to 183. Record 3 reads 2 on
    // disk 1 and 3 on disks 2 and 3.
    QTest::newRow("three disks ending at 60 and 150")
        << all
        << QList<qint64>{first + 61 * DocumentBytes + slack, InfoBytes + 90 * DocumentBytes + slack, -1} << ""
        << QStringList{"next 2: ok insert 2", "next 3: ok insert 3"}
        << QList<Info>{{"HIPAA", "1", "2", "60", "ID", "T1"},
                       {"HIPAA", "2", "3", "150", "ID", "T1"},
                       {"HIPAA", "3", "3", "183", "ID", "T1"}}
        << QList<QList<int>>{range(0, 60), range(61, 150), range(151, 183)} << "Backup Complete" << true;
    // Only the settings fit on disk 1, so it records -1 as its last document and disk 2 takes all
    // 184.
    QTest::newRow("the first document not fitting")
        << all << QList<qint64>{first + slack, -1} << "" << QStringList{"next 2: ok insert 2"}
        << QList<Info>{{"HIPAA", "1", "2", "-1", "ID", "T1"}, {"HIPAA", "2", "2", "183", "ID", "T1"}}
        << QList<QList<int>>{{}, all} << "Backup Complete" << true;
    // The first OK is given with the full disk still in the drive, so the run asks for disk 2
    // again; the second answer inserts it. Disk 1 holds 0 to 99.
    QTest::newRow("OK without swapping")
        << all << QList<qint64>{first + 100 * DocumentBytes + slack, -1} << ""
        << QStringList{"next 2: ok", "next 2: ok insert 2"}
        << QList<Info>{{"HIPAA", "1", "2", "99", "ID", "T1"}, {"HIPAA", "2", "2", "183", "ID", "T1"}}
        << QList<QList<int>>{range(0, 99), range(100, 183)} << "Backup Complete" << true;
    // Drive disk 2 holds disk 1 of an older set under another id. When offered as disk 2 it is
    // passed over and the request repeats, so drive disk 3 becomes disk 2 of this set. The older
    // description must stay byte for byte.
    QTest::newRow("an older set's disk of the number just filled")
        << all << QList<qint64>{first + 100 * DocumentBytes + slack, -1, -1} << "older disk 1 on 2"
        << QStringList{"next 2: ok insert 2", "next 2: ok insert 3"}
        << QList<Info>{{"HIPAA", "1", "2", "99", "ID", "T1"},
                       {"HIPAA", "1", "2", "40", "0123456789AB", "T1"},
                       {"HIPAA", "2", "2", "183", "ID", "T1"}}
        << QList<QList<int>>{range(0, 99), {}, range(100, 183)} << "Backup Complete" << true;
    // Disk 1 of this very run is offered when disk 3 is asked for; the request repeats until drive
    // disk 3 is inserted.
    QTest::newRow("disk 1 of this run offered for disk 3")
        << all
        << QList<qint64>{first + 61 * DocumentBytes + slack, InfoBytes + 90 * DocumentBytes + slack, -1} << ""
        << QStringList{"next 2: ok insert 2", "next 3: ok insert 1", "next 3: ok insert 3"}
        << QList<Info>{{"HIPAA", "1", "2", "60", "ID", "T1"},
                       {"HIPAA", "2", "3", "150", "ID", "T1"},
                       {"HIPAA", "3", "3", "183", "ID", "T1"}}
        << QList<QList<int>>{range(0, 60), range(61, 150), range(151, 183)} << "Backup Complete" << true;
    // The second disk is added on "/", the volume the program lives on, so it is refused and is
    // left with no description.
    QTest::newRow("an empty mount point")
        << all << QList<qint64>{first + 100 * DocumentBytes + slack, -1, -1}
        << "disk 2 on the program's volume" << QStringList{"next 2: ok insert 2", "next 2: ok insert 3"}
        << QList<Info>{{"HIPAA", "1", "2", "99", "ID", "T1"}, {}, {"HIPAA", "2", "2", "183", "ID", "T1"}}
        << QList<QList<int>>{range(0, 99), {}, range(100, 183)} << "Backup Complete" << true;
    // After Cancel, disk 1 keeps documents 0 to 99 but loses its description, so the check below
    // expects the Unfinished marker there and no status, series or manifest.
    QTest::newRow("Cancel at Disk is Full.")
        << all << QList<qint64>{first + 100 * DocumentBytes + slack, -1} << ""
        << QStringList{"next 2: cancel", "cancelled"} << QList<Info>{{}, {}}
        << QList<QList<int>>{range(0, 99), {}} << "" << false;
    // Disk 1 is too small even for the settings and gets a description whose disk records are
    // empty. Drive disk 2, holding an older set's files, gets the whole set; notes.txt survives
    // and the older copies do not.
    QTest::newRow("a new blank disk over an older set's files")
        << all << QList<qint64>{InfoBytes + 100, -1} << "older set on 2" << QStringList{"blank: ok insert 2"}
        << QList<Info>{{"HIPAA", "", "", "", "ID", "T1"}, {"HIPAA", "1", "", "183", "ID", "T1"}}
        << QList<QList<int>>{{}, all} << "Backup Complete" << true;
    QTest::newRow("a new blank disk cancelled")
        << all << QList<qint64>{InfoBytes + 100} << "" << QStringList{"blank: cancel", "cancelled"}
        << QList<Info>{{"HIPAA", "", "", "", "ID", "T1"}} << QList<QList<int>>{{}} << "" << false;
    // DiskInfo.bk1 on disk 2 is a named pipe watched by FifoWatchdog; reading it would block.
    QTest::newRow("a named pipe as the next disk's description")
        << all << QList<qint64>{first + 100 * DocumentBytes + slack, -1} << "a pipe as DiskInfo.bk1 on 2"
        << QStringList{"next 2: ok insert 2"}
        << QList<Info>{{"HIPAA", "1", "2", "99", "ID", "T1"}, {"HIPAA", "2", "2", "183", "ID", "T1"}}
        << QList<QList<int>>{range(0, 99), range(100, 183)} << "Backup Complete" << true;
    // Disk 1 has room for every document and 10 bytes more, so the lists do not fit after them.
    // Disk 1 ends at 182, and disk 2 holds 183 along with the lists.
    QTest::newRow("the disk filling during the lists")
        << all << QList<qint64>{first + 184 * DocumentBytes + 10, -1} << "lists"
        << QStringList{"next 2: ok insert 2"}
        << QList<Info>{{"HIPAA", "1", "2", "182", "ID", "T1"}, {"HIPAA", "2", "2", "183", "ID", "T1"}}
        << QList<QList<int>>{range(0, 182), {183}} << "Backup Complete" << true;
}

void TestUserFilesBackup::runs()
{
    QFETCH(QList<int>, documents);
    QFETCH(QList<qint64>, limits);
    QFETCH(QString, setup);
    QFETCH(QStringList, script);
    QFETCH(QList<Info>, infos);
    QFETCH(QList<QList<int>>, held);
    QFETCH(QString, status);
    QFETCH(bool, seriesRan);

    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");

    // The settings names differ in case from their copies, which appear below as Gcolor3.hb1,
    // Hinv3.hb1 and Stat1.hb1.
    tmp.put(QStringLiteral("HINV3.Fil"), content("HINV3", 50));
    tmp.put(QStringLiteral("gcolor3.FIL"), content("GColor3", 60));
    tmp.put(QStringLiteral("Stat1.Fil"), content("Stat1", 70));
    for (int index : documents)
        tmp.put(stem(index) + ".Fil", content(stem(index), DocumentBytes));
    // The incident list names one report; the archive list holds only an empty quoted entry.
    if (setup == u"lists") {
        tmp.put(QStringLiteral("IncidHold.Flc"), quotedList({"Break in.Flc"}));
        tmp.put(QStringLiteral("Break in.Flc"), content("Break in", 30));
        tmp.put(QStringLiteral("ArchiveHold.Fla"), QByteArray("\"\"\r\n")); // 4 bytes: not copied
    }
    // In that setup only the second disk added (diskCount() is 1 at that moment) is placed on "/".
    for (qint64 limit : limits)
        drive.addDisk(limit,
                      setup == u"disk 2 on the program's volume" && drive.diskCount() == 1 ? "/" : QString());
    // Read to tell whether it is the full disk, it must not hold the run up.
    std::unique_ptr<FifoWatchdog> pipe;
    // fired() below tells whether the run blocked on the pipe.
    if (setup == u"a pipe as DiskInfo.bk1 on 2") {
        pipe = std::make_unique<FifoWatchdog>(drive.diskPath(2) + "/DiskInfo.bk1");
        QVERIFY(pipe->made());
    }
    // Kept so the older description can be compared after the run.
    QByteArray older;
    if (setup == u"older disk 1 on 2") {
        // Six records of 30 bytes, 180 in all, carrying the same texts as the infos row of disk 2,
        // each a two-byte count then the text, padded with zeros. Counts are passed explicitly
        // because the data holds zero bytes, and the literals are split so that a digit after \0
        // is not read as part of an octal escape.
        older = QByteArray("\x05\0HIPAA", 7).leftJustified(30, '\0') +
                QByteArray("\x01\0"
                           "1",
                           3)
                    .leftJustified(30, '\0') +
                QByteArray("\x01\0"
                           "2",
                           3)
                    .leftJustified(30, '\0') +
                QByteArray("\x02\0"
                           "40",
                           4)
                    .leftJustified(30, '\0') +
                QByteArray("\x0c\0"
                           "0123456789AB",
                           14)
                    .leftJustified(30, '\0') +
                QByteArray("\x02\0"
                           "T1",
                           4)
                    .leftJustified(30, '\0');
        drive.put(2, QStringLiteral("DiskInfo.bk1"), older);
    }
    if (setup == u"older set on 2") {
        // A 180-byte description under an upper-case name that is no set the run can read, beside
        // copies of an older set and a file of the user's.
        drive.put(2, QStringLiteral("DISKINFO.BK1"), QByteArray(180, 'o'));
        drive.put(2, QStringLiteral("Action1.HB1"), "old");
        drive.put(2, QStringLiteral("IncidHold.Hb2"), "old");
        drive.put(2, QStringLiteral("notes.txt"), "keep");
    }
    drive.insert(1);

    // The confirmation always comes first; the script rows are the prompts that follow it.
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes);
    for (const QString& step : script) {
        // "next 2: ok insert 2" splits into next, "2:", ok, insert, 2; chopped(1) drops the colon
        // to give the disk number 2.
        const QStringList words = step.split(u' ');
        // Any step containing ": ok" is answered OK; every other step is answered Cancel.
        const bool ok = step.contains(QLatin1String(": ok"));
        const PromptAnswer answer = ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
        if (words.first() == u"next")
            fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(words.at(1).chopped(1)),
                                 answer);
        else if (words.first() == u"blank:")
            fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NewBlankDisk, answer);
        else if (words.first() == u"cancelled")
            fakes.prompts.expect(PromptIcon::Information, "Backup Proceedure Cancelation", BackupCancelled);
        // whileShown attaches to the prompt just expected, so the disk is inserted while that
        // prompt is up and is in the drive once the run reads the answer.
        const int insert = words.indexOf(QStringLiteral("insert"));
        if (insert >= 0) {
            const int disk = words.at(insert + 1).toInt();
            fakes.prompts.whileShown([&drive, disk] { drive.insert(disk); });
        }
    }

    // The run writes to the drive's target path, and every disk inserted is reached through it.
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    int series = 0;
    // Replaces the catalogue series with a counter that also checks where the series starts.
    backup.setCatalogueSeries([&](BackupRun& r) {
        ++series;
        // The series starts on the disk that holds the lists.
        const int last = held.size();
        // QCOMPARE returns from the function it is in, which cannot be a lambda returning bool, so
        // it sits in a lambda of its own; a failure is still recorded, and true is returned
        // regardless.
        [&] { QCOMPARE(drive.diskOf(r.target()), last); }();
        return true;
    });
    backup.run();

    QString why;
    // why receives the first expected prompt that was not shown or was answered differently.
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    // A fired watchdog means the run waited on the pipe.
    if (pipe)
        QVERIFY2(!pipe->fired(), "waited on the pipe");
    QCOMPARE(progress.statusText, status);
    QCOMPARE(series, seriesRan ? 1 : 0);
    // A run that ended disables the action until the user chooses again; one that
    // stopped leaves it for another try.
    QCOMPARE(progress.actionEnabled, !seriesRan);
    QCOMPARE(progress.menuItemEnabled, !seriesRan);
    // The progress bar is hidden once the run has ended, however it ended.
    QVERIFY(!progress.progressVisible);

    // One id on every disk of the run.
    QString id;
    // k runs over the drive's disks, 1-based, matching the rows of infos.
    for (int k = 1; k <= infos.size(); ++k) {
        const Info& expected = infos.at(k - 1);
        if (expected.isEmpty()) {
            // An empty expectation means the disk must end with no description at all.
            if (setup != u"older set on 2" || k != 2)
                QVERIFY2(!drive.has(k, "DiskInfo.bk1"), qPrintable(QString::number(k)));
            continue;
        }
        // A description is six records of 30 bytes.
        QCOMPARE(drive.bytes(k, drive.findFile(drive.diskPath(k), "DiskInfo.bk1")).size(), 180);
        for (int r = 1; r <= 6; ++r) {
            const QString got = drive.record(k, "DiskInfo.bk1", 30, r);
            // "ID" stands for the run's set id: 12 upper-case hex digits, the same on every disk
            // of the run.
            if (expected.at(r - 1) == u"ID") {
                QCOMPARE(got.size(), 12);
                QVERIFY(got.contains(QRegularExpression("^[0-9A-F]{12}$")));
                if (id.isEmpty())
                    id = got;
                QCOMPARE(got, id);
            } else {
                QVERIFY2(got == expected.at(r - 1),
                         qPrintable(QStringLiteral("disk %1 record %2: %3").arg(k).arg(r).arg(got)));
            }
        }
    }
    // The older set's description is left exactly as it was put there.
    if (!older.isEmpty())
        QCOMPARE(drive.bytes(2, "DiskInfo.bk1"), older);

    // The documents each disk holds, byte for byte, and nothing else of the set.
    for (int k = 1; k <= held.size(); ++k) {
        QStringList expected;
        for (int index : held.at(k - 1)) {
            // Only documents the row put in the folder can have copies.
            if (documents.contains(index))
                expected.append(stem(index) + ".hb1");
        }
        // A run that stopped never reached a last disk, so lists and a manifest are expected only
        // when the series ran.
        const bool lastDisk = k == held.size() && seriesRan;
        // When the blank-disk prompt came, disk 1 had no room for the settings, and the next
        // branch expects them on disk 2 instead.
        if (k == 1 && !script.join(u' ').contains(u"blank"))
            expected += QStringList{"Gcolor3.hb1", "Hinv3.hb1", "Stat1.hb1"};
        if (setup == u"older set on 2" && k == 2)
            expected += QStringList{"Gcolor3.hb1", "Hinv3.hb1", "Stat1.hb1", "notes.txt"};
        if (lastDisk && setup == u"lists")
            expected += QStringList{"IncidHold.Hb2", "Break in.Hb2"};
        // A run that completed ends with the list of its files on its last disk.
        if (lastDisk && status == u"Backup Complete")
            expected.append("Manifest.bkm");
        // Whichever disks still hold a description must list it among their files.
        if (drive.has(k, "DiskInfo.bk1") && !(setup == u"older set on 2" && k == 2 && !seriesRan))
            expected.append("DiskInfo.bk1");
        // A disk left with a part of the set that was never made whole says so: its
        // description names no disk, or a Cancel took its description away.
        const Info& info = infos.at(k - 1);
        // For example, in the blank-disk row disk 1's record 2 is empty, and in the Cancel row
        // disk 1 lost its description while holding 0 to 99; both disks expect Unfinished-<set
        // id>.bkm.
        if ((!info.isEmpty() && info.at(1).isEmpty()) || (info.isEmpty() && !held.at(k - 1).isEmpty()))
            expected.append("Unfinished-" + run.setId() + ".bkm");
        // Both sides are sorted the same way, so the order the drive lists files in does not
        // matter.
        expected.sort(Qt::CaseInsensitive);
        QStringList got = drive.files(k);
        got.sort(Qt::CaseInsensitive);
        QCOMPARE(got, expected);
        for (const QString& name : got) {
            // Only document copies, whose names begin with A, are compared with their source files
            // byte for byte.
            if (name.endsWith(u".hb1") && name.startsWith(u"A"))
                QCOMPARE(drive.bytes(k, name), tmp.bytes(name.chopped(4) + ".Fil"));
        }
        // Every disk that received documents, and disk 1 in every row, must have been synced at
        // least once.
        if (!held.at(k - 1).isEmpty() || k == 1)
            QVERIFY2(drive.syncs(k) >= 1, qPrintable(QString::number(k)));
    }
}

void TestUserFilesBackup::answersAtTheConfirmation_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("writeTest"); // "", "ok" or "cancel": the test fails and this is answered
    QTest::addColumn<QString>("status");
    // Whether the status line ends up visible.
    QTest::addColumn<bool>("statusShown");
    // How many times the program's drive was selected again.
    QTest::addColumn<int>("driveReset");
    // No leaves everything as it was and sets no status.
    QTest::newRow("No") << int(PromptAnswer::No) << ""
                        << "" << false << 0;
    QTest::newRow("Cancel") << int(PromptAnswer::Cancel) << ""
                            << "Backup Terminated by User" << false << 0;
    // The write test fails; OK ends the run and selects the program's drive once.
    QTest::newRow("write test failing, OK") << int(PromptAnswer::Yes) << "ok"
                                            << "" << false << 1;
    QTest::newRow("write test failing, Cancel") << int(PromptAnswer::Yes) << "cancel"
                                                << "" << true << 0;
}

void TestUserFilesBackup::answersAtTheConfirmation()
{
    QFETCH(int, answer);
    QFETCH(QString, writeTest);
    QFETCH(QString, status);
    QFETCH(bool, statusShown);
    QFETCH(int, driveReset);

    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    tmp.put(QStringLiteral("HINV3.Fil"), content("HINV3", 50));
    tmp.put(QStringLiteral("Action0.Fil"), content("Action0", 50));
    drive.addDisk();
    // An older set's copy that No and Cancel must leave on the disk and that Yes clears.
    drive.put(1, QStringLiteral("Action5.hb1"), "an older set's");
    drive.insert(1);
    // The write test's file is made to fail on a read-only volume.
    if (!writeTest.isEmpty())
        drive.failFile(QStringLiteral("Test1.hb1"), QStringLiteral("Read-only file system"));

    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer(answer));
    if (!writeTest.isEmpty())
        fakes.prompts.expect(PromptIcon::Information, "Disk Error", WriteTest,
                             writeTest == u"ok" ? PromptAnswer::Ok : PromptAnswer::Cancel);
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    int series = 0;
    // Counts series calls; no row reaches the series.
    backup.setCatalogueSeries([&](BackupRun&) { return ++series > 0; });
    backup.run();

    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(progress.statusText, status);
    QCOMPARE(progress.statusVisible, statusShown);
    QCOMPARE(progress.programDriveSelected, driveReset);
    QCOMPARE(series, 0);
    QVERIFY(progress.actionEnabled);
    // The pause before the run is on the clock only once the user said Yes.
    QCOMPARE(fakes.clock.sleptMs() > 0, answer == int(PromptAnswer::Yes));
    // No and Cancel leave the disk alone; a run stopped by the write test cleared the
    // old set's copies and wrote nothing of its own but the mark of a backup not completed.
    const QStringList left = drive.files(1);
    // Yes in both write-test rows leaves exactly one file: the marker of a backup not completed,
    // carrying the set id.
    if (answer == int(PromptAnswer::Yes)) {
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.first().contains(QRegularExpression("^Unfinished-[0-9A-F]{12}\\.bkm$")),
                 qPrintable(left.first()));
    } else {
        QCOMPARE(left, QStringList{"Action5.hb1"});
    }
}

void TestUserFilesBackup::statusLineAndProgressOverThreeDisks()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    userFiles(tmp, range(0, 183));
    const qint64 first = InfoBytes + SettingsBytes;
    // The same disk limits as the three-disk row of runs: disk 1 ends at document 60, disk 2 at
    // 150.
    drive.addDisk(first + 61 * DocumentBytes + DocumentBytes / 2);
    drive.addDisk(InfoBytes + 90 * DocumentBytes + DocumentBytes / 2);
    drive.addDisk();
    drive.insert(1);

    // Each whileShown belongs to the next-disk prompt just before it.
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes)
        .expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(2), PromptAnswer::Ok)
        .whileShown([&] { drive.insert(2); })
        .expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(3), PromptAnswer::Ok)
        .whileShown([&] { drive.insert(3); });
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    backup.run();

    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    const QString making = QStringLiteral("Making User Created Files Backup Disk #");
    // Each disk is cleared, then filled under its own number, and the completion status comes
    // last.
    QCOMPARE(progress.statuses,
             (QStringList{"Deleting Old Files", making + "1", "Deleting Old Files", making + "2",
                          "Deleting Old Files", making + "3", "Backup Complete"}));
    QVERIFY(!progress.floppyNoteShown);
    // The settings files by their number (GColor3, HINV3, Stat1), then each index + 5
    // held at 168, the index that did not fit once more on the next disk, then the two
    // lists.
    QList<int> expected = {2, 4, 5};
    for (int index = 0; index <= 183; ++index) {
        expected.append(std::min(index + 5, 168));
        if (index == 61 || index == 151)
            expected.append(index + 5);
    }
    expected += QList<int>{167, 168};
    QCOMPARE(progress.values, expected);
    QCOMPARE(progress.maximum, 168);
    QVERIFY(!progress.progressVisible);
}

void TestUserFilesBackup::aNextDiskMountedElsewhere()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    // No settings files here, so disk 1's room for five documents and 50 bytes holds documents 0
    // to 4.
    for (int index : range(0, 9))
        tmp.put(stem(index) + ".Fil", content(stem(index), DocumentBytes));
    drive.addDisk(InfoBytes + 5 * DocumentBytes + 50);
    drive.addDisk();
    drive.insert(1);
    // The second stick comes up under another name: the drive path is gone.
    fakes.choosers.fileAnswers.append(drive.diskPath(2));

    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes)
        .expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(2), PromptAnswer::Ok)
        .whileShown([&] { drive.eject(); });
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    QString seriesTarget;
    backup.setCatalogueSeries([&](BackupRun& r) {
        seriesTarget = r.target();
        return true;
    });
    backup.run();

    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(fakes.choosers.folderTitles, QStringList{"Insert Backup Disk #2"});
    // The chooser opens in the folder above the drive path.
    QCOMPARE(fakes.choosers.folderStarts, QStringList{QDir::cleanPath(drive.targetPath() + "..")});
    // The series runs on the folder picked, with a trailing slash.
    QCOMPARE(seriesTarget, drive.diskPath(2) + "/");
    QCOMPARE(drive.record(2, "DiskInfo.bk1", 30, 2), QStringLiteral("2"));
    // Record 4 on the last disk reads 183 even though the documents stop at 9, as in the
    // no-documents row of runs.
    QCOMPARE(drive.record(2, "DiskInfo.bk1", 30, 4), QStringLiteral("183"));
    QVERIFY(drive.has(2, "Action9.hb1"));
    QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));

    // Cancelling the chooser is Cancel at the prompt.
    ResetHinfo1();
    FakeSeams again;
    RecordingProgress progress2;
    progress2.path = QStringLiteral("/media/stick");
    drive.insert(1);
    again.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes)
        .expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(2), PromptAnswer::Ok)
        .whileShown([&] { drive.eject(); })
        .expect(PromptIcon::Information, "Backup Proceedure Cancelation", BackupCancelled);
    BackupRun run2(tmp.folder(), again.seams(), drive, progress2, drive.targetPath());
    UserFilesBackup backup2(run2);
    backup2.run();
    QVERIFY2(again.prompts.verifyDone(&why), qPrintable(why));
    // The chooser was asked exactly once; its empty answer ended the run like Cancel.
    QCOMPARE(again.choosers.fileCalls, 1);
    QCOMPARE(progress2.statusText, QString());
}

void TestUserFilesBackup::aCopyFailingForAnotherReason()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    for (int index : range(0, 9))
        tmp.put(stem(index) + ".Fil", content(stem(index), DocumentBytes));
    drive.addDisk();
    drive.insert(1);
    // The ninth file write fails with an I/O error; the prompt names the copy Action3.hb1.
    drive.failFile(QStringLiteral("ACTION3.hb1"), QStringLiteral("Input/output error"));

    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes)
        .expect(PromptIcon::Critical, "Disk Error",
                "Unable to copy Action3.hb1 to the backup disk:\nInput/output error");
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    int series = 0;
    backup.setCatalogueSeries([&](BackupRun&) { return ++series > 0; });
    backup.run();

    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(series, 0);
    QCOMPARE(progress.statusText, QString());
    // The run stopped at the failed copy: neither that copy nor any later document is on the disk.
    QVERIFY(!progress.statuses.contains("Backup Complete"));
    QVERIFY(!drive.has(1, "Action3.hb1"));
    QVERIFY(!drive.has(1, "Action4.hb1"));
    // The set on the disk is no set: its description names no disk.
    QCOMPARE(drive.record(1, "DiskInfo.bk1", 30, 2), QString());
}

void TestUserFilesBackup::listItemsThatAreNotBareNames()
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    QTemporaryDir outside;
    // A real file outside the program folder, so that an absolute path in the list points to
    // something that exists.
    QFile::copy(QStringLiteral("/dev/null"), outside.filePath("x.Flc"));
    tmp.put(QStringLiteral("x.Flc"), "report x");
    tmp.put(QStringLiteral("good.Flc"), "report good");
    tmp.put(QStringLiteral("kept.Fla"), "archive");
    // In turn: a path up out of the folder, an absolute path, a subfolder, a bare extension, a
    // wrong extension, and the list naming itself.
    const QStringList bad = {"../x.Flc",     outside.filePath("x.Flc"), "a/b.Flc", ".Flc", "x.txt",
                             "IncidHold.Flc"};
    tmp.put(QStringLiteral("IncidHold.Flc"), quotedList(QStringList{"good.Flc"} + bad));
    tmp.put(QStringLiteral("ArchiveHold.Fla"), quotedList({"kept.Fla", "C:\\x.Fla"}));
    drive.addDisk();
    drive.insert(1);

    QStringList named;
    // The prompt quotes the bad entries in list order, the incident list's first and then the
    // archive list's.
    for (const QString& item : bad + QStringList{"C:\\x.Fla"})
        named.append(u'"' + item + u'"');
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes)
        .expect(
            PromptIcon::Exclamation, "Backup Disk",
            "These entries of the incident report and archive lists are not file names of this program, so "
            "nothing was copied for them:\n" +
                named.join(u'\n'));
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    backup.run();

    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QStringList files = drive.files(1);
    files.sort(Qt::CaseInsensitive);
    // Only the good report, the kept archive, both lists, the description and the manifest reach
    // the disk.
    QCOMPARE(files, (QStringList{"ArchiveHold.Hb3", "DiskInfo.bk1", "good.Hb2", "IncidHold.Hb2", "kept.Hb3",
                                 "Manifest.bkm"}));
    QCOMPARE(drive.bytes(1, "good.Hb2"), QByteArray("report good"));
    QCOMPARE(drive.bytes(1, "kept.Hb3"), QByteArray("archive"));
    // Nothing was written beside the drive either.
    QCOMPARE(QDir(drive.diskPath(1) + "/..").entryList(QDir::Files), QStringList());
    QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
}

// The disk goes while the run writes to it: pulled out, lazily unmounted (its mount
// point left as an empty folder of the system disk), or another one put in its place.
// The run finds out before the next file or before it calls the disk done, says so,
// and never reports the backup complete; nothing is written where the disk was.
void TestUserFilesBackup::theDiskGoneMidRun_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("beforeADocument"); // else once everything is written
    // Each row takes disk 1 away in one way; "insert" puts disk 2 in its place.
    QTest::newRow("taken out before a document") << "eject" << true;
    QTest::newRow("unmounted before a document") << "unmount" << true;
    QTest::newRow("another disk put in before a document") << "insert" << true;
    QTest::newRow("unmounted before the disk is done") << "unmount" << false;
    QTest::newRow("another disk put in before the disk is done") << "insert" << false;
}

void TestUserFilesBackup::theDiskGoneMidRun()
{
    QFETCH(QString, change);
    QFETCH(bool, beforeADocument);

    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    for (int index : range(0, 9))
        tmp.put(stem(index) + ".Fil", content(stem(index), DocumentBytes));
    drive.addDisk();
    drive.addDisk();
    drive.put(2, "notes.txt", "another disk");
    drive.insert(1);
    const QString fifth = tmp.path() + "/Action5.Fil";
    if (beforeADocument) {
        // The hook runs when the drive opens a path; the sixth document's source triggers it,
        // after Action4.hb1 has been written.
        drive.beforeOpen = [&](const QString& path) {
            if (path == fifth)
                takeTheDisk(drive, change, 2);
        };
    }

    // Taken before a document, the failure names that copy; taken after everything was written, it
    // says the backup was stopped.
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes);
    if (beforeADocument)
        fakes.prompts.expect(PromptIcon::Critical, "Disk Error",
                             "Unable to copy Action5.hb1 to the backup disk:\n" + NotInPlace);
    else
        fakes.prompts.expect(PromptIcon::Critical, "Disk Error",
                             NotInPlace +
                                 "\nThe backup was stopped; the files on that disk are not a whole backup.");
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    int series = 0;
    // The series runs once the files are written; taking the disk here leaves the run to find out
    // before it calls the disk done.
    backup.setCatalogueSeries([&](BackupRun&) {
        ++series;
        takeTheDisk(drive, change, 2);
        return true;
    });
    backup.run();

    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    // Taken before a document, the run never reaches the series.
    QCOMPARE(series, beforeADocument ? 0 : 1);
    QVERIFY(!progress.statuses.contains("Backup Complete"));
    QCOMPARE(progress.statusText, QString());
    // Nothing went where the disk was, nor onto the disk put in its place.
    QCOMPARE(drive.files(2), QStringList{"notes.txt"});
    // An unmount leaves the mount point as an empty folder that must stay empty.
    if (change == u"unmount")
        QCOMPARE(drive.files(1), QStringList());
    // The disk taken keeps what reached it.
    const QString taken = change == u"unmount" ? drive.lostPath(1) : drive.diskPath(1);
    QCOMPARE(QFileInfo::exists(taken + "/Action4.hb1"), true);
    // The sixth copy exists only when the disk went after everything was written.
    QCOMPARE(QFileInfo::exists(taken + "/Action5.hb1"), !beforeADocument);
}

// The program folder reached by another path, as the target or as a later disk picked
// in the folder chooser: the run stops before it reads, writes or removes anything
// there, and the user's files, the catalogue's among them, stay byte for byte.
void TestUserFilesBackup::theProgramFolderByAnotherPath_data()
{
    QTest::addColumn<QString>("path"); // "link" or "bind"
    QTest::addColumn<QString>("as");   // "target", "disk 2" or "restore"
    QTest::newRow("a link to it as the target") << "link"
                                                << "target";
    QTest::newRow("a bind mount of it as the target") << "bind"
                                                      << "target";
    QTest::newRow("a link to it picked for disk 2") << "link"
                                                    << "disk 2";
    QTest::newRow("a bind mount of it picked for disk 2") << "bind"
                                                          << "disk 2";
    QTest::newRow("a link to it to restore from") << "link"
                                                  << "restore";
}

void TestUserFilesBackup::theProgramFolderByAnotherPath()
{
    QFETCH(QString, path);
    QFETCH(QString, as);

    QTemporaryDir scratch;
    TempProgramFolder tmp;
    // Documents, catalogue files and a settings file whose text is a path, all of which must
    // survive unchanged.
    userFiles(tmp, range(0, 9));
    catalogue(tmp, 10, 10);
    tmp.put(QStringLiteral("GColor44.Fil"), "\"/home/officer/scans\"\r\n");
    // A set the user once made in the program folder itself, which a restore must not take.
    tmp.put(QStringLiteral("DiskInfo.bk1"), diskInfo({"HIPAA", "1", "", "183", "", "T1"}));
    // An older copy in the program folder itself, which the run must not remove.
    tmp.put(QStringLiteral("Action3.hb1"), "an older copy");
    const QString other = scratch.filePath(QStringLiteral("stick"));
    std::unique_ptr<BindMount> bind;
    if (path == u"link") {
        // other becomes a symbolic link to the program folder.
        QVERIFY(QFile::link(tmp.path(), other));
    } else {
        QVERIFY(QDir().mkpath(other));
        bind = std::make_unique<BindMount>(tmp.path(), other);
        // Mounting needs privileges; without them the row is skipped rather than failed.
        if (!bind->made())
            QSKIP("a bind mount needs the right to mount (root, CAP_SYS_ADMIN), which this run has not");
    }
    // A snapshot of every file taken before the run, compared after it.
    const QMap<QString, QByteArray> before = snapshot(tmp.path());

    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    const QString kept =
        QStringLiteral("This folder is the program's own folder, reached by another name: it "
                       "cannot be a backup disk.");
    // other + "/" is the program folder under another name, used as target or restore source.
    QString target = other + u'/';
    if (as == u"restore") {
        fakes.prompts.expect(PromptIcon::Critical, "Disk Error", kept + "\nNothing was restored.");
        seriesRuns(tmp.folder(), fakes.seams(), drive).runRestore(target, progress);
    } else {
        fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes);
        if (as == u"disk 2") {
            // Disk 1 fills after five documents, so the run asks for disk 2; ejecting while the
            // prompt is up sends it to the chooser, which returns other.
            drive.addDisk(InfoBytes + SettingsBytes + 5 * DocumentBytes + DocumentBytes / 2);
            drive.insert(1);
            target = drive.targetPath();
            fakes.choosers.fileAnswers.append(other);
            fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(2), PromptAnswer::Ok)
                .whileShown([&] { drive.eject(); });
        }
        fakes.prompts.expect(PromptIcon::Critical, "Disk Error",
                             kept + "\nThe backup was stopped; nothing was written or removed there.");
        // Refusing a disk picked for disk 2 ends in the cancellation notice.
        if (as == u"disk 2")
            fakes.prompts.expect(PromptIcon::Information, "Backup Proceedure Cancelation", BackupCancelled);
        seriesRuns(tmp.folder(), fakes.seams(), drive).runBackup(target, progress);
    }

    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QVERIFY(!progress.statuses.contains(QStringLiteral("Backup Complete")));
    QVERIFY(!progress.statuses.contains(QStringLiteral("Restoration Completed")));
    // Not a byte of the program folder changed, the catalogue's files included.
    QCOMPARE(snapshot(tmp.path()), before);
    QCOMPARE(tmp.bytes(QStringLiteral("Photobk4.Fil")), before.value(QStringLiteral("Photobk4.Fil")));
    QCOMPARE(tmp.bytes(QStringLiteral("GColor44.Fil")), before.value(QStringLiteral("GColor44.Fil")));
}

// A file of the program folder that is there but cannot be read is left out of the set,
// as a missing one is, and the backup says which before "Backup Complete".
void TestUserFilesBackup::filesThatCannotBeRead_data()
{
    QTest::addColumn<QStringList>("unreadable");
    QTest::addColumn<QStringList>("leftOut"); // copies the set lacks
    QTest::newRow("a document") << QStringList{"Action3.Fil"} << QStringList{"Action3.hb1"};
    QTest::newRow("a settings file") << QStringList{"Stat1.Fil"} << QStringList{"Stat1.hb1"};
    QTest::newRow("a listed report and an archive list")
        << QStringList{"Break in.Flc", "ArchiveHold.Fla"} << QStringList{"Break in.Hb2", "ArchiveHold.Hb3"};
}

void TestUserFilesBackup::filesThatCannotBeRead()
{
    QFETCH(QStringList, unreadable);
    QFETCH(QStringList, leftOut);

    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    userFiles(tmp, range(0, 9));
    // addDisk returns the new disk's number, which is inserted at once.
    drive.insert(drive.addDisk());
    QStringList named;
    for (const QString& name : unreadable) {
        // Reading this source fails; the prompt expects each name quoted and followed by
        // Input/output error.
        drive.failFile(name);
        named.append(u'"' + name + "\": Input/output error");
    }

    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes)
        .expect(PromptIcon::Exclamation, "Backup Disk",
                "These files of the program could not be read, so they are not in the backup:\n" +
                    named.join(u'\n'));
    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    backup.run();

    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    for (const QString& name : leftOut)
        QVERIFY2(!drive.has(1, name), qPrintable(name));
    // A document next to the failed ones is still copied byte for byte.
    QCOMPARE(drive.bytes(1, "Action4.hb1"), tmp.bytes("Action4.Fil"));
}

// Entries of a list whose copies would get one name (they differ only in blanks or case,
// or name the list itself) are not merged: the first keeps the copy, and both backup and
// restore say which entries it was withheld from.
void TestUserFilesBackup::listEntriesSharingOneCopy()
{
    TempProgramFolder tmp;
    FakeDiskDrive drive;
    userFiles(tmp, range(0, 2), false);
    tmp.put(QStringLiteral("Break in.Flc"), "the first report");
    tmp.put(QStringLiteral("Break in .Flc"), "the second report");
    tmp.put(QStringLiteral("IncidHold .Flc"), "a report named like the list");
    tmp.put(QStringLiteral("Lost key.Flc"), "a report listed twice");
    // "Break in .Flc" and "IncidHold .Flc" differ from another entry only by a blank. "BREAK
    // IN.Flc" and "lost KEY.Flc" differ only in case, and only the first two pairs are named in
    // the prompt.
    const QByteArray list = quotedList(
        {"Break in.Flc", "Break in .Flc", "BREAK IN.Flc", "IncidHold .Flc", "Lost key.Flc", "lost KEY.Flc"});
    tmp.put(QStringLiteral("IncidHold.Flc"), list);
    drive.insert(drive.addDisk());
    {
        FakeSeams fakes;
        RecordingProgress progress;
        progress.path = QStringLiteral("/media/stick");
        fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes)
            .expect(PromptIcon::Exclamation, "Backup Disk",
                    "These entries of the incident report and archive lists would have the same name in the "
                    "backup, so only the first of each was copied:\n\"Break in.Flc\" and \"Break in .Flc\"\n"
                    "\"IncidHold.Flc\" and \"IncidHold .Flc\"");
        BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
        UserFilesBackup backup(run);
        backup.run();
        QString why;
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
        QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    }
    QCOMPARE(drive.bytes(1, "Break in.Hb2"), QByteArray("the first report"));
    // The list's copy is the list itself, not the report named like it.
    QCOMPARE(drive.bytes(1, "IncidHold.Hb2"), list);
    QCOMPARE(drive.bytes(1, "Lost key.Hb2"), QByteArray("a report listed twice"));

    // Restored, no entry is given another's text.
    TempProgramFolder fresh;
    FakeSeams fakes;
    RecordingProgress progress;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes)
        .expect(
            PromptIcon::Exclamation, "Restore Function",
            "Some entries of the incident report and archive lists were not restored:\n\"Break in .Flc\" has "
            "the same copy in the backup as \"Break in.Flc\"\n\"IncidHold .Flc\" has the same copy in the "
            "backup as \"IncidHold.Flc\"");
    // The restore reads from the same drive and target path the backup wrote to.
    UserFilesRestore restore(fresh.folder(), fakes.seams(), drive, progress, drive.targetPath());
    restore.RestoreUserFiles();
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(progress.statusText, QStringLiteral("Restoration Completed"));
    QCOMPARE(fresh.bytes("Break in.Flc"), QByteArray("the first report"));
    QCOMPARE(fresh.bytes("Lost key.Flc"), QByteArray("a report listed twice"));
    QCOMPARE(fresh.bytes("IncidHold.Flc"), list);
    // Entries withheld at backup time get no file, neither empty nor another's text.
    QVERIFY(!fresh.has("Break in .Flc"));
    QVERIFY(!fresh.has("IncidHold .Flc"));
}

void TestUserFilesBackup::whyItDoesNotFit_data()
{
    QTest::addColumn<bool>("several");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("roomWhenEmpty"); // -1: the disk's size is not known
    QTest::addColumn<qint64>("roomHad");       // -1: not known
    QTest::addColumn<QString>("reason");
    const QString lead =
        QStringLiteral("The incident report list and the 8 reports it names must all go on one disk, and "
                       "together they take 76.9 KB. ");
    // 78750 bytes is 76.9 KB, and an empty disk's 65331 bytes is 63.8 KB, too little even when
    // empty, so the words blame the disk's size.
    QTest::newRow("no disk of the size")
        << true << qint64(78750) << qint64(65331) << qint64(-1)
        << lead + "An empty disk of the size of the one in the drive has room "
                  "for only 63.8 KB, so no disk of that size can hold them.";
    // The disk could hold 99.8 KB when empty but had only 40960 bytes, 40.0 KB, free, so the words
    // name the room it had.
    QTest::newRow("less room than the files")
        << true << qint64(78750) << qint64(102200) << qint64(40960)
        << lead + "The disk in the drive had room for only 40.0 KB, with "
                  "nothing else of this backup on it.";
    // The sizes add up to less than the room, and the blocks they take do not: the words
    // never set a smaller size against a larger room as if it were too little.
    QTest::newRow("more room than the files, in blocks")
        << true << qint64(78750) << qint64(102200) << qint64(98304)
        << lead + "They did not fit in the 96.0 KB the disk in the drive had free, with nothing else of this "
                  "backup on it: a disk keeps each file in whole blocks, which take more room than the file "
                  "itself.";
    QTest::newRow("nothing known of the disk")
        << true << qint64(78750) << qint64(-1) << qint64(-1)
        << lead + "They did not fit on the disk in the drive, with nothing else of this backup on it.";
}

void TestUserFilesBackup::whyItDoesNotFit()
{
    QFETCH(bool, several);
    QFETCH(qint64, bytes);
    QFETCH(qint64, roomWhenEmpty);
    QFETCH(qint64, roomHad);
    QFETCH(QString, reason);
    // -1 in a row becomes an empty optional, meaning the size is not known.
    const auto known = [](qint64 v) { return v < 0 ? std::nullopt : std::optional<qint64>(v); };
    QCOMPARE(
        BackupRun::doesNotFitReason(QStringLiteral("the incident report list and the 8 reports it names"),
                                    several, bytes, known(roomWhenEmpty), known(roomHad)),
        reason);
}

// The moc output is included because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestUserFilesBackup)
#include "tst_userfilesbackup.moc"

void TestUserFilesBackup::whatMustGoOnOneDiskAndFitsNoDiskOfItsSize_data()
{
    QTest::addColumn<int>("archiveBytes");
    QTest::addColumn<int>("policyBytes"); // Policy3.Fil
    QTest::addColumn<QList<qint64>>("limits");
    QTest::addColumn<bool>("sizesKnown");
    QTest::addColumn<QStringList>("script");  // the prompts after the confirmation
    QTest::addColumn<QString>("why");         // what a larger disk is asked for with
    QTest::addColumn<int>("listsDisk");       // the drive's disk that holds the lists, 0 for none
    QTest::addColumn<QList<int>>("setDisks"); // the drive's disk of each disk of the set

    // Seven reports of 9 KB, four archived copies, the disaster recovery plan and the two
    // lists: 64,792 bytes and four times an archived copy's size.
    const QString lists =
        QStringLiteral("The incident report list and the 7 reports it names, the archive list and "
                       "the 4 archived copies it names, and the disaster recovery plan "
                       "\"DRPln1.Fil\" must all go on one disk, and together they take ");
    const QString noDisk =
        QStringLiteral(". An empty disk of the size of the one in the drive has room for only ");
    // Reports take 64792 bytes and four 10 KB archives add 40960, 105752 in all, or 103.3 KB. A
    // 100 KB disk less its 180-byte description has 102220 bytes free, or 99.8 KB.
    const QString tooLarge = lists + "103.3 KB" + noDisk + "99.8 KB, so no disk of that size can hold them.";
    // 120 KB is the 122880-byte Policy3.Fil of the last two rows.
    const QString policy = QStringLiteral("\"Policy3.Fil\" takes 120.0 KB and cannot be split over disks");
    const qint64 kb100 = 100 * 1024, kb128 = 128 * 1024;
    // exact makes the lists fill a 100 KB disk to the byte: 180 + 64792 + 4 × 9357 = 102400.
    const int large = 10 * 1024, exact = (kb100 - InfoBytes - 64792) / 4;

    // Cancel at the first request for a larger disk: no disk of the set, and no lists disk.
    QTest::newRow("reports and archives larger than a disk, Cancel")
        << large << 0 << QList<qint64>{kb100, kb128} << true << QStringList{"larger 2: cancel", "cancelled"}
        << tooLarge << 0 << QList<int>{};
    QTest::newRow("reports and archives larger than a disk, then a larger disk")
        << large << 0 << QList<qint64>{kb100, kb128} << true << QStringList{"larger 2: ok insert 2"}
        << tooLarge << 2 << QList<int>{1, 2};
    // A second disk of the same size gets the same request again, so the set is disks 1 and 3.
    QTest::newRow("another disk of the same size, then a larger one")
        << large << 0 << QList<qint64>{kb100, kb100, kb128} << true
        << QStringList{"larger 2: ok insert 2", "larger 2: ok insert 3"} << tooLarge << 3 << QList<int>{1, 3};
    // Disks that do not tell their size are first asked for as a plain next disk; only after the
    // lists fail to fit there is a larger disk asked for, with words that give no room.
    QTest::newRow("disks that do not tell their size")
        << large << 0 << QList<qint64>{kb100, kb100, kb128} << false
        << QStringList{"next 2: ok insert 2", "larger 2: ok insert 3"}
        << lists +
               "103.3 KB. They did not fit on the disk in the drive, with nothing else of this backup on it."
        << 3 << QList<int>{1, 3};
    // A disk one byte short leaves 102219 bytes free against 102220; disk 2 takes the lists
    // exactly, so the manifest goes on disk 3.
    QTest::newRow("one byte short, then just large enough")
        << exact << 0 << QList<qint64>{kb100 - 1, kb100, -1} << true
        << QStringList{"larger 2: ok insert 2", "next 3: ok insert 3"}
        << lists + "102220 bytes" + noDisk + "102219 bytes, so no disk of that size can hold them." << 2
        << QList<int>{1, 2, 3};
    // The manifest goes on a disk of its own.
    QTest::newRow("disks just large enough")
        << exact << 0 << QList<qint64>{kb100, kb100, -1} << true
        << QStringList{"next 2: ok insert 2", "next 3: ok insert 3"} << QString() << 2 << QList<int>{1, 2, 3};
    // Here reports and archives are 100 bytes each, so only the 120 KB policy file fits no disk.
    QTest::newRow("a document larger than a disk")
        << 100 << 120 * 1024 << QList<qint64>{kb100, kb128} << true << QStringList{"larger 2: ok insert 2"}
        << policy + noDisk + "99.8 KB, so no disk of that size can hold it." << 2 << QList<int>{1, 2};
    QTest::newRow("a document larger than a disk that does not tell its size")
        << 100 << 120 * 1024 << QList<qint64>{kb100, kb100, kb128} << false
        << QStringList{"next 2: ok insert 2", "larger 2: ok insert 3"}
        << policy + ". It did not fit on the disk in the drive, with nothing else of this backup on it." << 3
        << QList<int>{1, 3};
}

// A backup never asks for disk after disk in silence: what cannot go on any disk like
// the one inserted is named, with its size against the disk's, and a larger disk is asked
// for; it completes only with every report and archived copy on a disk of the set.
void TestUserFilesBackup::whatMustGoOnOneDiskAndFitsNoDiskOfItsSize()
{
    QFETCH(int, archiveBytes);
    QFETCH(int, policyBytes);
    QFETCH(QList<qint64>, limits);
    QFETCH(bool, sizesKnown);
    QFETCH(QStringList, script);
    QFETCH(QString, why);
    QFETCH(int, listsDisk);
    QFETCH(QList<int>, setDisks);

    TempProgramFolder tmp;
    FakeSeams fakes;
    FakeDiskDrive drive;
    RecordingProgress progress;
    progress.path = QStringLiteral("/media/stick");
    userFiles(tmp, range(0, 9) + QList<int>{183}, false);
    if (policyBytes > 0)
        tmp.put(QStringLiteral("Policy3.Fil"), content("Policy3", policyBytes));
    QStringList reports, archives;
    for (int r = 1; r <= 7; ++r) {
        reports.append(QStringLiteral("Report %1.Flc").arg(r));
        // Reports shrink to 100 bytes in the policy rows, so the lists fit and only the policy
        // file does not.
        tmp.put(reports.last(), content(reports.last(), policyBytes > 0 ? 100 : 9 * 1024));
    }
    for (int a = 1; a <= 4; ++a) {
        archives.append(QStringLiteral("Archive %1.Fla").arg(a));
        tmp.put(archives.last(), content(archives.last(), archiveBytes));
    }
    tmp.put(QStringLiteral("IncidHold.Flc"), quotedList(reports));
    tmp.put(QStringLiteral("ArchiveHold.Fla"), quotedList(archives));
    for (qint64 limit : limits)
        drive.addDisk(limit);
    // false makes the drive keep each disk's size from the run.
    drive.sizesKnown = sizesKnown;
    drive.insert(1);

    fakes.prompts.expect(PromptIcon::Question, "Delete Files", BackupConfirmation, PromptAnswer::Yes);
    for (const QString& step : script) {
        const QStringList words = step.split(u' ');
        const PromptAnswer answer =
            step.contains(QLatin1String(": ok")) ? PromptAnswer::Ok : PromptAnswer::Cancel;
        // The same script parsing as in runs, with "larger" added for the request for a larger
        // disk; any other step is the cancellation notice.
        if (words.first() == u"next")
            fakes.prompts.expect(PromptIcon::Information, "Backup Disk", NextDisk.arg(words.at(1).chopped(1)),
                                 answer);
        else if (words.first() == u"larger")
            fakes.prompts.expect(PromptIcon::Exclamation, "Backup Disk",
                                 largerDisk(why, words.at(1).chopped(1).toInt()), answer);
        else
            fakes.prompts.expect(PromptIcon::Information, "Backup Proceedure Cancelation", BackupCancelled);
        const int insert = words.indexOf(QStringLiteral("insert"));
        if (insert >= 0) {
            const int disk = words.at(insert + 1).toInt();
            fakes.prompts.whileShown([&drive, disk] { drive.insert(disk); });
        }
    }
    // Taken before the run; the restore at the end must bring the folder back to exactly this.
    const QMap<QString, QByteArray> original = snapshot(tmp.path());

    BackupRun run(tmp.folder(), fakes.seams(), drive, progress, drive.targetPath());
    UserFilesBackup backup(run);
    backup.run();

    QString unmet;
    QVERIFY2(fakes.prompts.verifyDone(&unmet), qPrintable(unmet));
    // A run with no set ends without a status and leaves no manifest on any disk.
    if (setDisks.isEmpty()) {
        QCOMPARE(progress.statusText, QString());
        QVERIFY(!progress.statuses.contains("Backup Complete"));
        for (int k = 1; k <= drive.diskCount(); ++k)
            QVERIFY(!drive.has(k, "Manifest.bkm"));
        return;
    }
    QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    // Every report and archived copy, the lists and the plan on one disk of the set.
    for (const QString& name : reports)
        QCOMPARE(drive.bytes(listsDisk, name.chopped(4) + ".Hb2"), tmp.bytes(name));
    for (const QString& name : archives)
        QCOMPARE(drive.bytes(listsDisk, name.chopped(4) + ".Hb3"), tmp.bytes(name));
    QCOMPARE(drive.bytes(listsDisk, "IncidHold.Hb2"), tmp.bytes("IncidHold.Flc"));
    QCOMPARE(drive.bytes(listsDisk, "ArchiveHold.Hb3"), tmp.bytes("ArchiveHold.Fla"));
    QCOMPARE(drive.bytes(listsDisk, "DRPln1.hb1"), tmp.bytes("DRPln1.Fil"));
    // The disk holding the lists carries 183 as its record 4.
    QCOMPARE(drive.record(listsDisk, "DiskInfo.bk1", 30, 4), QStringLiteral("183"));
    // A disk found too small holds nothing of the set.
    for (int k = 1; k <= drive.diskCount(); ++k) {
        if (setDisks.contains(k))
            continue;
        for (const QString& name : drive.files(k))
            QVERIFY2(!name.contains(QRegularExpression("\\.(bk1|hb1|hb2|hb3|bkm)$",
                                                       QRegularExpression::CaseInsensitiveOption)),
                     qPrintable(QStringLiteral("disk %1: %2").arg(k).arg(name)));
    }

    // The set restores every file byte for byte.
    for (const QString& name : reports + archives)
        QFile::remove(tmp.path() + u'/' + name);
    tmp.put(QStringLiteral("Stat1.Fil"), "changed");
    // The set's first disk goes in first; RestoreAnswers inserts the rest as the restore asks for
    // them.
    drive.insert(setDisks.first());
    RestoreAnswers answers(drive, setDisks);
    Seams seams = fakes.seams();
    // The seams are copied, and only the prompts are swapped for the scripted answers.
    seams.prompts = &answers;
    RecordingProgress restoring;
    UserFilesRestore restore(tmp.folder(), seams, drive, restoring, drive.targetPath());
    restore.RestoreUserFiles();
    // The restore asked for nothing but disks and its confirmation.
    QCOMPARE(answers.said, QStringList());
    QCOMPARE(restoring.statusText, QStringLiteral("Restoration Completed"));
    QCOMPARE(snapshot(tmp.path()), original);
}
