// The spreadsheet export of the project timeline: the panel, its lists, the name test,
// the file's bytes, and LibreOffice Calc reading the file back.

#include "TimelineRun.h"

#include "platform/filelists/DirListBox.h"
#include "platform/filelists/DriveListBox.h"
#include "platform/filelists/FileListBox.h"
#include "platform/threed/SSPanel.h"

#include <QDir>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The title shared by the prompt for a refused name and the prompt for a failed write.
const QString ExportError = QStringLiteral("Export Error");
// The exact text expected whenever the file cannot be written, whatever the reason.
const QString Failed = QStringLiteral("Permission to create file Denied!\n"
                                      "File may be in use by another program!\n"
                                      "Close other program and try exporting again");

// The timeline on show with the export panel open.
struct ExportRun : TimelineRun
{
    // Enters the timeline and triggers the export action, so every test built on this starts with
    // the panel open and filled; file is passed on to TimelineRun as the timeline contents.
    explicit ExportRun(const QByteArray& file = {}) : TimelineRun(file)
    {
        enter();
        area->mUExport->trigger();
    }

    // Every successful export below registers this prompt before the export that raises it.
    void expectDone()
    {
        fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Export Function"),
                             QStringLiteral("Export Completed to selected location!"));
    }

    // Types the name and presses "Export File to Selected Folder".
    void exportAs(const QString& name)
    {
        area->Text4->setText(name);
        area->SSCommand23->setValue(true);
    }
};

// The first explanation label's text for a given folder: the fixed sentence, a blank line, then
// the folder exactly as passed, with or without a closing "/".
QString explanation(const QString& folder)
{
    return QStringLiteral("A non-formatted Spreadsheet File will be saved in the program folder:  \n\n") + folder;
}

} // namespace

class TestWorkAreaExport : public QObject
{
    Q_OBJECT
private slots:
    void opening();
    void listsReadWhenOpened();
    void names_data();
    void names();
    void exactBytes();
    void calcReadsTheFile();
    void failingAndReplacing();
    void lists();
};

void TestWorkAreaExport::listsReadWhenOpened()
{
    // What the program folder holds when the panel opens, not what it held at the load.
    TimelineRun run;
    // The files and the folder are created after enter() but before the panel opens, so they are
    // found only if the lists are read when it opens.
    run.enter();
    run.tmp.put(QStringLiteral("Budget.xls"), "a spreadsheet");
    run.tmp.put(QStringLiteral("Notes.txt"), "not one");
    QVERIFY(QDir(run.tmp.path()).mkdir(QStringLiteral("Reports")));
    WorkArea1& w = *run.area;
    w.mUExport->trigger();
    QCOMPARE(w.File1->findItems(QStringLiteral("Budget.xls"), Qt::MatchExactly).size(), 1);
    // File1 uses the "*.xls" pattern, so the .txt file must not appear.
    QCOMPARE(w.File1->findItems(QStringLiteral("Notes.txt"), Qt::MatchExactly).size(), 0);
    QCOMPARE(w.Dir1->findItems(QStringLiteral("Reports"), Qt::MatchContains).size(), 1);
}

void TestWorkAreaExport::opening()
{
    ExportRun run;
    WorkArea1& w = run.w();
    QVERIFY(w.SSPanel7->isVisible());
    QCOMPARE(w.Text4->text(), QStringLiteral("Timeline.xls"));
    // The folder label starts as the program folder without a closing "/".
    QCOMPARE(w.Label24->text(), run.tmp.path());
    QVERIFY(w.Label24->font().bold());
    QCOMPARE(w.Label100[0]->text(), explanation(run.tmp.path()));
    QCOMPARE(w.Label100[1]->text(), QStringLiteral("With the following name:"));
    QCOMPARE(w.Label100[2]->text(), QStringLiteral("Note: If File already exists it will be replaced with this file!"));
    // The lists show where the file goes.
    QCOMPARE(w.Dir1->path(), run.tmp.path());
    QCOMPARE(w.File1->path(), run.tmp.path());
    QCOMPARE(w.File1->pattern(), QStringLiteral("*.xls"));
    // The panel stays open after an export; only "Close" hides it.
    run.expectDone();
    run.exportAs(QStringLiteral("Timeline.xls"));
    QVERIFY(w.SSPanel7->isVisible());
    // SSCommand4[5] is the Close command.
    w.SSCommand4[5]->setValue(true);
    QVERIFY(!w.SSPanel7->isVisible());
    run.fakes.prompts.verifyDone();
}

