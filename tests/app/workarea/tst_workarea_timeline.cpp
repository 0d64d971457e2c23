#include "TimelineRun.h"

#include "common/Helpers.h"
#include "platform/printing/PrintPreview.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>

namespace {

const QString SaveTitle = QStringLiteral("File Save Command");
const QString Saved = QStringLiteral("Project Timeline/To Do List Has Been Saved/Updated!");

// Builds rows whose day is r % 28 + 1, so row 1 is Jan 2, row 27 is Jan 28 and row 28 wraps to Jan
// 1; the actual and review fields are empty.
QStringList numberedRows(int count)
{
    QStringList rows;
    for (int r = 1; r <= count; ++r)
        rows.append(QStringLiteral("Item %1|Mon - Jan %2, 24||").arg(r).arg(r % 28 + 1));
    return rows;
}

// Items "i1" to "iN", so each item's position in the file can be read back from the grid.
QStringList items(int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(QStringLiteral("i%1").arg(i));
    return out;
}

void expectSavePrompt(WorkAreaRun& run, PromptAnswer answer)
{
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                             QStringLiteral("Save changes/entries before next action?"), answer);
}

void expectDeletion(WorkAreaRun& run, const QString& question, PromptAnswer answer)
{
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Delete Row"), question, answer);
}

} // namespace

// The timeline grid, its file and its commands.
class TestWorkAreaTimeline : public QObject
{
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void layoutOfTheGrid();
    void columnsFitBesideTheScrollBar_data();
    void columnsFitBesideTheScrollBar();
    void saving_data();
    void saving();
    void savingWithNothingChanged();
    void clearGrid_data();
    void clearGrid();
    void insertRow();
    void rowDeletion_data();
    void rowDeletion();
    void deletionNamesTheChosenRow();
    void clickAfterADeclinedDeletionOffersDeletion();
    void sorts_data();
    void sorts();
    void notifications();
    void toolbarRouting_data();
    void toolbarRouting();
    void quotesNeverReachTheFile();
    void roadOfTheTimeline();
};

// Each row of the file fills grid columns 1 to 5, and the fourth item lands in the spacer and is
// dropped.
void TestWorkAreaTimeline::reading_data()
{
    QTest::addColumn<QByteArray>("file");   // null: no file
    QTest::addColumn<QStringList>("rows"); // rows 1 to n as the grid shows them; the rest empty
    QTest::addColumn<int>("held");         // the rows the load says the file holds; 0: it says nothing
    const QStringList row{"Audit logs|Tue - Mar 5, 24||Fri - Apr 5, 24"};
    QTest::newRow("one row") << listFile({"Audit logs", "Tue - Mar 5, 24", "", "", "Fri - Apr 5, 24"}) << row
                             << 0;
    // Splits each numbered row into its fields and puts an empty item in the spacer position,
    // giving 60 items for 12 rows.
    QStringList sixty;
    for (const QString& r : numberedRows(12)) {
        const QStringList p = r.split(u'|');
        sixty << p[0] << p[1] << p[2] << QString() << p[3];
    }
    QTest::newRow("12 rows, 60 items") << listFile(sixty) << numberedRows(12) << 0;
    QTest::newRow("empty file") << QByteArray("") << QStringList() << 0;
    QTest::newRow("missing file") << QByteArray() << QStringList() << 0;
    // Items 1 to 5 fill row 1 with i4 in the spacer, which gives "i1|i2|i3|i5"; i6 and i7 start
    // row 2.
    QTest::newRow("7 items: a row cut short keeps what it has")
        << listFile(items(7)) << QStringList{"i1|i2|i3|i5", "i6|i7||"} << 0;
    QStringList fullRows;
    // Row r holds items 5r+1, 5r+2, 5r+3 and 5r+5; item 5r+4 sits in the spacer.
    for (int r = 0; r < 500; ++r)
        fullRows.append(QStringLiteral("i%1|i%2|i%3|i%4").arg(5 * r + 1).arg(5 * r + 2).arg(5 * r + 3).arg(5 * r + 5));
    // Rows past 500 are left out, and the load says so before anything can be saved.
    QTest::newRow("2,600 items: past row 500 left out") << listFile(items(2600)) << fullRows << 520;
    // 2,501 items make 501 rows, the last holding a single item, so the load reports 501.
    QTest::newRow("2,501 items: one item past row 500") << listFile(items(2501)) << fullRows << 501;
    QStringList emptyTail = items(2500);
    for (int i = 0; i < 40; ++i)
        emptyTail << QString();
    // 2,540 items would make 508 rows, but the trailing empty rows are not counted, so nothing is
    // reported.
    QTest::newRow("2,540 items, the last 40 empty") << listFile(emptyTail) << fullRows << 0;
    QTest::newRow("a line without quotes") << QByteArray("Audit logs\r\n\"Tue - Mar 5, 24\"\r\n")
                                           << QStringList{"Audit logs|Tue - Mar 5, 24||"} << 0;
    QTest::newRow("leading blanks: inside the quotes kept, before them dropped")
        << QByteArray("\"  Audit logs\"\r\n  \"Tue - Mar 5, 24\"\r\n")
        << QStringList{"  Audit logs|Tue - Mar 5, 24||"} << 0;
    QTest::newRow("the spacer's item is not shown or kept")
        << listFile({"Audit", "", "", "stray", ""}) << QStringList{"Audit|||"} << 0;
}

