/*
 * Drives the Action Area window through its keys, menus, mouse buttons and accessibility actions,
 * then checks what it did. Each test builds a WorkAreaRun or TimelineRun, which holds the fakes, a
 * temporary folder and the area. It opens the area, acts through menu openings, item triggers and
 * key or mouse clicks, and compares state, grids and pixels, or what the fakes recorded, such as
 * help topics, web addresses and prompts. Any prompt a step raises must be queued on the fakes
 * before that step. Most tests end by requiring run.problems() to be empty. The data-driven tests
 * pair each slot with a _data slot whose columns are fetched by name.
 */
#include "TimelineRun.h"
#include "common/Helpers.h"
#include "infoscreens/ui/InformationScreen.h"
#include "platform/filelists/DirListBox.h"
#include "platform/pictures/ThumbnailImage.h"
#include "platform/printing/FakePrintService.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "support/DrawnScreens.h"
#include "support/OpenList.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

// The Action Area's keys, its three menus as laid out and as they open, the help and web
// items, the restore's hand-back and the right button's Options menu.
class TestWorkAreaKeys : public QObject
{
    Q_OBJECT
private slots:
    void menusAsLaidOut_data();
    void menusAsLaidOut();
    void helpKeyByAreaAndPrintOptions_data();
    void helpKeyByAreaAndPrintOptions();
    void helpMenu_data();
    void helpMenu();
    void webItemsOpenTheirAddressesOnly_data();
    void webItemsOpenTheirAddressesOnly();
    void escapeChainOverThePrintOptions();
    void escapeOverOtherPanelsAsksToExit_data();
    void escapeOverOtherPanelsAsksToExit();
    void escapeOnAnOpenListClosesOnlyTheList_data();
    void escapeOnAnOpenListClosesOnlyTheList();
    void escapeOnTheOpenDatePickerClosesOnlyIt_data();
    void escapeOnTheOpenDatePickerClosesOnlyIt();
    void optionsMenuOpening();
    void deleteEmptiesTheClickedCell();
    void deleteLeavesCellsAlone_data();
    void deleteLeavesCellsAlone();
    void matrixShowsTheRestoredStatusesAtOnce_data();
    void matrixShowsTheRestoredStatusesAtOnce();
    void rightButtonPopsUpTheOptionsMenuOnce_data();
    void rightButtonPopsUpTheOptionsMenuOnce();
    void thumbnailPressedByAScreenReader();
};

namespace {

// The Action Area with a fake printer, so that the print options can open.
struct PrintingRun : WorkAreaRun
{
    // Kept as a member so that the pointer handed to fakes.printer stays valid for as long as the
    // run and its area live.
    FakePrintService printer;
    PrintingRun()
    {
        // The printer must be in the fakes before seams() is taken, because the area is built from
        // those seams.
        fakes.printer = &printer;
        seams = fakes.seams();
        // Assigning through make_unique replaces any area already held by run.area with one built
        // on the seams that now carry the printer.
        area = std::make_unique<WorkArea1>(tmp.folder(), seams, &start, [] {});
        open();
    }
};

// Queues the answer No to the exit question. An Esc that reaches the window's own handling then
// asks to exit, and the window stays open for the next checks.
void expectExit(WorkAreaRun& run)
{
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Exit"), QStringLiteral("Exit Kestrune?"),
                             PromptAnswer::No);
}

// The menu's entries in order: "-" for a separator, else name|caption, with "(off)" for a
// disabled item and "(hidden)" for one that does not show.
QStringList entries(const QMenu* menu)
{
    QStringList out;
    for (const QAction* action : menu->actions()) {
        // Separators never get " (off)", but they can get " (hidden)". For example, a disabled
        // item mOClip with the text &Copy gives "mOClip|&Copy (off)", and a separator that is not
        // visible gives "- (hidden)".
        QString entry =
            action->isSeparator() ? QStringLiteral("-") : action->objectName() + u'|' + action->text();
        if (!action->isSeparator() && !action->isEnabled())
            entry += QStringLiteral(" (off)");
        if (!action->isVisible())
            entry += QStringLiteral(" (hidden)");
        out << entry;
    }
    return out;
}

// Switches areas the way a press would, by setting the area button's value, then confirms that
// state().CurrentArea follows.
void enterArea(WorkAreaRun& run, int area)
{
    // The recovery plan area opens on its sample with a notice.
    if (area == 8)
        run.fakes.prompts.expectContaining(QStringLiteral("Disaster Recovery Plan Information"),
                                           QStringLiteral("sample Disaster Recovery Plan"));
    // The notice for area 8 is queued above, before this switch raises it; the other areas raise
    // no prompt here.
    run.area->SSCommand11[area]->setValue(true);
    QCOMPARE(run.area->state().CurrentArea, area);
}

} // namespace