void TestWorkAreaExport::names_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // empty: refused
    QTest::newRow("proposed") << "Timeline.xls" << "Timeline.xls";
    QTest::newRow("capitals") << "a.XLS" << "a.XLS";
    QTest::newRow("mixed") << "a.XlS" << "a.XlS";
    // Leading blanks are trimmed, but a trailing blank makes the name refused.
    QTest::newRow("blanks before") << "  a.xls" << "a.xls";
    // The check looks only at the ending, case-insensitively, so ".xls" by itself passes.
    QTest::newRow("the ending alone") << ".xls" << ".xls";
    QTest::newRow("a blank after") << "a.xls " << "";
    QTest::newRow("longer ending") << "a.xlsx" << "";
    QTest::newRow("no ending") << "a" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << "   " << "";
    QTest::newRow("a folder in it") << "a/b.xls" << "";
    QTest::newRow("a backslash") << "a\\b.xls" << "";
    QTest::newRow("a colon") << "a:b.xls" << "";
    QTest::newRow("a quote") << "a\"b.xls" << "";
    QTest::newRow("a control character") << "a\tb.xls" << "";
}

void TestWorkAreaExport::names()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    ExportRun run(timelineFile({"Audit logs|Tue - Mar 5, 24||"}));
    const QStringList before = run.tmp.files();
    if (written.isEmpty()) {
        run.fakes.prompts.expect(PromptIcon::Critical, ExportError, QStringLiteral("File Name is Missing or Incorrect"));
        run.exportAs(typed);
        // A refused name writes no file, keeps the typed text and leaves the panel open.
        QCOMPARE(run.tmp.files(), before);
        QCOMPARE(run.w().Text4->text(), typed);
        QVERIFY(run.w().SSPanel7->isVisible());
    } else {
        run.expectDone();
        run.exportAs(typed);
        QVERIFY(run.tmp.has(written));
        // The timeline row has four '|' fields and the export writes five tab-separated cells
        // ending in CRLF, so the two empty fields and an empty fifth cell give three tabs after
        // the date.
        QVERIFY(run.tmp.bytes(written).startsWith("Audit logs\tTue - Mar 5, 24\t\t\t\r\n"));
        // The new file shows in the list.
        QCOMPARE(run.w().File1->findItems(written, Qt::MatchExactly).size(), 1);
    }
    run.fakes.prompts.verifyDone();
}

// The grid as it stands, unsaved changes and a sort included; TODOActv.FIL untouched.
void TestWorkAreaExport::exactBytes()
{
    const QByteArray file = timelineFile({"Zebra crossing|Mon - Jan 8, 24||Fri - Apr 5, 24", "  Audit logs|||",
                                          "Backup tapes|Wed - Jan 3, 24|Thu - Jan 4, 24|"});
    TimelineRun run(file);
    run.enter();
    VSFlexGrid& grid = run.grid();
    // A header click sorts by item: blanks first, then the rows close up.
    QHeaderView* titles = grid.table()->horizontalHeader();
    // Clicks in the middle of the first header section, 5 pixels from the top, to sort by the item
    // column.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(0) + titles->sectionSize(0) / 2, 5));
    // After the sort the three loaded rows fill rows 1 to 3, so these edits land in the empty rows
    // 4 to 7.
    grid.setTextMatrix(4, 1, QStringLiteral("caf\u00E9 \u201Cfront\u201D desk"));
    grid.setTextMatrix(5, 1, QStringLiteral("tab\there"));
    grid.setTextMatrix(6, 1, QStringLiteral("the \"big\" one"));
    grid.setTextMatrix(7, 2, QStringLiteral("Tue - Mar 5, 24"));
    grid.setTextMatrix(7, 5, QStringLiteral("Fri - Apr 5, 24"));
    run.w().mUExport->trigger();
    run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Export Function"),
                             QStringLiteral("Export Completed to selected location!"));
    run.w().Text4->setText(QStringLiteral("Timeline.xls"));
    run.w().SSCommand23->setValue(true);

    QByteArray expected = "  Audit logs\t\t\t\t\r\n"
                          "Backup tapes\tWed - Jan 3, 24\tThu - Jan 4, 24\t\t\r\n"
                          "Zebra crossing\tMon - Jan 8, 24\t\t\tFri - Apr 5, 24\r\n"
                          "caf\xE9 \x93"
                          "front\x94 desk\t\t\t\t\r\n"
                          "tab here\t\t\t\t\r\n"
                          "\"the \"\"big\"\" one\"\t\t\t\t\r\n"
                          "\tTue - Mar 5, 24\t\t\tFri - Apr 5, 24\r\n";
    // Rows 8 to 500 are empty, but each one is still written as four tabs and CRLF: 493 lines of 6
    // bytes.
    for (int r = 8; r <= 500; ++r)
        expected += "\t\t\t\t\r\n";
    QCOMPARE(run.tmp.bytes(QStringLiteral("Timeline.xls")), expected);
    // The export leaves the timeline file untouched, so the sort and the edits are not saved.
    QCOMPARE(run.tmp.bytes(QStringLiteral("TODOActv.FIL")), file);
    run.fakes.prompts.verifyDone();
}

