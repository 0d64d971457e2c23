/*
 * Checks ElasticRescaler, which puts controls at rectangles given in twips and scales placed
 * controls with their window. Without a rescaler, place divides by 15 twips a pixel, so a 9000 x
 * 6000 design is 600 x 400 pixels. With an enabled one, each placed control is recomputed from its
 * stored design rectangle times the window's size over the design size. currentTwips and
 * setCurrentTwips read and move a control in the window's present twips, and designRect reads the
 * stored design back.
 */
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"

#include <QDialog>
#include <QtTest>

class TestElasticRescaler : public QObject
{
    Q_OBJECT
private slots:
    void placesInTwipsWithoutARescaler();
    void scalesPlacedControlsWithTheWindow_data();
    void scalesPlacedControlsWithTheWindow();
    void switchedOffLeavesControlsAlone();
    void controlsPlacedBeforeTheRescalerAreScaled();
    void placingInAResizedWindowScalesAtOnce();
    void aMoveInCurrentTwipsSurvivesTheNextResize();
    void leavesOtherWindowsAndUnplacedControlsAlone();
    void neighboursKeepTheirOrderAtEverySize();
};

namespace {

// A window designed at 9000 x 6000 twips (600 x 400 pixels) with a panel and a button
// on the panel.
struct Screen
{
    QWidget window;
    SSPanel* panel = new SSPanel(QStringLiteral("Panel"), &window);
    SSCommand* button = new SSCommand(QStringLiteral("&Save"), panel);

    Screen()
    {
        window.resize(600, 400);
        new ElasticRescaler(&window, QSize(9000, 6000));
        // The button's rectangle is in the panel's coordinates: 150 twips puts it 10 pixels from
        // the panel's left at design size.
        ElasticRescaler::place(panel, QRect(1500, 900, 4500, 3000));
        ElasticRescaler::place(button, QRect(150, 300, 1500, 450));
    }

    bool resizeTo(const QSize& size)
    {
        window.resize(size);
        // A shown top-level window may take its new size only when the window system answers, so
        // this waits; false means the size never arrived before qWaitFor's timeout.
        return QTest::qWaitFor([&] { return window.size() == size; });
    }
};

} // namespace

void TestElasticRescaler::placesInTwipsWithoutARescaler()
{
    QWidget window;
    SSPanel panel(QStringLiteral("Version 11.5"), &window);
    ElasticRescaler::place(&panel, QRect(5515, 3760, 3545, 720));
    // Each twip value is divided by 15 and rounded: 5515 / 15 is 367.67 and gives 368, 3545 / 15
    // is 236.33 and gives 236, and 720 / 15 is exactly 48.
    QCOMPARE(panel.geometry(), QRect(368, 251, 236, 48));
    QCOMPARE(ElasticRescaler::designRect(&panel), QRect(5515, 3760, 3545, 720));
    QCOMPARE(ElasticRescaler::of(&panel), nullptr);

    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(panel.geometry(), QRect(368, 251, 236, 48));
}

void TestElasticRescaler::scalesPlacedControlsWithTheWindow_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("button");
    // At design size the panel's 1500, 900, 4500, 3000 twips are 100, 60, 300, 200 pixels, and the
    // button's 150, 300, 1500, 450 are 10, 20, 100, 30.
    QTest::newRow("design size") << QSize(600, 400) << QRect(100, 60, 300, 200) << QRect(10, 20, 100, 30);
    QTest::newRow("one and a half") << QSize(900, 600) << QRect(150, 90, 450, 300) << QRect(15, 30, 150, 45);
    QTest::newRow("narrower only") << QSize(300, 400) << QRect(50, 60, 150, 200) << QRect(5, 20, 50, 30);
    // 1.25: the button's 12.5-pixel left rounds away from zero.
    QTest::newRow("a quarter larger")
        << QSize(750, 500) << QRect(125, 75, 375, 250) << QRect(13, 25, 125, 38);
}

