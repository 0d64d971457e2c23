/*
 * Checks the Action Area's rule functions one by one, each fed plain values and read back with no
 * window: the Escape key's step, whether Delete clears a timeline cell, the options menu's states,
 * the backup and restore flags, each area's button row, document box and title, the tabs' screen
 * requests and the date caption. Each data function fills rows that QtTest pairs by name with the
 * test of the same name without "_data", and QFETCH reads the columns back by the names given in
 * addColumn. The date test changes the default locale and sets it back to C before it ends.
 */
#include "app/ActionAreaCommands.h"
#include "common/ActionAreaState.h"
#include "common/Hinfo1.h"

#include <QtTest>

using namespace ActionAreaCommands;

// EscapeStep is used as a test column and fetched with QFETCH, and QtTest only accepts types
// registered with the meta-type system.
Q_DECLARE_METATYPE(ActionAreaCommands::EscapeStep)

// The rules of the Action Area's keys and menu openings, without a window.
class TestActionAreaCommands : public QObject
{
    Q_OBJECT
private slots:
    // Each slot ending in "_data" runs before its partner and builds the table whose rows that
    // partner runs once each.
    void escapeTakesTheFirstStepThatApplies_data();
    void escapeTakesTheFirstStepThatApplies();
    void deleteClearsOnlyAWaitingTimelineCell_data();
    void deleteClearsOnlyAWaitingTimelineCell();
    void optionsMenuOpening_data();
    void optionsMenuOpening();
    void backupAndRestoreFlags();
    void areaSwitch_data();
    void areaSwitch();
    void documentBoxRoundsToWholeTwips();
    void tabsAndTheirScreens_data();
    void tabsAndTheirScreens();
    void tabsMenuPressesItsTab();
    void dateCaption();
};

void TestActionAreaCommands::escapeTakesTheFirstStepThatApplies_data()
{
    QTest::addColumn<bool>("titleEditor");
    QTest::addColumn<bool>("printOptions");
    QTest::addColumn<bool>("enlarged");
    QTest::addColumn<EscapeStep>("step");
    // Rows are in priority order, and the row with all three flags set still expects
    // CloseTitleEditor, so the title editor outranks the print options panel and the enlarged
    // preview.
    QTest::newRow("nothing open") << false << false << false << EscapeStep::AskExit;
    QTest::newRow("title editor") << true << false << false << EscapeStep::CloseTitleEditor;
    QTest::newRow("title editor over an enlarged preview")
        << true << true << true << EscapeStep::CloseTitleEditor;
    QTest::newRow("print options") << false << true << false << EscapeStep::ClosePrintOptions;
    // Shrinking the preview needs both the print options panel open and the enlarged flag; the
    // next row shows the flag alone falls through to asking to exit.
    QTest::newRow("enlarged preview") << false << true << true << EscapeStep::NormalPreviewSize;
    // The toggle's caption alone, with the panel closed, is no preview to shrink.
    QTest::newRow("stale toggle caption") << false << false << true << EscapeStep::AskExit;
}

void TestActionAreaCommands::escapeTakesTheFirstStepThatApplies()
{
    QFETCH(bool, titleEditor);
    QFETCH(bool, printOptions);
    QFETCH(bool, enlarged);
    QFETCH(EscapeStep, step);
    // escapeStep takes the flags in the same order as the columns.
    QCOMPARE(escapeStep(titleEditor, printOptions, enlarged), step);
}

void TestActionAreaCommands::deleteClearsOnlyAWaitingTimelineCell_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("editState");
    QTest::addColumn<int>("gridCol");
    QTest::addColumn<bool>("editorOpen");
    QTest::addColumn<bool>("clears");
    // Only area 1 with editState 1, a grid column other than 0 and no editor open clears; changing
    // any one of these, as the rows below do, gives false.
    QTest::newRow("date cell clicked") << 1 << 1 << 3 << false << true;
    QTest::newRow("item cell clicked") << 1 << 1 << 1 << false << true;
    QTest::newRow("nothing clicked") << 1 << 1 << 0 << false << false;
    QTest::newRow("grid not waiting") << 1 << 0 << 2 << false << false;
    QTest::newRow("spell check ended") << 1 << 2 << 2 << false << false;
    QTest::newRow("typing in the cell") << 1 << 1 << 2 << true << false;
    QTest::newRow("another area") << 7 << 1 << 2 << false << false;
}

void TestActionAreaCommands::deleteClearsOnlyAWaitingTimelineCell()
{
    QFETCH(int, area);
    QFETCH(int, editState);
    QFETCH(int, gridCol);
    QFETCH(bool, editorOpen);
    QFETCH(bool, clears);
    QCOMPARE(deleteClearsCell(area, editState, gridCol, editorOpen), clears);
}