// Each file as the grid shows it, then what the next save writes: 500 rows of five
// items, the spacer empty.
void TestWorkAreaTimeline::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    QFETCH(int, held);
    TimelineRun run(file);
    // The warning is expected only for files longer than 500 rows. While it is up, row 500's
    // review cell already shows i2500 (5 × 499 + 5) and the area is already 1.
    if (held > 0) {
        run.fakes.prompts.expect(
            PromptIcon::Exclamation, QStringLiteral("Project Timeline/To Do List"),
            QStringLiteral("TODOActv.FIL holds %1 rows, but the grid has room for 500: only "
                           "the first 500 are shown, and a save will keep only those 500.")
                .arg(held));
        // Told with the rows on show, and with nothing yet to save.
        run.fakes.prompts.whileShown([&] {
            QCOMPARE(run.grid().textMatrix(500, 5), QStringLiteral("i2500"));
            QCOMPARE(run.w().state().CurrentArea, 1);
        });
    }
    run.enter();
    // 501 rows: the title row and 500 item rows, whatever the file held.
    QCOMPARE(run.grid().rows(), 501);
    QCOMPARE(gridRows(run.grid(), int(rows.size())), rows);
    QCOMPARE(filledRowsFrom(run.grid(), int(rows.size()) + 1), 0);
    QCOMPARE(run.w().state().DirtyFlag, 0);
    // A fresh load is clean, so both saves are disabled while Clear stays enabled.
    QVERIFY(!run.w().SSCommand19[5]->isEnabled());
    QVERIFY(!run.w().mOSave->isEnabled());
    QVERIFY(run.w().mOCl->isEnabled());

    QCOMPARE(run.savedBytes(), timelineFile(rows));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaTimeline::layoutOfTheGrid()
{
    TimelineRun run;
    run.enter();
    VSFlexGrid& grid = run.grid();
    // Six columns, with 0 the fixed one; only the To Do Item column is not centred.
    QCOMPARE(grid.cols(), 6);
    QCOMPARE(gridRows(grid, 0), QStringList());
    QStringList titles;
    for (int c = 1; c <= 5; ++c)
        titles.append(grid.textMatrix(0, c));
    QCOMPARE(titles, (QStringList{"To Do Item", "To Do Date", "Actual Date", "", "Next Review Date"}));
    for (int c = 1; c <= 5; ++c) {
        QCOMPARE(grid.fixedAlignment(c), int(VSFlexGrid::AlignCenterCenter));
        QCOMPARE(grid.colAlignment(c), c == 1 ? int(VSFlexGrid::AlignGeneral) : int(VSFlexGrid::AlignCenterCenter));
    }
    QCOMPARE(grid.editable(), 2);
    QVERIFY(grid.scrollTips());
    QVERIFY(run.w().MonthView1->isHidden());
    // The picker keeps its designed width of 3780 twips.
    const QRect picker = ElasticRescaler::designRect(run.w().MonthView1);
    QCOMPARE(picker.width(), 3780);
    // Read back from where it is drawn: within the pixel (15 twips) its edges round to.
    QVERIFY2(qAbs(picker.height() - 2820) < 15, qPrintable(QString::number(picker.height())));
    QCOMPARE(run.w().state().SelectedRow, 0);
}

void TestWorkAreaTimeline::columnsFitBesideTheScrollBar_data()
{
    // Checked both at full screen and with window mode 9.
    QTest::addColumn<int>("windowMode");
    QTest::newRow("full screen") << 0;
    QTest::newRow("smaller display") << 9;
}

