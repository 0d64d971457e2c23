/*
 * Drives the Action Area's row of area buttons through WorkAreaRun and checks what each switch
 * leaves behind: the current and last area, the shown pages, the toolbar marks, the menu commands,
 * the caption, the status box and the document box. Each press goes through press(), which turns
 * an SSCommand11 button on as a click would. The helpers in the anonymous namespace turn widgets
 * into short strings (page names, one mark per button, one letter per menu command, the box's
 * placement), so each case compares in one line. Save questions and entry notices are queued on
 * the run's fake prompts before the press that raises them, and run.problems() must then be empty.
 */
#include "WorkAreaRun.h"

#include "catalogue/ui/PhotoVIEW1.h"
#include "common/Helpers.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace {

// Expected Combo1 lists. CurrentStatus is used by most areas, ComplianceStatus by area 7 and
// DocumentType by area 13. Each list starts with a one-space blank item, so the first item reads
// as " " and not as an empty string.
const QStringList CurrentStatus{" ", "Pending", "Working", "Completed", "Review", "Not Implemented"};
const QStringList ComplianceStatus{" ", "Yes", "No", "Partial", "Planned"};
const QStringList DocumentType{" ", "Security Rule Doc.", "Privacy Rule Doc.", "Miscellaneous Doc.",
                               "Other Document"};

// Queues the one save question that a switch asks when the area being left has changes. answer
// decides whether the switch treats it as Yes or No; the title and text must match exactly.
void expectSave(WorkAreaRun& run, PromptAnswer answer)
{
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                             QStringLiteral("Save changes/entries before next action?"), answer);
}

// The window reacts to the value change as to a left click. No test here waits after it, so the
// switch has finished by the time the next line runs.
void press(WorkAreaRun& run, int area)
{
    run.area->SSCommand11[area]->setValue(true);
}

// The work pages, button rows and document panel that are not hidden, by name.
QString shownPages(const WorkArea1& w)
{
    // The order is fixed: work pages (SSPanel3), then button rows (SSFrame5), then the document
    // panel. The groupPages and docPages strings in the data are written in that same order.
    QStringList names;
    for (QWidget* page : w.SSPanel3)
        if (!page->isHidden())
            names << page->objectName();
    for (QWidget* row : w.SSFrame5)
        if (!row->isHidden())
            names << row->objectName();
    if (!w.SSPanel1->isHidden())
        names << w.SSPanel1->objectName();
    return names.join(u' ');
}

// Each toolbar button as "B" (ButtonStyle 0, blue), "-" (ButtonStyle 2, black) or "?".
QString toolbarMarks(const WorkArea1& w)
{
    QString marks;
    for (const SSCommand* b : w.SSCommand11) {
        // Any mix of style and colour, such as style 0 in black, shows as "?". A mark that is only
        // half applied therefore fails the comparison instead of passing as one of the two.
        if (b->buttonStyle() == 0 && b->foreColor() == 0xFF0000u)
            marks += u'B';
        else if (b->buttonStyle() == 2 && b->foreColor() == 0u)
            marks += u'-';
        else
            marks += u'?';
    }
    return marks;
}

// mUExport mOGrid mOGridColor mOClip mODel mOCl mOIn mOSave mOFont mOSpell mOThes mOPrint
// mOArchive mORATitle, each "a" enabled or "-".
QString menuStates(const WorkArea1& w)
{
    QString states;
    // The list order gives the letter positions named above, counted from 0. For example,
    // groupMenus "---a---aaaa---" has mOClip (3) and mOSave through mOThes (7 to 10) on, and
    // viewMenus adds position 11, mOPrint.
    for (const QAction* item : {w.mUExport, w.mOGrid, w.mOGridColor, w.mOClip, w.mODel, w.mOCl, w.mOIn,
                                w.mOSave, w.mOFont, w.mOSpell, w.mOThes, w.mOPrint, w.mOArchive, w.mORATitle})
        states += item->isEnabled() ? u'a' : u'-';
    return states;
}

