#include "StartTestSupport.h"
#include "backup/BackupFixtures.h"
#include "backup/FolderSweeper.h"
#include "backup/RestoreJournal.h"
#include "backup/RestoreStage.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

// One program per program folder: a second start while the program runs, at any point
// of a restore and whatever was done to the folder's hidden names meanwhile, says so,
// touches nothing and ends; the restore goes on to the end.
using namespace BackupFixtures;

namespace {

// The hidden file that earlier versions locked.
const QString LockName = QStringLiteral(".kestrune.lock");

QString alreadyRunning(const QString& folder)
{
    return QStringLiteral("Kestrune is already running with the program folder\n") + folder +
           QStringLiteral("\n\nOnly one copy of the program can work with its files at a time, so this one "
                          "will close.");
}

// A second start of the program on the folder: it is refused, is told why, ends through
// the program's end, and leaves the folder exactly as it found it, hidden folders, their
// files and the folder's own time included.
void secondStartIsRefused(const TempProgramFolder& tmp)
{
    const FolderImage before = FolderImage::of(tmp.path());
    const QDateTime changed = QFileInfo(tmp.path()).lastModified();
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Exclamation, "Kestrune", alreadyRunning(tmp.path()));
    Startfrm second(tmp.folder(), fakes.seams());
    bool showed = false;
    second.setShowActionArea([&] { showed = true; });
    QVERIFY(!second.start());
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(fakes.end.calls, 1);
    QVERIFY(!second.isVisible());
    QVERIFY(!showed);
    QVERIFY(FolderImage::of(tmp.path()) == before);
    QCOMPARE(QFileInfo(tmp.path()).lastModified(), changed);
}

} // namespace

class TestSecondStart : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetHinfo1(); }
    void secondStartTouchesNothing();
    void lockFileOfAnEarlierVersion();
    void folderThatCannotBeLocked();
    void anotherProgramHoldsTheLock();
    void earlierVersionStillRunning();
    void secondStartDuringARestore_data();
    void secondStartDuringARestore();
};