// With its rows filled the grid scrolls up and down; its columns, "Next Review Date"
// included, stand whole beside the scroll bar, so the first click on a review date opens
// the picker rather than scrolling the grid sideways.
void TestWorkAreaTimeline::columnsFitBesideTheScrollBar()
{
    QFETCH(int, windowMode);
    QStringList rows;
    for (int r = 1; r <= 480; ++r)
        rows << QStringLiteral("Review access logs %1|Mon - Mar 4, 24||Tue - Mar 5, 24").arg(r);
    // 480 filled rows are enough to make the grid scroll vertically.
    TimelineRun run(timelineFile(rows));
    HINFO1().WindowMode = windowMode;
    run.enter();
    QCoreApplication::processEvents();
    WorkArea1& w = run.w();
    QTableWidget* table = run.grid().table();
    QVERIFY(table->verticalScrollBar()->isVisible());

    // Adds the row header to every column's width; the total must fit within the header plus the
    // viewport, which is why the horizontal bar's maximum is 0.
    int columns = table->verticalHeader()->width();
    for (int c = 0; c < table->columnCount(); ++c)
        columns += table->columnWidth(c);
    QVERIFY2(columns <= table->verticalHeader()->width() + table->viewport()->width(),
             qPrintable(QStringLiteral("%1 of %2").arg(columns).arg(table->viewport()->width())));
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    // The parts of the width as laid out: to-do item 0.34, the dates 0.2, 0.2 and 0.24.
    QVERIFY(qAbs(run.grid().colWidth(1) * 0.2 - run.grid().colWidth(2) * 0.34) <= 30);
    QVERIFY(qAbs(run.grid().colWidth(5) * 0.2 - run.grid().colWidth(2) * 0.24) <= 30);

    // Table indexes are one less than grid ones, because the grid's fixed row and column are the
    // headers: table cell (0, 4) is grid row 1, column 5.
    const QRect cell = table->visualRect(table->model()->index(0, 4));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(w.MonthView1->isVisible());
    QCOMPARE(table->horizontalScrollBar()->value(), 0);
    QCOMPARE(w.state().GridRow, 1);
    QCOMPARE(w.state().GridCol, 5);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaTimeline::saving_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("fails");
    // Six rows, each route once written and once failing, named like "Save button, written".
    for (bool fails : {false, true}) {
        const char* how = fails ? "failing" : "written";
        for (const char* route : {"Save button", "menu Save", "save prompt"})
            QTest::addRow("%s, %s", route, how) << QString::fromLatin1(route) << fails;
    }
}

// A change saved by each road: the timeline's own "&Save" confirms, the menu's and the
// save prompt's Yes write without a word. A write that fails is reported, leaves the old
// file and keeps the change marked; the save prompt's failure keeps the user in the area.
void TestWorkAreaTimeline::saving()
{
    QFETCH(QString, route);
    QFETCH(bool, fails);
    const QByteArray before = timelineFile({"Audit logs|||"});
    TimelineRun run(before);
    run.enter();
    WorkArea1& w = run.w();
    // A written cell marks the change and enables both saves.
    run.grid().setTextMatrix(2, 1, QStringLiteral("Backup tapes"));
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(w.SSCommand19[5]->isEnabled());
    QVERIFY(w.mOSave->isEnabled());
    if (fails)
        run.tmp.folder().setWriteFault([](const QString& name) { return name == u"TODOActv.FIL"; });

    if (route == u"save prompt")
        expectSavePrompt(run, PromptAnswer::Yes);
    // A failure is always reported with an error naming the file, but a success is confirmed only
    // for the Save button.
    if (fails)
        run.fakes.prompts.expectContaining(PromptIcon::Critical, SaveTitle, QStringLiteral("TODOActv.FIL"));
    else if (route == u"Save button")
        run.fakes.prompts.expect(PromptIcon::Information, SaveTitle, Saved);

    if (route == u"Save button")
        QTest::mouseClick(w.SSCommand19[5], Qt::LeftButton);
    else if (route == u"menu Save")
        w.mOSave->trigger();
    else
        w.SSCommand11[0]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    const QByteArray after = timelineFile({"Audit logs|||", "Backup tapes|||"});
    QCOMPARE(run.tmp.bytes(QStringLiteral("TODOActv.FIL")), fails ? before : after);
    QCOMPARE(w.state().DirtyFlag, fails ? 1 : 0);
    // Only a successful save from the prompt lets the user leave to area 0; every other case stays
    // in the timeline.
    QCOMPARE(w.state().CurrentArea, route == u"save prompt" && !fails ? 0 : 1);
    QVERIFY(!BusyCursorIsOn());
    if (route == u"menu Save" && !fails) {
        QVERIFY(!w.SSCommand19[5]->isEnabled());
        QVERIFY(!w.mOSave->isEnabled());
    }
    if (route == u"Save button")
        QVERIFY(w.SSCommand19[5]->isEnabled());
}

