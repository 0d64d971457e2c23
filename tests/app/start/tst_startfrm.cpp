/*
 * Tests for the start screen (Startfrm) run through StartRun from StartTestSupport.h. Each test
 * builds a fresh run, puts any settings files in its temporary folder, starts or only makes the
 * screen, and then checks the window, its controls, HINFO1() and the files left behind.
 * GColor3.Fil records 35 to 37 select the smaller display and its stored height and width, and
 * HINV3.Fil holds the background colour. StartRun's fakes stand in for the screen, the prompts,
 * the program's end and the clock. Each row of a _data function runs its test once with that row's
 * values.
 */
#include "StartTestSupport.h"
#include "app/ui/Pictures.h"
#include "backup/RestoreJournal.h"

#include "common/RecordFile.h"
#include "common/Twips.h"
#include "platform/threed/FontSubstitutions.h"
#include "platform/threed/SSPanel.h"

#include <QDir>
#include <QLabel>
#include <QWindow>

#include <sys/stat.h>

using namespace StoredDisplay;

namespace {

// A smaller display of 15300 x 11400 twips: 1020 x 760 pixels.
QByteArray smallerDisplay()
{
    // Record 35 selects the smaller display, and records 36 and 37 give the height and width in
    // twips. At 15 twips a pixel these are 760 and 1020 pixels, which startup expects the window
    // to centre at (2, 4) on the 1024 x 768 screen.
    return gcolor3({{35, Yes}, {36, IntegerOf11400}, {37, IntegerOf15300}});
}

// This must match the prompt text exactly, because the fake prompts compare the whole message.
const QString ScreenSizeMessage = QStringLiteral("Monitor Resolution Settings (Screen Area) and Program Size "
                                                 "requirements are at least 1024 by 768 or Higher.\n"
                                                 "If you do not set your screen resolution to this setting "
                                                 "or higher this program will not function properly!");

// The maximised state and the size can settle at different times, so each is polled on its own
// until it holds.
void waitForMaximised(const Startfrm& w)
{
    QTRY_VERIFY(w.isMaximized());
    QTRY_COMPARE(w.size(), QSize(1024, 768));
}

} // namespace

class TestStartfrm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startup_data();
    void startup();
    void screenSize_data();
    void screenSize();
    void layout_data();
    void layout();
    void designColours();
    void displayModes_data();
    void displayModes();
    void openingTheMenusMarksTheMode();
    void followsTheWindowsOwnButtons();
    void resizeRules_data();
    void resizeRules();
    void exitSavesTheNormalWindowSize_data();
    void exitSavesTheNormalWindowSize();
    void exitReportsAFailedSave();
    void storedSizeBeyondTheScreen_data();
    void storedSizeBeyondTheScreen();
    void startRemovesWhatAnInterruptedSaveLeft();
    void startPutsBackARestoreCutShort();
    void pictureThatIsNotAFile_data();
    void pictureThatIsNotAFile();
    void picturesAreLetGoWhileHidden_data();
    void picturesAreLetGoWhileHidden();
    void begin_data();
    void begin();
    void beginSavesTheNormalWindowSize();
    void activation();
    void startDrawsTheActivatedScreen();
};

void TestStartfrm::initTestCase()
{
    installFontSubstitutions();
}

void TestStartfrm::startup_data()
{
    // A null array means the test writes no file, while an empty one would still write an empty
    // file.
    QTest::addColumn<QByteArray>("settings"); // GColor3.Fil; none when null
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QSize>("size"); // of the normal window
    // Negative x skips the position check.
    QTest::addColumn<QPoint>("pos"); // not checked when negative

    // Every row that does not select the smaller display gives a maximised window with no size or
    // position to check.
    QTest::newRow("no settings file") << QByteArray() << true << QSize() << QPoint();
    QTest::newRow("record 35 missing")
        << gcolor3({{36, IntegerOf11400}, {37, IntegerOf15300}}) << true << QSize() << QPoint();
    QTest::newRow("No") << gcolor3({{35, No}, {36, IntegerOf11400}, {37, IntegerOf15300}}) << true << QSize()
                        << QPoint();
    // The row names describe how record 35 is written: only a capitalised or space-padded Yes
    // turns on the smaller display.
    QTest::newRow("yes in small letters")
        << gcolor3({{35, hexBytes("03 00 79 65 73")}}) << true << QSize() << QPoint();
    // Centring 1020 x 760 on 1024 x 768 leaves 4 and 8 spare pixels, half on each side, which
    // gives (2, 4).
    QTest::newRow("Yes, Integers") << smallerDisplay() << false << QSize(1020, 760) << QPoint(2, 4);
    QTest::newRow("Yes, Singles") << gcolor3({{35, Yes},
                                              {36, hexBytes("04 00 00 C8 2F 46")},
                                              {37, hexBytes("04 00 00 B8 6C 46")}})
                                  << false << QSize(1010, 750) << QPoint(7, 9);
    // With no stored size the smaller display takes its default of 1007 x 747, which is 15100 x
    // 11200 twips at 15 a pixel, rounded.
    QTest::newRow("' Yes ', no size")
        << gcolor3({{35, hexBytes("05 00 20 59 65 73 20")}}) << false << QSize(1007, 747) << QPoint(9, 11);
    // Sizes under the minimum are raised to the default of 1007 x 747.
    QTest::newRow("Yes, sizes below the limits")
        << gcolor3({{35, Yes}, {36, hexBytes("02 00 F8 2A")}, {37, hexBytes("02 00 98 3A")}}) << false
        << QSize(1007, 747) << QPoint(9, 11);
    // The load step keeps 11150; the resize rule raises it.
    QTest::newRow("Yes, height 11150") << gcolor3({{35, Yes}, {36, hexBytes("04 00 00 38 2E 46")}}) << false
                                       << QSize(1007, 747) << QPoint(-1, -1);
}