// What a start would deal with (a restore cut short in its swap, a save cut short, a
// folder left to be freed) stays as it is while another program holds the folder; once
// that program has ended, the next start deals with it.
void TestSecondStart::secondStartTouchesNothing()
{
    StartRun first;
    first.started();
    QVERIFY(first.screen->isVisible());
    QVERIFY(!first.tmp.has(LockName));

    TempProgramFolder& tmp = first.tmp;
    QDir home(tmp.path());
    RestoreJournal journal;
    journal.staging = QStringLiteral(".restore-staging-Ab3dEf");
    journal.replaced = QStringLiteral(".restore-replaced-Gh5jKl");
    journal.out = QStringList{"Stat1.Fil"};
    journal.in = QStringList{"Action1.Fil", "Stat1.Fil"};
    QVERIFY(home.mkdir(journal.staging));
    QVERIFY(home.mkdir(journal.replaced));
    QVERIFY(home.mkdir(QStringLiteral(".restore-discarded-Mn7pQr")));
    tmp.put(QStringLiteral(".restore-discarded-Mn7pQr/Stat1.Fil"), "an older set's statuses");
    tmp.put(journal.replaced + QStringLiteral("/Stat1.Fil"), "the user's statuses");
    tmp.put(QStringLiteral("Stat1.Fil"), "the set's statuses");
    tmp.put(journal.staging + QStringLiteral("/Action1.Fil"), "the set's document");
    tmp.put(QStringLiteral("Action1.Fil.xYzZyX"), "half a save");
    QVERIFY(journal.writeUnsynced(tmp.folder()).ok());

    secondStartIsRefused(tmp);
    QVERIFY2(first.promptProblems().isEmpty(), qPrintable(first.promptProblems()));

    // The first program ends: its lock goes with it.
    first.screen.reset();
    QVERIFY(!tmp.has(LockName));
    FakeSeams fakes;
    fakes.prompts.expect(
        PromptIcon::Information, "Restore Function",
        "The program was ended while it was restoring a backup. Your files have been put back "
        "exactly as they were before that restore.");
    Startfrm next(tmp.folder(), fakes.seams());
    next.setShowActionArea([] {});
    QVERIFY(next.start());
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(tmp.bytes(QStringLiteral("Stat1.Fil")), QByteArray("the user's statuses"));
    QVERIFY(!tmp.has(QStringLiteral("Action1.Fil")));
    QVERIFY(!tmp.has(QStringLiteral("Action1.Fil.xYzZyX")));
    QTRY_COMPARE(home.entryList({QStringLiteral(".restore-*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    QVERIFY(!tmp.has(LockName));
}

// The lock file an earlier version left when it was killed holds nothing: the start
// removes it and takes the folder, and a second start is refused all the same.
void TestSecondStart::lockFileOfAnEarlierVersion()
{
    StartRun run;
    run.tmp.put(LockName, "");
    Startfrm& w = run.started();
    QVERIFY(w.isVisible());
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
    QCOMPARE(run.fakes.end.calls, 0);
    QVERIFY(!run.tmp.has(LockName));
    secondStartIsRefused(run.tmp);
}

// A lock held by a program other than this one (here the system's "flock" tool) is named
// as the system tells it, not taken for a copy of this program.
void TestSecondStart::anotherProgramHoldsTheLock()
{
    TempProgramFolder tmp;
    QProcess holder;
    holder.start(QStringLiteral("flock"), {tmp.path(), QStringLiteral("cat")});
    QVERIFY(holder.waitForStarted());
    QTRY_VERIFY(ProgramFolderLock::holderOf(tmp.path()).has_value());
    const FolderImage before = FolderImage::of(tmp.path());
    FakeSeams fakes;
    fakes.prompts.expect(
        PromptIcon::Exclamation, "Kestrune",
        QStringLiteral("The program folder\n") + tmp.path() +
            QStringLiteral("\nis locked by flock (process %1 of the user %2).\n\nOnly one copy of "
                           "the program can work with its files at a time, so this one will close.")
                .arg(holder.processId())
                .arg(QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name)));
    Startfrm start(tmp.folder(), fakes.seams());
    start.setShowActionArea([] {});
    QVERIFY(!start.start());
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(fakes.end.calls, 1);
    QVERIFY(FolderImage::of(tmp.path()) == before);
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));
}

// An install over a running program replaces its file; the copy that still runs is an
// earlier version of the program, and a start says so as it says of a second copy.
void TestSecondStart::earlierVersionStillRunning()
{
    TempProgramFolder tmp;
    // The system's "flock" tool, installed as the folder's program, stands for it.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("flock"));
    QVERIFY(!tool.isEmpty());
    const QString program = tmp.path() + QStringLiteral("/kestrune");
    QVERIFY(QFile::copy(tool, program));
    QProcess earlier;
    earlier.start(program, {tmp.path(), QStringLiteral("cat")});
    QVERIFY(earlier.waitForStarted());
    QTRY_VERIFY(ProgramFolderLock::holderOf(tmp.path()).has_value());
    QVERIFY(QFile::remove(program));
    QVERIFY(QFile::copy(tool, program));
    secondStartIsRefused(tmp);
    earlier.closeWriteChannel();
    QVERIFY(earlier.waitForFinished(30000));
}

// A start that cannot lock its folder cannot tell whether another program works with
// it: it says so and ends, touching nothing.
void TestSecondStart::folderThatCannotBeLocked()
{
    TempProgramFolder tmp;
    const QString gone = tmp.path() + QStringLiteral("/gone");
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Exclamation, "Kestrune",
                         QStringLiteral("Kestrune cannot lock its program folder\n") + gone + u'\n' +
                             QStringLiteral("(No such file or directory)\n\nAnother copy of the program may "
                                            "be working with its files, so this one will close."));
    Startfrm start(ProgramFolder(gone), fakes.seams());
    start.setShowActionArea([] {});
    QVERIFY(!start.start());
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(fakes.end.calls, 1);
    QVERIFY(!start.isVisible());
    QVERIFY(!QFile::exists(gone));
}

void TestSecondStart::secondStartDuringARestore_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("meddling");
    QTest::newRow("reading the first settings file") << QStringLiteral("reading ToDoName.hb1") << QString();
    QTest::newRow("reading a document") << QStringLiteral("reading Action3.hb1") << QString();
    QTest::newRow("reading the incident list") << QStringLiteral("reading IncidHold.Hb2") << QString();
    QTest::newRow("reading the catalogue") << QStringLiteral("reading Photobk3.ZY1") << QString();
    QTest::newRow("the set staged") << QStringLiteral("staged") << QString();
    QTest::newRow("the replaced folder made") << QStringLiteral("replaced folder made") << QString();
    QTest::newRow("the journal written") << QStringLiteral("journal written") << QString();
    QTest::newRow("a current file moved out") << QStringLiteral("moved out Wksht9.Fil") << QString();
    QTest::newRow("a file of the set moved in") << QStringLiteral("moved in Action2.Fil") << QString();
    QTest::newRow("a current file exchanged for the set's")
        << QStringLiteral("moved in Stat1.Fil") << QString();
    QTest::newRow("the swap synced") << QStringLiteral("synced") << QString();
    QTest::newRow("the stage removed") << QStringLiteral("stage removed") << QString();
    // A user cleaning hidden files, or another tool, while the set is moved in.
    QTest::newRow("a file moved in, the hidden lock file removed")
        << QStringLiteral("moved in Action2.Fil") << QStringLiteral("removed");
    QTest::newRow("a file moved in, a folder at the lock file's name")
        << QStringLiteral("moved in Action2.Fil") << QStringLiteral("a folder");
    QTest::newRow("a file moved in, a link at the lock file's name")
        << QStringLiteral("moved in Action2.Fil") << QStringLiteral("a link");
    QTest::newRow("a current file moved out, a folder at the lock file's name")
        << QStringLiteral("moved out Wksht9.Fil") << QStringLiteral("a folder");
    // An earlier version's lock file is no file of the restore's kinds: it stays as it is.
    QTest::newRow("a file of the set moved in, an earlier version's lock file there")
        << QStringLiteral("moved in Action2.Fil") << QStringLiteral("a file");
}