void TestWorkAreaTimeline::savingWithNothingChanged()
{
    TimelineRun run;
    run.enter();
    // With nothing changed, neither the Save button nor a force-enabled menu Save writes the file.
    run.w().SSCommand19[5]->setValue(true);
    run.w().mOSave->setEnabled(true);
    run.w().mOSave->trigger();
    QVERIFY(!run.tmp.has(QStringLiteral("TODOActv.FIL")));
    // Leaving asks nothing either.
    run.w().SSCommand11[0]->setValue(true);
    QCOMPARE(run.w().state().CurrentArea, 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // "No" to the save prompt drops the change.
    run.w().SSCommand11[1]->setValue(true);
    run.grid().setTextMatrix(1, 1, QStringLiteral("Audit"));
    expectSavePrompt(run, PromptAnswer::No);
    run.w().SSCommand11[0]->setValue(true);
    QVERIFY(!run.tmp.has(QStringLiteral("TODOActv.FIL")));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaTimeline::clearGrid_data()
{
    QTest::addColumn<PromptAnswer>("answer");
    QTest::newRow("Yes") << PromptAnswer::Yes;
    QTest::newRow("No") << PromptAnswer::No;
    QTest::newRow("Cancel") << PromptAnswer::Cancel;
}

void TestWorkAreaTimeline::clearGrid()
{
    QFETCH(PromptAnswer, answer);
    const QByteArray file = timelineFile({"Audit logs|Tue - Mar 5, 24||Sat - Mar 9, 24", "Keys|||"});
    TimelineRun run(file);
    run.enter();
    // Row 1's review date colours its item and review cells.
    QCOMPARE(rowColours(run.grid(), 1), QStringLiteral("R---R"));
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Clear Grid"),
                             QStringLiteral("Do you really want To Clear the Grid?"), answer);
    run.w().SSCommand19[6]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    const Prompt& asked = run.fakes.prompts.shown().last();
    // The question offers Yes, No and Cancel with default button 2, and only Yes clears.
    QCOMPARE(asked.buttons, PromptButtons::YesNoCancel);
    QCOMPARE(asked.defaultButton, 2);

    const bool cleared = answer == PromptAnswer::Yes;
    // Clearing empties the cells and colours but keeps all 501 rows and the titles.
    QCOMPARE(run.grid().rows(), 501);
    QCOMPARE(filledRowsFrom(run.grid(), 1), cleared ? 0 : 2);
    QCOMPARE(rowColours(run.grid(), 1), cleared ? QStringLiteral("-----") : QStringLiteral("R---R"));
    QCOMPARE(run.grid().textMatrix(0, 1), QStringLiteral("To Do Item"));
    QCOMPARE(run.w().state().DirtyFlag, cleared ? 1 : 0);
    // The file waits for the save.
    QCOMPARE(run.tmp.bytes(QStringLiteral("TODOActv.FIL")), file);
}

void TestWorkAreaTimeline::insertRow()
{
    QStringList rows;
    // 499 items leave row 500 empty, so one insertion fits.
    for (int r = 1; r <= 499; ++r)
        rows.append(QStringLiteral("Item %1|||").arg(r));
    TimelineRun run(timelineFile(rows));
    run.enter();
    WorkArea1& w = run.w();

    // Nothing chosen: nothing inserted.
    w.mOIn->trigger();
    QCOMPARE(run.grid().textMatrix(1, 1), QStringLiteral("Item 1"));
    QCOMPARE(w.state().DirtyFlag, 0);

    run.click(7, 1);
    QCOMPARE(w.state().SelectedRow, 7);
    QCOMPARE(run.grid().editable(), 1);
    w.mOIn->trigger();
    // Inserting at row 7 shifts rows 7 to 499 down by one, so Item 499 ends in row 500 and the
    // grid keeps 501 rows.
    QCOMPARE(run.grid().rows(), 501);
    QCOMPARE(run.grid().textMatrix(6, 1), QStringLiteral("Item 6"));
    QCOMPARE(run.grid().textMatrix(7, 1), QString());
    QCOMPARE(run.grid().textMatrix(8, 1), QStringLiteral("Item 7"));
    QCOMPARE(run.grid().textMatrix(500, 1), QStringLiteral("Item 499"));
    QCOMPARE(run.grid().row(), 7);
    QCOMPARE(run.grid().editable(), 0);
    QCOMPARE(w.state().DirtyFlag, 1);
    // The choice is used up: 999, which the Exit button freed as it took the focus.
    QTRY_VERIFY(w.SSCommand19[0]->hasFocus());
    QCOMPARE(w.state().SelectedRow, 0);

    // Row 500 holds an item now: it is kept, and the insertion refused.
    run.click(3, 1);
    run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Insert Row"),
                             QStringLiteral("The last row holds an item. Delete a row first."));
    w.mOIn->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.grid().textMatrix(3, 1), QStringLiteral("Item 3"));
    QCOMPARE(run.grid().textMatrix(500, 1), QStringLiteral("Item 499"));
}

void TestWorkAreaTimeline::rowDeletion_data()
{
    // Colour strings have one character per column 1 to 5, and rows are separated by spaces.
    QTest::addColumn<QString>("background"); // "colour" or "picture"
    QTest::addColumn<int>("chosen");          // 0: nothing clicked
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("itemsAfter"); // items of rows 1 to 4
    QTest::addColumn<QString>("colours");        // colours of rows 1 to 3 afterwards
    const QString auditQuestion = QStringLiteral("Delete Activity and Dates for - \nAudit logs, Tue - Mar 5, 24?");
    // With no row clicked, row 1 is the one deleted. Yes shifts the rows below up, so Keys and
    // Badges rise and a row 4 becomes empty.
    QTest::newRow("nothing chosen: row 1, Yes") << "colour" << 0 << PromptAnswer::Yes << auditQuestion
                                                << QStringList{"", "Keys", "Badges", ""} << "----- ----- R---R";
    // A row without an item gets a plain question. Deleting it moves Badges up with its colours.
    QTest::newRow("a row without an item") << "colour" << 2 << PromptAnswer::Yes << "Delete This Row?"
                                           << QStringList{"Audit logs", "Keys", "Badges", ""}
                                           << "Y---Y ----- R---R";
    // No gives the row the grid's colour back, its review colour with it.
    QTest::newRow("colour background, No") << "colour" << 1 << PromptAnswer::No << auditQuestion
                                           << QStringList{"Audit logs", "", "Keys", "Badges"}
                                           << "NNNNN ----- -----";
    // Cancel acts like No: the texts stay in place.
    QTest::newRow("colour background, Cancel") << "colour" << 1 << PromptAnswer::Cancel << auditQuestion
                                               << QStringList{"Audit logs", "", "Keys", "Badges"}
                                               << "NNNNN ----- -----";
    // On a picture every cell colour goes, the texts stay.
    QTest::newRow("picture background, Yes") << "picture" << 1 << PromptAnswer::Yes << auditQuestion
                                             << QStringList{"", "Keys", "Badges", ""} << "----- ----- -----";
    QTest::newRow("picture background, No") << "picture" << 1 << PromptAnswer::No << auditQuestion
                                            << QStringList{"Audit logs", "", "Keys", "Badges"}
                                            << "----- ----- -----";
}