// Starts the screen with the row's settings, checks its mode, size and buttons, and then checks
// that starting changed no file.
void TestStartfrm::startup()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, maximised);
    QFETCH(QSize, size);
    QFETCH(QPoint, pos);

    StartRun run;
    if (!settings.isNull())
        run.tmp.put(QStringLiteral("GColor3.Fil"), settings);
    Startfrm& w = run.started();

    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("Kestrune"));
    // The test expects WindowMode to be 0 for the full screen display and 9 for the smaller one.
    QCOMPARE(HINFO1().WindowMode, maximised ? 0 : 9);
    if (maximised) {
        waitForMaximised(w);
    } else {
        QVERIFY(!w.isMaximized());
        QTRY_COMPARE(w.size(), size);
        if (pos.x() >= 0)
            QCOMPARE(w.pos(), pos);
    }
    // Each mode shows the button that leads to the other.
    QCOMPARE(run.button("Command1_0")->isHidden(), maximised);
    QCOMPARE(run.button("Command1_1")->isHidden(), !maximised);
    // The central panel has to be visible once start returns, whichever mode was loaded.
    QVERIFY(run.find<SSPanel>("SSPanel1")->isVisible());

    // Starting writes no setting, and leaves both settings files in place.
    QVERIFY(run.tmp.has(QStringLiteral("GColor3.Fil")));
    // When the row gave no file, start leaves an empty one, and the comparison with a null array
    // still holds because QByteArray treats null and empty as equal.
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), settings);
    QVERIFY(run.tmp.has(QStringLiteral("HINV3.Fil")));
    QCOMPARE(run.tmp.bytes(QStringLiteral("HINV3.Fil")), QByteArray());
    // Starting never ends the program.
    QCOMPARE(run.fakes.end.calls, 0);
    // Start changes the working directory to the program folder.
    QCOMPARE(QDir::current(), QDir(run.tmp.path()));
    // Any prompt that was shown and not expected, or expected and not shown, is reported here.
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
}

// The limit is 1007 x 747 pixels, so each failing row misses it by a pixel or by a lot.
void TestStartfrm::screenSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("passes");
    QTest::newRow("1024 x 768") << QSize(1024, 768) << true;
    QTest::newRow("1007 x 747, just large enough") << QSize(1007, 747) << true;
    QTest::newRow("800 x 600") << QSize(800, 600) << false;
    QTest::newRow("one pixel too narrow") << QSize(1006, 768) << false;
    QTest::newRow("one pixel too low") << QSize(1024, 746) << false;
}

// Calls start on a made but not yet started screen with the fake screen at the row's size. A
// screen that is too small must give a prompt, end the program, skip the splash and leave the
// window hidden.
void TestStartfrm::screenSize()
{
    QFETCH(QSize, screen);
    QFETCH(bool, passes);

    StartRun run;
    // The fake screen has to be sized before make, so that start reads the new size.
    run.fakes.screen.size = screen;
    // A stored smaller display must not be written back on the way out.
    if (!passes)
        run.fakes.prompts.expect(PromptIcon::Information, QStringLiteral("Kestrune Display Option"),
                                 ScreenSizeMessage);
    // The watcher counts the times the Splash1 window is shown.
    WindowWatcher splash(QStringLiteral("Splash1"), false);
    Startfrm& w = run.make();

    // start returns whether the screen is large enough to go on.
    QCOMPARE(w.start(), passes);
    QCOMPARE(run.fakes.end.calls, passes ? 0 : 1);
    QCOMPARE(splash.shown, passes ? 1 : 0);
    QCOMPARE(w.isVisible(), passes);
    if (!passes) {
        // The too-small prompt offers only an OK button.
        QCOMPARE(run.fakes.prompts.shown().constLast().buttons, PromptButtons::Ok);
        // Nothing at all: the lock the program holds until its end is on the folder itself.
        QCOMPARE(run.tmp.files(), QStringList());
        QCOMPARE(HINFO1().SplashShown, 0);
    }
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
}

