#include "BackupFixtures.h"
#include "backup/FolderSweeper.h"
#include "backup/RestoreJournal.h"
#include "backup/RestoreStage.h"
#include "common/Hinfo1.h"
#include "support/FakeDiskDrive.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QCryptographicHash>
#include <QtTest>

// The swap of a restore cut short at any instant, and what the next start makes of it.
using namespace BackupFixtures;

namespace {

// A line of a name as the format says: as it stands, or with its control characters,
// "%" and, in a name that is not UTF-8, its bytes from 128 up escaped on a line of the
// keyword followed by "%".
QByteArray nameLine(const QByteArray& keyword, const QString& name)
{
    const QByteArray bytes = SystemName::encode(name);
    const bool utf8 = QString::fromUtf8(bytes).toUtf8() == bytes;
    const auto control = [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7F; };
    if (utf8 && std::none_of(bytes.begin(), bytes.end(), control))
        return keyword + ' ' + bytes + '\n';
    QByteArray line = keyword + "% ";
    for (char c : bytes)
        line += control(c) || c == '%' || (!utf8 && uchar(c) >= 0x80)
                    ? QByteArray("%") + QByteArray(1, c).toHex().toUpper()
                    : QByteArray(1, c);
    return line + '\n';
}

// The journal as its format says, written out again by the test.
QByteArray journalText(const QString& staging, const QString& replaced, const QStringList& out,
                       const QStringList& in)
{
    QByteArray body =
        "KESTRUNE-RESTORE-JOURNAL 1\nstaging " + staging.toUtf8() + "\nreplaced " + replaced.toUtf8() + '\n';
    for (const QString& name : out)
        body += nameLine("out", name);
    for (const QString& name : in)
        body += nameLine("in", name);
    return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}

// Files a user or another program may leave in the program folder, whose names the
// program itself never makes.
const QMap<QString, QByteArray> OddNames = {
    {QStringLiteral("Tab\tname.fil"), "a tab"},
    {QStringLiteral("Line\nbreak.fil"), "a line break"},
    {QStringLiteral("Carriage\rreturn.Flc"), "a carriage return"},
    {QStringLiteral("Both\r\n.Fla"), "a carriage return and a line break"},
    {QStringLiteral("Escape\x1b[0m.fil"), "an escape"},
    {QStringLiteral("Delete\x7f.fil"), "a delete"},
    {QStringLiteral("Bell\x07 %0A.fil"), "a bell and what looks like an escape"},
    {QStringLiteral("100% done.fil"), "a percent sign"},
    {QStringLiteral("back\\slash.fil"), "a backslash"},
    {QStringLiteral("end 0.fil"), "a name like the last line"},
};

// Files whose names are not UTF-8, as another system or an old archive tool leaves them.
const QMap<QString, QByteArray> NotUtf8Names = {
    {SystemName::decode("R\xE9sum\xE9.fil"), "a name in Latin-1"},
    {SystemName::decode("Report \xFF.Flc"), "a byte 0xFF"},
    {SystemName::decode("\xC0\xAF.Fla"), "an overlong slash"},
    {SystemName::decode("Tab\t\xE9t\xE9.fil"), "a tab and Latin-1"},
    {SystemName::decode("Notes \xE9t\xE9.txt"), "not of the kinds a restore replaces"},
};

// Puts the file by its name as the system holds it.
void putRaw(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const std::filesystem::path file = pathOf(folder) / pathOf(name);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// A set on one disk, and the program folder it is restored into, holding files of
// today that the set replaces, one it does not bring, and one the restore never touches.
struct Scene
{
    TempProgramFolder source;
    TempProgramFolder into;
    FakeDiskDrive drive;
    QMap<QString, QByteArray> before;
    QMap<QString, QByteArray> set;

    explicit Scene(const QMap<QString, QByteArray>& alsoThere = {})
    {
        userFiles(source, range(0, 5));
        catalogue(source, 4, 4);
        drive.addDisk();
        drive.insert(1);
        FakeSeams fakes;
        RecordingProgress progress;
        progress.path = QStringLiteral("/media/stick");
        fakes.prompts.expect("Delete Files", BackupConfirmation, PromptAnswer::Yes);
        seriesRuns(source.folder(), fakes.seams(), drive).runBackup(drive.targetPath(), progress);
        [&] { QCOMPARE(progress.statusText, QStringLiteral("Backup Complete")); }();

        into.put(QStringLiteral("Stat1.Fil"), "the statuses of today");
        into.put(QStringLiteral("Action3.Fil"), "a document of today");
        into.put(QStringLiteral("Wksht9.Fil"), "a worksheet the set does not have");
        into.put(QStringLiteral("PR1.Fl1"), "{\\rtf1 shipped}");
        for (auto it = alsoThere.constBegin(); it != alsoThere.constEnd(); ++it)
            putRaw(into.path(), it.key(), it.value());
        before = snapshot(into.path());
        set = snapshot(source.path());
        set.insert(QStringLiteral("PR1.Fl1"), before.value(QStringLiteral("PR1.Fl1")));
        // What is of none of the kinds a restore replaces stays.
        for (auto it = alsoThere.constBegin(); it != alsoThere.constEnd(); ++it) {
            if (it.key().endsWith(QLatin1String(".txt")))
                set.insert(it.key(), it.value());
        }
    }

    // The folder back as it was before, hidden folders and all.
    void reset()
    {
        QDir home(into.path());
        for (const QString& name : home.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (!QFile::remove(home.filePath(name)))
                QDir(home.filePath(name)).removeRecursively();
        }
        for (auto it = before.constBegin(); it != before.constEnd(); ++it)
            putRaw(into.path(), it.key(), it.value());
    }

    // A restore the user goes through; the swap asks cut at each step, and renames
    // fail where fault says.
    void restore(const std::function<bool(const QString&)>& cut,
                 const std::function<bool(const QString&, const QString&)>& fault = {},
                 FolderSweeper* sweeper = nullptr)
    {
        FakeSeams fakes;
        fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
        RecordingProgress progress;
        drive.insert(1);
        UserFilesRestore restore(into.folder(), fakes.seams(), drive, progress, drive.targetPath());
        restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
        restore.setCutPoint(cut);
        restore.setRenameFault(fault);
        restore.setSweeper(sweeper);
        restore.RestoreUserFiles();
        // Killed, the restore says nothing more; after a failed rename it may say that
        // it stopped, which the tests of the failure itself look at.
        const bool quiet = fakes.prompts.verifyDone();
        if (!fault)
            [&] { QVERIFY(quiet); }();
    }

    // The next start: the journal dealt with, then the leftovers swept.
    RestoreJournal::Recovery start()
    {
        const RestoreJournal::Outcome outcome = RestoreJournal::recover(into.folder());
        FolderSweeper sweeper;
        RestoreStage::sweepLeftovers(into.folder(), sweeper);
        sweeper.waitForAll();
        return outcome.recovery;
    }
};

} // namespace

class TestRestoreJournal : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetHinfo1(); }
    void swapCutAtAnyPoint_data();
    void swapCutAtAnyPoint();
    void journalAsWritten();
    void journalsThatCannotBeTrusted_data();
    void journalsThatCannotBeTrusted();
    void filesThatCannotBePutBackWait();
    void oddNamesInTheJournal();
    void journalWithoutItsStage_data();
    void journalWithoutItsStage();
    void stageChangedBeforeTheSwap_data();
    void stageChangedBeforeTheSwap();
    void rollbackTakesOutOnlyItsOwn_data();
    void rollbackTakesOutOnlyItsOwn();
    void recordLeftAfterARestore_data();
    void recordLeftAfterARestore();
};