void TestActionAreaCommands::optionsMenuOpening_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("editState");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<int>("insertRow"); // -1 left alone, 0 disabled, 1 enabled
    QTest::newRow("empty box") << QString() << 3 << 0 << false << -1;
    QTest::newRow("blanks only") << QStringLiteral("   ") << 3 << 0 << false << -1;
    // Copy is enabled once the text holds one non-blank character, so "   " disables it and "  x "
    // enables it.
    QTest::newRow("one letter") << QStringLiteral("a") << 3 << 0 << true << -1;
    QTest::newRow("letter after blanks") << QStringLiteral("  x ") << 7 << 1 << true << -1;
    // Insert Row is only touched in area 1: editState 0 disables it, while 1 and 2 enable it; in
    // areas 3 and 7 it is left alone.
    QTest::newRow("timeline, grid idle") << QString() << 1 << 0 << false << 0;
    QTest::newRow("timeline, cell clicked") << QString() << 1 << 1 << false << 1;
    QTest::newRow("timeline, spell check ended") << QString() << 1 << 2 << false << 1;
}

void TestActionAreaCommands::optionsMenuOpening()
{
    QFETCH(QString, text);
    QFETCH(int, area);
    QFETCH(int, editState);
    QFETCH(bool, copy);
    QFETCH(int, insertRow);
    const OptionsOpening opening = ActionAreaCommands::optionsMenuOpening(text, area, editState);
    QCOMPARE(opening.copyEnabled, copy);
    // insertRowEnabled is an optional, empty when the item is left alone, so rows with -1 expect
    // no value and the others compare the flag.
    QCOMPARE(opening.insertRowEnabled.has_value(), insertRow >= 0);
    if (insertRow >= 0)
        QCOMPARE(*opening.insertRowEnabled, insertRow == 1);
}

void TestActionAreaCommands::backupAndRestoreFlags()
{
    // Local Hinfo1 and ActionAreaState objects, so each call's effect is read straight from the
    // objects it was handed.
    Hinfo1 info;
    ActionAreaState state;
    info.ScratchNumber = 7;
    info.SignalFlag = 88;
    info.BackupKind = 1;
    state.DirtyFlag = 1;
    startBackup(info);
    // ScratchNumber is compared as a double, 0.0, while the flags are ints.
    QCOMPARE(info.ScratchNumber, 0.0);
    QCOMPARE(info.SignalFlag, 0);
    QCOMPARE(info.BackupKind, 0);
    // A backup leaves the unsaved mark to the save prompt that runs before it.
    QCOMPARE(state.DirtyFlag, 1);

    // ScratchNumber is set back to 7 to show that a restore, unlike a backup, leaves it alone
    // while setting SignalFlag to 99 and BackupKind to 1 and clearing DirtyFlag.
    info.ScratchNumber = 7;
    startRestore(info, state);
    QCOMPARE(info.SignalFlag, 99);
    QCOMPARE(info.BackupKind, 1);
    QCOMPARE(state.DirtyFlag, 0);
    QCOMPARE(info.ScratchNumber, 7.0);
}

void TestActionAreaCommands::areaSwitch_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("buttonRow");
    QTest::addColumn<int>("boxTop"); // -1: the box stays where it is
    QTest::addColumn<int>("boxHeight");
    QTest::addColumn<bool>("lockedWithoutDocument");
    QTest::addColumn<QString>("title");
    const QString c = QStringLiteral("Action Area - Caption");
    // Panel 6000 twips high: 16 % and 83 % under the view options, 2 % and 97 % elsewhere.
    QTest::newRow("0 matrix") << 0 << -1 << -1 << -1 << false << c + " - Administrative Saveguards";
    QTest::newRow("1 timeline") << 1 << -1 << -1 << -1 << false << c;
    // For the 6000-twip panel: 0.16 × 6000 = 960 top and 0.83 × 6000 = 4980 high; elsewhere 0.02 ×
    // 6000 = 120 and 0.97 × 6000 = 5820.
    QTest::newRow("2 first group") << 2 << 0 << 960 << 4980 << true << c;
    QTest::newRow("4 group") << 4 << 2 << 960 << 4980 << true << c;
    QTest::newRow("5 organizational")
        << 5 << 3 << 960 << 4980 << true << "Action Area - Organizational Requirements";
    QTest::newRow("6 policies") << 6 << 4 << 960 << 4980 << true
                                << "Action Area - Policies and Procedures and Documentation Requirements";
    QTest::newRow("7 worksheets") << 7 << 5 << 120 << 5820 << false << c;
    QTest::newRow("8 plan") << 8 << -1 << 120 << 5820 << false << c;
    QTest::newRow("9 safeguard example") << 9 << -1 << 960 << 4980 << true << c;
    QTest::newRow("10 incident reports") << 10 << -1 << 120 << 5820 << false << c;
    QTest::newRow("11 archives") << 11 << -1 << 120 << 5820 << false << c;
    QTest::newRow("12 scanned docs") << 12 << -1 << -1 << -1 << false << c;
    QTest::newRow("13 other documents") << 13 << 6 << 120 << 5820 << false << c;
}