// The program restores a set while the user starts it again (a double click while a
// slow stick is read): the second start, at any step of the restore, is refused and
// touches nothing, and the restore ends with the folder byte for byte as the set has it.
void TestSecondStart::secondStartDuringARestore()
{
    QFETCH(QString, when);
    QFETCH(QString, meddling);
    TempProgramFolder source;
    userFiles(source, range(0, 5));
    catalogue(source, 4, 4);
    source.put(QStringLiteral("TODONAME.FIL"), content(QStringLiteral("TODONAME"), 20));
    FakeDiskDrive drive;
    drive.addDisk();
    drive.insert(1);
    {
        FakeSeams fakes;
        RecordingProgress progress;
        progress.path = QStringLiteral("/media/stick");
        fakes.prompts.expect("Delete Files", BackupConfirmation, PromptAnswer::Yes);
        seriesRuns(source.folder(), fakes.seams(), drive).runBackup(drive.targetPath(), progress);
        QCOMPARE(progress.statusText, QStringLiteral("Backup Complete"));
    }

    StartRun first;
    first.tmp.put(QStringLiteral("Stat1.Fil"), "the statuses of today");
    first.tmp.put(QStringLiteral("Action3.Fil"), "a document of today");
    first.tmp.put(QStringLiteral("Wksht9.Fil"), "a worksheet the set does not have");
    first.tmp.put(QStringLiteral("PR1.Fl1"), "{\\rtf1 shipped}");
    first.started();
    QVERIFY(first.screen->isVisible());
    QMap<QString, QByteArray> set = snapshot(source.path());
    set.insert(QStringLiteral("PR1.Fl1"), "{\\rtf1 shipped}");

    int seconds = 0;
    const QString lockName = first.tmp.path() + u'/' + LockName;
    const auto secondStart = [&] {
        ++seconds;
        if (!meddling.isEmpty())
            QFile::remove(lockName);
        if (meddling == u"a folder")
            QDir(first.tmp.path()).mkdir(LockName);
        else if (meddling == u"a link")
            QFile::link(QStringLiteral("/nowhere"), lockName);
        else if (meddling == u"a file")
            first.tmp.put(LockName, QByteArray());
        secondStartIsRefused(first.tmp);
    };
    if (when.startsWith(u"reading ")) {
        const QString name = u'/' + when.mid(8);
        drive.beforeOpen = [&, name](const QString& path) {
            if (seconds == 0 && path.endsWith(name))
                secondStart();
        };
    }
    first.fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    RecordingProgress progress;
    FolderSweeper sweeper;
    UserFilesRestore restore(first.tmp.folder(), first.fakes.seams(), drive, progress, drive.targetPath());
    restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
    restore.setSweeper(&sweeper);
    restore.setCutPoint([&](const QString& step) {
        if (step == when)
            secondStart();
        return false;
    });
    restore.RestoreUserFiles();
    sweeper.waitForAll();
    QCOMPARE(seconds, 1);
    QVERIFY2(first.promptProblems().isEmpty(), qPrintable(first.promptProblems()));
    QCOMPARE(progress.statusText, QStringLiteral("Restoration Completed"));
    // What was put at the lock file's name is no file of the set and stays as it is.
    if (meddling == u"a folder")
        set.insert(LockName + u'/', QByteArray("<folder>"));
    else if (meddling == u"a link")
        set.insert(LockName, QByteArray("<unreadable>"));
    else if (meddling == u"a file")
        set.insert(LockName, QByteArray());
    QCOMPARE(snapshot(first.tmp.path()), set);
}

QTEST_MAIN(TestSecondStart)
#include "tst_secondstart.moc"