// Collects Combo1's entries in order, so the list compares whole against an expected QStringList,
// the blank first item included.
QStringList items(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// "U" upper place, "F" full height, by the document panel's height; "?" elsewhere.
QString boxPlace(const WorkArea1& w)
{
    // Both rectangles are taken in twips from ElasticRescaler::currentTwips, so the proportions
    // below apply to the rescaled layout.
    const QRect panel = ElasticRescaler::currentTwips(w.SSPanel1);
    const QRect box = ElasticRescaler::currentTwips(w.Rtext3);
    // Placed in whole pixels: within one pixel (15 twips) of the proportion.
    auto near = [](int a, double b) { return std::abs(a - b) <= 15; };
    // The width is checked first and reported with both numbers, so a wrong width names itself
    // instead of falling through to "?". For example, a 10000-twip panel wants a box 7300 wide and
    // accepts 7285 to 7315.
    if (!near(box.width(), 0.73 * panel.width()))
        return QStringLiteral("width %1 of %2").arg(box.width()).arg(panel.width());
    // The upper place starts 16% down and fills 83% of the height; full height starts 2% down and
    // fills 97%. On a 6000-twip panel, "U" means top 960 and height 4980, and "F" means top 120
    // and height 5820, each within 15.
    if (near(box.top(), 0.16 * panel.height()) && near(box.height(), 0.83 * panel.height()))
        return QStringLiteral("U");
    if (near(box.top(), 0.02 * panel.height()) && near(box.height(), 0.97 * panel.height()))
        return QStringLiteral("F");
    return QStringLiteral("?");
}

// The area the table enters each area from.
int fromArea(int area)
{
    // Every area is entered from area 3 except area 3 itself, which is entered from 4. The press
    // under test is therefore always a change of area, never a repeat press, which
    // pressingTheCurrentAreaDoesNothing covers.
    return area == 3 ? 4 : 3;
}

} // namespace

// The area toolbar and the switch between the work areas.
class TestWorkAreaAreas : public QObject
{
    Q_OBJECT
private slots:
    void switchLeavesTheAreaState_data();
    void switchLeavesTheAreaState();
    void pressingTheCurrentAreaDoesNothing();
    void scannedDocsOnlyOpensTheCatalogue_data();
    void scannedDocsOnlyOpensTheCatalogue();
    void reportTitleBeingTypedIsDropped();
    void statusCaptionIsRegularAfterTheReportColumn_data();
    void statusCaptionIsRegularAfterTheReportColumn();
    void safeguardExampleNeverAsks();
    void failedSaveKeepsTheArea();
    void statusListReloadsOutsideTheGridAreas();
    void rightButtonPopsUpTheOptionsMenu();
    void cleanup() { WorkAreaRun::flush(); }
};