void TestRestoreJournal::swapCutAtAnyPoint_data()
{
    QTest::addColumn<bool>("failingRename");
    QTest::addColumn<bool>("sweeper");
    QTest::addColumn<QString>("oddNames");
    QTest::newRow("a swap that goes through") << false << false << QString();
    QTest::newRow("a swap that goes through, freeing on the sweeper") << false << true << QString();
    QTest::newRow("a swap putting everything back after a failed rename") << true << false << QString();
    QTest::newRow("a swap that goes through, control characters in names")
        << false << false << QStringLiteral("control");
    QTest::newRow("a swap putting everything back, control characters in names")
        << true << false << QStringLiteral("control");
    QTest::newRow("a swap that goes through, names not in UTF-8")
        << false << false << QStringLiteral("bytes");
    QTest::newRow("a swap that goes through, names not in UTF-8, freeing on the sweeper")
        << false << true << QStringLiteral("bytes");
    QTest::newRow("a swap putting everything back, names not in UTF-8")
        << true << false << QStringLiteral("bytes");
}

// The swap killed after each of its steps (the journal written, every rename out and
// in, the sync, the tidying, every rename back after a failure): the next start leaves
// the program folder byte for byte as it was before the restore or as the set has it,
// says which, and no hidden folder or journal remains. That start killed in its turn
// after each of its own steps (every file taken out or put back, the sync, the journal
// and each hidden folder removed) is finished by a further start, which leaves the
// folder as the uncut start would have, again with no journal or hidden folder.
void TestRestoreJournal::swapCutAtAnyPoint()
{
    QFETCH(bool, failingRename);
    QFETCH(bool, sweeper);
    QFETCH(QString, oddNames);
    Scene scene(oddNames == u"control" ? OddNames
                : oddNames == u"bytes" ? NotUtf8Names
                                       : QMap<QString, QByteArray>());
    std::function<bool(const QString&, const QString&)> fault;
    if (failingRename) {
        const QString into = scene.into.path() + QStringLiteral("/Action4.Fil");
        fault = [into](const QString& from, const QString& to) {
            return to == into && from.contains(QLatin1String("/.restore-staging-"));
        };
    }
    QStringList steps;
    FolderSweeper freeing;
    scene.restore([&](const QString& step) { return steps.append(step), false; }, fault,
                  sweeper ? &freeing : nullptr);
    freeing.waitForAll();
    QCOMPARE(snapshot(scene.into.path()), failingRename ? scene.before : scene.set);
    QVERIFY(steps.contains(QStringLiteral("journal written")));
    QVERIFY(steps.contains(QStringLiteral("moved out Stat1.Fil")));
    QVERIFY(steps.contains(QStringLiteral("moved in Action0.Fil")));
    QCOMPARE(steps.contains(QStringLiteral("put back Stat1.Fil")), failingRename);
    QVERIFY(steps.size() > 10);
    if (oddNames == u"control")
        QVERIFY(steps.contains(QStringLiteral("moved out Line\nbreak.fil")));
    if (oddNames == u"bytes")
        QVERIFY(steps.contains(QStringLiteral("moved out ") + SystemName::decode("R\xE9sum\xE9.fil")));
    // Once the swap has put everything back and its record is gone, only hidden
    // folders without a record are left.
    // The journal is there from the moment it is made; it is durable once written.
    const qsizetype journalAt = steps.indexOf(QStringLiteral("journal made"));
    QVERIFY(journalAt >= 0 && journalAt + 1 == steps.indexOf(QStringLiteral("journal written")));
    const qsizetype journalGone =
        failingRename ? steps.indexOf(QStringLiteral("journal removed")) : steps.size();
    QVERIFY(journalGone > journalAt);

    int nested = 0;
    for (qsizetype cut = 0; cut < steps.size(); ++cut) {
        const QString where = QStringLiteral("killed after %1").arg(steps.at(cut));
        scene.reset();
        qsizetype at = 0;
        scene.restore([&](const QString&) { return at++ == cut; }, fault, sweeper ? &freeing : nullptr);
        QVERIFY2(at == cut + 1, qPrintable(where));
        freeing.waitForAll();
        const FolderImage killed = FolderImage::of(scene.into.path());

        const RestoreJournal::Recovery recovery = scene.start();
        freeing.waitForAll();
        const QMap<QString, QByteArray> after = snapshot(scene.into.path());
        if (after == scene.set) {
            // Killed once everything but its record was done, the restore had completed.
            QVERIFY2(recovery == (steps.at(cut) == u"replaced discarded"
                                      ? RestoreJournal::Recovery::RecordLeft
                                      : RestoreJournal::Recovery::Completed),
                     qPrintable(where));
            QVERIFY2(!failingRename, qPrintable(where));
        } else {
            QVERIFY2(after == scene.before, qPrintable(where));
            // Killed before its journal, the restore had changed nothing to put back.
            const bool journaled = cut >= journalAt && cut < journalGone;
            QVERIFY2(recovery == (journaled ? RestoreJournal::Recovery::RolledBack
                                            : RestoreJournal::Recovery::Nothing),
                     qPrintable(where));
        }

        killed.restore(scene.into.path());
        QStringList startSteps;
        RestoreJournal::recover(scene.into.folder(),
                                [&](const QString& step) { return startSteps.append(step), false; });
        for (qsizetype inner = 0; inner < startSteps.size(); ++inner) {
            const QString twice = where + QStringLiteral(", its start killed after ") + startSteps.at(inner);
            killed.restore(scene.into.path());
            qsizetype innerAt = 0;
            const RestoreJournal::Outcome cutShort = RestoreJournal::recover(
                scene.into.folder(), [&](const QString&) { return innerAt++ == inner; });
            QVERIFY2(cutShort.killed, qPrintable(twice));
            const RestoreJournal::Recovery further = scene.start();
            QVERIFY2(further != RestoreJournal::Recovery::Unreadable &&
                         further != RestoreJournal::Recovery::FilesKept,
                     qPrintable(twice));
            QVERIFY2(snapshot(scene.into.path()) == after, qPrintable(twice));
            ++nested;
        }
    }
    // Every start that had a journal to deal with was cut at each of its steps.
    QVERIFY(nested > steps.size());
}