// Each row names a menu by its object name, gives its title, and lists its entries() as they stand
// right after a plain open with no area entered. The "(off)" and "(hidden)" marks therefore record
// the opening enable and show state.
void TestWorkAreaKeys::menusAsLaidOut_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    // As the Action Area opens on the standards matrix.
    QTest::newRow("Options") << "mO"
                             << "&Options"
                             << QStringList{
                                    "mOTab_0|&Information Advisor",
                                    "mOTab_1|&Security Rule",
                                    "mOTab_2|&HITECH Information",
                                    "mOTab_3|&Miscellaneous",
                                    "mOTab_4|&Exit Program",
                                    "-",
                                    "mOGrid|&Grid Background Selector",
                                    "mOGridColor|Grid Font Color",
                                    "-",
                                    "mOClip|&Copy to Clipboard (off)",
                                    "-",
                                    "mOArchive|Create Archive of Policy, etc. (off)",
                                    "mOArchiveV|View Archived Policies, etc.",
                                    "-",
                                    "mOFont|&Font Select (off)",
                                    "-",
                                    "mOSpell|&Spell Check (off)",
                                    "-",
                                    "mOThes|&Thesaurus (off)",
                                    "-",
                                    "mODel|&Delete Item from Grid (off)",
                                    "mOCl|&Clear Grid",
                                    "mOIn|&Insert Row",
                                    "mOPrint|&Print Options",
                                    // Printing all policies is offered only once the print
                                    // options are open.
                                    "- (hidden)",
                                    "mOPrintAll|Print &All Current Policies Only (off) (hidden)",
                                    "mOPrintAll1|Print All Current Policies Only - &With Page Breaks (off) (hidden)",
                                    "-",
                                    "mOSave|&Save (off)",
                                    "-",
                                    "mORATitle|&Change Worksheet && Other Docs. Button Titles (off)"};
    // Export starts disabled, while backup and restore are available from the start.
    QTest::newRow("Utilities") << "mU"
                               << "Utilities"
                               << QStringList{"mUExport|Export File in Excel/Spreadsheet Format (off)", "-",
                                              "mUBack|&Backup User Created Files",
                                              "mURestore|&Restore User Created Files"};
    // The download item, named mODownload, sits in the Help menu and not in Options, so it is
    // looked up here.
    QTest::newRow("Help") << "mH"
                          << "&Help"
                          << QStringList{
                                 "mHI|&Program Overview",
                                 "mHSceen|&Action Area",
                                 "mHPrint|&Print",
                                 "mHArchiveCreate|Create/View - Archives of Policy, Risk Analysis, etc.",
                                 "-",
                                 "mHA|&About Kestrune",
                                 "-",
                                 "mODownload|&Download Brevalon",
                                 "-",
                                 "mHWeb|&Visit www.kestrune.example"};
}

void TestWorkAreaKeys::menusAsLaidOut()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    // A plain run, opened but never switched, so the menus are in their first state.
    WorkAreaRun run;
    run.open();
    auto* shown = run.find<QMenu>(menu);
    QVERIFY(shown);
    QCOMPARE(shown->title(), title);
    QCOMPARE(entries(shown), items);
}

// Each row gives the area entered, whether the print options panel is shown, and the single help
// topic F1 must request. The last two rows show that the shown panel overrides the area: area 7
// gives 1014 instead of 3044, and area 1 gives 1014 instead of 2009.
void TestWorkAreaKeys::helpKeyByAreaAndPrintOptions_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("printOptions");
    QTest::addColumn<int>("topic");
    QTest::newRow("standards matrix") << 0 << false << 3010;
    QTest::newRow("timeline") << 1 << false << 2009;
    QTest::newRow("administrative safeguards") << 2 << false << 3010;
    QTest::newRow("risk analysis worksheets") << 7 << false << 3044;
    QTest::newRow("disaster recovery plan") << 8 << false << 3048;
    QTest::newRow("incident reports") << 10 << false << 3010;
    QTest::newRow("other documents") << 13 << false << 5080;
    QTest::newRow("worksheets with the print options") << 7 << true << 1014;
    QTest::newRow("timeline with the print options") << 1 << true << 1014;
}