// Builds one row for each area from 0 to 13. Each row describes the whole window after a switch
// into that area from fromArea(area).
void TestWorkAreaAreas::switchLeavesTheAreaState_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QString>("heading"); // null: covered or hidden, not checked
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("areaCaption");
    QTest::addColumn<QString>("statusCaption");
    QTest::addColumn<QStringList>("statusItems");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<bool>("statusShown");
    QTest::addColumn<QString>("place"); // null where the document panel is hidden
    QTest::addColumn<QString>("menus");
    QTest::addColumn<QString>("templateCaption");
    QTest::addColumn<bool>("templateEnabled");
    QTest::addColumn<bool>("templateShown");
    QTest::addColumn<bool>("option6Enabled");
    QTest::addColumn<bool>("viewOptionKept");

    // groupPages takes the SSFrame5 row index. Areas 2 to 6 use rows 0 to 4, area 7 uses row 5,
    // area 12 uses row 1 (area 3's, since the switch stays there) and area 13 uses row 6.
    const QString groupPages = QStringLiteral("SSPanel3_2 SSPanel3_3 SSFrame5_%1 SSPanel1");
    const QString docPages = QStringLiteral("SSPanel3_2 SSPanel3_3 SSPanel1");
    // groupMenus is used by the example area (9); viewMenus is used by the group areas and by area
    // 12, which keeps area 3's menus.
    const QString groupMenus = QStringLiteral("---a---aaaa---");
    // "Action Taken", kept on from the area left, opens the entry's document and with it
    // the document commands, printing among them.
    const QString viewMenus = QStringLiteral("---a---aaaaa--");
    const QString it = QStringLiteral("Insert Template");
    // Areas 0 and 1 are entered from area 3, so the status box keeps its list.
    QTest::newRow("0 standards") << 0 << "SSPanel3_0" << QString()
                                 << "Action Area - HIPAA Security Standards - Administrative Safeguards"
                                 << "Action Area - HIPAA Security Standards"
                                 << "Current Status:" << CurrentStatus << "" << true << QString()
                                 << "-aa--------a--" << it << false << true << true << true;
    QTest::newRow("1 timeline") << 1 << "SSPanel3_1" << QString() << "Action Area - Project Timeline "
                                << "Action Area - Project Timeline "
                                << "Current Status:" << CurrentStatus << "" << true << QString()
                                << "aaa-aaa----a--" << it << false << true << true << true;
    // groups and firstEntries are both indexed by area - 2, so index 0 is area 2 and index 4 is
    // area 6.
    const char* groups[5] = {"Administrative Safeguards", "Physical Safeguards", "Technical Safeguards",
                             "Organization Requirements", "Policies and Proceedures"};
    const char* firstEntries[5] = {"Risk Analysis", "Contingency Operation", "Unique User Identification",
                                   "Organizational Requirements Overview",
                                   "Policies and Procedures and Documentation Requirements Overview"};
    // In the group loop, SSOption6 is expected disabled in areas 5 and 6 only. The status box is
    // shown in all five, and the document box takes the upper place.
    for (int a = 2; a <= 6; ++a) {
        const QString button = QString::fromLatin1(groups[a - 2]);
        // The entry selects the group's first entry, which names itself in the caption.
        const QString caption = QStringLiteral("Action Area - ") + button + QStringLiteral(" - ") +
                                QString::fromLatin1(firstEntries[a - 2]);
        QTest::addRow("%d %s", a, groups[a - 2])
            << a << groupPages.arg(a - 2) << QString() << caption << QStringLiteral("Action Area - ") + button
            << "Current Status:" << CurrentStatus << "" << true << "U" << viewMenus << it << false << true
            << (a != 5 && a != 6) << true;
    }
    // Worksheets hide the status box (statusShown false), although Combo1 holds the compliance
    // list. The template button reads "New Worksheet", and the document box fills the full height.
    QTest::newRow("7 worksheets") << 7 << groupPages.arg(5) << QString()
                                  << "Action Area - Risk Analysis Worksheets"
                                  << "Action Area - Risk Analysis Worksheets"
                                  << "Compliance Status:" << ComplianceStatus << "" << false << "F"
                                  << "---a---------a"
                                  << "New Worksheet" << false << true << true << true;
    QTest::newRow("8 recovery plan") << 8 << docPages << "Disaster Recovery Plan"
                                     << "Action Area - Disaster Recovery Plan"
                                     << "Action Area - Disaster Recovery Plan"
                                     << "Current Status:" << CurrentStatus << "" << false << "F"
                                     << "---a---aaaaa--" << it << true << true << true << true;
    // The example preselects "Completed" in the status box. The view option is turned off in areas
    // 9, 10, 11 and 13 and kept on in the other areas.
    QTest::newRow("9 example") << 9 << docPages << "Sample entries for the Password Management Safeguard"
                               << "Action Area - Safeguard Example"
                               << "Action Area - Safeguard Example"
                               << "Current Status:" << CurrentStatus << "Completed" << true << "U"
                               << groupMenus << it << false << true << true << false;
    // Incident reports hide the template button (templateShown false) and turn Label9 into the
    // prompt to enter a title.
    QTest::newRow("10 incidents") << 10 << docPages << "Incident Reports - Prepare, Store or Review"
                                  << "Action Area - Incident Reports"
                                  << "Action Area - Incident Reports"
                                  << "Enter File Title/Name Above" << CurrentStatus << "" << false << "F"
                                  << "---a--------a-" << it << false << false << true << false;
    QTest::newRow("11 archives") << 11 << docPages << QString() << "Action Area - Incident Reports"
                                 << "Action Area - Incident Reports"
                                 << "Current Status:" << CurrentStatus << "" << false << "F"
                                 << "---a----------" << it << false << true << true << false;
    // "Scanned Docs." leaves everything as area 3 had it.
    QTest::newRow("12 scanned docs") << 12 << groupPages.arg(1) << QString()
                                     << "Action Area - Physical Safeguards - Contingency Operation"
                                     << "Action Area - Physical Safeguards"
                                     << "Current Status:" << CurrentStatus << "" << true << "U" << viewMenus
                                     << it << false << true << true << true;
    QTest::newRow("13 other docs") << 13 << groupPages.arg(6) << QString() << "Action Area - Other Docs."
                                   << "Action Area - Other Docs."
                                   << "Document Type:" << DocumentType << "" << false << "F"
                                   << "---a---------a"
                                   << "New Worksheet" << false << false << true << false;
}