// Row 1 "Audit logs" yellow by its review date, row 2 dates without an item, row 3
// "Keys", row 4 "Badges" red.
void TestWorkAreaTimeline::rowDeletion()
{
    QFETCH(QString, background);
    QFETCH(int, chosen);
    QFETCH(PromptAnswer, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, itemsAfter);
    QFETCH(QString, colours);
    TimelineRun run(timelineFile({"Audit logs|Tue - Mar 5, 24||Mon - Mar 25, 24", "|Tue - Mar 5, 24||", "Keys|||",
                                  "Badges|||Sat - Mar 9, 24"}));
    // A picture file and a Gcolor1.Fls record naming it give the grid a wallpaper, which is
    // checked at the end.
    if (background == u"picture") {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(run.tmp.path() + QStringLiteral("/WP3.jpg")));
        run.tmp.put(QStringLiteral("Gcolor1.Fls"), records20({{42, stringRecord("WP3")}}));
    }
    run.enter();
    WorkArea1& w = run.w();
    QCOMPARE(rowColours(run.grid(), 1), QStringLiteral("Y---Y"));
    if (chosen > 0)
        run.click(chosen, 1);
    // Row 1 is the marked row when nothing was clicked.
    const int marked = chosen > 0 ? chosen : 1;
    expectDeletion(run, question, answer);
    // While the question is up, the marked row is shown all red.
    run.fakes.prompts.whileShown([&] { QCOMPARE(rowColours(run.grid(), marked), QStringLiteral("RRRRR")); });
    w.SSCommand19[3]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.fakes.prompts.shown().last().defaultButton, 2);

    QStringList got;
    for (int r = 1; r <= 4; ++r)
        got.append(run.grid().textMatrix(r, 1));
    QCOMPARE(got, itemsAfter);
    QCOMPARE(run.grid().rows(), 501);
    QCOMPARE(QStringList({rowColours(run.grid(), 1), rowColours(run.grid(), 2), rowColours(run.grid(), 3)})
                 .join(u' '),
             colours);
    // Only Yes marks a change. Either way the delete commands end disabled, the grid leaves
    // editing and the Save button stays enabled.
    const bool removed = answer == PromptAnswer::Yes;
    QCOMPARE(w.state().DirtyFlag, removed ? 1 : 0);
    QTRY_VERIFY(w.SSCommand19[0]->hasFocus());
    QCOMPARE(w.state().SelectedRow, removed ? 0 : marked); // the Exit button's focus frees 999
    QVERIFY(!w.SSCommand19[3]->isEnabled());
    QVERIFY(!w.mODel->isEnabled());
    QVERIFY(w.SSCommand19[5]->isEnabled());
    QCOMPARE(run.grid().editable(), 0);
    if (background == u"picture") {
        QVERIFY(!run.grid().wallPaper().isNull());
        QVERIFY(!w.state().SavedRowColor.isValid());
    }
}

// The cell clicked last and the row chosen part when the grid takes the focus back on
// another row: the question names, and the deletion removes, the chosen row.
void TestWorkAreaTimeline::deletionNamesTheChosenRow()
{
    TimelineRun run(timelineFile({"Audit logs|||", "Keys|||", "Badges|||"}));
    run.enter();
    WorkArea1& w = run.w();
    // Row 1 is clicked, then Down twice moves the current row to 3 without a click.
    run.click(1, 1);
    QCOMPARE(w.state().GridRow, 1);
    QTest::keyClick(run.grid().table(), Qt::Key_Down);
    QTest::keyClick(run.grid().table(), Qt::Key_Down);
    QCOMPARE(run.grid().row(), 3);
    // Moving the focus away and back to the grid makes row 3 the chosen row while GridRow stays 1.
    w.Text1[0]->setFocus();
    run.grid().table()->setFocus();
    QTRY_COMPARE(w.state().SelectedRow, 3);
    QCOMPARE(w.state().GridRow, 1);
    QVERIFY(w.SSCommand19[3]->isEnabled());

    expectDeletion(run, QStringLiteral("Delete Activity and Dates for - \nBadges, ?"), PromptAnswer::Yes);
    // The menu item is enabled by hand before it is triggered, so the deletion comes from the
    // menu.
    w.mODel->setEnabled(true);
    w.mODel->trigger();
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(gridRows(run.grid(), 3), (QStringList{"Audit logs|||", "Keys|||", "|||"}));
}

