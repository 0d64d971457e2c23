/*
 * Checks, with Qt Test, the Action Area window's specification button rows, the selection of an
 * entry, the status combo box and its storage in Stat1.Fil, and the standards matrix grid. Each
 * test builds a WorkAreaRun, often seeds Stat1.Fil with the fixture records, and opens the window.
 * It then drives the window by setting button values, and compares labels, ActionAreaState fields,
 * stored bytes and grid geometry. The helpers translate area numbers into button rows, render a
 * row's selection as a string of marks, pick combo items as a user would, and wrap the save
 * question to record the state it was asked in. Expected prompts are registered on
 * run.fakes.prompts before the action that raises them, and run.problems() must stay empty
 * afterwards.
 */
#include "WorkAreaRun.h"

#include "platform/grid/VSFlexGrid.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "support/OpenList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// Fore color value that marks() requires, together with a flat style and a bold font, before it
// counts a button as the selected one.
constexpr quint32 Blue = 0xFF0000;

// Exact text expected with the critical prompt that follows a "Not Implemented" pick; the prompt
// fake compares it with the embedded line breaks included.
const QString NotImplementedWarning =
    QStringLiteral("If this safeguard is not being implemented, be sure and\n"
                   "document in the Action Taken or Comments/Notes\n"
                   "area why it is not being implemented!");

// Enters an area by setting its SSCommand11 button to true, as a click would; the areas the tests
// use are 0, 2 to 6, 7, 9 and 13.
void press(WorkAreaRun& run, int area)
{
    run.area->SSCommand11[area]->setValue(true);
}

// The specification row of an area, as the screen names its buttons.
QList<SSCommand*> specRow(WorkAreaRun& run, int area)
{
    // Indexed by area - 2, so only areas 2 to 6 map to a row: 2 to SSCommand14, 3 to SSCommand17,
    // 4 to SSCommand16, 5 to SSCommand15 and 6 to SSCommand13.
    static const char* rows[5] = {"SSCommand14", "SSCommand17", "SSCommand16", "SSCommand15", "SSCommand13"};
    QList<SSCommand*> buttons;
    // Counts up through "<row>_0", "<row>_1" and so on until find returns null, so the row ends at
    // the first missing index and its buttons must be numbered without gaps.
    for (int i = 0;; ++i) {
        auto* b = run.find<SSCommand>(QStringLiteral("%1_%2").arg(QLatin1String(rows[area - 2])).arg(i));
        if (!b)
            return buttons;
        buttons.append(b);
    }
}

// "S" for the one button marked as selected (flat, blue, bold), "-" for the plain ones,
// "?" for anything in between.
QString marks(const QList<SSCommand*>& row)
{
    QString m;
    for (const SSCommand* b : row) {
        // All three conditions must hold for the selected look: style 0, the Blue fore color and a
        // bold font.
        const bool on = b->buttonStyle() == 0 && b->foreColor() == Blue && b->font().bold();
        // The plain look is the opposite on every point: style 2, fore color 0 and a regular font;
        // a mix of the two looks yields "?".
        const bool off = b->buttonStyle() == 2 && b->foreColor() == 0 && !b->font().bold();
        m += on ? u'S' : off ? u'-' : u'?';
    }
    return m;
}

// Builds the mark string a row should show: count dashes with an S at the selected index, or no S
// when selected is negative; for example marked(5, 2) gives "--S--".
QString marked(int count, int selected)
{
    QString m(count, u'-');
    if (selected >= 0)
        m[selected] = u'S';
    return m;
}

// Statuses for a few entries of each group; everything else was never chosen.
QByteArray statusFixture()
{
    // Record n holds the status of specification n - 1; for example spec 0 reads record 1
    // "Pending" and spec 25 reads record 26 "Not Implemented". Records left out read back as empty
    // statuses, while record 4 holds a single space, so the two cases stay distinct.
    return records20({{1, stringRecord("Pending")},
                      {2, stringRecord("Working")},
                      {4, stringRecord(" ")},
                      {23, stringRecord("Review")},
                      {24, stringRecord("Completed")},
                      {26, stringRecord("Not Implemented")},
                      {40, stringRecord("Working")},
                      {42, stringRecord("Pending")},
                      {43, stringRecord("Review")},
                      {47, stringRecord("Completed")}});
}

// Picks an item of the status box's list as the user does: the list opens (and the
// box unlocks), the item is chosen with the keyboard, and the list closes.
void pick(WorkArea1& w, const QString& item)
{
    // The callback runs while the list is open and checks that the box's text has been unlocked;
    // after the pick, the tests check that it is read-only again.
    chooseOnOpenList(w.Combo1, item, false, [&] { QVERIFY(!w.Combo1->lineEdit()->isReadOnly()); });
}

// Runs the ordinary save question and notes what the Action Area held when it came.
class RecordingSavePrompt : public SavePrompt
{
public:
    // Wraps a DocumentSavePrompt built from the same prompt service; saves decides what AskSave
    // reports, whatever the user answered.
    RecordingSavePrompt(PromptService& prompts, WorkArea1& area, bool saves)
        : m_question(prompts, {}), m_area(area), m_saves(saves)
    {
    }
    // Takes the snapshot before forwarding, so the recorded fields show the state at the moment
    // the question came. When m_saves is false, it sets DirtyFlag back to 1 and returns false,
    // which stands for a save that did not happen.
    bool AskSave(ActionAreaState& state) override
    {
        askedItem = state.ItemIndex;
        askedSpec = state.SpecNumber;
        // Reads the Administrative row through SSCommand14 directly, so the recorded marks are
        // only meaningful while area 2 is shown.
        askedMarks = marks(QList<SSCommand*>(m_area.SSCommand14.begin(), m_area.SSCommand14.end()));
        m_question.AskSave(state);
        if (!m_saves)
            state.DirtyFlag = 1;
        return m_saves;
    }
    // These stay -1 and empty until AskSave runs, so a test can tell whether the question was
    // asked at all.
    int askedItem = -1;
    int askedSpec = -1;
    QString askedMarks;

private:
    DocumentSavePrompt m_question; // the question alone: nothing to save
    WorkArea1& m_area;
    // Returned as AskSave's result and decides whether DirtyFlag is forced back to 1.
    bool m_saves;
};

} // namespace