// Turns the view option on in the area it starts from and loads text into the box, switches to the
// area under test, and then compares every column of the row.
void TestWorkAreaAreas::switchLeavesTheAreaState()
{
    QFETCH(int, area);
    QFETCH(QString, pages);
    QFETCH(QString, heading);
    QFETCH(QString, caption);
    QFETCH(QString, areaCaption);
    QFETCH(QString, statusCaption);
    QFETCH(QStringList, statusItems);
    QFETCH(QString, statusText);
    QFETCH(bool, statusShown);
    QFETCH(QString, place);
    QFETCH(QString, menus);
    QFETCH(QString, templateCaption);
    QFETCH(bool, templateEnabled);
    QFETCH(bool, templateShown);
    QFETCH(bool, option6Enabled);
    QFETCH(bool, viewOptionKept);

    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    // The view option is set in the area being left so that viewOptionKept can show whether the
    // switch turned it off.
    const int from = fromArea(area);
    press(run, from);
    w.SSOption3->setValue(true);
    // Put there as a load would, so it is no edit and the switch asks nothing.
    w.state().LoadingText = 9;
    w.Rtext3->setText(QStringLiteral("left behind"));
    // The notice is queued before the press because the press raises it during the switch.
    run.expectEntryNotice(area);

    press(run, area);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    const ActionAreaState& s = w.state();
    // Area 12 only opens the catalogue, so the current and last areas both stay on the area left,
    // fromArea(12) = 3.
    const int shownArea = area == 12 ? from : area;
    QCOMPARE(s.CurrentArea, shownArea);
    QCOMPARE(s.LastArea, shownArea);
    QCOMPARE(s.DirtyFlag, 0);
    QCOMPARE(shownPages(w), pages);
    if (!heading.isNull())
        QCOMPARE(w.SSPanel3[2]->caption(), heading);
    // The expected marks have every button as "-" except the shown area's "B". For example, area 5
    // gives "-----B--------".
    QString marks(14, u'-');
    marks[shownArea] = u'B';
    QCOMPARE(toolbarMarks(w), marks);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(s.AreaCaption, areaCaption);
    QCOMPARE(w.Label9->text(), statusCaption);
    QCOMPARE(items(w.Combo1), statusItems);
    QCOMPARE(w.Combo1->currentText(), statusText);
    QCOMPARE(!w.Combo1->isHidden(), statusShown);
    QCOMPARE(!w.Label9->isHidden(), statusShown);
    if (!place.isNull())
        QCOMPARE(boxPlace(w), place);
    QCOMPARE(menuStates(w), menus);
    QCOMPARE(w.SSCommand2->caption(), templateCaption);
    QCOMPARE(w.SSCommand2->isEnabled(), templateEnabled);
    QCOMPARE(!w.SSCommand2->isHidden(), templateShown);
    QCOMPARE(w.SSOption6->isEnabled(), option6Enabled);
    QCOMPARE(w.SSOption3->value(), viewOptionKept);
    // The box is emptied for every area but "Scanned Docs."; a template loads in area 8.
    if (area == 12)
        QCOMPARE(w.Rtext3->text(), QStringLiteral("left behind"));
    else if (area != 8)
        QCOMPARE(w.Rtext3->text(), QString());
    // Every area keeps the box's edit context menu.
    QVERIFY(w.Rtext3->editContextMenu());
    // Where documents open through the view options, a box with no view on holds no
    // document and takes no typing; so does the incident reports' box before a report is
    // chosen.
    QCOMPARE(w.Rtext3->locked(), area == 9 || area == 10 || (area >= 2 && area <= 6 && !viewOptionKept));
    QVERIFY(!BusyCursorIsOn());
    // The document commands of the document areas wait for a document, except the plan's.
    if (area == 7 || area == 10 || area == 11 || area == 13 || area == 8) {
        for (QWidget* c : std::initializer_list<QWidget*>{w.SSCommand5, w.SSCommand6, w.SSCommand8,
                                                          w.SSCommand9, w.SSCommand10, w.SSFrame4})
            QVERIFY2(c->isEnabled() == (area == 8), qPrintable(c->objectName()));
    }
}