// The question is a window of its own: when it closes, the timeline's window becomes
// active again only after the user's next click has landed on the grid. Coming back to
// the window gives the grid no focus of its own, so the grid's focus rule leaves what
// that click enabled.
void TestWorkAreaTimeline::clickAfterADeclinedDeletionOffersDeletion()
{
    TimelineRun run(timelineFile({"Audit logs|||", "Keys|||"}));
    run.enter();
    WorkArea1& w = run.w();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    run.click(2, 1);
    // The question's window takes the activation while it is up.
    QWidget question;
    expectDeletion(run, QStringLiteral("Delete Activity and Dates for - \nKeys, ?"), PromptAnswer::No);
    run.fakes.prompts.whileShown([&] {
        question.show();
        QApplication::setActiveWindow(&question);
    });
    w.SSCommand19[3]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(!w.SSCommand19[3]->isEnabled());
    QVERIFY(!w.mODel->isEnabled());

    // An empty "To Do Item" cell, clicked before the timeline's window is active again.
    question.hide();
    // The click lands while the other window is still active, and it alone enables the delete
    // commands.
    run.click(3, 1);
    QVERIFY(w.SSCommand19[3]->isEnabled());
    QApplication::setActiveWindow(&w);
    QVERIFY(w.isActiveWindow());
    QVERIFY(run.grid().table()->hasFocus());
    QCOMPARE(w.state().GridRow, 3);
    QCOMPARE(run.grid().editable(), 1);
    QVERIFY(w.SSCommand19[3]->isEnabled());
    QVERIFY(w.mODel->isEnabled());

    // The focus moving to the grid from another control still follows the rule.
    w.SSCommand19[0]->setFocus();
    run.grid().table()->setFocus();
    QTRY_VERIFY(!w.SSCommand19[3]->isEnabled());
}

void TestWorkAreaTimeline::sorts_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("clicks"); // 1 ascending, 2 descending
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("dirty");
    // Empty strings are empty rows in the file; the sort packs the items together from row 1.
    QTest::newRow("3 items by item") << QStringList{"keys|||", "", "", "Audit logs|||", "", "badges|||"} << 1 << 1
                                     << QStringList{"Audit logs|||", "badges|||", "keys|||", "|||"} << 1;
    // The row that has a date but no item is dropped, and the undated Badges sorts first.
    QTest::newRow("by To Do Date, a dated row without an item goes")
        << QStringList{"Keys|Mon - Jan 8, 24||", "|Tue - Jan 2, 24||", "Audit|Wed - Jan 3, 24||", "Badges|||"} << 2 << 1
        << QStringList{"Badges|||", "Audit|Wed - Jan 3, 24||", "Keys|Mon - Jan 8, 24||", "|||"} << 1;
    QTest::newRow("descending leaves the rows as sorted")
        << QStringList{"keys|||", "", "Audit logs|||", "badges|||"} << 1 << 2
        << QStringList{"keys|||", "badges|||", "Audit logs|||", "|||"} << 0;
    // Sorting by review date, not by text: as text, descending would give b, c, a by weekday, but
    // by date it gives a, b, c.
    QTest::newRow("review dates descending, a year apart")
        << QStringList{"a|||Mon - Jan 8, 24", "b|||Wed - Jan 3, 24", "c|||Tue - Jan 3, 23"} << 5 << 2
        << QStringList{"a|||Mon - Jan 8, 24", "b|||Wed - Jan 3, 24", "c|||Tue - Jan 3, 23", "|||"} << 0;
}