void TestWorkAreaKeys::helpKeyByAreaAndPrintOptions()
{
    QFETCH(int, area);
    QFETCH(bool, printOptions);
    QFETCH(int, topic);
    WorkAreaRun run;
    run.open();
    enterArea(run, area);
    // The panel is shown directly, without going through the Print Options item.
    if (printOptions)
        run.area->SSPanel80->show();
    QTest::keyClick(run.area.get(), Qt::Key_F1);
    // Exactly one request is expected; a second or missing request fails the comparison.
    QCOMPARE(run.fakes.help.topics, QList<int>{topic});
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// The topics column lists every help request in order, from opening the menu and from the item
// together. Opening the menu alone asks for a topic in the worksheets and other documents, but not
// in the matrix. That is why the other-documents row with mHSceen expects 5080 twice.
void TestWorkAreaKeys::helpMenu_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("printOptions");
    QTest::addColumn<QString>("item"); // empty: only the menu opens
    QTest::addColumn<QList<int>>("topics");
    QTest::newRow("opening in the standards matrix") << 0 << false << QString() << QList<int>{};
    QTest::newRow("opening in the worksheets") << 7 << false << QString() << QList<int>{3044};
    QTest::newRow("opening in the other documents") << 13 << false << QString() << QList<int>{5080};
    QTest::newRow("Action Area in the other documents") << 13 << false << "mHSceen" << QList<int>{5080, 5080};
    QTest::newRow("Action Area in the timeline") << 1 << false << "mHSceen" << QList<int>{2009};
    QTest::newRow("Action Area in the recovery plan") << 8 << false << "mHSceen" << QList<int>{3048};
    QTest::newRow("Action Area in a safeguard area") << 3 << false << "mHSceen" << QList<int>{3010};
    // Unlike F1, the item does not look at the print options.
    QTest::newRow("Action Area with the print options") << 7 << true << "mHSceen" << QList<int>{3044, 3044};
    QTest::newRow("Program Overview") << 0 << false << "mHI" << QList<int>{1000};
    QTest::newRow("Print") << 0 << false << "mHPrint" << QList<int>{1014};
    QTest::newRow("Archives") << 0 << false << "mHArchiveCreate" << QList<int>{1005};
}

void TestWorkAreaKeys::helpMenu()
{
    QFETCH(int, area);
    QFETCH(bool, printOptions);
    QFETCH(QString, item);
    QFETCH(QList<int>, topics);
    WorkAreaRun run;
    run.open();
    enterArea(run, area);
    if (printOptions)
        run.area->SSPanel80->show();
    // On the timeline the date picker is shown first, so the check after the menu can prove that
    // opening it hid the picker.
    if (area == 1) {
        run.area->MonthView1->show();
        QVERIFY(run.area->MonthView1->isVisible());
    }
    // Emitting aboutToShow runs the menu's opening logic without popping the menu up, which keeps
    // the run free of a modal popup.
    emit run.area->mH->aboutToShow();
    if (!item.isEmpty())
        run.find<QAction>(item)->trigger();
    QCOMPARE(run.fakes.help.topics, topics);
    if (area == 1)
        QVERIFY(run.area->MonthView1->isHidden());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// The taken column sets whether the fake browser reports that it accepted the address; the false
// row checks that a refusal raises nothing.
void TestWorkAreaKeys::webItemsOpenTheirAddressesOnly_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("taken");
    QTest::newRow("download") << "mODownload"
                              << "https://www.kestrune.example/Brevalon.zip" << true;
    QTest::newRow("web site") << "mHWeb"
                              << "https://www.kestrune.example" << true;
    QTest::newRow("no browser") << "mHWeb"
                                << "https://www.kestrune.example" << false;
}