// Before the second press of area 3, it sets typed text, a dirty flag, a caption and a status
// text. Since none of them changes and no prompt is queued, the press returns before any save
// question, clearing or recaptioning.
void TestWorkAreaAreas::pressingTheCurrentAreaDoesNothing()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    press(run, 3);
    ActionAreaState& s = w.state();
    w.Rtext3->setText(QStringLiteral("typed"));
    s.DirtyFlag = 1;
    w.setWindowTitle(QStringLiteral("as it was"));
    w.Combo1->setEditText(QStringLiteral("Working"));

    press(run, 3);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(s.DirtyFlag, 1);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("typed"));
    QCOMPARE(w.windowTitle(), QStringLiteral("as it was"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Working"));

    // Right after the load, area 0 is the last area: its press is dropped as well.
    WorkAreaRun fresh;
    fresh.open();
    fresh.area->setWindowTitle(QStringLiteral("as loaded"));
    press(fresh, 0);
    QCOMPARE(fresh.area->windowTitle(), QStringLiteral("as loaded"));
}

// Both answers to the save question must leave area 12 with the same outcome.
void TestWorkAreaAreas::scannedDocsOnlyOpensTheCatalogue_data()
{
    QTest::addColumn<PromptAnswer>("answer");
    QTest::newRow("yes") << PromptAnswer::Yes;
    QTest::newRow("no") << PromptAnswer::No;
}

// Records the marks, menus, pages and caption in area 7, then presses 12. The save question is
// asked and DirtyFlag clears whichever answer is given. The catalogue opens, and the recorded
// state and the typed text all stay as they were.
void TestWorkAreaAreas::scannedDocsOnlyOpensTheCatalogue()
{
    QFETCH(PromptAnswer, answer);
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    press(run, 7);
    ActionAreaState& s = w.state();
    s.DirtyFlag = 1;
    w.Rtext3->setText(QStringLiteral("typed"));
    const QString marks = toolbarMarks(w);
    const QString menus = menuStates(w);
    const QString pages = shownPages(w);
    const QString caption = w.windowTitle();

    expectSave(run, answer);
    press(run, 12);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(w.catalogueScreen());
    QVERIFY(w.catalogueScreen()->isVisible());
    QCOMPARE(s.DirtyFlag, 0);
    QCOMPARE(s.CurrentArea, 7);
    QCOMPARE(s.LastArea, 7);
    QCOMPARE(toolbarMarks(w), marks);
    QCOMPARE(menuStates(w), menus);
    QCOMPARE(shownPages(w), pages);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.Rtext3->text(), QStringLiteral("typed"));
}