// The specification rows, selecting an entry, the status box and the standards matrix.
class TestWorkAreaStandards : public QObject
{
    Q_OBJECT
private slots:
    // Each slot with a _data twin runs once per row that the twin adds, and reads the row's values
    // with QFETCH in column order.
    void rowsAsLaidOut();
    void selection_data();
    void selection();
    void selectionAfterAnotherArea();
    void savePromptComesForThePreviousEntry_data();
    void savePromptComesForThePreviousEntry();
    void statusPick_data();
    void statusPick();
    void statusPickNotStored();
    void statusBoxUnlocksOnlyWhileItsListIsOpen();
    void statusPickWriteFails();
    void termsBox();
    void matrix_data();
    void matrix();
    void matrixRebuiltNotGrown();
    void matrixFirstRowDrawn_data();
    void matrixFirstRowDrawn();
    void matrixColumnsFitBesideTheScrollBar_data();
    void matrixColumnsFitBesideTheScrollBar();
    void matrixColumnsFillTheGrid_data();
    void matrixColumnsFillTheGrid();
};

// Checks the shape of the five specification rows: button counts, parent frames, captions, tool
// tips, font and line breaks.
void TestWorkAreaStandards::rowsAsLaidOut()
{
    WorkAreaRun run;
    run.open();
    // Expected buttons for areas 2 to 6 in order; their running totals 0, 23, 33, 42 and 45 are
    // the first SpecNumber of each group in selection_data.
    const int counts[5] = {23, 10, 9, 3, 2};
    for (int a = 2; a <= 6; ++a) {
        const QList<SSCommand*> row = specRow(run, a);
        QCOMPARE(row.size(), counts[a - 2]);
        for (SSCommand* b : row)
            QCOMPARE(b->parentWidget()->objectName(), QStringLiteral("SSFrame5_%1").arg(a - 2));
    }
    // Captions hold "&&" for one ampersand; the tool tip is the full name.
    const QList<SSCommand*> admin = specRow(run, 2);
    // In the caption, the doubled ampersand shows as a single "&" instead of marking a shortcut
    // letter.
    QCOMPARE(admin[15]->caption(), QStringLiteral("Resp. && Report."));
    QCOMPARE(admin[15]->toolTip(), QStringLiteral("Response and Reporting"));
    QCOMPARE(admin[3]->caption(), QStringLiteral("Information System..."));
    QCOMPARE(admin[3]->toolTip(), QStringLiteral("Information System Activity Review"));
    // Only the first Administrative button's font family is checked.
    QCOMPARE(admin[0]->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(specRow(run, 6)[1]->toolTip(), QStringLiteral("Documentation"));
    // Administrative lines of 7, 8 and 8 buttons.
    QCOMPARE(admin[0]->y(), admin[6]->y());
    // Buttons 0 to 6 share a top edge, 7 to 14 a lower one and 15 to 22 a lower one again, which
    // gives the three lines of 7, 8 and 8.
    QVERIFY(admin[7]->y() > admin[6]->y());
    QCOMPARE(admin[7]->y(), admin[14]->y());
    QVERIFY(admin[15]->y() > admin[14]->y());
    QCOMPARE(admin[15]->y(), admin[22]->y());
    // The small groups stand in one column.
    const QList<SSCommand*> org = specRow(run, 5);
    // The Organizational buttons share an x position and grow downward, so they form one column.
    QCOMPARE(org[0]->x(), org[2]->x());
    QVERIFY(org[1]->y() > org[0]->y());
}

// Each row gives an area and a button, with the SpecNumber, label texts, window title, status,
// DocTitle and SSOption6 enablement that the selection must produce; the texts must match the
// screen exactly, spelling included.
void TestWorkAreaStandards::selection_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("spec");
    QTest::addColumn<QString>("label5");
    QTest::addColumn<QString>("label6");
    QTest::addColumn<QString>("label7");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("docTitle");
    QTest::addColumn<bool>("option6");

    // Rows whose DocTitle is "kept" expect the selection to leave the value that the test sets
    // just before selecting.
    const QString keep = QStringLiteral("kept");
    // SpecNumber is the group's first number plus the button index; for example, physical button 2
    // is 23 + 2 = 25, and technical button 6 is 33 + 6 = 39.
    QTest::newRow("first administrative") << 2 << 0 << 0 << " Standard: Security Mananagement Process"
                                          << " Section: 164.308(a)(1)"
                                          << " Specification: Risk Analysis (R)"
                                          << "Action Area - Administrative Safeguards - Risk Analysis"
                                          << "Pending"
                                          << "Risk Analysis" << true;
    // Record 4 holds a single space, so the box shows " " and not an empty text.
    QTest::newRow("blank status")
        << 2 << 3 << 3 << " Standard: Security Mananagement Process"
        << " Section: 164.308(a)(1)"
        << " Specification: Information System Activity Review (R)"
        << "Action Area - Administrative Safeguards - Information System Activity Review"
        << " "
        << "Information System Activity Review" << true;
    QTest::newRow("last administrative")
        << 2 << 22 << 22 << " Standard: Business Associate Contacts & Other Arrangements"
        << " Section: 164.308(B)(1)"
        << " Specification: Written Contract or Other Arrangements (R)"
        << "Action Area - Administrative Safeguards - Business Associate Contracts And Other Arrangements"
        << "Review"
        << "Business Associate Contracts And Other Arrangements" << true;
    QTest::newRow("ampersand") << 3 << 2 << 25 << " Standard: Facility Access Controls"
                               << " Section: 164.310(a)(1)"
                               << " Specification: Access Control & Validation Procedures (A)"
                               << "Action Area - Physical Safeguards - Access Control and Validation"
                               << "Not Implemented"
                               << "Access Control and Validation" << true;
    QTest::newRow("technical") << 4 << 6 << 39 << " Standard: Person or Entity Authentication"
                               << " Section: 164.312(d)"
                               << " Specification: Person or Entity Authentication (R)"
                               << "Action Area - Technical Safeguards - Person or entity Authentication"
                               << "Working"
                               << "Person or entity Authentication" << true;
    // The overview rows expect an empty Label7, an unchanged DocTitle and a disabled SSOption6;
    // spec 42 reads record 43, "Review".
    QTest::newRow("organizational overview")
        << 5 << 0 << 42 << " Organizational Requirements Overview"
        << " Section 164.314"
        << ""
        << "Action Area - Organization Requirements - Organizational Requirements Overview"
        << "Review" << keep << false;
    // Spec 43 reads record 44, which the fixture leaves out, so the status is empty.
    QTest::newRow("organizational second")
        << 5 << 1 << 43 << " Standard: Business associate contracts or other arrangements"
        << " Section: 164.314(a)(1)"
        << " Specification: Business associate contracts or other ... (R)"
        << "Action Area - Organization Requirements - Business associate contracts or other arrangements "
           "Standard"
        << ""
        << "Business associate contracts or other arrangements Standard" << true;
    // Record 46 is absent, so the status is empty; this is also the only row whose selection must
    // take the archive away.
    QTest::newRow("policies overview")
        << 6 << 0 << 45 << " Policies and Procedures and Documentation Requirements"
        << " Section 164.316"
        << ""
        << "Action Area - Policies and Proceedures - Policies and Procedures and Documentation Requirements "
           "Overview"
        << "" << keep << false;
    QTest::newRow("documentation") << 6 << 1 << 46 << " Standard: Documentation"
                                   << " Section: 164.316"
                                   << " Specification: (R)"
                                   << "Action Area - Policies and Proceedures - Documentation"
                                   << "Completed"
                                   << "Documentation" << true;
}

