#include "app/ActionAreaCommands.h"
#include "common/ActionAreaState.h"
#include "common/Hinfo1.h"

#include <QtTest>

using namespace ActionAreaCommands;

Q_DECLARE_METATYPE(ActionAreaCommands::EscapeStep)

// The rules of the Action Area's keys and menu openings, without a window.
class TestActionAreaCommands : public QObject
{
    Q_OBJECT
private slots:
    void escapeTakesTheFirstStepThatApplies_data();
    void escapeTakesTheFirstStepThatApplies();
    void deleteClearsOnlyAWaitingTimelineCell_data();
    void deleteClearsOnlyAWaitingTimelineCell();
    void optionsMenuOpening_data();
    void optionsMenuOpening();
    void backupAndRestoreFlags();
};

void TestActionAreaCommands::escapeTakesTheFirstStepThatApplies_data()
{
    QTest::addColumn<bool>("titleEditor");
    QTest::addColumn<bool>("printOptions");
    QTest::addColumn<bool>("enlarged");
    QTest::addColumn<EscapeStep>("step");
    QTest::newRow("nothing open") << false << false << false << EscapeStep::AskExit;
    QTest::newRow("title editor") << true << false << false << EscapeStep::CloseTitleEditor;
    QTest::newRow("title editor over an enlarged preview")
        << true << true << true << EscapeStep::CloseTitleEditor;
    QTest::newRow("print options") << false << true << false << EscapeStep::ClosePrintOptions;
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
    QCOMPARE(escapeStep(titleEditor, printOptions, enlarged), step);
}

void TestActionAreaCommands::deleteClearsOnlyAWaitingTimelineCell_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("editState");
    QTest::addColumn<int>("gridCol");
    QTest::addColumn<bool>("editorOpen");
    QTest::addColumn<bool>("clears");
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
    QTest::newRow("one letter") << QStringLiteral("a") << 3 << 0 << true << -1;
    QTest::newRow("letter after blanks") << QStringLiteral("  x ") << 7 << 1 << true << -1;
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
    QCOMPARE(opening.insertRowEnabled.has_value(), insertRow >= 0);
    if (insertRow >= 0)
        QCOMPARE(*opening.insertRowEnabled, insertRow == 1);
}

void TestActionAreaCommands::backupAndRestoreFlags()
{
    Hinfo1 info;
    ActionAreaState state;
    info.ScratchNumber = 7;
    info.SignalFlag = 88;
    info.BackupKind = 1;
    state.DirtyFlag = 1;
    startBackup(info);
    QCOMPARE(info.ScratchNumber, 0.0);
    QCOMPARE(info.SignalFlag, 0);
    QCOMPARE(info.BackupKind, 0);
    // A backup leaves the unsaved mark to the save prompt that runs before it.
    QCOMPARE(state.DirtyFlag, 1);

    info.ScratchNumber = 7;
    startRestore(info, state);
    QCOMPARE(info.SignalFlag, 99);
    QCOMPARE(info.BackupKind, 1);
    QCOMPARE(state.DirtyFlag, 0);
    QCOMPARE(info.ScratchNumber, 7.0);
}

QTEST_GUILESS_MAIN(TestActionAreaCommands)
#include "tst_actionareacommands.moc"