// Each row gives one control's place inside SSPanel1 in twips, its caption, and its font when
// points is above zero.
void TestStartfrm::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips"); // in its parent, SSPanel1
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points"); // 0: not checked
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("hand");

    // Images have no caption to check, so their caption column is empty.
    QTest::newRow("Image1") << "Image1" << QRect(90, 90, 9130, 6555) << "" << 0.0 << false << false << true;
    QTest::newRow("Label8") << "Label8" << QRect(180, 240, 5230, 4300) << "\nKestrune" << 27.75 << true
                            << true << true;
    QTest::newRow("Image2") << "Image2" << QRect(5475, 230, 3675, 4335) << "" << 0.0 << false << false
                            << true;
    QTest::newRow("Shape1") << "Shape1" << QRect(5520, 300, 1485, 3390) << "" << 0.0 << false << false
                            << false;
    QTest::newRow("SSPanel3") << "SSPanel3" << QRect(5640, 300, 3360, 1030) << "Kestrune" << 0.0 << false
                              << false << false;
    QTest::newRow("SSPanel2") << "SSPanel2" << QRect(5515, 3760, 3545, 720) << "Version 11.5" << 0.0 << false
                              << false << false;
    QTest::newRow("Command2") << "Command2" << QRect(200, 4590, 8975, 750) << "&Click to Begin Program"
                              << 15.75 << true << false << true;
    // Command1_0 and Command1_1 share one rectangle, since only one of them is shown at a time.
    QTest::newRow("Command1_0") << "Command1_0" << QRect(600, 5760, 3600, 500) << "&Full Screen Display"
                                << 12.0 << true << false << true;
    QTest::newRow("Command1_1") << "Command1_1" << QRect(600, 5760, 3600, 500) << "&Smaller Screen Display"
                                << 12.0 << true << false << true;
    QTest::newRow("Command1_2") << "Command1_2" << QRect(5160, 5760, 3600, 500) << "&Exit Program" << 12.0
                                << true << false << true;
}

// Starts with the smaller display, so the panel's place is fixed, and then checks the row's
// control against the design.
void TestStartfrm::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, hand);

    StartRun run;
    run.tmp.put(QStringLiteral("GColor3.Fil"), smallerDisplay());
    run.started();
    // The control is looked up by object name on the started screen, and it must be a child of
    // SSPanel1.
    auto* control = run.screen->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), QStringLiteral("SSPanel1"));
    // The twips rectangle is turned into pixels with the same helper the screen uses, so rounding
    // differences cannot fail the check.
    QCOMPARE(control->geometry(), twipsRectToPixels(twips));
    // Labels with an empty caption column, such as the pictures, skip the text check.
    if (auto* label = qobject_cast<QLabel*>(control); label && !caption.isEmpty())
        QCOMPARE(label->text(), caption);
    // Every SSPanel uses Times New Roman, even rows whose points column is zero.
    if (auto* panel = qobject_cast<SSPanel*>(control)) {
        QCOMPARE(panel->caption(), caption);
        QCOMPARE(panel->font().family(), QStringLiteral("Times New Roman"));
    }
    if (auto* button = qobject_cast<SSCommand*>(control))
        QCOMPARE(button->caption(), caption);
    if (points > 0) {
        QCOMPARE(control->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(control->font().pointSizeF(), points);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().italic(), italic);
    }
    // The hand column only asks for some cursor other than the arrow, not a particular shape.
    QCOMPARE(control->cursor().shape() != Qt::ArrowCursor, hand);

    // The panel keeps its size and sits 300 twips above the window's centre.
    auto* panel = run.find<SSPanel>("SSPanel1");
    QCOMPARE(panel->size(), twipsSizeToPixels(QSize(9315, 6735)));
    // The window is 15300 x 11400 twips. The panel's x is int(15300/2 - 9315/2) = int(2992.5) =
    // 2992 and its y is int(11400/2 - 6735/2 - 300) = int(2032.5) = 2032.
    QCOMPARE(panel->geometry(), twipsRectToPixels(QRect(2992, 2032, 9315, 6735)));
}

// Checks the colours the form has when it is made, before start loads any stored colour.
void TestStartfrm::designColours()
{
    StartRun run;
    Startfrm& w = run.make();
    QCOMPARE(w.backColor(), 0xFF8080u); // light blue until the load paints the stored colour
    QCOMPARE(colorToValue(run.find<QLabel>("Label8")->palette().color(QPalette::WindowText)), 0x800000u);
    QCOMPARE(colorToValue(run.find<QWidget>("Shape1")->palette().color(QPalette::Window)), 0x808000u);
    // Label1 is hidden from the start, although the options tests still read its palette for the
    // system colour.
    QVERIFY(run.find<QLabel>("Label1")->isHidden());
}