// Before the first rename, the journal names the two hidden folders, every current
// file it moves out and every staged one it moves in.
void TestRestoreJournal::journalAsWritten()
{
    Scene scene;
    scene.restore([](const QString& step) { return step == u"journal written"; });
    const QStringList hidden =
        QDir(scene.into.path())
            .entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden, QDir::Name);
    QCOMPARE(hidden.size(), 2);
    QVERIFY(hidden.at(0).startsWith(QLatin1String(".restore-replaced-")));
    QVERIFY(hidden.at(1).startsWith(QLatin1String(".restore-staging-")));
    // Nothing has moved yet.
    for (auto it = scene.before.constBegin(); it != scene.before.constEnd(); ++it)
        QCOMPARE(scene.into.bytes(it.key()), it.value());
    QStringList in = QDir(scene.into.path() + u'/' + hidden.at(1)).entryList(QDir::Files, QDir::Name);
    QCOMPARE(in.size(), scene.set.size() - 1);
    QCOMPARE(scene.into.bytes(QStringLiteral(".restore-journal")),
             journalText(hidden.at(1), hidden.at(0), {"Action3.Fil", "Stat1.Fil", "Wksht9.Fil"}, in));
}

void TestRestoreJournal::journalsThatCannotBeTrusted_data()
{
    QTest::addColumn<QByteArray>("journal");
    const QStringList out = {"Stat1.Fil"};
    const QByteArray good = journalText(".restore-staging-Ab3dEf", ".restore-replaced-Gh5jKl", out, out);
    QTest::newRow("cut short") << good.left(good.size() - 20);
    QByteArray changed = good;
    changed[40] = 'X';
    QTest::newRow("a byte changed") << changed;
    QTest::newRow("a folder outside") << journalText("../elsewhere", ".restore-replaced-Gh5jKl", out, out);
    QTest::newRow("a staging folder not of ours")
        << journalText(".restore-staging-", ".restore-replaced-Gh5jKl", out, out);
    QTest::newRow("a name with a path")
        << journalText(".restore-staging-Ab3dEf", ".restore-replaced-Gh5jKl", {"../Stat1.Fil"}, out);
    QTest::newRow("an unknown line") << journalText(".restore-staging-Ab3dEf", ".restore-replaced-Gh5jKl", {},
                                                    {})
                                            .replace("end ", "move Stat1.Fil\nend ");
    const auto sealed = [](const QByteArray& lines) {
        const QByteArray body = "KESTRUNE-RESTORE-JOURNAL 1\nstaging .restore-staging-Ab3dEf\nreplaced "
                                ".restore-replaced-Gh5jKl\n" +
                                lines;
        return body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
    };
    QTest::newRow("a tab as it stands") << sealed("out Tab\tname.fil\n");
    QTest::newRow("an escape cut short") << sealed("out% Tab%0\n");
    QTest::newRow("an escape not hexadecimal") << sealed("in% Tab%0G.fil\n");
    QTest::newRow("an escaped path") << sealed("out% ..%2FStat1.Fil\n");
}