// A DirtyFlag of 22 in area 10 is dropped when leaving, without a question. No prompt is queued,
// problems() stays empty, and the flag returns to 0 as area 4 is entered.
void TestWorkAreaAreas::reportTitleBeingTypedIsDropped()
{
    WorkAreaRun run;
    run.open();
    press(run, 10);
    ActionAreaState& s = run.area->state();
    s.DirtyFlag = 22;
    press(run, 4);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(s.DirtyFlag, 0);
    QCOMPARE(s.CurrentArea, 4);
}

void TestWorkAreaAreas::statusCaptionIsRegularAfterTheReportColumn_data()
{
    QTest::addColumn<QString>("from"); // where the report column left its caption bold
    QTest::addColumn<int>("area");
    QTest::newRow("archives listed, then a group") << "archives listed" << 2;
    QTest::newRow("archives listed, then the example") << "archives listed" << 9;
    QTest::newRow("report title asked for, then a group") << "new report" << 4;
}

// The report column shows the status caption in bold above the title box or the picker;
// the area entered next shows it as its status caption again, regular, although it stayed
// on show through the switch.
void TestWorkAreaAreas::statusCaptionIsRegularAfterTheReportColumn()
{
    QFETCH(QString, from);
    QFETCH(int, area);
    WorkAreaRun run;
    // Both files are put before open(), so they are already in place when the archive list and the
    // new report read them.
    run.tmp.put(QStringLiteral("ArchiveHold.Fla"), QByteArray("\"Sanction Policy Feb-23-21.Fla\"\r\n"));
    run.tmp.put(QStringLiteral("Misc56a.Fl1"), QByteArray("{\\rtf1\\ansi Incident Report\\par }"));
    run.open();
    WorkArea1& w = *run.area;
    // The "archives listed" case goes through the archive viewer menu and SSCommand24. The other
    // case uses area 10's new-report button, whose title prompt is queued first.
    if (from == u"archives listed") {
        w.mOArchiveV->trigger();
        w.SSCommand24->setValue(true);
        QCOMPARE(w.Label9->text(), QStringLiteral("There is - 1 Entry"));
    } else {
        press(run, 10);
        run.fakes.prompts.expect(
            PromptIcon::None, QStringLiteral("Select New Report - Insert Template"),
            QStringLiteral("Please enter Title/Name of this Incident Report Prior to Saving!"));
        w.SSCommand25->setValue(true);
    }
    // Both paths must leave Label9 shown and bold before the switch. Without that, the
    // regular-font check after the switch would prove nothing.
    QVERIFY(w.Label9->isVisible() && w.Label9->font().bold());

    run.expectEntryNotice(area);
    press(run, area);
    QCOMPARE(w.state().CurrentArea, area);
    QVERIFY(w.Label9->isVisible());
    QCOMPARE(w.Label9->text(), QStringLiteral("Current Status:"));
    QVERIFY(!w.Label9->font().bold());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// In area 9, a set dirty flag never brings a save question. The catalogue keeps the flag at 1 and
// the area at 9; a switch to area 2 clears the flag to 0. No prompt is queued either time.
void TestWorkAreaAreas::safeguardExampleNeverAsks()
{
    WorkAreaRun run;
    run.open();
    run.expectEntryNotice(9);
    press(run, 9);
    ActionAreaState& s = run.area->state();
    s.DirtyFlag = 1;

    // The catalogue leaves the example's changes as they are...
    press(run, 12);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QVERIFY(run.area->catalogueScreen());
    QCOMPARE(s.DirtyFlag, 1);
    QCOMPARE(s.CurrentArea, 9);

    // ...and another area drops them, still without a question.
    press(run, 2);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(s.DirtyFlag, 0);
    QCOMPARE(s.CurrentArea, 2);
}

namespace {

// A SavePrompt whose AskSave counts its calls and returns false. The switch must then keep the
// area as it is.
class FailingSavePrompt : public SavePrompt
{
public:
    int asked = 0;
    bool AskSave(ActionAreaState&) override
    {
        ++asked;
        return false;
    }
};

} // namespace

// With the failing prompt in place, both a real switch (4) and the catalogue (12) are refused.
// Area 3 stays current with its text, dirty flag and caption, and no catalogue screen is created.
// asked reaching 2 shows that each press asked once.
void TestWorkAreaAreas::failedSaveKeepsTheArea()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    press(run, 3);
    auto prompt = std::make_unique<FailingSavePrompt>();
    FailingSavePrompt* failing = prompt.get();
    // setSavePrompt takes ownership through the unique_ptr; the raw pointer is kept only to read
    // asked afterwards.
    w.setSavePrompt(std::move(prompt));
    ActionAreaState& s = w.state();
    w.Rtext3->setText(QStringLiteral("typed"));
    s.DirtyFlag = 1;
    const QString caption = w.windowTitle();

    for (int area : {4, 12}) {
        press(run, area);
        QCOMPARE(s.CurrentArea, 3);
        QCOMPARE(s.LastArea, 3);
        QCOMPARE(s.DirtyFlag, 1);
        QCOMPARE(w.Rtext3->text(), QStringLiteral("typed"));
        QCOMPARE(w.windowTitle(), caption);
    }
    QCOMPARE(failing->asked, 2);
    QVERIFY(!w.catalogueScreen());
    QVERIFY(!BusyCursorIsOn());
}