// Each row gives a starting file, a command, and what GColor3.Fil, the window size and the menu
// marks must be afterwards.
void TestStartfrm::displayModes_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("written"); // GColor3.Fil afterwards
    QTest::addColumn<QSize>("size");         // empty: maximised
    QTest::addColumn<QString>("marked");     // the display items with a check mark

    // An empty array here means no starting file. As an expected value it means the file was left
    // empty.
    const QByteArray none("");
    const QByteArray singlesDefault = gcolor3({{35, Yes}, {36, SingleOf11200}, {37, SingleOf15100}});
    const QByteArray integersDefault =
        gcolor3({{35, Yes}, {36, hexBytes("02 00 C0 2B")}, {37, hexBytes("02 00 FC 3A")}});

    // Switching from full screen to the smaller display writes Yes and the default size as
    // Singles, and gives a 1007 x 747 window.
    QTest::newRow("Smaller button from full")
        << none << "Command1_1" << singlesDefault << QSize(1007, 747) << "mOPS";
    // The Full button writes No with the current size as Singles, while the Full menu item in the
    // next rows keeps the stored Integer records and only changes record 35.
    QTest::newRow("Full button from smaller")
        << smallerDisplay() << "Command1_0" << gcolor3({{35, No}, {36, SingleOf11400}, {37, SingleOf15300}})
        << QSize() << "mOPF";
    QTest::newRow("Smaller menu from full") << none << "mOPS" << singlesDefault << QSize(1007, 747) << "mOPS";
    QTest::newRow("Full menu from smaller")
        << smallerDisplay() << "mOPF" << gcolor3({{35, No}, {36, IntegerOf11400}, {37, IntegerOf15300}})
        << QSize() << "mOPF";
    // Default Screen Size writes the Integer default records, opens the smaller display and clears
    // both marks.
    QTest::newRow("Default Screen Size from full")
        << none << "mOPDefault" << integersDefault << QSize(1007, 747) << "";
    QTest::newRow("Default Screen Size from smaller")
        << smallerDisplay() << "open Options, mOPDefault" << integersDefault << QSize(1007, 747) << "";
    // A command for the mode already in force writes nothing and keeps the window as it was.
    QTest::newRow("Full menu already marked") << none << "open Options, mOPF" << none << QSize() << "mOPF";
    QTest::newRow("Smaller menu already marked")
        << smallerDisplay() << "open Options, mOPS" << smallerDisplay() << QSize(1020, 760) << "mOPS";
}

// Runs the row's command, opening the Options menu first when the command asks for that, and then
// checks the mode, the file, the marks and the buttons.
void TestStartfrm::displayModes()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, command);
    QFETCH(QByteArray, written);
    QFETCH(QSize, size);
    QFETCH(QString, marked);

    StartRun run;
    // isEmpty rather than isNull is used here, because the rows pass an empty array for no file.
    if (!settings.isEmpty())
        run.tmp.put(QStringLiteral("GColor3.Fil"), settings);
    Startfrm& w = run.started();

    const QString open = QStringLiteral("open Options, ");
    if (command.startsWith(open)) {
        auto* options = run.find<QMenu>("mO");
        // Showing the Options menu is what sets the marks, so the later command finds the current
        // mode already checked.
        options->popup(QPoint(20, 20));
        QTRY_VERIFY(options->isVisible());
        options->hide();
        command = command.mid(open.size());
    }
    // Command1_ names are SSCommand buttons, which are pressed through setValue, and any other
    // name is a menu action that is triggered.
    if (command.startsWith(QLatin1String("Command1_")))
        run.button(command.toLatin1().constData())->setValue(true);
    else
        run.action(command.toLatin1().constData())->trigger();

    // An empty expected size stands for the maximised full screen display.
    const bool maximised = size.isEmpty();
    QCOMPARE(HINFO1().WindowMode, maximised ? 0 : 9);
    if (maximised) {
        waitForMaximised(w);
    } else {
        QTRY_VERIFY(!w.isMaximized());
        QTRY_COMPARE(w.size(), size);
    }
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), written);
    QCOMPARE(run.action("mOPF")->isChecked(), marked == QLatin1String("mOPF"));
    QCOMPARE(run.action("mOPS")->isChecked(), marked == QLatin1String("mOPS"));
    QCOMPARE(run.button("Command1_0")->isHidden(), maximised);
    QCOMPARE(run.button("Command1_1")->isHidden(), !maximised);
    QVERIFY(run.find<SSPanel>("SSPanel1")->isVisible());
    // ScratchNumber must be 0 after any display command.
    QCOMPARE(HINFO1().ScratchNumber, 0.0);
    QCOMPARE(run.fakes.end.calls, 0);
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
}

// Checks that showing either menu marks the current mode, and that Default Screen Size clears the
// marks until a menu is shown again.
void TestStartfrm::openingTheMenusMarksTheMode()
{
    StartRun run;
    run.started();
    auto* options = run.find<QMenu>("mO");
    auto* display = run.find<QMenu>("mOP");

    // Full screen: the submenu alone marks it too.
    display->popup(QPoint(20, 20));
    QTRY_VERIFY(display->isVisible());
    display->hide();
    QVERIFY(run.action("mOPF")->isChecked());
    QVERIFY(!run.action("mOPS")->isChecked());

    // "Default Screen Size" clears both marks; the menu then marks the smaller display,
    // which the default size opens.
    run.action("mOPDefault")->trigger();
    QVERIFY(!run.action("mOPF")->isChecked());
    QVERIFY(!run.action("mOPS")->isChecked());
    options->popup(QPoint(20, 20));
    QTRY_VERIFY(options->isVisible());
    options->hide();
    QVERIFY(run.action("mOPS")->isChecked());
    QVERIFY(!run.action("mOPF")->isChecked());
}