// A click on a column title; a second one sorts the other way. Every sort keeps 500
// item rows and every item.
void TestWorkAreaTimeline::sorts()
{
    QFETCH(QStringList, rows);
    QFETCH(int, col);
    QFETCH(int, clicks);
    QFETCH(QStringList, after);
    QFETCH(int, dirty);
    TimelineRun run(timelineFile(rows));
    run.enter();
    QHeaderView* titles = run.grid().table()->horizontalHeader();
    // Aims at the middle of the title section; the header's section index is the grid column minus
    // one.
    const QPoint title(titles->sectionViewportPosition(col - 1) + titles->sectionSize(col - 1) / 2, 5);
    for (int i = 0; i < clicks; ++i) {
        // DirtyFlag is cleared before each click, so the dirty result reflects only the last
        // click: a descending sort leaves it 0.
        run.w().state().DirtyFlag = 0;
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, title);
    }
    QCOMPARE(gridRows(run.grid(), int(after.size())), after);
    QCOMPARE(run.grid().rows(), 501);
    QCOMPARE(filledRowsFrom(run.grid(), int(after.size())), 0);
    QCOMPARE(run.w().state().DirtyFlag, dirty);
    QCOMPARE(titles->sortIndicatorOrder(), clicks == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TestWorkAreaTimeline::notifications()
{
    TimelineRun run(timelineFile({"Audit logs|||", "Keys|||"}));
    run.enter();
    WorkArea1& w = run.w();
    VSFlexGrid& grid = run.grid();

    // A cell written: the change is marked and can be saved.
    grid.setTextMatrix(3, 1, QStringLiteral("Badges"));
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(w.SSCommand19[5]->isEnabled());
    QVERIFY(w.mOSave->isEnabled());

    // A row dragged.
    w.state().DirtyFlag = 0;
    // Moving the first row's header section onto the second swaps the rows and marks a change.
    grid.table()->verticalHeader()->moveSection(0, 1);
    QCOMPARE(w.state().DirtyFlag, 1);
    QCOMPARE(gridRows(grid, 2), (QStringList{"Keys|||", "Audit logs|||"}));

    // A key in the cell editor, a scroll: the date picker goes.
    run.click(1, 2);
    QVERIFY(w.MonthView1->isVisible());
    // A typed key opens the cell editor and hides the picker.
    QTest::keyClick(grid.table(), 'Z');
    QVERIFY(grid.isEditing());
    QVERIFY(w.MonthView1->isHidden());
    QTest::keyClick(run.editor(), Qt::Key_Escape);
    run.click(1, 2);
    QVERIFY(w.MonthView1->isVisible());
    // Scrolling the grid to another top row hides the picker too.
    grid.setTopRow(30);
    QVERIFY(w.MonthView1->isHidden());

    // The scroll tip.
    grid.setTextMatrix(12, 1, QStringLiteral("Audit logs"));
    QScrollBar* bar = grid.table()->verticalScrollBar();
    // The slider is dragged to value 11, which is the top row index from zero, so the tip names
    // grid row 12.
    bar->setSliderDown(true);
    bar->setValue(11);
    bar->setSliderDown(false);
    QCOMPARE(grid.scrollTipText(), QStringLiteral(" Row 12: Audit logs "));

    // The right button pops up the Options menu over the grid and the toolbar.
    for (QWidget* control : std::initializer_list<QWidget*>{grid.table()->viewport(), w.SSCommand19[3], w.SSCommand20}) {
        QTest::mouseClick(control, Qt::RightButton, {}, QPoint(5, 5));
        QTRY_VERIFY2(w.mO->isVisible(), qPrintable(control->objectName()));
        w.mO->hide();
    }
}

void TestWorkAreaTimeline::toolbarRouting_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("effect");
    QTest::newRow("0 Exit") << 0 << "area 0";
    QTest::newRow("1 Delete Item fm File") << 1 << "history";
    QTest::newRow("2 Add to To Do Grid") << 2 << "placed";
    QTest::newRow("3 Delete Item from Grid") << 3 << "asked Delete Row";
    QTest::newRow("4 Print Options") << 4 << "navigation bar 3";
    QTest::newRow("5 Save") << 5 << "asked File Save Command";
    QTest::newRow("6 Clear Grid") << 6 << "asked Clear Grid";
}

// Every button of the timeline's toolbar first hides the date picker and clears the
// tip of the print panel's "Printer &Font", then does its own.
void TestWorkAreaTimeline::toolbarRouting()
{
    QFETCH(int, index);
    QFETCH(QString, effect);
    TimelineRun run(timelineFile({"Audit logs|||Sat - Mar 9, 24"}));
    run.tmp.put(QStringLiteral("TODONAME.FIL"), listFile({"Audit logs", "Keys"}));
    run.enter();
    WorkArea1& w = run.w();
    w.SSPanel80->SSCommand80[0]->setToolTip(QStringLiteral("a tip"));
    w.SSPanel80->VSP1->setNavigationBar(0);
    run.click(1, 5);
    QVERIFY(w.MonthView1->isVisible());
    w.Text1[0]->setText(QStringLiteral("Keys"));
    w.state().DirtyFlag = 1;
    // Each button that asks something gets its prompt registered: Delete and Clear are answered
    // No, and Exit's save prompt is answered No.
    if (index == 3)
        expectDeletion(run, QStringLiteral("Delete Activity and Dates for - \nAudit logs, ?"), PromptAnswer::No);
    if (index == 5)
        run.fakes.prompts.expect(SaveTitle, Saved);
    if (index == 6)
        run.fakes.prompts.expect(QStringLiteral("Clear Grid"), QStringLiteral("Do you really want To Clear the Grid?"),
                                 PromptAnswer::No);
    if (index == 0)
        run.fakes.prompts.expect(QStringLiteral("Save Changes?"), QStringLiteral("Save changes/entries before next action?"),
                                 PromptAnswer::No);

    // The object name confirms that the index reaches the intended button.
    QCOMPARE(w.SSCommand19[index]->objectName(), QStringLiteral("SSCommand19_%1").arg(index));
    w.SSCommand19[index]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(w.MonthView1->isHidden());
    QCOMPARE(w.SSPanel80->SSCommand80[0]->toolTip(), QString());
    QVERIFY(!BusyCursorIsOn());
    if (effect == u"area 0")
        QCOMPARE(w.state().CurrentArea, 0);
    if (effect == u"history")
        QCOMPARE(run.tmp.bytes(QStringLiteral("TODONAME.FIL")), listFile({"Audit logs"}));
    // Add to To Do Grid places the name in row 2, the first empty row after Audit logs.
    if (effect == u"placed")
        QCOMPARE(run.grid().textMatrix(2, 1), QStringLiteral("Keys"));
    if (effect == u"navigation bar 3")
        QCOMPARE(w.SSPanel80->VSP1->NavigationBar(), 3);
    if (effect == u"asked File Save Command")
        QVERIFY(run.tmp.has(QStringLiteral("TODOActv.FIL")));
}