// LibreOffice Calc, told the file is tab-separated Windows-1252, finds every cell where
// the grid has it; told nothing, it still opens the ".xls" as a spreadsheet.
void TestWorkAreaExport::calcReadsTheFile()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice is not installed (scripts/install-packages.sh installs libreoffice-calc-nogui)");
    ExportRun run(timelineFile({"  Audit logs|Tue - Mar 5, 24||Fri - Apr 5, 24", "Backup tapes||Thu - Jan 4, 24|"}));
    run.grid().setTextMatrix(3, 1, QStringLiteral("caf\u00E9 \u201Cfront\u201D desk"));
    run.grid().setTextMatrix(4, 1, QStringLiteral("the \"big\" one"));
    run.grid().setTextMatrix(5, 3, QStringLiteral("Fri - Apr 5, 24"));
    run.expectDone();
    run.exportAs(QStringLiteral("Timeline.xls"));
    const QString exported = run.tmp.path() + QStringLiteral("/Timeline.xls");

    // A throwaway profile keeps soffice away from any user profile and is removed along with out
    // when the test ends.
    QTemporaryDir profile;
    QTemporaryDir out;
    auto convert = [&](const QStringList& filter) {
        QProcess calc;
        calc.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                        QStringLiteral("--headless"), QStringLiteral("--norestore")}
                                << filter
                                << QStringList{QStringLiteral("--convert-to"),
                                               QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76,1"),
                                               QStringLiteral("--outdir"), out.path(), exported});
        // Waits up to 120 seconds; soffice can be slow to start without a display.
        QVERIFY2(calc.waitForFinished(120000), "soffice did not finish");
        QCOMPARE(calc.exitCode(), 0);
    };
    convert({QStringLiteral("--infilter=Text - txt - csv (StarCalc):9,34,1,1")});
    QFile csv(out.path() + QStringLiteral("/Timeline.csv"));
    QVERIFY2(csv.open(QIODevice::ReadOnly), "no CSV came out");
    // Split only on LF so that a CR left at a line's end can be chopped below; SkipEmptyParts
    // drops a trailing empty part.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size() >= 5, true);
    for (int r = 1; r <= 5; ++r) {
        // Tab-separated, quotes only where a field holds one.
        QString line = lines.at(r - 1);
        if (line.endsWith(u'\r'))
            line.chop(1);
        QStringList cells = line.split(u'\t');
        for (QString& cell : cells) {
            if (cell.startsWith(u'"') && cell.endsWith(u'"') && cell.size() >= 2)
                cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        }
        // cells.value gives an empty string for columns past the end, so cells that Calc drops as
        // trailing empties still compare equal to empty grid cells.
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(cells.value(c - 1), run.grid().textMatrix(r, c));
    }
    csv.close();
    // The CSV is removed so that the existence check after the second conversion can only pass if
    // that run wrote a new one.
    csv.remove();

    convert({});
    QVERIFY2(QFile::exists(out.path() + QStringLiteral("/Timeline.csv")), "the .xls was not read as a spreadsheet");
    run.fakes.prompts.verifyDone();
}

void TestWorkAreaExport::failingAndReplacing()
{
    ExportRun run(timelineFile({"Audit logs|||"}));
    WorkArea1& w = run.w();
    // A folder path through a file: nothing can be written there.
    run.tmp.put(QStringLiteral("plain.txt"), "x");
    // The folder label decides where the file goes; a path through a plain file cannot be created.
    w.Label24->setText(run.tmp.path() + QStringLiteral("/plain.txt/"));
    run.fakes.prompts.expect(PromptIcon::Critical, ExportError, Failed);
    run.exportAs(QStringLiteral("Timeline.xls"));
    QVERIFY(!run.tmp.has(QStringLiteral("Timeline.xls")));
    QCOMPARE(w.Text4->text(), QStringLiteral("Timeline.xls"));
    // Then a writable folder: the failure is not carried over.
    w.Label24->setText(run.tmp.path() + u'/');
    run.expectDone();
    run.exportAs(QStringLiteral("Timeline.xls"));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Timeline.xls")).left(12), QByteArray("Audit logs\t\t"));
    QCOMPARE(w.File1->findItems(QStringLiteral("Timeline.xls"), Qt::MatchExactly).size(), 1);

    // A second export replaces without asking.
    run.grid().setTextMatrix(1, 1, QStringLiteral("Backup tapes"));
    run.expectDone();
    run.exportAs(QStringLiteral("Timeline.xls"));
    const QByteArray second = run.tmp.bytes(QStringLiteral("Timeline.xls"));
    QVERIFY(second.startsWith("Backup tapes\t"));
    // A failed write leaves the old file byte for byte.
    run.grid().setWriteFault([](const QString&) { return true; });
    run.grid().setTextMatrix(1, 1, QStringLiteral("Changed"));
    run.fakes.prompts.expect(PromptIcon::Critical, ExportError, Failed);
    run.exportAs(QStringLiteral("Timeline.xls"));
    // The failed write must leave the second export's file intact, not truncated.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Timeline.xls")), second);
    run.fakes.prompts.verifyDone();
}