// Drives the window through the platform's own maximise, restore and minimise states and checks
// that the mode and GColor3.Fil follow each one.
void TestStartfrm::followsTheWindowsOwnButtons()
{
    StartRun run;
    Startfrm& w = run.started();
    waitForMaximised(w);

    // Restoring: the smaller display, at the size the window comes back to.
    w.windowHandle()->setWindowStates(Qt::WindowNoState);
    // The mode changes through the window's state event, so it is polled rather than read at once.
    QTRY_COMPARE(HINFO1().WindowMode, 9);
    QTRY_COMPARE(w.size(), QSize(1007, 747));
    QVERIFY(!w.isMaximized());
    // Restoring stores Yes with the default size as Singles, the same as the Smaller command.
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")),
             gcolor3({{35, Yes}, {36, SingleOf11200}, {37, SingleOf15100}}));
    QVERIFY(!run.button("Command1_0")->isHidden());

    // Maximising: the full screen display; the normal size stays stored.
    w.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_COMPARE(HINFO1().WindowMode, 0);
    waitForMaximised(w);
    // Maximising changes only record 35 to No, and the size records keep the normal size.
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")),
             gcolor3({{35, No}, {36, SingleOf11200}, {37, SingleOf15100}}));
    QVERIFY(!run.button("Command1_1")->isHidden());

    // Minimising is neither: nothing changes.
    w.windowHandle()->setWindowStates(Qt::WindowMinimized);
    QTRY_VERIFY(w.isMinimized());
    QCoreApplication::processEvents(); // the rules run once the state has settled
    QCoreApplication::processEvents();
    // After minimising, the mode and the file stay as the maximised step left them.
    QCOMPARE(HINFO1().WindowMode, 0);
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")),
             gcolor3({{35, No}, {36, SingleOf11200}, {37, SingleOf15100}}));
    QCOMPARE(run.fakes.end.calls, 0);
}

// Each too-small side is raised to its minimum of 1007 or 747 on its own, and the other side keeps
// what was asked.
void TestStartfrm::resizeRules_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("result");
    QTest::newRow("both too small") << QSize(900, 600) << QSize(1007, 747);
    QTest::newRow("too low") << QSize(1020, 700) << QSize(1020, 747);
    QTest::newRow("too narrow") << QSize(1000, 760) << QSize(1007, 760);
    QTest::newRow("large enough") << QSize(1015, 755) << QSize(1015, 755);
}

// Resizes the native window as a drag would, and checks the size limits, the unchanged file and
// the recentred panel.
void TestStartfrm::resizeRules()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, result);

    StartRun run;
    run.tmp.put(QStringLiteral("GColor3.Fil"), smallerDisplay());
    Startfrm& w = run.started();
    // The stored size must be in force before the resize, so that the resize starts from a known
    // size.
    QTRY_COMPARE(w.size(), QSize(1020, 760));

    // As the user drags the window's edge.
    w.windowHandle()->resize(requested);
    QTRY_COMPARE(w.size(), result);
    // One more pass of the event loop makes sure no later event changes the size again.
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), result);
    QCOMPARE(HINFO1().WindowMode, 9);
    // Resizing writes nothing, and the file still holds what the test put there.
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), smallerDisplay());

    // The panel follows the window's centre, 300 twips above it.
    const QSize window = pixelSizeToTwips(result);
    QCOMPARE(run.find<SSPanel>("SSPanel1")->geometry(),
             twipsRectToPixels(QRect(int(window.width() / 2.0 - 9315 / 2.0),
                                     int(window.height() / 2.0 - 6735 / 2.0 - 300), 9315, 6735)));
}

// Builds eight rows, one for each of the four ways to exit in each of the two display modes.
void TestStartfrm::exitSavesTheNormalWindowSize_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("smaller");
    const char* ways[] = {"Exit Program", "Esc", "Options Exit", "closing the window"};
    for (const char* how : ways) {
        QTest::addRow("%s, smaller display", how) << how << true;
        QTest::addRow("%s, full screen", how) << how << false;
    }
}

// Leaves the screen by the row's way and checks that the program ends and that only the smaller
// display writes its size.
void TestStartfrm::exitSavesTheNormalWindowSize()
{
    QFETCH(QString, how);
    QFETCH(bool, smaller);

    StartRun run;
    if (smaller)
        run.tmp.put(QStringLiteral("GColor3.Fil"), smallerDisplay());
    Startfrm& w = run.started();

    if (how == QLatin1String("Exit Program")) {
        run.button("Command1_2")->setValue(true);
    } else if (how == QLatin1String("Esc")) {
        // The form sees the key before the focused button does.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(run.button("Command2"), Qt::Key_Escape);
    } else if (how == QLatin1String("Options Exit")) {
        run.action("mOE")->trigger();
    } else {
        w.close();
    }

    QCOMPARE(run.fakes.end.calls, 1);
    // A maximised window writes nothing: the mode of the last change stays in force.
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")),
             smaller ? gcolor3({{35, Yes}, {36, SingleOf11400}, {37, SingleOf15300}}) : QByteArray());
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
}

// Makes every write to GColor3.Fil fail from the exit onward. The exit must then show a critical
// prompt that names the file, still end the program, and leave the file as it was.
void TestStartfrm::exitReportsAFailedSave()
{
    StartRun run;
    run.tmp.put(QStringLiteral("GColor3.Fil"), smallerDisplay());
    run.started();
    run.tmp.folder().setWriteFault([](const QString& name) { return name == QLatin1String("GColor3.Fil"); });
    run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Exit Program"),
                                       QStringLiteral("GColor3.Fil"));

    run.button("Command1_2")->setValue(true);

    QCOMPARE(run.fakes.end.calls, 1);
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), smallerDisplay());
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
}