// Enters the area, selects one button twice and checks everything the selection shows, including
// that nothing is written back to Stat1.Fil.
void TestWorkAreaStandards::selection()
{
    QFETCH(int, area);
    QFETCH(int, button);
    QFETCH(int, spec);
    QFETCH(QString, label5);
    QFETCH(QString, label6);
    QFETCH(QString, label7);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    QFETCH(QString, docTitle);
    QFETCH(bool, option6);

    WorkAreaRun run;
    run.tmp.put("Stat1.Fil", statusFixture());
    run.open();
    WorkArea1& w = *run.area;
    press(run, area);
    const QList<SSCommand*> row = specRow(run, area);
    // Entering an area marks its first button before any choice is made.
    QCOMPARE(marks(row), marked(int(row.size()), 0));

    // These values are set on purpose before the selection, so the checks below can tell what the
    // selection reset and what it left alone.
    w.state().DocTitle = QStringLiteral("kept");
    w.mOArchive->setEnabled(true);
    w.state().ArchiveKind = 1;
    row[button]->setValue(true);
    // Pressing the selected button again runs the whole selection again.
    row[button]->setValue(true);

    const ActionAreaState& s = w.state();
    QCOMPARE(marks(row), marked(int(row.size()), button));
    QCOMPARE(s.ItemIndex, button);
    QCOMPARE(s.SpecNumber, spec);
    // The selection leaves no unsaved changes behind, so the second press of the same button
    // raises no save question.
    QCOMPARE(s.DirtyFlag, 0);
    QCOMPARE(w.Label5->text(), label5);
    QCOMPARE(w.Label6->text(), label6);
    QCOMPARE(w.Label7->text(), label7);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.Combo1->currentText(), status);
    QCOMPARE(s.DocTitle, docTitle);
    QCOMPARE(w.SSOption6->isEnabled(), option6);
    // Only the policies overview takes the archive away.
    const bool policiesOverview = area == 6 && button == 0;
    // Every other entry keeps the archive menu enabled and ArchiveKind at the 1 set above.
    QCOMPARE(w.mOArchive->isEnabled(), !policiesOverview);
    QCOMPARE(s.ArchiveKind, policiesOverview ? 0 : 1);
    // Showing a status stores nothing.
    QCOMPARE(run.tmp.bytes("Stat1.Fil"), statusFixture());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Checks that leaving a group and coming back resets the selection to its first entry and replays
// the view that is switched on.
void TestWorkAreaStandards::selectionAfterAnotherArea()
{
    WorkAreaRun run;
    run.tmp.put("Stat1.Fil", statusFixture());
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    specRow(run, 2)[5]->setValue(true);
    w.SSOption6->setValue(true);
    int option6Runs = 0;
    // Counts Click signals from SSOption6 from this point on, so the earlier setValue is not
    // included.
    connect(w.SSOption6, &SSOption::Click, &w, [&option6Runs] { ++option6Runs; });

    // A return to a group starts again at its first entry, in the view that is on.
    press(run, 3);
    press(run, 2);
    QCOMPARE(marks(specRow(run, 2)), marked(23, 0));
    QCOMPARE(w.state().ItemIndex, 0);
    // The first Administrative entry reads record 1, "Pending".
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Pending"));
    QVERIFY(w.SSOption6->value());
    // One Click each for the press of area 3 and of area 2, so each entry into an area replays the
    // active option.
    QCOMPARE(option6Runs, 2);

    // The Organizational overview keeps the implementation view on, though disabled.
    press(run, 5);
    // Area 5 opens on the Organizational overview, which disables SSOption6 but leaves its value
    // on.
    QVERIFY(!w.SSOption6->isEnabled());
    QVERIFY(w.SSOption6->value());
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// "no" still moves on, because the recorder returns its saves flag whatever the answer is; "save
// fails" returns false after a Yes.
void TestWorkAreaStandards::savePromptComesForThePreviousEntry_data()
{
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<bool>("saves");
    QTest::newRow("yes") << PromptAnswer::Yes << true;
    QTest::newRow("no") << PromptAnswer::No << true;
    QTest::newRow("save fails") << PromptAnswer::Yes << false;
}

// Selects entry 1 with unsaved changes, then chooses entry 4, and checks which entry is current
// when the question comes and afterwards.
void TestWorkAreaStandards::savePromptComesForThePreviousEntry()
{
    QFETCH(PromptAnswer, answer);
    QFETCH(bool, saves);

    WorkAreaRun run;
    run.tmp.put("Stat1.Fil", statusFixture());
    run.open();
    WorkArea1& w = *run.area;
    // The window takes ownership of the recorder; the reference stays usable for the rest of the
    // test while the window holds it.
    auto recorder = std::make_unique<RecordingSavePrompt>(run.fakes.prompts, w, saves);
    RecordingSavePrompt& asked = *recorder;
    w.setSavePrompt(std::move(recorder));
    press(run, 2);
    const QList<SSCommand*> row = specRow(run, 2);
    row[1]->setValue(true);
    const QString before = w.windowTitle();
    // Marks the entry as changed, so that the next selection must ask before moving on.
    w.state().DirtyFlag = 1;

    // Registered before the click, because the question comes while the click is being handled.
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Save Changes?"),
                             QStringLiteral("Save changes/entries before next action?"), answer);
    row[4]->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));

    // Asked while the new button is marked and the old entry is still the current one.
    QCOMPARE(asked.askedItem, 1);
    QCOMPARE(asked.askedSpec, 1);
    // The new button is already marked when the question is asked, even though ItemIndex and
    // SpecNumber still name entry 1.
    QCOMPARE(asked.askedMarks, marked(23, 4));

    const ActionAreaState& s = w.state();
    // A successful save lets the selection finish on entry 4 with a clean DirtyFlag.
    if (saves) {
        QCOMPARE(s.ItemIndex, 4);
        QCOMPARE(s.SpecNumber, 4);
        QCOMPARE(s.DirtyFlag, 0);
        QCOMPARE(marks(row), marked(23, 4));
        QCOMPARE(w.Label7->text(), QStringLiteral(" Specification: Assigned Security Responsibility (R)"));
    } else {
        // The user stays on the unsaved entry.
        QCOMPARE(s.ItemIndex, 1);
        QCOMPARE(s.SpecNumber, 1);
        QCOMPARE(s.DirtyFlag, 1);
        // The marks return to button 1, so the row agrees with the entry that stays current.
        QCOMPARE(marks(row), marked(23, 1));
        QCOMPARE(w.Label7->text(), QStringLiteral(" Specification: Risk Management (R)"));
        QCOMPARE(w.windowTitle(), before);
        // Record 2 holds "Working", the status of entry 1.
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("Working"));
    }
}