void TestWorkAreaKeys::webItemsOpenTheirAddressesOnly()
{
    QFETCH(QString, item);
    QFETCH(QString, address);
    QFETCH(bool, taken);
    WorkAreaRun run;
    run.open();
    // Set before the trigger so that the fake answers the item's open request with this value.
    run.fakes.web.handedOver = taken;
    QStringList windowsMeanwhile;
    // Records the windows on show at the very moment of the open. This proves that no other screen
    // was loaded to own the link while it opened.
    run.fakes.web.onOpen = [&](const QUrl&) { windowsMeanwhile = WorkAreaRun::shownWindows(); };
    // The busy cursor is turned on beforehand, so the check below shows that the item's path turns
    // it off whether the address is taken or refused.
    BusyCursorOn();
    run.find<QAction>(item)->trigger();
    QCOMPARE(run.fakes.web.opened, QList<QUrl>{QUrl(address)});
    QVERIFY(!BusyCursorIsOn());
    // No other screen is loaded to own the link; a refused address is not reported.
    QCOMPARE(windowsMeanwhile, QStringList{"WorkArea1"});
    QCOMPARE(WorkAreaRun::shownWindows(), QStringList{"WorkArea1"});
    // No information screen may be created as a child either, on success or on refusal.
    QCOMPARE(run.area->findChildren<InformationScreen*>().size(), 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaKeys::escapeChainOverThePrintOptions()
{
    // The print options need a printer, so this run puts a fake one in place before the area is
    // built.
    PrintingRun run;
    WorkArea1& w = *run.area;
    w.mOPrint->trigger();
    QVERIFY(w.SSPanel80->isVisible());
    // The panel's first command enlarges it, giving the first Esc something to undo.
    w.SSPanel80->SSCommand1->click();
    QVERIFY(w.SSPanel80->isEnlarged());
    // A nonzero job lets the checks tell the two Esc steps apart. The first Esc keeps the job at
    // 11, and the second clears it to 0.
    w.state().PrintJob = 11;

    // First Esc: the enlarged panel only shrinks back and stays visible.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.SSPanel80->isVisible());
    QVERIFY(!w.SSPanel80->isEnlarged());
    QCOMPARE(w.state().PrintJob, 11);

    // Second Esc: the panel closes and the print job is reset.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.SSPanel80->isVisible());
    QCOMPARE(w.state().PrintJob, 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // Third Esc, with no panel left: the exit question comes, the queued No is answered, and the
    // window stays visible.
    expectExit(run);
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(w.isVisible());
}

void TestWorkAreaKeys::escapeOverOtherPanelsAsksToExit_data()
{
    QTest::addColumn<QString>("panel");
    QTest::newRow("export panel") << "SSPanel7";
    QTest::newRow("grid background selector") << "SSPanel9";
}

void TestWorkAreaKeys::escapeOverOtherPanelsAsksToExit()
{
    QFETCH(QString, panel);
    WorkAreaRun run;
    run.open();
    // The grid background selector is opened through its menu item, while the export panel is
    // simply shown. Either way, Esc over it goes straight to the exit question.
    if (panel == QLatin1String("SSPanel9"))
        run.area->mOGrid->trigger();
    else
        run.area->SSPanel7->show();
    QVERIFY(run.find<QWidget>(panel)->isVisible());
    expectExit(run);
    QTest::keyClick(run.area.get(), Qt::Key_Escape);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaKeys::escapeOnAnOpenListClosesOnlyTheList_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("status box") << "Combo1";
    QTest::newRow("to-do item history") << "Combo2";
    QTest::newRow("existing reports") << "Combo3";
    QTest::newRow("export drives") << "Drive1";
}

void TestWorkAreaKeys::escapeOnAnOpenListClosesOnlyTheList()
{
    QFETCH(QString, list);
    TimelineRun run;
    // These files give each list entries to show: a status of "Review" for record 1, to-do names,
    // and one existing report with its document.
    run.tmp.put(QStringLiteral("Stat1.Fil"), records20({{1, stringRecord("Review")}}));
    run.tmp.put(QStringLiteral("TODONAME.FIL"), listFile({"Audit", "Keys"}));
    run.tmp.put(QStringLiteral("IncidHold.Flc"), listFile({"Lost laptop.Flc"}));
    run.tmp.put(QStringLiteral("Lost laptop.Flc"), QByteArray("{\\rtf1\\ansi the report\\par }"));
    run.enter();
    WorkArea1& w = *run.area;
    // Each list is reached its own way: the status box through a specification in area 2, the
    // reports through area 10's button, and the drives through the export item. The to-do list is
    // already on the timeline.
    if (list == QLatin1String("Combo1")) {
        enterArea(run, 2);
        w.SSCommand14[0]->setValue(true);
    } else if (list == QLatin1String("Combo3")) {
        enterArea(run, 10);
        w.SSCommand24->setValue(true);
    } else if (list == QLatin1String("Drive1")) {
        w.mUExport->trigger();
    }
    auto* box = run.find<QComboBox>(list);
    QVERIFY(box);
    QVERIFY(box->isVisible() && box->isEnabled());
    // The window must be active so that the list's popup and the key events go to it.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString value = box->currentText();
    const int area = w.state().CurrentArea;
    QImage open;

    // The picture in open comes from the callback handed to escapeOnOpenList. It is the reference
    // that the later grab is compared against, outside the box's own rectangle.
    QVERIFY(escapeOnOpenList(box, [&] { open = w.grab().toImage(); }));
    // No question came: the list closed and nothing else of the screen changed, the box
    // still holding its value.
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(w.isVisible());
    QCOMPARE(box->currentText(), value);
    QCOMPARE(w.state().CurrentArea, area);
    QCOMPARE(differingPixelsOutside(w.grab().toImage(), open, shownRect(box, &w)), 0);
    // Confirms that the status box really held the record written into Stat1.Fil, so the check
    // above compared a real value.
    if (list == QLatin1String("Combo1"))
        QCOMPARE(value, QStringLiteral("Review"));

    // The next Esc, from the closed list, is the window's own.
    expectExit(run);
    // The exit question was queued just above, so a second Esc must reach the window, not the
    // list.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // Cleared at the end so that the run finishes with no change pending.
    w.state().DirtyFlag = 0;
}

void TestWorkAreaKeys::escapeOnTheOpenDatePickerClosesOnlyIt_data()
{
    // The row and column pick the cell whose click opens the date picker. Row 1 is the dated item
    // from the file, and row 2 is the item typed during the test.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("intoTheDays"); // the user moved into the calendar before Esc
    // Esc closes the calendar wherever the focus stands: where the cell's click left it
    // (an empty cell and a dated one leave it in different places), or in the days.
    QTest::newRow("empty To Do Date of the row just typed") << 2 << 2 << false;
    QTest::newRow("dated Actual Date") << 1 << 3 << false;
    QTest::newRow("in the calendar's days") << 2 << 5 << true;
}

void TestWorkAreaKeys::escapeOnTheOpenDatePickerClosesOnlyIt()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, intoTheDays);
    // One item, "Keys", with an empty second column and a date in the third, so that (1, 3) is a
    // dated cell.
    TimelineRun run(timelineFile({"Keys||Sat - Mar 2, 24|"}));
    run.enter();
    WorkArea1& w = *run.area;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // An item typed into the next row: the timeline has a change to save.
    QTest::keyClicks(w.Text1[0], QStringLiteral("Audit"));
    run.click(2, 1);
    QCOMPARE(w.VSGd2->textMatrix(2, 1), QStringLiteral("Audit"));
    QCOMPARE(w.state().DirtyFlag, 1);

    run.click(row, col);
    QVERIFY(w.MonthView1->isVisible());
    // Moving the focus into the picker covers the case where Esc arrives from the calendar's days
    // rather than from where the click left it.
    if (intoTheDays)
        w.MonthView1->setFocus(Qt::TabFocusReason);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == &w);
    QCOMPARE(w.MonthView1->isAncestorOf(focus), intoTheDays);
    // Takes a snapshot of three grid rows to compare after the Esc, so that any chosen date or
    // cleared cell would show.
    const QStringList cells = gridRows(*w.VSGd2, 3);

    // No question: the calendar closed, nothing chosen, the cell and the change to save
    // as they were.
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(w.MonthView1->isHidden());
    QVERIFY(w.isVisible());
    QCOMPARE(gridRows(*w.VSGd2, 3), cells);
    QCOMPARE(w.state().DirtyFlag, 1);
    QCOMPARE(w.state().CurrentArea, 1);

    // The next Esc, from the closed calendar, is the window's own.
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                             QStringLiteral("Save changes/entries before next action?"), PromptAnswer::No);
    expectExit(run);
    QWidget* next = QApplication::focusWidget();
    // Once the picker hides, the focus may be nowhere, so the window itself then takes the key.
    QTest::keyClick(next ? next : &w, Qt::Key_Escape);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(gridRows(*w.VSGd2, 3), cells);
    w.state().DirtyFlag = 0;
}