// A journal that cannot be read whole, or names anything but our hidden folders and
// bare names, is never acted on: every hidden folder and every file stays, and the
// user is told.
void TestRestoreJournal::journalsThatCannotBeTrusted()
{
    QFETCH(QByteArray, journal);
    TempProgramFolder tmp;
    QDir home(tmp.path());
    for (const char* folder : {".restore-staging-Ab3dEf", ".restore-replaced-Gh5jKl"}) {
        QVERIFY(home.mkdir(QLatin1String(folder)));
        tmp.put(QLatin1String(folder) + QStringLiteral("/Stat1.Fil"), folder);
    }
    tmp.put(QStringLiteral(".restore-journal"), journal);
    const QMap<QString, QByteArray> before = snapshot(tmp.path());

    FakeSeams fakes;
    fakes.prompts.expectContaining(
        PromptIcon::Critical, "Restore Function",
        "its record of that restore (.restore-journal in the program folder) could not be "
        "read. The hidden folders of that restore have been kept with every file in them.");
    RestoreJournal::recoverAtStart(tmp.folder(), fakes.prompts);
    FolderSweeper sweeper;
    QCOMPARE(RestoreStage::sweepLeftovers(tmp.folder(), sweeper), QStringList());
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(snapshot(tmp.path()), before);
    QCOMPARE(tmp.bytes(QStringLiteral(".restore-staging-Ab3dEf/Stat1.Fil")),
             QByteArray(".restore-staging-Ab3dEf"));
}

// A replaced file that cannot go back to its place (something else stands there) is
// never lost: it stays in its hidden folder with the journal, the user is told where,
// and the next start finishes once the way is clear.
void TestRestoreJournal::filesThatCannotBePutBackWait()
{
    TempProgramFolder tmp;
    QDir home(tmp.path());
    const QString stage = QStringLiteral(".restore-staging-Ab3dEf");
    const QString replaced = QStringLiteral(".restore-replaced-Gh5jKl");
    QVERIFY(home.mkdir(stage));
    QVERIFY(home.mkdir(replaced));
    // Killed in the middle of moving the current files out: Stat1.Fil went, Notes.fil
    // went, and a Notes.fil has turned up in its place since.
    tmp.put(replaced + QStringLiteral("/Stat1.Fil"), "the user's statuses");
    tmp.put(replaced + QStringLiteral("/Notes.fil"), "the user's notes");
    tmp.put(QStringLiteral("Action1.Fil"), "the user's document");
    tmp.put(QStringLiteral("Notes.fil"), "in the way");
    tmp.put(stage + QStringLiteral("/Stat1.Fil"), "the set's statuses");
    tmp.put(QStringLiteral(".restore-journal"),
            journalText(stage, replaced, {"Notes.fil", "Stat1.Fil", "Action1.Fil"}, {"Stat1.Fil"}));

    FakeSeams fakes;
    fakes.prompts.expect(
        PromptIcon::Critical, "Restore Function",
        "The program was ended while it was restoring a backup, and some of your earlier files "
        "could not be put back yet. They are kept in " +
            tmp.path() + u'/' + replaced + ", and the next start will try again: Notes.fil");
    RestoreJournal::recoverAtStart(tmp.folder(), fakes.prompts);
    FolderSweeper sweeper;
    RestoreStage::sweepLeftovers(tmp.folder(), sweeper);
    sweeper.waitForAll();
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(tmp.bytes(QStringLiteral("Stat1.Fil")), QByteArray("the user's statuses"));
    QCOMPARE(tmp.bytes(replaced + QStringLiteral("/Notes.fil")), QByteArray("the user's notes"));
    QVERIFY(tmp.has(QStringLiteral(".restore-journal")));
    QVERIFY(QFileInfo(tmp.path() + u'/' + stage).isDir());

    QVERIFY(QFile::remove(tmp.path() + QStringLiteral("/Notes.fil")));
    fakes.prompts.expect(
        PromptIcon::Information, "Restore Function",
        "The program was ended while it was restoring a backup. Your files have been put back "
        "exactly as they were before that restore.");
    RestoreJournal::recoverAtStart(tmp.folder(), fakes.prompts);
    RestoreStage::sweepLeftovers(tmp.folder(), sweeper);
    sweeper.waitForAll();
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(snapshot(tmp.path()), (QMap<QString, QByteArray>{{"Action1.Fil", "the user's document"},
                                                              {"Notes.fil", "the user's notes"},
                                                              {"Stat1.Fil", "the user's statuses"}}));
}