// Each row gives where to pick, the status to pick, the record it must land in and that record's
// expected bytes, and whether the not-implemented warning must appear.
void TestWorkAreaStandards::statusPick_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<int>("record");
    QTest::addColumn<QByteArray>("recordBytes");
    QTest::addColumn<bool>("warning");

    // Area 2 item 0 is spec 0 and so record 1; the pick overwrites nothing, because the test
    // starts with no Stat1.Fil.
    QTest::newRow("first entry") << 2 << 0 << "Completed" << 1 << hexBytes("09 00 43 6f 6d 70 6c 65 74 65 64")
                                 << false;
    // Area 3 item 1 is spec 23 + 1 = 24, stored in record 25.
    QTest::newRow("blank") << 3 << 1 << " " << 25 << hexBytes("01 00 20") << false;
    // Area 4 item 8 is spec 33 + 8 = 41, so record 42; only this pick expects the critical
    // warning.
    QTest::newRow("not implemented") << 4 << 8 << "Not Implemented" << 42
                                     << hexBytes("0f 00 4e 6f 74 20 49 6d 70 6c 65 6d 65 6e 74 65 64")
                                     << true;
    // Area 6 item 0 is spec 45, so record 46; the policies overview still stores its status, even
    // though selecting it takes the archive away.
    QTest::newRow("policies overview")
        << 6 << 0 << "Review" << 46 << hexBytes("06 00 52 65 76 69 65 77") << false;
    QTest::newRow("documentation") << 6 << 1 << "Pending" << 47 << hexBytes("07 00 50 65 6e 64 69 6e 67")
                                   << false;
    // The document areas store for the document ItemIndex names.
    QTest::newRow("worksheet 0") << 7 << 0 << "Partial" << 48 << hexBytes("07 00 50 61 72 74 69 61 6c")
                                 << false;
    QTest::newRow("other document 41")
        << 13 << 41 << "Miscellaneous Doc." << 89
        << hexBytes("12 00 4d 69 73 63 65 6c 6c 61 6e 65 6f 75 73 20 44 6f 63 2e") << false;
}

// Picks a status, with no Stat1.Fil present at the start, and checks the file bytes, the state,
// the box, and that the status is read back after a fresh start.
void TestWorkAreaStandards::statusPick()
{
    QFETCH(int, area);
    QFETCH(int, item);
    QFETCH(QString, picked);
    QFETCH(int, record);
    QFETCH(QByteArray, recordBytes);
    QFETCH(bool, warning);

    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    press(run, area);
    // Only areas 2 to 6 have a specification row; for the document areas the test sets ItemIndex
    // directly.
    if (area <= 6)
        specRow(run, area)[item]->setValue(true);
    else
        w.state().ItemIndex = item;

    // The first pick into an empty file writes its record alone, zero-filled.
    if (warning) {
        // The warning is expected only for "Not Implemented"; any other prompt would show up in
        // run.problems().
        run.fakes.prompts.expect(PromptIcon::Critical, QStringLiteral("Safeguard Not Being Implemented"),
                                 NotImplementedWarning);
    }
    pick(w, picked);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    // For record 25, the file must be exactly 500 bytes, all zero except the record's bytes placed
    // at offset 480, because the first write pads every earlier record.
    QByteArray expected(record * 20, '\0');
    expected.replace((record - 1) * 20, recordBytes.size(), recordBytes);
    QCOMPARE(run.tmp.bytes("Stat1.Fil"), expected);
    // StatusList is indexed by record number, not by spec number.
    QCOMPARE(w.state().StatusList[record], picked);
    QCOMPARE(w.Combo1->currentText(), picked);
    // The box is locked again once the pick is over.
    QVERIFY(w.Combo1->lineEdit()->isReadOnly());

    // The status is found again after a restart.
    WorkAreaRun again;
    // Copies the written file into a fresh run to show the status comes from the file, not from
    // memory.
    again.tmp.put("Stat1.Fil", run.tmp.bytes("Stat1.Fil"));
    again.open();
    // The box is checked only where a specification row can reselect the entry; the StatusList
    // check below applies to every row.
    if (area <= 6) {
        press(again, area);
        specRow(again, area)[item]->setValue(true);
        QCOMPARE(again.area->Combo1->currentText(), picked);
    }
    QCOMPARE(again.area->state().StatusList[record], picked);
}

