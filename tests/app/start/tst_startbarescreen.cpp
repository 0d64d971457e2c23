// The start screen on an X server with no window manager: nobody maximises a window
// there, so the screen must fill the display itself, and still come back to the size
// the user gave the smaller display.
#include "StartTestSupport.h"

#include <QImage>
#include <QScreen>

using namespace StoredDisplay;

namespace {

const QRect WholeDisplay(0, 0, 1024, 768);

// What the display shows, read back from the X server: the window's own grab would
// show only what the window holds, not whether it covers the screen.
QImage displayShows()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Points near the display's corners and edges that do not show what the window draws
// there: all of them lie inside the window once it fills the display.
QStringList edgesNotDrawnByTheWindow(Startfrm& w)
{
    const QImage display = displayShows();
    const QImage window = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList faults;
    const QList<QPoint> points = {{1, 1},     {1022, 1},   {1, 766},    {1022, 766},
                                  {512, 766}, {1022, 384}, {1015, 760}, {1010, 750}};
    for (const QPoint& p : points) {
        const QPoint local = w.mapFromGlobal(p);
        if (!window.rect().contains(local)) {
            faults << QStringLiteral("(%1,%2) lies outside the window").arg(p.x()).arg(p.y());
            continue;
        }
        if (display.pixel(p) != window.pixel(local))
            faults << QStringLiteral("(%1,%2) shows %3, the window draws %4")
                          .arg(p.x())
                          .arg(p.y())
                          .arg(display.pixel(p), 0, 16)
                          .arg(window.pixel(local), 0, 16);
    }
    return faults;
}

void waitForTheDisplayFilled(Startfrm& w)
{
    QTRY_VERIFY(w.isMaximized());
    QTRY_COMPARE(w.frameGeometry(), WholeDisplay);
    QTRY_COMPARE(w.geometry(), WholeDisplay);
    QTRY_VERIFY(w.mapToGlobal(QPoint(0, 0)) == QPoint(0, 0));
    QCoreApplication::processEvents();
    QTRY_COMPARE(edgesNotDrawnByTheWindow(w), QStringList());
}

} // namespace

class TestStartBareScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fullScreenFillsTheDisplay_data();
    void fullScreenFillsTheDisplay();
};

void TestStartBareScreen::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), WholeDisplay);
}

void TestStartBareScreen::fullScreenFillsTheDisplay_data()
{
    QTest::addColumn<QByteArray>("settings"); // GColor3.Fil; none when empty
    QTest::addColumn<QSize>("smaller");       // the smaller display's window

    QTest::newRow("full at the start, default size") << QByteArray() << QSize(1007, 747);
    QTest::newRow("full at the start, stored size")
        << gcolor3({{35, No}, {36, IntegerOf11400}, {37, IntegerOf15300}}) << QSize(1020, 760);
    QTest::newRow("smaller at the start")
        << gcolor3({{35, Yes}, {36, IntegerOf11400}, {37, IntegerOf15300}}) << QSize(1020, 760);
}

void TestStartBareScreen::fullScreenFillsTheDisplay()
{
    QFETCH(QByteArray, settings);
    QFETCH(QSize, smaller);

    StartRun run;
    if (!settings.isEmpty())
        run.tmp.put(QStringLiteral("GColor3.Fil"), settings);
    Startfrm& w = run.started();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    auto smallerShown = [&] {
        QTRY_VERIFY(!w.isMaximized());
        QTRY_COMPARE(w.size(), smaller);
        // Centred on the display, as the smaller display always is.
        const QPoint centred((1024 - smaller.width()) / 2, (768 - smaller.height()) / 2);
        QTRY_VERIFY(qAbs(w.pos().x() - centred.x()) <= 1 && qAbs(w.pos().y() - centred.y()) <= 1);
        QVERIFY(!run.button("Command1_0")->isHidden());
    };

    if (HINFO1().WindowMode == 9) {
        smallerShown();
        if (QTest::currentTestFailed())
            return;
        run.button("Command1_0")->setValue(true); // "Full Screen Display"
    }
    waitForTheDisplayFilled(w);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(HINFO1().WindowMode, 0);
    QVERIFY(!run.button("Command1_1")->isHidden());

    // Back to the smaller display: the size it had, not the display's.
    run.button("Command1_1")->setValue(true);
    QCOMPARE(HINFO1().WindowMode, 9);
    smallerShown();
    if (QTest::currentTestFailed())
        return;
    const QByteArray stored = run.tmp.bytes(QStringLiteral("GColor3.Fil")).mid(35 * 20, 40);
    if (settings.isEmpty())
        QCOMPARE(stored, gcolor3({{1, SingleOf11200}, {2, SingleOf15100}}));
    else
        QCOMPARE(stored, gcolor3({{1, SingleOf11400}, {2, SingleOf15300}}));

    // And full again, by the menu this time.
    run.action("mOPF")->trigger();
    waitForTheDisplayFilled(w);
    if (QTest::currentTestFailed())
        return;
    run.action("mOPS")->trigger();
    smallerShown();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(run.fakes.end.calls, 0);
    QVERIFY2(run.promptProblems().isEmpty(), qPrintable(run.promptProblems()));
}

QTEST_MAIN(TestStartBareScreen)
#include "tst_startbarescreen.moc"