// Names with control characters, which would break the journal's lines, and names that
// are not UTF-8, which the system's decoding would lose, are written escaped on lines of
// their own keyword; every other name as it stands, so a journal of ordinary names keeps
// its bytes. Each comes back as it was.
void TestRestoreJournal::oddNamesInTheJournal()
{
    RestoreJournal journal;
    journal.staging = QStringLiteral(".restore-staging-Ab3dEf");
    journal.replaced = QStringLiteral(".restore-replaced-Gh5jKl");
    journal.out = OddNames.keys() + NotUtf8Names.keys() + QStringList{"Stat1.Fil"};
    journal.in = QStringList{"Stat1.Fil", "Action1.Fil"};
    const QByteArray bytes = journal.encode();
    QVERIFY(bytes.contains("\nout% R%E9sum%E9.fil\n"));
    QVERIFY(bytes.contains("\nout% Tab%09%E9t%E9.fil\n"));
    QVERIFY(bytes.contains("\nout% %C0%AF.Fla\n"));
    QCOMPARE(bytes, journalText(journal.staging, journal.replaced, journal.out, journal.in));
    QVERIFY(bytes.contains("\nout% Tab%09name.fil\n"));
    QVERIFY(bytes.contains("\nout% Both%0D%0A.Fla\n"));
    QVERIFY(bytes.contains("\nout% Bell%07 %250A.fil\n"));
    QVERIFY(bytes.contains("\nout 100% done.fil\n"));
    QVERIFY(bytes.contains("\nout back\\slash.fil\n"));
    QVERIFY(bytes.contains("\nout end 0.fil\n"));
    const std::optional<RestoreJournal> back = RestoreJournal::decode(bytes);
    QVERIFY(back.has_value());
    QCOMPARE(back->staging, journal.staging);
    QCOMPARE(back->replaced, journal.replaced);
    QCOMPARE(back->out, journal.out);
    QCOMPARE(back->in, journal.in);
}

void TestRestoreJournal::journalWithoutItsStage_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("settled");
    QTest::newRow("every file back, the replaced folder empty") << QStringLiteral("back") << true;
    QTest::newRow("every file back, the replaced folder gone") << QStringLiteral("no folders") << true;
    QTest::newRow("a file of the set still in") << QStringLiteral("set file in") << false;
    QTest::newRow("a replaced file not back") << QStringLiteral("not back") << false;
}

// A journal whose stage is gone: an earlier version's start, killed between removing
// the stage and removing the journal, left the folder as it was before the restore; the
// next start sees that every file is back and nothing of the set is in, and removes the
// journal. When the folder is not plainly back, nothing is touched.
void TestRestoreJournal::journalWithoutItsStage()
{
    QFETCH(QString, state);
    QFETCH(bool, settled);
    TempProgramFolder tmp;
    QDir home(tmp.path());
    const QString replaced = QStringLiteral(".restore-replaced-Gh5jKl");
    if (state != u"no folders")
        QVERIFY(home.mkdir(replaced));
    tmp.put(QStringLiteral("Stat1.Fil"), "the user's statuses");
    if (state == u"not back")
        tmp.put(replaced + QStringLiteral("/Action1.Fil"), "the user's document");
    else
        tmp.put(QStringLiteral("Action1.Fil"), "the user's document");
    if (state == u"set file in")
        tmp.put(QStringLiteral("Wksht2.Fil"), "the set's worksheet");
    tmp.put(QStringLiteral(".restore-journal"),
            journalText(QStringLiteral(".restore-staging-Ab3dEf"), replaced, {"Stat1.Fil", "Action1.Fil"},
                        {"Stat1.Fil", "Wksht2.Fil"}));
    const FolderImage before = FolderImage::of(tmp.path());

    FakeSeams fakes;
    if (settled)
        fakes.prompts.expect(
            PromptIcon::Information, "Restore Function",
            "The program was ended while it was restoring a backup. Your files have been put "
            "back exactly as they were before that restore.");
    else
        fakes.prompts.expectContaining(PromptIcon::Critical, "Restore Function", "could not be read");
    RestoreJournal::recoverAtStart(tmp.folder(), fakes.prompts);
    FolderSweeper sweeper;
    RestoreStage::sweepLeftovers(tmp.folder(), sweeper);
    sweeper.waitForAll();
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    if (!settled) {
        QVERIFY(FolderImage::of(tmp.path()) == before);
        return;
    }
    QCOMPARE(snapshot(tmp.path()), (QMap<QString, QByteArray>{{"Action1.Fil", "the user's document"},
                                                              {"Stat1.Fil", "the user's statuses"}}));
}