void TestElasticRescaler::scalesPlacedControlsWithTheWindow()
{
    QFETCH(QSize, windowSize);
    QFETCH(QRect, panel);
    QFETCH(QRect, button);

    Screen screen;
    const QFont font = screen.button->font();
    screen.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    QVERIFY(screen.resizeTo(windowSize));
    // QTRY because scaling follows the window's resize, which may arrive after resizeTo returns;
    // the button is read once the panel has settled.
    QTRY_COMPARE(screen.panel->geometry(), panel);
    QCOMPARE(screen.button->geometry(), button);
    QCOMPARE(screen.button->font(), font);
    // The design stays, so scaling never drifts from repeated rounding.
    QCOMPARE(ElasticRescaler::designRect(screen.button), QRect(150, 300, 1500, 450));
    QVERIFY(screen.resizeTo(QSize(600, 400)));
    QTRY_COMPARE(screen.panel->geometry(), QRect(100, 60, 300, 200));
    QCOMPARE(screen.button->geometry(), QRect(10, 20, 100, 30));
}

void TestElasticRescaler::switchedOffLeavesControlsAlone()
{
    Screen screen;
    ElasticRescaler* rescaler = ElasticRescaler::of(screen.button);
    QVERIFY(rescaler);
    rescaler->setEnabled(false);
    screen.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    QVERIFY(screen.resizeTo(QSize(900, 600)));
    QCoreApplication::processEvents();
    QCOMPARE(screen.panel->geometry(), QRect(100, 60, 300, 200));

    // Switching on scales to the size the window has now.
    rescaler->setEnabled(true);
    QCOMPARE(screen.panel->geometry(), QRect(150, 90, 450, 300));
    QCOMPARE(screen.button->geometry(), QRect(15, 30, 150, 45));
}

void TestElasticRescaler::controlsPlacedBeforeTheRescalerAreScaled()
{
    // A screen places its controls as it builds them and switches the rescaler on in
    // its load step.
    QWidget window;
    window.resize(900, 600);
    SSPanel panel(QStringLiteral("Panel"), &window);
    ElasticRescaler::place(&panel, QRect(1500, 900, 4500, 3000));
    QCOMPARE(panel.geometry(), QRect(100, 60, 300, 200));
    auto* rescaler = new ElasticRescaler(&window, QSize(9000, 6000));
    rescaler->setEnabled(true);
    // Enabling scales at once to the window's present 1.5 times the design: 1500 / 15 * 1.5 is
    // 150.
    QCOMPARE(panel.geometry(), QRect(150, 90, 450, 300));
}

void TestElasticRescaler::placingInAResizedWindowScalesAtOnce()
{
    Screen screen;
    screen.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    QVERIFY(screen.resizeTo(QSize(900, 600)));
    auto* late = new SSCommand(QStringLiteral("Late"), &screen.window);
    ElasticRescaler::place(late, QRect(3000, 1500, 1500, 600));
    // The window is already at 1.5 times, so the new control is scaled as it is placed: 3000 / 15
    // * 1.5 is 300 and 600 / 15 * 1.5 is 60.
    QCOMPARE(late->geometry(), QRect(300, 150, 150, 60));
}

void TestElasticRescaler::aMoveInCurrentTwipsSurvivesTheNextResize()
{
    Screen screen;
    screen.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    QVERIFY(screen.resizeTo(QSize(900, 600)));
    // At 1.5 times, current twips are the design's times 1.5: 150 becomes 225 and 1500 becomes
    // 2250, the button's pixels times 15.
    QTRY_COMPARE(ElasticRescaler::currentTwips(screen.button), QRect(225, 450, 2250, 675));

    // Code that lays one control out by another works in the window's present twips.
    QRect moved = ElasticRescaler::currentTwips(screen.button);
    // Centres the button on the panel's present width: 6750 / 2 - 2250 / 2 is 2250 twips.
    moved.moveLeft(ElasticRescaler::currentTwips(screen.panel).width() / 2 - moved.width() / 2);
    ElasticRescaler::setCurrentTwips(screen.button, moved);
    QCOMPARE(screen.button->geometry(), QRect(150, 30, 150, 45));
    // The new left goes back into design terms: 2250 / 1.5 is 1500, with the size unchanged.
    QCOMPARE(ElasticRescaler::designRect(screen.button), QRect(1500, 300, 1500, 450));

    QVERIFY(screen.resizeTo(QSize(600, 400)));
    QTRY_COMPARE(screen.button->geometry(), QRect(100, 20, 100, 30));
}