void TestWorkAreaExport::lists()
{
    ExportRun run;
    WorkArea1& w = run.w();
    const QString disk1 = run.fakes.volumes.disk(1);
    QDir(disk1).mkpath(QStringLiteral("Reports"));
    QFile report(disk1 + QStringLiteral("/Reports/Old.XLS"));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.close();

    // A folder change: the label with a closing "/", the explanation, the drive and files.
    QVERIFY(w.Dir1->setPath(disk1 + QStringLiteral("/Reports")));
    QCOMPARE(w.Label24->text(), disk1 + QStringLiteral("/Reports/"));
    QCOMPARE(w.Label100[0]->text(), explanation(disk1 + QStringLiteral("/Reports/")));
    QCOMPARE(w.Drive1->rootPath(), disk1);
    QCOMPARE(w.File1->path(), disk1 + QStringLiteral("/Reports"));
    // A file click fills the name and the folder; the export goes there, one separator.
    QVERIFY(w.File1->setListIndex(0));
    QCOMPARE(w.Text4->text(), QStringLiteral("Old.XLS"));
    // A file click sets the folder label without a closing "/", unlike a folder change.
    QCOMPARE(w.Label24->text(), disk1 + QStringLiteral("/Reports"));
    run.expectDone();
    w.SSCommand23->setValue(true);
    // The timeline is empty, so each of the 500 rows is four tabs and CRLF: 500 × 6 = 3000 bytes,
    // which also shows the single-separator path replaced Old.XLS.
    QCOMPARE(QFileInfo(disk1 + QStringLiteral("/Reports/Old.XLS")).size(), qint64(500 * 6));

    // A drive change: the new drive's folder.
    auto choose = [&w](const QString& root) {
        // Matches by the start of the entry, since the combo text can carry more than the root
        // path.
        const int index = w.Drive1->findText(root, Qt::MatchStartsWith);
        QVERIFY(index >= 0);
        w.Drive1->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which is the signal the panel reacts to,
        // so it is emitted by hand.
        emit w.Drive1->activated(index);
    };
    choose(run.fakes.volumes.disk(2));
    QCOMPARE(w.Dir1->path(), run.fakes.volumes.disk(2));
    QCOMPARE(w.Label24->text(), run.fakes.volumes.disk(2) + u'/');

    // A drive that is not ready: the lists go back to the program folder's volume.
    run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Device/Drive Error"),
                             QStringLiteral("Device/Drive is Unavailable!"));
    // The offline volume makes the panel raise the drive error and fall back to the program
    // folder.
    choose(run.fakes.volumes.offline());
    QCOMPARE(w.Dir1->path(), run.tmp.path());
    QCOMPARE(w.Drive1->currentFolder(), run.tmp.path());
    QCOMPARE(w.Label24->text(), run.tmp.path() + u'/');

    // A folder that cannot be read any more when the user opens it.
    QVERIFY(w.Dir1->setPath(disk1));
    QVERIFY(QDir(disk1 + QStringLiteral("/Reports")).removeRecursively());
    // Dir1 still lists the deleted folder because the list was read before the removal.
    const QList<QListWidgetItem*> gone = w.Dir1->findItems(QStringLiteral("Reports"), Qt::MatchContains);
    QCOMPARE(gone.size(), 1);
    run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Device Status"),
                             QStringLiteral("Device Unavailable!  "));
    emit w.Dir1->itemActivated(gone.first());
    QCOMPARE(w.Dir1->path(), run.tmp.path());
    QCOMPARE(w.Drive1->currentFolder(), run.tmp.path());
    QCOMPARE(w.File1->path(), run.tmp.path());

    // Reopening puts name, folder and lists back on the program folder.
    w.Text4->setText(QStringLiteral("Other.xls"));
    QVERIFY(w.Dir1->setPath(run.fakes.volumes.disk(2)));
    // Closing and reopening must undo both the typed name and the folder change made just before.
    w.SSCommand4[5]->setValue(true);
    w.mUExport->trigger();
    QCOMPARE(w.Text4->text(), QStringLiteral("Timeline.xls"));
    QCOMPARE(w.Label24->text(), run.tmp.path());
    QCOMPARE(w.Dir1->path(), run.tmp.path());
    QCOMPARE(w.File1->path(), run.tmp.path());
    QCOMPARE(w.Drive1->currentFolder(), run.tmp.path());
    run.fakes.prompts.verifyDone();
}

QTEST_MAIN(TestWorkAreaExport)
#include "tst_workarea_export.moc"