void TestRestoreJournal::stageChangedBeforeTheSwap_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("checked");
    QTest::newRow("an older second start sweeping as the set is read")
        << QStringLiteral("reading Action3.hb1") << QStringLiteral("sweep") << false;
    QTest::newRow("an older second start sweeping once the set is staged")
        << QStringLiteral("staged") << QStringLiteral("sweep") << true;
    QTest::newRow("half of the stage swept") << QStringLiteral("staged") << QStringLiteral("half") << true;
    QTest::newRow("a staged file removed") << QStringLiteral("staged") << QStringLiteral("remove") << true;
    QTest::newRow("a staged file removed, the replaced folder made")
        << QStringLiteral("replaced folder made") << QStringLiteral("remove") << true;
    QTest::newRow("a file added to the stage") << QStringLiteral("staged") << QStringLiteral("add") << true;
    QTest::newRow("a folder added to the stage")
        << QStringLiteral("staged") << QStringLiteral("folder") << true;
    QTest::newRow("a staged file made longer")
        << QStringLiteral("staged") << QStringLiteral("longer") << true;
    QTest::newRow("a staged file made shorter, the replaced folder made")
        << QStringLiteral("replaced folder made") << QStringLiteral("shorter") << true;
    QTest::newRow("a staged file turned into a link")
        << QStringLiteral("staged") << QStringLiteral("link") << true;
    QTest::newRow("the stage swapped for a copy of itself")
        << QStringLiteral("replaced folder made") << QStringLiteral("copy") << true;
}

// The swap moves in exactly the files read and checked. Whatever changes the stage
// between the check of the set and the swap (a second program's start taking it for a
// leftover, as a program without the folder's lock would, or anything else), the
// restore stops with every file of the program folder as it was, and leaves no hidden
// folder behind.
void TestRestoreJournal::stageChangedBeforeTheSwap()
{
    QFETCH(QString, when);
    QFETCH(QString, change);
    QFETCH(bool, checked);
    Scene scene;
    const auto stageOf = [&] {
        const QStringList stages =
            QDir(scene.into.path())
                .entryList({QStringLiteral(".restore-staging-*")}, QDir::Dirs | QDir::Hidden);
        return stages.isEmpty() ? QString() : scene.into.path() + u'/' + stages.first();
    };
    bool done = false;
    const auto act = [&] {
        done = true;
        const QString stage = stageOf();
        QVERIFY(!stage.isEmpty());
        const QStringList files = QDir(stage).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QVERIFY(files.contains(QStringLiteral("Stat1.Fil")));
        const QString stat1 = stage + QStringLiteral("/Stat1.Fil");
        if (change == u"sweep") {
            FolderSweeper sweeper;
            RestoreStage::sweepLeftovers(scene.into.folder(), sweeper);
            sweeper.waitForAll();
        } else if (change == u"half") {
            for (qsizetype i = 0; i < files.size(); i += 2)
                QVERIFY(QFile::remove(stage + u'/' + files.at(i)));
        } else if (change == u"remove") {
            QVERIFY(QFile::remove(stat1));
        } else if (change == u"add") {
            QFile extra(stage + QStringLiteral("/Wksht40.Fil"));
            QVERIFY(extra.open(QIODevice::WriteOnly));
            extra.write("not of the set");
        } else if (change == u"folder") {
            QVERIFY(QDir(stage).mkdir(QStringLiteral("Wksht40.Fil")));
        } else if (change == u"copy") {
            // Every name and size as read, but not the folder that was read into.
            const QString aside = stage + QStringLiteral(".aside");
            QVERIFY(QDir().rename(stage, aside));
            QVERIFY(QDir().mkdir(stage));
            for (const QString& name : files)
                QVERIFY(QFile::copy(aside + u'/' + name, stage + u'/' + name));
            QVERIFY(QDir(aside).removeRecursively());
        } else if (change == u"link") {
            QVERIFY(QFile::remove(stat1));
            QVERIFY(QFile::link(scene.source.path() + QStringLiteral("/Stat1.Fil"), stat1));
        } else {
            QFile file(stat1);
            QVERIFY(change == u"longer" ? file.open(QIODevice::Append) : file.resize(5));
            if (change == u"longer")
                file.write("more");
        }
    };

    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    fakes.prompts.expectContaining(PromptIcon::Critical, "Restore Function",
                                   checked
                                       ? RestoreStopped + QStringLiteral("\nThe files read from the backup "
                                                                         "were changed before they could "
                                                                         "be put in place: ")
                                       : RestoreStopped);
    RecordingProgress progress;
    scene.drive.insert(1);
    if (when.startsWith(u"reading ")) {
        const QString name = u'/' + when.mid(8);
        scene.drive.beforeOpen = [&, name](const QString& path) {
            if (!done && path.endsWith(name))
                act();
        };
    }
    UserFilesRestore restore(scene.into.folder(), fakes.seams(), scene.drive, progress,
                             scene.drive.targetPath());
    restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
    restore.setCutPoint([&](const QString& step) {
        if (step == when)
            act();
        return false;
    });
    restore.RestoreUserFiles();
    QVERIFY(done);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QVERIFY(progress.statusText != QStringLiteral("Restoration Completed"));
    QCOMPARE(snapshot(scene.into.path()), scene.before);
}