void TestStartfrm::storedSizeBeyondTheScreen_data()
{
    // Each row replaces only the stored width, and keeps the smaller display and the stored
    // height.
    QTest::addColumn<QByteArray>("width");                      // record 37
    QTest::newRow("huge") << hexBytes("03 00 FF FF FF 7F");     // the Long 2,147,483,647
    QTest::newRow("negative") << hexBytes("03 00 18 C4 FF FF"); // the Long -15,336
    QTest::newRow("zero") << hexBytes("02 00 00 00");
    QTest::newRow("wider than the screen") << hexBytes("04 00 00 80 70 46"); // the Single 15,392
}

// A stored width the screen cannot use must fall back to the default width, so that the whole
// window and its buttons stay on the screen.
void TestStartfrm::storedSizeBeyondTheScreen()
{
    QFETCH(QByteArray, width);
    StartRun run;
    run.tmp.put(QStringLiteral("GColor3.Fil"), gcolor3({{35, Yes}, {36, IntegerOf11400}, {37, width}}));
    Startfrm& w = run.started();

    // The default width, so every button is on the screen.
    QVERIFY(!w.isMaximized());
    QVERIFY(QRect(0, 0, 1024, 768).contains(w.frameGeometry()));
    QCOMPARE(w.width(), twipsToPixels(15100));
    QVERIFY(QRect(QPoint(0, 0), w.size()).contains(run.button("Command2")->geometry()));

    // The exit stores the size the window has, not the value it could not use.
    run.button("Command1_2")->setValue(true);
    // Reads record 37 back from the file the exit wrote.
    const QVariant stored = RecordFile::readVariant(run.tmp.folder(), QStringLiteral("GColor3.Fil"), 20, 37);
    QCOMPARE(stored.typeId(), int(QMetaType::Float));
    // The stored width is a Float from the default 15100 up to 15360, which is the 1024-pixel
    // screen width at 15 twips a pixel.
    QVERIFY2(stored.toFloat() >= 15100.0f && stored.toFloat() <= 15360.0f, qPrintable(stored.toString()));
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
}

// A file with the .xYzZyX suffix is removed at start, while the .backup copy and the real file are
// kept unchanged.
void TestStartfrm::startRemovesWhatAnInterruptedSaveLeft()
{
    StartRun run;
    run.tmp.put(QStringLiteral("Stat1.Fil"), "statuses");
    run.tmp.put(QStringLiteral("Stat1.Fil.xYzZyX"), "half a save");
    run.tmp.put(QStringLiteral("Stat1.Fil.backup"), "the user's copy");
    run.started();
    // The list also shows the two settings files that start creates.
    QCOMPARE(run.tmp.files(), (QStringList{"GColor3.Fil", "HINV3.Fil", "Stat1.Fil", "Stat1.Fil.backup"}));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Stat1.Fil")), QByteArray("statuses"));
}

// A restore killed in the middle of its swap: the next start puts the user's files back
// before anything reads them, says so, and leaves no hidden folder behind.
void TestStartfrm::startPutsBackARestoreCutShort()
{
    // Builds by hand the state that a restore cut off midway leaves: a journal, the two hidden
    // folders and the files already swapped.
    StartRun run;
    QDir home(run.tmp.path());
    RestoreJournal journal;
    journal.staging = QStringLiteral(".restore-staging-Ab3dEf");
    journal.replaced = QStringLiteral(".restore-replaced-Gh5jKl");
    journal.out = QStringList{"Stat1.Fil"};
    journal.in = QStringList{"Action1.Fil", "Stat1.Fil"};
    QVERIFY(home.mkdir(journal.staging));
    QVERIFY(home.mkdir(journal.replaced));
    // Stat1.Fil went out and the set's came in; Action1.Fil was still to come.
    run.tmp.put(journal.replaced + QStringLiteral("/Stat1.Fil"), "the user's statuses");
    run.tmp.put(QStringLiteral("Stat1.Fil"), "the set's statuses");
    run.tmp.put(journal.staging + QStringLiteral("/Action1.Fil"), "the set's document");
    // The journal is written as the restore would write it, before the start that has to read it.
    QVERIFY(journal.writeUnsynced(run.tmp.folder()).ok());

    run.fakes.prompts.expect(
        PromptIcon::Information, "Restore Function",
        "The program was ended while it was restoring a backup. Your files have been put back "
        "exactly as they were before that restore.");
    run.started();
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Stat1.Fil")), QByteArray("the user's statuses"));
    QVERIFY(!run.tmp.has(QStringLiteral("Action1.Fil")));
    QVERIFY(!run.tmp.has(QStringLiteral(".restore-journal")));
    // The hidden folders may be removed after start returns, so the check is polled.
    QTRY_COMPARE(home.entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden), QStringList());
}