void TestWorkAreaAreas::statusListReloadsOutsideTheGridAreas()
{
    WorkAreaRun run;
    run.open();
    ActionAreaState& s = run.area->state();
    // Stat1.Fil is written after open(), so only a switch that rereads it can see these records.
    run.tmp.put("Stat1.Fil",
                records20({{1, stringRecord("Completed")}, {89, stringRecord("Other Document")}}));

    // The grid areas keep what the load read.
    press(run, 1);
    // Area 1 is a grid area, so StatusList keeps what open() read before the file existed, and
    // entry 1 is still empty.
    QCOMPARE(s.StatusList[1], QString());
    // Area 7 rereads the file: entries 1 and 89 come from it, and entry 48, which is not in it,
    // stays empty.
    press(run, 7);
    QCOMPARE(s.StatusList[1], QStringLiteral("Completed"));
    QCOMPARE(s.StatusList[89], QStringLiteral("Other Document"));
    QCOMPARE(s.StatusList[48], QString());

    // A status file that went away reads as no statuses, and is made again.
    QVERIFY(QFile::remove(run.tmp.folder().resolve(QStringLiteral("Stat1.Fil"))));
    // Area 13 rereads after the file was removed. Every entry checked is empty, and Stat1.Fil
    // exists again with zero bytes.
    press(run, 13);
    QCOMPARE(s.StatusList[1], QString());
    QCOMPARE(s.StatusList[89], QString());
    QVERIFY(run.tmp.files().contains(QStringLiteral("Stat1.Fil")));
    QCOMPARE(run.tmp.bytes("Stat1.Fil"), QByteArray());
}

// A right click on button 3 pops up the mO menu without switching. A left click on button 4 then
// switches, and the menu is no longer visible.
void TestWorkAreaAreas::rightButtonPopsUpTheOptionsMenu()
{
    WorkAreaRun run;
    run.open();
    SSCommand* button = run.area->SSCommand11[3];
    QTest::mouseClick(button, Qt::RightButton);
    // QTRY_VERIFY lets the event loop run until the popup shows.
    QTRY_VERIFY(run.area->mO->isVisible());
    run.area->mO->hide();
    // The right button does not switch.
    QCOMPARE(run.area->state().CurrentArea, 0);
    QTest::mouseClick(run.area->SSCommand11[4], Qt::LeftButton);
    QCOMPARE(run.area->state().CurrentArea, 4);
    QVERIFY(!run.area->mO->isVisible());
}

QTEST_MAIN(TestWorkAreaAreas)
#include "tst_workarea_areas.moc"