void TestRestoreJournal::rollbackTakesOutOnlyItsOwn_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asItWas");
    // Another program's start, as one without the folder's lock would, puts the folder
    // back and sweeps the stage in the middle of the swap, which then fails.
    QTest::newRow("the folder put back by another program, a file moved out")
        << QStringLiteral("moved out Stat1.Fil") << QStringLiteral("put back") << true;
    QTest::newRow("the folder put back by another program, a file of the set moved in")
        << QStringLiteral("moved in Action3.Fil") << QStringLiteral("put back") << true;
    // A file put at a name the set took, or one of the user's files taken from where the
    // swap had put it aside; a later rename fails, or the swap finds it at its end.
    QTest::newRow("a file put at a name the set took")
        << QStringLiteral("moved in Action0.Fil") << QStringLiteral("new file") << true;
    QTest::newRow("a file put at a name the set took, found at the end")
        << QStringLiteral("moved in Stat1.Fil") << QStringLiteral("new file") << true;
    QTest::newRow("a file put at the name of one the set replaced")
        << QStringLiteral("moved in Action3.Fil") << QStringLiteral("new file") << false;
    QTest::newRow("a replaced file taken away")
        << QStringLiteral("moved out Stat1.Fil") << QStringLiteral("taken away") << false;
}

// A swap that fails takes out only the files it moved in itself (the same file, by
// device and inode) and puts back the user's own: whatever else stands at a name by then
// stays as it is. It says "Your files have not been changed" only when that is so, and
// otherwise says what is where.
void TestRestoreJournal::rollbackTakesOutOnlyItsOwn()
{
    QFETCH(QString, when);
    QFETCH(QString, change);
    QFETCH(bool, asItWas);
    Scene scene;
    const QString home = scene.into.path() + u'/';
    // The last file moved in is found replaced at the end; otherwise the file named.
    const QString name =
        when == u"moved in Stat1.Fil" ? QStringLiteral("Action0.Fil") : when.section(u' ', 2);
    QMap<QString, QByteArray> expected = scene.before;
    // The user's own file that cannot go back, with the hidden folder it waits in.
    const bool kept = change == u"new file" && scene.before.contains(name);
    const QByteArray newFile = "a document the user saved meanwhile";
    bool done = false;
    const auto act = [&] {
        done = true;
        if (change == u"put back") {
            QCOMPARE(RestoreJournal::recover(scene.into.folder()).recovery,
                     RestoreJournal::Recovery::RolledBack);
            FolderSweeper sweeper;
            RestoreStage::sweepLeftovers(scene.into.folder(), sweeper);
            sweeper.waitForAll();
            QCOMPARE(snapshot(scene.into.path()), scene.before);
        } else if (change == u"new file") {
            QVERIFY(QFile::remove(home + name));
            scene.into.put(name, newFile);
            expected.insert(name, newFile);
        } else {
            const QStringList replaced =
                QDir(home).entryList({QStringLiteral(".restore-replaced-*")}, QDir::Dirs | QDir::Hidden);
            QCOMPARE(replaced.size(), 1);
            QVERIFY(QFile::remove(home + replaced.first() + u'/' + name));
            expected.remove(name);
        }
    };
    // Where the folder was not put back, a later rename fails.
    std::function<bool(const QString&, const QString&)> fault;
    if (change != u"put back" && when != u"moved in Stat1.Fil")
        fault = [&](const QString& from, const QString& to) {
            return to == home + QStringLiteral("Action4.Fil") &&
                   from.contains(QLatin1String("/.restore-staging-"));
        };

    QString failure;
    if (change == u"put back" && when.startsWith(u"moved out"))
        failure = QStringLiteral("Wksht9.Fil could not be moved aside: No such file or directory");
    else if (when == u"moved in Stat1.Fil")
        failure = QStringLiteral("Action0.Fil was moved or replaced by another program while the restore put "
                                 "the files in place.");
    else if (change == u"put back")
        failure = QStringLiteral("Action4.Fil could not be moved into place: No such file or directory");
    else
        failure = QStringLiteral("Action4.Fil could not be moved into place: Input/output error");
    QString replaced;
    if (kept)
        failure += QStringLiteral("\nThese files could not be put back and are kept in %1: ") + name;
    else if (!asItWas)
        failure += QStringLiteral("\nThese files of yours are no longer where the restore put them aside, so "
                                  "they could not be put back: ") +
                   name;
    FakeSeams fakes;
    const QString notAsItWas =
        QStringLiteral("The restore was stopped, but not all of your files could be put back as they were.");
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    // Where the user's file is kept is known once the swap has made the folder.
    if (!kept)
        fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                             (asItWas ? RestoreStopped : notAsItWas) + u'\n' + failure);
    RecordingProgress progress;
    scene.drive.insert(1);
    UserFilesRestore restore(scene.into.folder(), fakes.seams(), scene.drive, progress,
                             scene.drive.targetPath());
    restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
    restore.setRenameFault(fault);
    restore.setCutPoint([&](const QString& step) {
        if (step == when && !done) {
            act();
            const QStringList folders =
                QDir(home).entryList({QStringLiteral(".restore-replaced-*")}, QDir::Dirs | QDir::Hidden);
            if (kept && folders.size() == 1) {
                replaced = folders.first();
                fakes.prompts.expect(PromptIcon::Critical, "Restore Function",
                                     notAsItWas + u'\n' + failure.arg(home + replaced));
            }
        }
        return false;
    });
    restore.RestoreUserFiles();
    QVERIFY(done);
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QVERIFY(progress.statusText != QStringLiteral("Restoration Completed"));
    if (kept) {
        // Kept with the journal, for the next start to put back once the way is clear.
        QVERIFY(!replaced.isEmpty());
        QCOMPARE(scene.into.bytes(replaced + u'/' + name), scene.before.value(name));
        expected.insert(replaced + u'/', "<folder>");
        const QByteArray journal = scene.into.bytes(QStringLiteral(".restore-journal"));
        const std::optional<RestoreJournal> record = RestoreJournal::decode(journal);
        QVERIFY(record && record->replaced == replaced);
        expected.insert(QStringLiteral(".restore-journal"), journal);
        expected.insert(record->staging + u'/', "<folder>");
    }
    QCOMPARE(snapshot(scene.into.path()), expected);
}