// The program reads the start screen's pictures ahead, on a thread, while it loads its
// fonts: what the screen then shows is what it would have read itself.
void readAheadColumn()
{
    // The same pictures tests run once with the screen reading its own pictures and once after the
    // read-ahead.
    QTest::addColumn<bool>("readAhead");
    QTest::newRow("read by the screen") << false;
    QTest::newRow("read ahead") << true;
}

void TestStartfrm::pictureThatIsNotAFile_data()
{
    readAheadColumn();
}

// Puts a FIFO and a link to /dev/zero where the two start pictures belong. The test only checks
// that the screen still starts and shows, because a read that blocked or never ended would leave
// the test hanging.
void TestStartfrm::pictureThatIsNotAFile()
{
    QFETCH(bool, readAhead);
    StartRun run;
    QVERIFY(QDir(run.tmp.path()).mkdir(QStringLiteral("pictures")));
    const QString pictures = run.tmp.path() + QStringLiteral("/pictures/");
    // A pipe would keep the start waiting for a writer for ever; /dev/zero has no end.
    QVERIFY(::mkfifo(QFile::encodeName(pictures + QStringLiteral("StartPanel.jpg")).constData(), 0600) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pictures + QStringLiteral("StartSide.jpg")));
    if (readAhead)
        Pictures::prefetchStartPictures(run.tmp.folder());
    Startfrm& w = run.started();
    QVERIFY(w.isVisible());
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
}

void TestStartfrm::picturesAreLetGoWhileHidden_data()
{
    readAheadColumn();
}

// Saves two plain-coloured JPEG pictures and checks that they are shown, dropped while the window
// is hidden, and shown again the same after it comes back.
void TestStartfrm::picturesAreLetGoWhileHidden()
{
    QFETCH(bool, readAhead);
    // Behind the Action Area the screen holds none of its pictures; shown again it draws
    // the very pictures it showed before, read again from the files.
    StartRun run;
    QVERIFY(QDir(run.tmp.path()).mkdir(QStringLiteral("pictures")));
    const QString pictures = run.tmp.path() + QStringLiteral("/pictures/");
    for (const auto& [name, colour] :
         {std::pair{"StartPanel.jpg", Qt::darkCyan}, std::pair{"StartSide.jpg", Qt::red}}) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colour);
        QVERIFY(picture.save(pictures + QLatin1String(name), "JPG"));
    }
    if (readAhead)
        Pictures::prefetchStartPictures(run.tmp.folder());
    Startfrm& w = run.started();
    auto* panel = run.find<QLabel>("Image1");
    auto* side = run.find<QLabel>("Image2");
    const QImage panelShown = panel->pixmap().toImage();
    const QImage sideShown = side->pixmap().toImage();
    QCOMPARE(panelShown.size(), QSize(64, 48));
    QCOMPARE(sideShown.size(), QSize(64, 48));
    // The centre pixel is used, away from any edge effects of the compression.
    const QColor panelColour = panelShown.pixelColor(32, 24), sideColour = sideShown.pixelColor(32, 24);
    QVERIFY2(panelColour.red() < 24 && std::abs(panelColour.green() - 128) < 16 && std::abs(panelColour.blue() - 128) < 16,
             qPrintable(panelColour.name()));
    QVERIFY2(sideColour.red() > 230 && sideColour.green() < 24 && sideColour.blue() < 24, qPrintable(sideColour.name()));

    w.hide();
    // Hiding the window must leave both labels with no pixmap.
    QVERIFY(panel->pixmap().isNull());
    QVERIFY(side->pixmap().isNull());

    w.show();
    // Reading the files again must give exactly the same images as before.
    QCOMPARE(panel->pixmap().toImage(), panelShown);
    QCOMPARE(side->pixmap().toImage(), sideShown);
}

// popup says the right click opens the Options menu, and begins says the click calls begin once.
void TestStartfrm::begin_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("begins");
    QTest::addColumn<bool>("popup");

    // The button values are held as int so that they fit the column, and the mOB row does not use
    // its button.
    const int left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton;
    QTest::newRow("Click to Begin Program") << "Command2" << left << true << false;
    QTest::newRow("Begin Program menu") << "mOB" << 0 << true << false;
    QTest::newRow("product name panel") << "SSPanel3" << left << true << false;
    QTest::newRow("product name panel, right") << "SSPanel3" << right << false << true;
    QTest::newRow("version panel") << "SSPanel2" << left << true << false;
    QTest::newRow("picture beside the title") << "Image2" << left << true << false;
    // The picture beside the title begins with any button other than the right one.
    QTest::newRow("picture beside the title, middle") << "Image2" << middle << true << false;
    QTest::newRow("title") << "Label8" << left << true << false;
    QTest::newRow("title, right") << "Label8" << right << false << true;
    QTest::newRow("panel picture") << "Image1" << left << false << false;
    QTest::newRow("panel picture, right") << "Image1" << right << false << true;
    QTest::newRow("central panel") << "SSPanel1" << left << false << false;
    QTest::newRow("central panel, right") << "SSPanel1" << right << false << true;
    QTest::newRow("form") << "StartfrmSurface" << left << false << false;
    QTest::newRow("form, right") << "StartfrmSurface" << right << false << true;
    QTest::newRow("Click to Begin Program, right") << "Command2" << right << false << true;
    QTest::newRow("Exit Program, right") << "Command1_2" << right << false << true;
}