// A double quote typed or pasted into a cell never reaches the cell, so every row reads
// back whole.
void TestWorkAreaTimeline::quotesNeverReachTheFile()
{
    TimelineRun run;
    run.enter();
    WorkArea1& w = run.w();
    run.click(1, 1);
    // The first key opens the editor. The double quotes typed after it are dropped, which leaves
    // "Audit logs".
    QTest::keyClick(run.grid().table(), 'A');
    auto* editor = run.editor();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("udit \"logs\""));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(run.grid().textMatrix(1, 1), QStringLiteral("Audit logs"));

    run.click(2, 1);
    QTest::keyClick(run.grid().table(), 'K');
    editor = run.editor();
    // A pasted double quote and tab are dropped too: "eys \"front\"\tdoor" becomes "Keys
    // frontdoor".
    QApplication::clipboard()->setText(QStringLiteral("eys \"front\"\tdoor"));
    editor->paste();
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(run.grid().textMatrix(2, 1), QStringLiteral("Keys frontdoor"));

    // A character the file cannot hold is refused with a message.
    run.click(3, 1);
    QTest::keyClick(run.grid().table(), 'X');
    editor = run.editor();
    run.fakes.prompts.expectContaining(PromptIcon::Exclamation, QStringLiteral("Project Timeline/To Do List"),
                                       QStringLiteral("\u2713"));
    // The check mark is refused and the editor keeps "X". Escape then drops the edit, so row 3
    // stays empty.
    editor->insert(QStringLiteral("\u2713"));
    QCOMPARE(editor->text(), QStringLiteral("X"));
    QTRY_COMPARE(run.fakes.prompts.problems(), QStringList());
    QTest::keyClick(editor, Qt::Key_Escape);

    // The change is marked by hand because saves write nothing while DirtyFlag is 0.
    w.state().DirtyFlag = 1;
    QCOMPARE(run.savedBytes(), timelineFile({"Audit logs|||", "Keys frontdoor|||"}));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Open the timeline, type into cells, sort, insert and delete rows, clear, save, and
// find the list after a restart.
void TestWorkAreaTimeline::roadOfTheTimeline()
{
    TimelineRun run;
    run.enter();
    WorkArea1& w = run.w();
    QCOMPARE(w.SSCommand11[1]->caption(), QStringLiteral("Project Timeline "));
    const QStringList typed{"Visitor log", "Audit logs", "Badges"};
    for (int r = 1; r <= 3; ++r) {
        run.click(r, 1);
        // The first letter, sent to the grid, opens the editor, and the rest is typed into it.
        QTest::keyClick(run.grid().table(), typed.at(r - 1).at(0).toLatin1());
        auto* editor = run.editor();
        QTest::keyClicks(editor, typed.at(r - 1).mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(run.grid().textMatrix(r, 1), typed.at(r - 1));
    }
    QHeaderView* titles = run.grid().table()->horizontalHeader();
    // A click on the To Do Item title sorts ascending.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(0) + 20, 5));
    QCOMPARE(gridRows(run.grid(), 3), (QStringList{"Audit logs|||", "Badges|||", "Visitor log|||"}));

    // Inserting at row 2 pushes Badges to row 3 and Visitor log to row 4; deleting row 3 then
    // removes Badges.
    run.click(2, 1);
    w.mOIn->trigger();
    run.click(3, 1);
    expectDeletion(run, QStringLiteral("Delete Activity and Dates for - \nBadges, ?"), PromptAnswer::Yes);
    w.SSCommand19[3]->setValue(true);
    run.fakes.prompts.expect(SaveTitle, Saved);
    w.SSCommand19[5]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // A restart finds the list as saved.
    run.area.reset();
    WorkAreaRun::flush();
    run.area = std::make_unique<WorkArea1>(run.tmp.folder(), run.seams, &run.start, [] {});
    run.enter();
    QCOMPARE(gridRows(run.grid(), 3), (QStringList{"Audit logs|||", "|||", "Visitor log|||"}));

    // Cleared and saved, it stays empty.
    run.fakes.prompts.expect(QStringLiteral("Clear Grid"), QStringLiteral("Do you really want To Clear the Grid?"),
                             PromptAnswer::Yes);
    run.w().SSCommand19[6]->setValue(true);
    run.fakes.prompts.expect(SaveTitle, Saved);
    run.w().SSCommand19[5]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // A cleared grid saves as an empty timeline file.
    QCOMPARE(run.tmp.bytes(QStringLiteral("TODOActv.FIL")), timelineFile({}));
}

QTEST_MAIN(TestWorkAreaTimeline)
#include "tst_workarea_timeline.moc"