void TestWorkAreaKeys::optionsMenuOpening()
{
    TimelineRun run;
    run.enter();
    WorkArea1& w = *run.area;

    // The timeline: Insert Row follows the grid's cell-edit state; the picker goes.
    w.MonthView1->show();
    // With the grid's cell-edit state at 0, opening Options must disable Insert Row and hide the
    // picker; with it at 1, Insert Row comes back on.
    w.VSGd2->setEditable(0);
    emit w.mO->aboutToShow();
    QVERIFY(!w.mOIn->isEnabled());
    QVERIFY(w.MonthView1->isHidden());
    w.VSGd2->setEditable(1);
    emit w.mO->aboutToShow();
    QVERIFY(w.mOIn->isEnabled());

    // Elsewhere Insert Row keeps what the area switch gave it.
    enterArea(run, 7);
    // Whatever the switch to area 7 left in Insert Row is recorded, and each later opening must
    // leave it unchanged even with the grid editable.
    const bool insertRow = w.mOIn->isEnabled();
    w.VSGd2->setEditable(1);
    // Copy to Clipboard follows whether the document box holds non-blank text after trimming: "a"
    // turns it on, "   " turns it off, and "\t x" turns it on.
    for (const QString& text : {QStringLiteral("a"), QStringLiteral("   "), QStringLiteral("\t x")}) {
        w.Rtext3->setText(text);
        emit w.mO->aboutToShow();
        QCOMPARE(w.mOClip->isEnabled(), !text.trimmed().isEmpty());
        QCOMPARE(w.mOIn->isEnabled(), insertRow);
    }
    w.state().DirtyFlag = 0;
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaKeys::deleteEmptiesTheClickedCell()
{
    // Row 2, "Audit logs", has a To Do date in column 2 and nothing in column 3, so clicking (2,
    // 2) selects a dated cell and opens the picker.
    TimelineRun run(timelineFile({"Keys|Mar 1, 2024|Mar 2, 2024|", "Audit logs|Mar 9, 2024||"}));
    run.enter();
    WorkArea1& w = *run.area;
    run.click(2, 2);
    QVERIFY(w.MonthView1->isVisible());
    QCOMPARE(w.VSGd2->editable(), 1);

    // The key goes to whatever holds the focus after the click, or to the grid's table if nothing
    // does.
    QWidget* focus = w.focusWidget() ? w.focusWidget() : w.VSGd2->table();
    QTest::keyClick(focus, Qt::Key_Delete);

    // Only the clicked date is emptied: row 2 goes from "Audit logs|Mar 9, 2024||" to "Audit
    // logs|||", and the change is marked unsaved.
    QCOMPARE(gridRows(*w.VSGd2, 2), (QStringList{"Keys|Mar 1, 2024|Mar 2, 2024|", "Audit logs|||"}));
    QCOMPARE(w.state().DirtyFlag, 1);
    QVERIFY(w.MonthView1->isHidden());
    // The delete also ends the clicked-cell state. The grid is no longer editable, GridCol returns
    // to 0 and the grid's column becomes 1, which the second Delete relies on.
    QCOMPARE(w.VSGd2->editable(), 0);
    QCOMPARE(w.state().GridCol, 0);
    QCOMPARE(w.VSGd2->col(), 1);
    // A second Delete has no clicked cell to empty.
    QTest::keyClick(w.VSGd2->table(), Qt::Key_Delete);
    QCOMPARE(gridRows(*w.VSGd2, 1), QStringList{"Keys|Mar 1, 2024|Mar 2, 2024|"});
    w.state().DirtyFlag = 0;
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaKeys::deleteLeavesCellsAlone_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("nothing clicked") << "none";
    QTest::newRow("typing in the cell") << "editing";
    QTest::newRow("in another area's document box") << "document";
}

void TestWorkAreaKeys::deleteLeavesCellsAlone()
{
    QFETCH(QString, when);
    TimelineRun run(timelineFile({"Keys|Mar 1, 2024||"}));
    run.enter();
    WorkArea1& w = *run.area;
    QWidget* target = w.VSGd2->table();
    // In the editing case, F2 opens the cell's editor over "Keys" with the cursor at 0. Delete
    // then acts on the text, removing "K" to leave "eys", and Esc drops the edit, so the grid cell
    // must still read "Keys".
    if (when == QLatin1String("editing")) {
        run.click(1, 1);
        QTest::keyClick(w.VSGd2->table(), Qt::Key_F2);
        target = run.editor();
        QVERIFY(target);
        target->setFocus();
        static_cast<QLineEdit*>(target)->setCursorPosition(0);
    } else if (when == QLatin1String("document")) {
        // In the document case, a cell is clicked and left editable before the switch to area 13.
        // A Delete in the document box must still leave that earlier cell alone.
        run.click(1, 2);
        QCOMPARE(w.VSGd2->editable(), 1);
        enterArea(run, 13);
        target = w.Rtext3;
    }
    QTest::keyClick(target, Qt::Key_Delete);
    if (when == QLatin1String("editing")) {
        QCOMPARE(static_cast<QLineEdit*>(target)->text(), QStringLiteral("eys"));
        QTest::keyClick(target, Qt::Key_Escape);
    }
    QCOMPARE(gridRows(*w.VSGd2, 1), QStringList{"Keys|Mar 1, 2024||"});
    // No case marks a change, since the grid never changed.
    QCOMPARE(w.state().DirtyFlag, 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaKeys::matrixShowsTheRestoredStatusesAtOnce_data()
{
    // The area on show when the restore starts, and the screen whose Utilities menu starts
    // it: the Action Area's own (0) or an information screen's, by its ScreenIndex.
    QTest::addColumn<int>("from");
    // Screens 1, 2, 3, 5 and 6 each open an information screen and restore from its menu, while 0
    // restores from the Action Area itself.
    QTest::addColumn<int>("screen");
    QTest::newRow("restored over the matrix") << 0 << 0;
    QTest::newRow("restored over a specification") << 2 << 0;
    QTest::newRow("restored from the Information Advisor") << 0 << 1;
    QTest::newRow("restored from the Security Rule") << 0 << 2;
    QTest::newRow("restored from Miscellaneous") << 0 << 3;
    QTest::newRow("restored from the HITECH Rule") << 0 << 5;
    QTest::newRow("restored from the Omnibus Rule") << 0 << 6;
}

void TestWorkAreaKeys::matrixShowsTheRestoredStatusesAtOnce()
{
    QFETCH(int, from);
    QFETCH(int, screen);
    // Two statuses for records 1 and 2. These are both the file written before the backup and the
    // content the restore must bring back byte for byte.
    const QByteArray backedUp = records20({{1, stringRecord("Completed")}, {2, stringRecord("Working")}});
    WorkAreaRun run;
    run.putScreenOpeningDocuments();
    run.tmp.put(QStringLiteral("Stat1.Fil"), backedUp);
    run.open();
    WorkArea1& w = *run.area;
    QTemporaryDir stick;
    QVERIFY(stick.isValid());

    // The backup dialog run to the stick from a Utilities menu, its action pressed as the
    // user does.
    const auto throughTheDialog = [&](QMenu* menu, QAction* item, const QString& question) {
        DialogWatcher watcher(QStringLiteral("Backup1"), [&](QWidget* dialog) {
            QVERIFY(dialog->findChild<DirListBox*>(QStringLiteral("Dir1"))->setPath(stick.path()));
            run.fakes.prompts.expectContaining(PromptIcon::Question, QStringLiteral("Delete Files"), question,
                                               PromptAnswer::Yes);
            dialog->findChild<SSCommand*>(QStringLiteral("SSCommand2"))->setValue(true);
        });
        // Opening the menu first lets its opening logic set the item's enabled state before the
        // trigger.
        emit menu->aboutToShow();
        QVERIFY(item->isEnabled());
        item->trigger();
        // The dialog must have shown exactly once, so the callback's steps really ran.
        QCOMPARE(watcher.shown, 1);
    };
    throughTheDialog(w.mU, w.mUBack,
                     QStringLiteral("This utility will first Delete all existing User Created Files"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // The grids' text colour changed after the backup through its menu item: it is kept
    // in a settings file the backup carries. The colour backed up is black.
    const QByteArray backedUpSettings = run.tmp.bytes(QStringLiteral("GColor3.Fil"));
    // Queues the colour that the fake chooser will return to Grid Font Color.
    run.fakes.choosers.colorAnswers << 0x0000C0u;
    emit w.mO->aboutToShow();
    QVERIFY(w.mOGridColor->isEnabled());
    w.mOGridColor->trigger();
    QCOMPARE(w.VSGd1->foreColor(), 0x0000C0u);
    QVERIFY(run.tmp.bytes(QStringLiteral("GColor3.Fil")) != backedUpSettings);

    // Risk Analysis changed after the backup, through its status box.
    enterArea(run, 2);
    w.SSCommand14[0]->setValue(true);
    const int review = w.Combo1->findText(QStringLiteral("Review"));
    QVERIFY(review >= 0);
    w.Combo1->setCurrentIndex(review);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's pick
    // would emit it. It is the activation that writes the new status to Stat1.Fil.
    emit w.Combo1->activated(review);
    QVERIFY(run.tmp.bytes(QStringLiteral("Stat1.Fil")) != backedUp);
    // Rows with from 0 return to the matrix before the restore; the row with 2 stays on a
    // specification while the restore runs.
    if (from == 0)
        enterArea(run, 0);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    const QString restoreQuestion = QStringLiteral("located in Kestrune Program!");
    if (screen == 0) {
        throughTheDialog(w.mU, w.mURestore, restoreQuestion);
    } else {
        // The information screen's tab, its Utilities menu, and its tab back to the
        // Action Area, which stayed loaded behind it all the while.
        static const int tabOfScreen[7] = {0, 1, 2, 3, 4, 6, 7};
        w.SSCommand4[tabOfScreen[screen]]->click();
        QPointer<InformationScreen> info = w.screen(screen);
        QVERIFY(info && info->isVisible());
        // The information screen is shown while the Action Area stays loaded but hidden behind it.
        QVERIFY(w.isHidden());
        throughTheDialog(info->mU, info->mURestore, restoreQuestion);
        QVERIFY(info->isVisible());
        // Its tab 0 unloads the screen and shows the Action Area again, which must by then show
        // the restored statuses.
        info->tab(0)->click();
        QVERIFY(info->isUnloading());
        QVERIFY(w.isVisible());
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // The restore rewrote both files to their backed-up bytes, and both grids went back to black.
    QCOMPARE(run.tmp.bytes(QStringLiteral("Stat1.Fil")), backedUp);
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), backedUpSettings);
    QCOMPARE(w.VSGd1->foreColor(), 0x000000u);
    QCOMPARE(w.VSGd2->foreColor(), 0x000000u);

    // Back on the matrix, whose status cells are those of the restored file: the same
    // cells, drawn the same, as an Action Area opened afresh on it shows.
    QCOMPARE(w.state().CurrentArea, 0);
    // A second run opened on the restored status file gives the reference for how the matrix
    // should look.
    WorkAreaRun fresh;
    fresh.tmp.put(QStringLiteral("Stat1.Fil"), backedUp);
    fresh.open();
    VSFlexGrid& shown = *w.VSGd1;
    VSFlexGrid& expected = *fresh.area->VSGd1;
    QCOMPARE(shown.rows(), expected.rows());
    for (int row = 1; row < expected.rows(); ++row)
        QCOMPARE(shown.textMatrix(row, 4), expected.textMatrix(row, 4));
    // Status cells may hold several lines joined by CRLF; the first line of record 1 must be
    // "Completed".
    QCOMPARE(shown.textMatrix(1, 4).split(QStringLiteral("\r\n")).value(0), QStringLiteral("Completed"));
    // Lets any pending repaint finish before the status column is grabbed.
    QCoreApplication::processEvents();
    const auto statusColumn = [](const VSFlexGrid& grid) {
        const QTableWidget* table = grid.table();
        // Column 4 at its position in the viewport, over the viewport's full height, so the grab
        // covers every visible status cell.
        const QRect column(table->columnViewportPosition(4), 0, table->columnWidth(4), table->viewport()->height());
        return table->viewport()->grab(column).toImage();
    };
    QCOMPARE(differingPixels(statusColumn(shown), statusColumn(expected)), 0);
    w.state().DirtyFlag = 0;
}

void TestWorkAreaKeys::rightButtonPopsUpTheOptionsMenuOnce_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("pops");
    // Each row picks an area and a control on show in it, and says whether a right click there
    // must pop up the Options menu. The rich text document box keeps its own context menu.
    QTest::newRow("area button") << 0 << "SSCommand11_5" << true;
    QTest::newRow("screen tab") << 0 << "SSCommand4_2" << true;
    QTest::newRow("matrix tab") << 0 << "SSCommand18_1" << true;
    QTest::newRow("matrix frame") << 0 << "SSFrame1" << true;
    QTest::newRow("matrix grid") << 0 << "VSGd1" << true;
    QTest::newRow("matrix title") << 0 << "Label2" << true;
    QTest::newRow("timeline grid") << 1 << "VSGd2" << true;
    QTest::newRow("timeline panel") << 1 << "Panel3D1" << true;
    QTest::newRow("timeline date") << 1 << "Label10" << true;
    QTest::newRow("specification button") << 2 << "SSCommand14_3" << true;
    QTest::newRow("view option") << 2 << "SSOption3" << true;
    QTest::newRow("status caption") << 2 << "Label9" << true;
    QTest::newRow("document button") << 7 << "SSCommand12_4" << true;
    QTest::newRow("the document box keeps its own menu") << 7 << "Rtext3" << false;
}

void TestWorkAreaKeys::rightButtonPopsUpTheOptionsMenuOnce()
{
    QFETCH(int, area);
    QFETCH(QString, control);
    QFETCH(bool, pops);
    TimelineRun run;
    run.enter();
    enterArea(run, area);
    WorkArea1& w = *run.area;
    QWidget* target = run.find<QWidget>(control);
    QVERIFY(target);
    QVERIFY2(target->isVisible(), qPrintable(control));
    // Grids and rich text boxes take the mouse on their viewports, so the click is sent there.
    if (auto* grid = qobject_cast<VSFlexGrid*>(target))
        target = grid->table()->viewport();
    else if (auto* box = qobject_cast<RichTextBox*>(target))
        target = box->viewport();
    int openings = 0;
    // Counts the menu's openings, to prove that one right click opens it exactly once.
    connect(w.mO, &QMenu::aboutToShow, &w, [&openings] { ++openings; });

    // A left click on the same point must not open the menu.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!w.mO->isVisible());
    // On the timeline the picker is shown first, so the opening rule's hiding of it can be seen.
    if (area == 1)
        w.MonthView1->show();
    QTest::mouseClick(target, Qt::RightButton, {}, QPoint(3, 3));
    if (pops) {
        // Waits, since the popup may only become visible once events have been processed.
        QTRY_VERIFY(w.mO->isVisible());
        QCOMPARE(openings, 1);
        // The opening rule ran: the date picker went.
        QVERIFY(w.MonthView1->isHidden());
    } else {
        QCOMPARE(openings, 0);
    }
    w.mO->hide();
    // Closes the popup and the windows so that nothing carries over to the next data row.
    QApplication::closeAllWindows();
    w.state().DirtyFlag = 0;
}

void TestWorkAreaKeys::thumbnailPressedByAScreenReader()
{
    WorkAreaRun run;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    // A picture saved as WP5.jpg fills the fifth thumbnail, Image3[4], which the screen reader
    // sees as "Background 5".
    QVERIFY(picture.save(run.tmp.path() + QStringLiteral("/WP5.jpg"), "JPG"));
    run.open();
    WorkArea1& w = *run.area;
    w.mOGrid->trigger();

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.Image3[4]);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Background 5"));
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
    // The press goes through the accessibility action rather than the mouse, and must give the
    // same result as a click.
    actions->doAction(QAccessibleActionInterface::pressAction());

    // The same pick as a click: framed, previewed on both grids, ready to be taken.
    QVERIFY(w.Shape2->isVisible());
    QCOMPARE(w.Image3[4]->frameShadow(), QFrame::Plain);
    QVERIFY(!w.VSGd1->wallPaper().isNull());
    QVERIFY(!w.VSGd2->wallPaper().isNull());
    // Command22[2] takes the previewed pick, which sets GridBackground to the picture's base name,
    // WP5.
    QVERIFY(w.Command22[2]->isEnabled());
    w.Command22[2]->click();
    QCOMPARE(w.state().GridBackground.toString(), QStringLiteral("WP5"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

QTEST_MAIN(TestWorkAreaKeys)
#include "tst_workarea_keys.moc"