void TestElasticRescaler::leavesOtherWindowsAndUnplacedControlsAlone()
{
    Screen screen;
    QDialog dialog(&screen.window);
    dialog.resize(300, 200);
    SSCommand inDialog(QStringLiteral("OK"), &dialog);
    // The dialog is a window of its own, so this control is placed at the plain 15 twips a pixel
    // and stays at 10, 10, 100, 30 while the main window scales.
    ElasticRescaler::place(&inDialog, QRect(150, 150, 1500, 450));
    SSCommand unplaced(QStringLiteral("Unplaced"), &screen.window);
    unplaced.setGeometry(1, 2, 30, 40);

    screen.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen.window));
    QVERIFY(screen.resizeTo(QSize(900, 600)));
    QTRY_COMPARE(screen.panel->geometry(), QRect(150, 90, 450, 300));
    QCOMPARE(inDialog.geometry(), QRect(10, 10, 100, 30));
    QCOMPARE(unplaced.geometry(), QRect(1, 2, 30, 40));
}

// Rows of buttons as a wide screen has them, scaled to every window size between a
// small and a large display: buttons that touch in the design (a tab bar) still touch,
// never overlap; buttons a few twips apart (a specification row, its lines one above
// the other) never overlap.
void TestElasticRescaler::neighboursKeepTheirOrderAtEverySize()
{
    QWidget surface;
    // 15015 x 10425 twips is 1001 x 695 pixels; the surface is never shown, so rescale is called
    // directly after each resize.
    auto* rescaler = new ElasticRescaler(&surface, QSize(15015, 10425));
    QList<SSCommand*> tabs;
    for (int i = 0; i < 6; ++i) {
        tabs << new SSCommand(QStringLiteral("Tab"), &surface);
        // Tab i spans 2200 * i to 2200 * (i + 1) twips, so each tab's right edge is the next one's
        // left.
        ElasticRescaler::place(tabs.last(), QRect(2200 * i, 0, 2200, 400));
    }
    QList<SSCommand*> row; // three lines of eight, 30 twips apart across and 15 down
    for (int line = 0; line < 3; ++line) {
        for (int k = 0; k < 8; ++k) {
            row << new SSCommand(QStringLiteral("Entry"), &surface);
            // 1839 - 1809 leaves 30 twips between entries and 300 - 285 leaves 15 between lines, 2
            // and 1 pixels at design size and less than that as the window shrinks.
            ElasticRescaler::place(row.last(), QRect(90 + 1839 * k, 1000 + 300 * line, 1809, 285));
        }
    }
    QStringList faults;
    for (int width = 700; width <= 2000; ++width) {
        surface.resize(width, width * 10425 / 15015);
        rescaler->rescale();
        for (int i = 0; i + 1 < tabs.size(); ++i) {
            // QRect::right is left + width - 1, so touching tabs have right + 1 equal to the next
            // left; a one-pixel gap or overlap is recorded.
            if (tabs[i]->geometry().right() + 1 != tabs[i + 1]->geometry().left())
                faults << QStringLiteral("width %1: tabs %2 and %3 at %4 and %5")
                              .arg(width)
                              .arg(i)
                              .arg(i + 1)
                              .arg(tabs[i]->geometry().right())
                              .arg(tabs[i + 1]->geometry().left());
        }
        for (int i = 0; i < row.size(); ++i) {
            for (int j = i + 1; j < row.size(); ++j) {
                if (row[i]->geometry().intersects(row[j]->geometry()))
                    faults << QStringLiteral("width %1: entries %2 and %3 overlap").arg(width).arg(i).arg(j);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(u'\n')));
}

QTEST_MAIN(TestElasticRescaler)
#include "tst_elasticrescaler.moc"