void TestRestoreJournal::recordLeftAfterARestore_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("startFailsToo");
    QTest::newRow("its removal failing") << QStringLiteral("removal failing") << false;
    QTest::newRow("its removal failing, and again at the next start")
        << QStringLiteral("removal failing") << true;
    QTest::newRow("the program ended just before its removal") << QStringLiteral("killed") << false;
}

// A restore that has done everything but remove its journal (the removal failing with an
// I/O error, or the program ended just before it): the restore is complete, and the next
// start says so, not that the program was ended before it had finished; it removes the
// record, or says that it could not. The folder is the set byte for byte throughout.
void TestRestoreJournal::recordLeftAfterARestore()
{
    QFETCH(QString, how);
    QFETCH(bool, startFailsToo);
    Scene scene;
    const QString journalName = QStringLiteral(".restore-journal");
    FakeSeams fakes;
    fakes.prompts.expect(PromptIcon::Question, "Delete Files", RestoreConfirmation, PromptAnswer::Yes);
    if (how == u"removal failing")
        fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function",
                             "Your files are those of the backup, but the record of this restore "
                             "(.restore-journal in the program folder) could not be removed (Input/output "
                             "error). The program will remove it at its next start.");
    RecordingProgress progress;
    scene.drive.insert(1);
    FolderSweeper sweeper;
    {
        UserFilesRestore restore(scene.into.folder(), fakes.seams(), scene.drive, progress,
                                 scene.drive.targetPath());
        restore.setCatalogueSeries([](UserFilesRestore& r) { return RestoreCatalogueSeries(r).run(); });
        restore.setSweeper(&sweeper);
        if (how == u"removal failing")
            restore.setJournalRemovalFault([] { return true; });
        else
            restore.setCutPoint([](const QString& step) { return step == u"replaced discarded"; });
        restore.RestoreUserFiles();
    }
    sweeper.waitForAll();
    QString why;
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    // Ended, the program said nothing more.
    QCOMPARE(progress.statusText == u"Restoration Completed", how == u"removal failing");
    QVERIFY(scene.into.has(journalName));
    const QMap<QString, QByteArray> withRecord = snapshot(scene.into.path());
    QMap<QString, QByteArray> set = scene.set;
    set.insert(journalName, scene.into.bytes(journalName));
    QCOMPARE(withRecord, set);

    const QString done =
        QStringLiteral("A backup had been restored, and your files are those of the backup; only "
                       "the record of that restore had been left in the program folder.");
    if (startFailsToo) {
        fakes.prompts.expect(PromptIcon::Exclamation, "Restore Function",
                             done +
                                 QStringLiteral(" Its record (.restore-journal in the program folder) could "
                                                "not be removed (Input/output error); the program will "
                                                "remove it at its next start."));
        RestoreJournal::recoverAtStart(scene.into.folder(), fakes.prompts, [] { return true; });
        RestoreStage::sweepLeftovers(scene.into.folder(), sweeper);
        sweeper.waitForAll();
        QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
        QCOMPARE(snapshot(scene.into.path()), set);
    }
    fakes.prompts.expect(PromptIcon::Information, "Restore Function",
                         done + QStringLiteral(" It has now been removed."));
    RestoreJournal::recoverAtStart(scene.into.folder(), fakes.prompts);
    RestoreStage::sweepLeftovers(scene.into.folder(), sweeper);
    sweeper.waitForAll();
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(snapshot(scene.into.path()), scene.set);
    // And nothing more at the start after.
    RestoreJournal::recoverAtStart(scene.into.folder(), fakes.prompts);
    QVERIFY2(fakes.prompts.verifyDone(&why), qPrintable(why));
}

QTEST_GUILESS_MAIN(TestRestoreJournal)
#include "tst_restorejournal.moc"