void TestActionAreaCommands::areaSwitch()
{
    QFETCH(int, area);
    QFETCH(int, buttonRow);
    QFETCH(int, boxTop);
    QFETCH(int, boxHeight);
    QFETCH(bool, lockedWithoutDocument);
    QFETCH(QString, title);
    // Areas with no button row, such as 0, 1, 8 and 9 to 12, give -1.
    QCOMPARE(areaButtonRow(area), buttonRow);
    // Areas 0, 1 and 12 give no span, matching the rows' -1 top.
    const std::optional<BoxSpan> span = documentBoxSpan(area, 6000);
    QCOMPARE(span.has_value(), boxTop >= 0);
    if (span) {
        QCOMPARE(span->top, boxTop);
        QCOMPARE(span->height, boxHeight);
    }
    // An empty document name locks the box only in areas 2, 4, 5, 6 and 9.
    QCOMPARE(boxLockedWithoutDocument(area, QString()), lockedWithoutDocument);
    // A document in the box always takes typing.
    QVERIFY(!boxLockedWithoutDocument(area, QStringLiteral("Action12.Fil")));
    QCOMPARE(areaWindowTitle(area, QStringLiteral("Action Area - Caption")), title);
}

void TestActionAreaCommands::documentBoxRoundsToWholeTwips()
{
    // 0.16, 0.83 and 0.73 of 1234 are 197.44, 1024.22 and 900.82.
    const std::optional<BoxSpan> span = documentBoxSpan(3, 1234);
    QVERIFY(span);
    // 197.44 rounds down to 197, and 1024.22 to 1024, while the width's 900.82 rounds up to 901.
    QCOMPARE(span->top, 197);
    QCOMPARE(span->height, 1024);
    QCOMPARE(documentBoxWidth(1234), 901);
    // 0.02 and 0.97 of 1250 are 25 and 1212.5, which rounds away from zero.
    const std::optional<BoxSpan> whole = documentBoxSpan(7, 1250);
    QVERIFY(whole);
    QCOMPARE(whole->top, 25);
    QCOMPARE(whole->height, 1213);
}

void TestActionAreaCommands::tabsAndTheirScreens_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("caption");
    // Tab 0 asks for screen 0 and tab 4 for screen 4, yet neither has a caption; tab 5 asks for no
    // screen at all (-1).
    QTest::newRow("own tab") << 0 << 0 << QString();
    QTest::newRow("advisor") << 1 << 1 << "Information Advisor";
    QTest::newRow("security rule") << 2 << 2 << "Security Rule";
    QTest::newRow("miscellaneous") << 3 << 3 << "Miscellaneous";
    // The exit asks for screen 4, which no screen answers.
    QTest::newRow("exit") << 4 << 4 << QString();
    QTest::newRow("export panel's Close") << 5 << -1 << QString();
    QTest::newRow("HITECH") << 6 << 5 << "HITECH Rule";
    QTest::newRow("Omnibus") << 7 << 6 << "Omnibus Rule";
}

void TestActionAreaCommands::tabsAndTheirScreens()
{
    QFETCH(int, tab);
    QFETCH(int, request);
    QFETCH(QString, caption);
    // The tab is turned into a screen request, and that request, not the tab, picks the caption,
    // so tabs 6 and 7 reach requests 5 and 6.
    QCOMPARE(tabRequest(tab), request);
    QCOMPARE(handOverCaption(request), caption);
}

void TestActionAreaCommands::tabsMenuPressesItsTab()
{
    // The menu lists the rules in another order than the tabs.
    QCOMPARE(tabOfMenuItem(0), 1);
    QCOMPARE(tabOfMenuItem(1), 2);
    // Menu item 2 presses tab 6, the HITECH tab, which sits after tabs 3 and 4 in the tab row;
    // items past 4, and negative ones, give -1.
    QCOMPARE(tabOfMenuItem(2), 6);
    QCOMPARE(tabOfMenuItem(3), 3);
    QCOMPARE(tabOfMenuItem(4), 4);
    QCOMPARE(tabOfMenuItem(5), -1);
    QCOMPARE(tabOfMenuItem(-1), -1);
}

void TestActionAreaCommands::dateCaption()
{
    // The month in the language of the program's dates, no leading zero on the day.
    QLocale::setDefault(QLocale(QLocale::Japanese));
    // Under a Japanese default the caption still reads "March 5", while under German it turns to
    // "März", so the month name follows the default locale's language as the function reads it.
    QCOMPARE(ActionAreaCommands::dateCaption(QDate(2026, 3, 5)), QStringLiteral("Date: March 5, 2026"));
    QCOMPARE(ActionAreaCommands::dateCaption(QDate(2026, 12, 14)), QStringLiteral("Date: December 14, 2026"));
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(ActionAreaCommands::dateCaption(QDate(2026, 3, 5)), QStringLiteral("Date: M\u00E4rz 5, 2026"));
    // The C locale is put back so no later code inherits the German default.
    QLocale::setDefault(QLocale::c());
}

// A QCoreApplication without widgets is enough, as no test opens a window; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestActionAreaCommands)
#include "tst_actionareacommands.moc"