// Covers two cases where the box changes without anything stored: the sample entry and typed text.
void TestWorkAreaStandards::statusPickNotStored()
{
    WorkAreaRun run;
    run.tmp.put("Stat1.Fil", statusFixture());
    run.open();
    WorkArea1& w = *run.area;

    // The "Safeguard Example" shows a pick but never stores one.
    run.fakes.prompts.expect(QStringLiteral("Sample Safeguard Entry"),
                             QStringLiteral("This sample was created so you can see\n"
                                            "how program works and can be used.\n"
                                            "\n"
                                            "You can make changes etc. but cannot save\n"
                                            "changes so Sample will remain in program."));
    press(run, 9);
    pick(w, QStringLiteral("Not Implemented"));
    // The pick still shows in the box, while the file keeps the fixture bytes.
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Not Implemented"));
    QCOMPARE(run.tmp.bytes("Stat1.Fil"), statusFixture());

    // Text typed into the box is not a pick.
    press(run, 2);
    // The box is unlocked here only so that text can be typed; the typed text never enters the
    // list.
    w.Combo1->lineEdit()->setReadOnly(false);
    QTest::keyClicks(w.Combo1->lineEdit(), QStringLiteral("Typed"));
    QTest::keyClick(w.Combo1->lineEdit(), Qt::Key_Return);
    QCOMPARE(run.tmp.bytes("Stat1.Fil"), statusFixture());
    // Record 1 keeps "Pending", so the Return on typed text stored nothing.
    QCOMPARE(w.state().StatusList[1], QStringLiteral("Pending"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Checks that the box text is writable only while its list is open, and that it is locked again
// after a close without a pick and after picks.
void TestWorkAreaStandards::statusBoxUnlocksOnlyWhileItsListIsOpen()
{
    WorkAreaRun run;
    run.tmp.put("Stat1.Fil", statusFixture());
    run.open();
    WorkArea1& w = *run.area;
    press(run, 2);
    QLineEdit* text = w.Combo1->lineEdit();
    QVERIFY(text->isReadOnly());
    // Typing into the locked box changes nothing.
    QTest::keyClicks(text, QStringLiteral("Typed"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Pending"));

    // Opened and closed without a pick: locked again, nothing stored.
    w.Combo1->showPopup();
    // QTRY_VERIFY keeps checking for a while, because the list may become visible only after
    // events are processed.
    QTRY_VERIFY(w.Combo1->view()->isVisible());
    QVERIFY(!text->isReadOnly());
    // Closing without a pick locks the box again and writes nothing.
    w.Combo1->hidePopup();
    QTRY_VERIFY(!w.Combo1->view()->isVisible());
    QVERIFY(text->isReadOnly());
    QCOMPARE(run.tmp.bytes("Stat1.Fil"), statusFixture());

    // A pick stores and leaves the box locked, also where nothing is stored.
    pick(w, QStringLiteral("Working"));
    QVERIFY(text->isReadOnly());
    QCOMPARE(w.state().StatusList[1], QStringLiteral("Working"));
    // The sample notice comes with the press of area 9; the pick there must also leave the box
    // locked.
    run.fakes.prompts.expect(QStringLiteral("Sample Safeguard Entry"),
                             QStringLiteral("This sample was created so you can see\n"
                                            "how program works and can be used.\n"
                                            "\n"
                                            "You can make changes etc. but cannot save\n"
                                            "changes so Sample will remain in program."));
    press(run, 9);
    pick(w, QStringLiteral("Review"));
    QVERIFY(text->isReadOnly());
    const QString problems = run.problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Makes every write to Stat1.Fil fail and checks that the failure is reported and that the box and
// state keep the stored status.
void TestWorkAreaStandards::statusPickWriteFails()
{
    WorkAreaRun run;
    run.tmp.put("Stat1.Fil", statusFixture());
    run.open();
    WorkArea1& w = *run.area;
    press(run, 3);
    // Area 3 opens on spec 23, which reads record 24, "Completed".
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Completed"));
    // The fault matches the name without regard to case, so a write under any capitalization of
    // Stat1.Fil fails.
    run.tmp.folder().setWriteFault([](const QString& name) {
        return name.compare(QLatin1String("Stat1.Fil"), Qt::CaseInsensitive) == 0;
    });

    // Reported, and the box goes back to what is stored; no reminder follows.
    run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Current Status"),
                                       QStringLiteral("Stat1.Fil"));
    // A "Not Implemented" pick would normally bring the critical warning; none is registered, so
    // any warning would appear in run.problems().
    pick(w, QStringLiteral("Not Implemented"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
    QCOMPARE(run.tmp.bytes("Stat1.Fil"), statusFixture());
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Completed"));
    // The failed pick does not reach StatusList either.
    QCOMPARE(w.state().StatusList[24], QStringLiteral("Completed"));
}

// SSCommand22 brings up the explanation of the status terms as an information prompt; only its
// title and opening are checked.
void TestWorkAreaStandards::termsBox()
{
    WorkAreaRun run;
    run.open();
    run.fakes.prompts.expectContaining(PromptIcon::Information, QStringLiteral("Compliance Status Terms"),
                                       QStringLiteral("Explanation of Compliance Status Terms:\n\nYes - "));
    run.area->SSCommand22->setValue(true);
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Each row gives a matrix tab, its title, the five cell texts of every standard, and each row's
// expected height as a fraction of the grid's height, where 0 stands for the default one-line
// height.
void TestWorkAreaStandards::matrix_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<double>>("heights");

    // Cells with several lines join them with a carriage return and line feed, which is how the
    // grid text is compared.
    const QString nl = QStringLiteral("\r\n");
    auto lines = [&nl](std::initializer_list<const char*> items) {
        QStringList l;
        for (const char* i : items)
            l << QString::fromLatin1(i);
        return l.join(nl);
    };
    // Statuses come from the fixture: records 1 "Pending", 2 "Working", 4 " ", 23
    // "Review", 24 "Completed", 26 "Not Implemented", 40 "Working", 42 "Pending".
    QTest::newRow("administrative")
        << 0 << QStringLiteral("Administrative Safeguards\u00a7164.308")
        << QList<QStringList>{
               {"Security Management Process", "164.308(a)(1)",
                lines({"Risk Analysis", "Risk Management", "Sanction Policy", "Information System Activity Review"}),
                lines({"R", "R", "R", "R"}), lines({"Pending", "Working", "", " "})},
               {"Assigned Security Responsiblity", "164.308(a)(2)", " ", "R", ""},
               {"Workforce Security", "164.308(a)(3)",
                lines({"Authorization and/or Supervision", "Workforce Clearance Procedure", "Termination Procedures"}),
                lines({"A", "A", "A"}), lines({"", "", ""})},
               {"Information Access Management", "164.308(a)(4)",
                lines({"Isolating Health Care Clearinghouse Function", "Access Authorization",
                       "Access Establishment and Modification"}),
                lines({"R", "A", "A"}), lines({"", "", ""})},
               {"Security Awareness and Training", "164.308(a)(5)",
                lines({"Security Reminders", "Protection from Malicious Software", "Log-in Monitoring",
                       "Password Management"}),
                lines({"A", "A", "A", "A"}), lines({"", "", "", ""})},
               {"Security Incident Procedures", "164.308(a)(6)", "Response and Reporting", "R", ""},
               {"Contingency Plan", "164.308(a)(7)",
                lines({"Data Backup Plan", "Disaster Recovery Plan", "Emergency Mode Operation Plan",
                       "Testing and Revision Procedure", "Applications and Data Criticality Analysis"}),
                lines({"R", "R", "R", "A", "A"}), lines({"", "", "", "", ""})},
               {"Evaluation", "164.308(a)(8)", " ", "R", ""},
               {lines({"Business Associate Contracts And", "Other Arrangements"}), "164.308(b)(1)",
                "Written Contract or Other Arrangement", lines({"R", "", ""}), "Review"},
           }
        << QList<double>{0.175, 0, 0.14, 0.14, 0.176, 0, 0.225, 0, 0.095};
    // Facility Access Controls covers specs 23 to 26, so it reads records 24 to 27: "Completed",
    // absent, "Not Implemented", absent.
    QTest::newRow("physical")
        << 1 << QStringLiteral("Physical Safeguards\u00a7164.310")
        << QList<QStringList>{
               {"Facility Access Controls", "164.310(a)(1)",
                lines({"Contingency Operation", "Facility Security Plan", "Access Control & Validation Procedures",
                       "Maintenance Records"}),
                lines({"A", "A", "A", "A"}), lines({"Completed", "", "Not Implemented", ""})},
               {"Workstation Use", "164.310(b)", " ", "R", ""},
               {"WorkStation Security", "164.310(c)", " ", "R", ""},
               {"Device and Media Controls", "164.310(d)(1)",
                lines({"Disposal", "Media Re-use", "Accountability", "Data Backup and Storage"}),
                lines({"R", "R", "A", "A"}), lines({"", "", "", ""})},
           }
        << QList<double>{0.18, 0, 0, 0.18};
    // Person or Entity Authentication is spec 39 and reads record 40, "Working"; Transmission
    // Security's two entries read record 41, absent, and record 42, "Pending".
    QTest::newRow("technical")
        << 2 << QStringLiteral("Technical Safeguards\u00a7164.312")
        << QList<QStringList>{
               {"Access Control", "164.312(a)(1)",
                lines({"Unique User Identification", "Emergency Access Procedure", "Automatic Logoff",
                       "Encryption and Decryption"}),
                lines({"R", "R", "A", "A"}), lines({"", "", "", ""})},
               {"Audit Controls", "164.312(b)", " ", "R", ""},
               {"Integrity", "164.312(c)(1)", "Mechanism to Authenticate Electronic PHI", "A", ""},
               {"Person or Entity Authentication", "164.312(d)", " ", "R", "Working"},
               {"Transmission Security", "164.312(e)(1)", lines({"Integrity Controls", "Encryption"}),
                lines({"A", "A"}), lines({"", "Pending"})},
           }
        << QList<double>{0.18, 0, 0, 0, 0.095};
}

// Fills the matrix for one tab after another tab, and checks the title, the visible parts, every
// cell, the current row and the row heights.
void TestWorkAreaStandards::matrix()
{
    QFETCH(int, tab);
    QFETCH(QString, title);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<double>, heights);

    WorkAreaRun run;
    run.tmp.put("Stat1.Fil", statusFixture());
    run.open();
    WorkArea1& w = *run.area;
    // Another group first, so the fill replaces rows rather than starting from nothing.
    w.SSCommand18[(tab + 1) % 3]->setValue(true);
    w.SSCommand18[tab]->setValue(true);

    const char* groups[3] = {"Administrative Safeguards", "Physical Safeguards", "Technical Safeguards"};
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Action Area - HIPAA Security Standards - ") + QString::fromLatin1(groups[tab]));
    // Only the chosen tab button carries the selected look.
    QCOMPARE(marks(QList<SSCommand*>(w.SSCommand18.begin(), w.SSCommand18.end())), marked(3, tab));
    QCOMPARE(w.Label3->text(), title);
    // Visibility is checked relative to the panel, so the result does not depend on whether the
    // window itself is shown.
    QVERIFY(w.Label3->isVisibleTo(w.SSPanel3[0]));
    QVERIFY(w.Label4->isVisibleTo(w.SSPanel3[0]));
    QVERIFY(w.VSGd1->isVisibleTo(w.SSPanel3[0]));

    VSFlexGrid* grid = w.VSGd1;
    const QStringList header = {"Standards", "Section", "Implementation Specifications", "*",
                                "Current Status"};
    // Row 0 holds the column titles, so the data rows start at 1.
    for (int c = 0; c < 5; ++c)
        QCOMPARE(grid->textMatrix(0, c), header[c]);
    // The row count must equal the standards plus the title row, so rows from the earlier tab must
    // be gone.
    QCOMPARE(grid->rows(), int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 5; ++c)
            QCOMPARE(grid->textMatrix(r + 1, c), rows[r][c]);
    }
    // The fill ends with the last data row as the current row.
    QCOMPARE(grid->row(), int(rows.size()));

    // Heights follow the grid's height; one-line rows keep the default.
    const int gridHeight = ElasticRescaler::currentTwips(grid).height();
    // At 96 dots per inch, 15 twips make one pixel, which allows for rounding to whole pixels.
    const int onePixel = 15;
    for (int r = 0; r < heights.size(); ++r) {
        const int h = grid->rowHeight(r + 1);
        // For a grid 4000 twips tall, a fraction of 0.175 expects a height of 700 twips, give or
        // take 15.
        if (heights[r] > 0)
            QVERIFY2(qAbs(h - qRound(gridHeight * heights[r])) <= onePixel,
                     qPrintable(QString::number(r + 1)));
        else
            QVERIFY2(h < gridHeight * 0.09, qPrintable(QString::number(r + 1)));
    }
}

// Checks that filling the matrix again replaces its rows instead of adding to them, and that a new
// status appears at the next fill.
void TestWorkAreaStandards::matrixRebuiltNotGrown()
{
    WorkAreaRun run;
    run.open();
    WorkArea1& w = *run.area;
    // Loading shows the Administrative group; with no Stat1.Fil every status is empty.
    QCOMPARE(w.VSGd1->rows(), 10);
    // The first standard has four entries, so four empty statuses joined give three line breaks.
    QCOMPARE(w.VSGd1->textMatrix(1, 4), QStringLiteral("\r\n\r\n\r\n"));
    w.SSCommand18[0]->setValue(true);
    // Choosing the tab that is already shown, twice, must still leave 10 rows.
    w.SSCommand18[0]->setValue(true);
    QCOMPARE(w.VSGd1->rows(), 10);

    // A status chosen in a group shows at the next fill; entering area 0 from the
    // Physical group ends on the Administrative one.
    press(run, 2);
    // Area 2 starts on its first entry, so "Review" is stored in record 1, the first line of the
    // first standard.
    pick(w, QStringLiteral("Review"));
    w.SSCommand18[1]->setValue(true);
    // Area 0 is entered while the Physical tab is chosen, and must switch to the Administrative
    // tab.
    press(run, 0);
    QCOMPARE(marks(QList<SSCommand*>(w.SSCommand18.begin(), w.SSCommand18.end())), marked(3, 0));
    QCOMPARE(w.VSGd1->rows(), 10);
    QCOMPARE(w.Label3->text(), QStringLiteral("Administrative Safeguards\u00a7164.308"));
    // The stored status now leads the first standard's status cell.
    QCOMPARE(w.VSGd1->textMatrix(1, 4), QStringLiteral("Review\r\n\r\n\r\n"));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

namespace {

// The Action Area opened over a start screen of that size (the full screen when it is
// null), the matrix showing the group of that tab.
void openMatrix(WorkAreaRun& run, const QSize& startSize, int tab)
{
    // A null size leaves the start screen and the fake screen as they are. Otherwise the fake
    // screen is at least 1024 by 768, so a start screen of 1001 by 740 sits on a 1024 by 768
    // screen, and one of 1280 by 1000 sits on a screen of its own size.
    if (startSize.isValid()) {
        run.start.resize(startSize);
        run.fakes.screen.size = startSize.expandedTo({1024, 768});
    }
    run.open();
    // The Administrative tab is shown as the window loads, so only the other tabs are chosen.
    if (tab != 0)
        run.area->SSCommand18[tab]->setValue(true);
    // Lets pending layout and paint events run, so sizes and scroll bars are settled before the
    // checks.
    QCoreApplication::processEvents();
}

} // namespace

// Three displays times three tabs give nine rows, named for example "smaller display, group 1".
void TestWorkAreaStandards::matrixFirstRowDrawn_data()
{
    QTest::addColumn<int>("windowMode");
    QTest::addColumn<QSize>("startSize"); // of the start screen, which mode 9 takes over
    QTest::addColumn<int>("tab");
    // Mode 0 uses the whole screen; mode 9 takes over the start screen at the given size.
    const struct
    {
        const char* name;
        int mode;
        QSize size;
    } displays[] = {
        {"full screen", 0, {}}, {"smaller display", 9, {1001, 740}}, {"large window", 9, {1280, 1000}}};
    for (const auto& d : displays) {
        for (int tab = 0; tab < 3; ++tab)
            QTest::addRow("%s, group %d", d.name, tab) << d.mode << d.size << tab;
    }
}

// The first row of the matrix stands right under its title row, its first line drawn
// there, from the first showing of each group on: Administrative as loaded, the others
// at their first choice.
void TestWorkAreaStandards::matrixFirstRowDrawn()
{
    // The window mode is passed to WorkAreaRun itself, before openMatrix sets the sizes and opens
    // the window.
    QFETCH(int, windowMode);
    QFETCH(QSize, startSize);
    QFETCH(int, tab);
    WorkAreaRun run(windowMode);
    openMatrix(run, startSize, tab);
    WorkArea1& w = *run.area;

    VSFlexGrid* grid = w.VSGd1;
    // The cell viewport, which lies under the column titles, is where row 1 must be drawn.
    QWidget* cells = grid->table()->viewport();
    QVERIFY(cells->isVisible());
    // Grabs the grid as it is drawn, so the check sees actual pixels, not cell texts.
    const QImage drawn = grid->grab().toImage();
    // The band of the row's first line, right under the titles.
    const QPoint top = cells->mapTo(grid, QPoint(0, 0));
    const int lineHeight = QFontMetrics(grid->table()->font()).height();
    // Row 1 is taller than one line of text, so the band checked below lies within row 1.
    QVERIFY(twipsToPixels(grid->rowHeight(1)) > lineHeight);
    int dark = 0;
    for (int y = top.y(); y < top.y() + lineHeight; ++y) {
        for (int x = top.x(); x < top.x() + cells->width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            // A pixel counts as dark only if all three channels are below 100, which separates
            // text from a light background.
            if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                ++dark;
        }
    }
    // More than 40 dark pixels across the band means text was drawn there.
    QVERIFY2(dark > 40, qPrintable(QStringLiteral("%1 dark pixels in row 1's first line").arg(dark)));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

void TestWorkAreaStandards::matrixColumnsFitBesideTheScrollBar_data()
{
    // Uses the same nine display and tab combinations.
    matrixFirstRowDrawn_data();
}

// Each group's rows scroll up and down; its five columns stand whole beside the vertical
// scroll bar in their proportions (0.3, 0.12, 0.34, 0.04, 0.2), with no bar to scroll
// sideways.
void TestWorkAreaStandards::matrixColumnsFitBesideTheScrollBar()
{
    QFETCH(int, windowMode);
    QFETCH(QSize, startSize);
    QFETCH(int, tab);
    WorkAreaRun run(windowMode);
    openMatrix(run, startSize, tab);
    WorkArea1& w = *run.area;

    const QTableWidget* table = w.VSGd1->table();
    QVERIFY(table->isVisible());
    int columns = 0;
    // Adds up the widths of all columns in pixels, to compare them with the visible width of the
    // cells.
    for (int c = 0; c < table->columnCount(); ++c)
        columns += table->columnWidth(c);
    QVERIFY2(columns <= table->viewport()->width(),
             qPrintable(QStringLiteral("%1 of %2").arg(columns).arg(table->viewport()->width())));
    // The columns must fit the cells' area without a scroll bar to the side.
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    const double parts[5] = {0.3, 0.12, 0.34, 0.04, 0.2};
    for (int c = 1; c < 5; ++c) {
        // Compares the proportions crosswise, so no division is needed: with column 0 at 3000,
        // column 1 must be 1200 within 30, since 3000 × 0.12 = 360 and 1200 × 0.3 = 360.
        QVERIFY2(qAbs(w.VSGd1->colWidth(c) * parts[0] - w.VSGd1->colWidth(0) * parts[c]) <= 30 * parts[0],
                 qPrintable(QString::number(c)));
    }
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

namespace {

// Where the matrix's columns are drawn against its cells' area and its scroll bar, in the
// window: empty when the columns fill the cells' area edge to edge and that area reaches
// the grid's inner edge or the bar; otherwise what is amiss.
QString columnsAgainstTheGrid(const WorkArea1& w)
{
    const QTableWidget* table = w.VSGd1->table();
    const QHeaderView* titles = table->horizontalHeader();
    const QWidget* cells = table->viewport();
    // All positions are mapped into the window's coordinates, so the cells, the column titles, the
    // scroll bar and the grid edge can be compared directly.
    const int cellsLeft = cells->mapTo(&w, QPoint(0, 0)).x();
    const int cellsRight = cellsLeft + cells->width();
    const int last = titles->count() - 1;
    // sectionViewportPosition takes any sideways scrolling into account, so the columns' drawn
    // edges are what is compared.
    const int columnsLeft = titles->viewport()->mapTo(&w, QPoint(titles->sectionViewportPosition(0), 0)).x();
    const int columnsRight =
        titles->viewport()
            ->mapTo(&w, QPoint(titles->sectionViewportPosition(last) + titles->sectionSize(last), 0))
            .x();
    const QScrollBar* bar = table->verticalScrollBar();
    // A hidden bar yields -1 here; the check below then uses the grid's inner edge instead.
    const int barLeft = bar->isVisible() ? bar->mapTo(&w, QPoint(0, 0)).x() : -1;
    // The inner right edge is the table width less its frame, mapped into the window.
    const int innerRight = table->mapTo(&w, QPoint(table->width() - table->frameWidth(), 0)).x();
    QStringList faults;
    // The columns must begin and end exactly where the cells do, with no empty strip and no
    // overhang.
    if (columnsLeft != cellsLeft || columnsRight != cellsRight)
        faults << QStringLiteral("columns %1 to %2 in cells %3 to %4")
                      .arg(columnsLeft)
                      .arg(columnsRight)
                      .arg(cellsLeft)
                      .arg(cellsRight);
    // With the bar shown, the cells must end at or before the bar's left edge; without it, they
    // must reach the inner edge exactly.
    if (bar->isVisible() ? barLeft < cellsRight : cellsRight != innerRight)
        faults << QStringLiteral("cells end at %1, the bar starts at %2, the grid's inner edge is at %3")
                      .arg(cellsRight)
                      .arg(barLeft)
                      .arg(innerRight);
    if (table->horizontalScrollBar()->isVisible())
        faults << QStringLiteral("a bar scrolls sideways");
    // All faults found are joined with line breaks; the result is empty when nothing is amiss.
    return faults.join(u'\n');
}

} // namespace

void TestWorkAreaStandards::matrixColumnsFillTheGrid_data()
{
    // Uses the same nine display and tab combinations.
    matrixFirstRowDrawn_data();
}

// The groups whose rows all fit (Physical, Technical) show no vertical scroll bar, and
// their columns fill the grid's whole width with no empty strip at its right; a group
// whose rows need the bar (Administrative, chosen again after the other) has its columns
// end where the bar begins.
void TestWorkAreaStandards::matrixColumnsFillTheGrid()
{
    QFETCH(int, windowMode);
    QFETCH(QSize, startSize);
    QFETCH(int, tab);
    WorkAreaRun run(windowMode);
    openMatrix(run, startSize, tab);
    WorkArea1& w = *run.area;
    const QTableWidget* table = w.VSGd1->table();
    QVERIFY(table->isVisible());
    // Physical and Technical fit without a vertical bar on every display tested; the
    // Administrative tab's bar is checked only below.
    if (tab != 0)
        QVERIFY(!table->verticalScrollBar()->isVisible());
    QString faults = columnsAgainstTheGrid(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));

    // Switches back to Administrative, so the rows that need the bar are checked after a fill of a
    // group that needed none.
    w.SSCommand18[0]->setValue(true);
    QCoreApplication::processEvents();
    // Its rows need the bar where the window is no taller than the smaller screen.
    if (!startSize.isValid() || startSize.height() <= 768)
        QVERIFY(table->verticalScrollBar()->isVisible());
    faults = columnsAgainstTheGrid(w);
    // The prefix tells this failure apart from the one for the first tab.
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("Administrative again: ") + faults));
    QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
}

// Supplies main, which creates the application object that the widgets need and runs every private
// slot of the test class.
QTEST_MAIN(TestWorkAreaStandards)
#include "tst_workarea_standards.moc"