// Clicks the row's control at (5, 5) with the row's button, or triggers mOB, and then checks the
// begin calls and the Options menu.
void TestStartfrm::begin()
{
    QFETCH(QString, control);
    QFETCH(int, button);
    QFETCH(bool, begins);
    QFETCH(bool, popup);

    StartRun run;
    run.started();
    if (control == QLatin1String("mOB")) {
        run.action("mOB")->trigger();
    } else {
        auto* widget = run.screen->findChild<QWidget*>(control);
        QVERIFY(widget);
        // An empty modifier set means a plain click.
        QTest::mouseClick(widget, Qt::MouseButton(button), {}, QPoint(5, 5));
    }

    QCOMPARE(run.beginCalls.size(), begins ? 1 : 0);
    auto* options = run.find<QMenu>("mO");
    if (popup)
        QTRY_VERIFY(options->isVisible());
    // One more pass lets any popup that is still coming appear, so that rows without a popup can
    // prove none shows.
    QCoreApplication::processEvents();
    QCOMPARE(options->isVisible(), popup);
    options->hide();
    // Beginning from the full screen display stores nothing; the buttons' right click
    // is not a click.
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")), QByteArray());
    QCOMPARE(run.fakes.end.calls, 0);
}

// Beginning from the smaller display stores Yes with the window's size as Singles.
void TestStartfrm::beginSavesTheNormalWindowSize()
{
    StartRun run;
    run.tmp.put(QStringLiteral("GColor3.Fil"), smallerDisplay());
    run.started();
    run.button("Command2")->setValue(true);
    QCOMPARE(run.beginCalls.size(), 1);
    QCOMPARE(run.tmp.bytes(QStringLiteral("GColor3.Fil")),
             gcolor3({{35, Yes}, {36, SingleOf11400}, {37, SingleOf15300}}));
}

// Leaves the state that the Action Area leaves behind, shows the screen and activates it again.
// Activation must clear DocImageMode and ScratchNumber, go back to the program folder, and paint
// StartBackColor.
void TestStartfrm::activation()
{
    StartRun run;
    run.tmp.put(QStringLiteral("GColor3.Fil"), smallerDisplay());
    Startfrm& w = run.started();
    QTRY_COMPARE(w.size(), QSize(1020, 760));

    // As the Action Area leaves things when it closes and shows the start screen again.
    w.hide();
    HINFO1().DocImageMode = 1;
    HINFO1().ScratchNumber = 88;
    // StartBackColor is stored as an int in a QVariant, the same type the options tests compare it
    // with.
    HINFO1().StartBackColor = QVariant::fromValue<int>(0x336699);
    QDir::setCurrent(QDir::tempPath());
    w.show();
    // Form_Activate is called directly, because showing the window may not activate it under the
    // test platform.
    w.Form_Activate();

    QCOMPARE(HINFO1().DocImageMode, 0);
    QCOMPARE(HINFO1().ScratchNumber, 0.0);
    QCOMPARE(QDir::current(), QDir(run.tmp.path()));
    QCOMPARE(w.backColor(), 0x336699u);
    QCOMPARE(HINFO1().WindowMode, 9);
    QVERIFY(run.find<SSPanel>("SSPanel1")->isVisible());
    // After activation the focus is on Command2, so Enter begins the program.
    QCOMPARE(w.focusWidget(), run.button("Command2"));
    QCOMPARE(run.fakes.end.calls, 0);
}

namespace {

// Counts the paintings of one window's widgets; notes whether the panel was up at the
// first.
class PaintWatch : public QObject
{
public:
    // Installed as an application-wide filter, so it sees the paint events of every widget and
    // keeps those whose top-level window is m_window.
    PaintWatch(QWidget* window, QWidget* panel) : m_window(window), m_panel(panel) {}
    int count = 0;
    bool panelAtFirst = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            // Only the first paint records whether the panel was already visible.
            if (count++ == 0)
                panelAtFirst = m_panel->isVisible();
        }
        // Returning false lets every event go on to its widget.
        return false;
    }

private:
    QWidget* m_window;
    QWidget* m_panel;
};

} // namespace

// Installs the watch before start, so that any drawing during activation is counted.
void TestStartfrm::startDrawsTheActivatedScreen()
{
    // The activation recolours, places and shows the panel step by step: nothing is
    // drawn on the way, and the first drawing shows the panel where it ends.
    StartRun run;
    Startfrm& w = run.make();
    PaintWatch watch(&w, run.find<SSPanel>("SSPanel1"));
    qApp->installEventFilter(&watch);
    QVERIFY(w.start());
    // Nothing is painted inside start, which shows that all drawing waits for the event loop.
    QCOMPARE(watch.count, 0);
    // Drawing happens once the event loop runs, and at that first drawing the panel must already
    // be up.
    QTRY_VERIFY(watch.count > 0);
    QVERIFY(watch.panelAtFirst);
    qApp->removeEventFilter(&watch);
}

QTEST_MAIN(TestStartfrm)
#include "tst_startfrm.moc"
