#include "catalogue/FitPicture.h"

#include <QtTest>

// The shrinking rule of every picture box: only ever shrinks, keeps the proportions,
// stops at the first step within both limits, and always ends.
class TestFitPicture : public QObject
{
    Q_OBJECT
private slots:
    void fits_data();
    void fits();
    void goldenSize();
};

void TestFitPicture::fits_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("boxWidth");
    QTest::addColumn<float>("boxHeight");
    QTest::addColumn<double>("kh");
    QTest::addColumn<double>("kw");
    QTest::addColumn<bool>("unchanged");
    // The picture box of the screen: limits 0.96 x 4690 = 4502.4 high, 0.62 x 10130 = 6280.6 wide.
    QTest::newRow("within both limits") << 3000.f << 2000.f << 10130.f << 4690.f << 0.96 << 0.62 << true;
    QTest::newRow("height equal to its limit")
        << 3000.f << 4502.4f << 10130.f << 4690.f << 0.96 << 0.62 << true;
    QTest::newRow("width equal to its limit")
        << 6280.6f << 1000.f << 10130.f << 4690.f << 0.96 << 0.62 << true;
    QTest::newRow("square") << 9000.f << 9000.f << 10130.f << 4690.f << 0.96 << 0.62 << false;
    QTest::newRow("wide, width loop") << 20000.f << 4000.f << 10130.f << 4690.f << 0.96 << 0.62 << false;
    QTest::newRow("tall, then too wide") << 9000.f << 9100.f << 4000.f << 20000.f << 0.96 << 0.62 << false;
    QTest::newRow("10 times too large") << 62806.f << 45024.f << 10130.f << 4690.f << 0.96 << 0.62 << false;
    QTest::newRow("1000 times too large")
        << 6280600.f << 4502400.f << 10130.f << 4690.f << 0.96 << 0.62 << false;
    QTest::newRow("a scan in the enlarged view")
        << 38250.f << 49500.f << 10665.f << 7215.f << 0.79 << 0.72 << false;
    QTest::newRow("box of no height") << 3000.f << 2000.f << 10130.f << 0.f << 0.96 << 0.62 << false;
}

void TestFitPicture::fits()
{
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(float, boxWidth);
    QFETCH(float, boxHeight);
    QFETCH(double, kh);
    QFETCH(double, kw);
    QFETCH(bool, unchanged);
    const PictureSize fitted = FitPicture({width, height}, {boxWidth, boxHeight}, kh, kw);
    if (unchanged) {
        QCOMPARE(fitted.width, width);
        QCOMPARE(fitted.height, height);
        return;
    }
    const float limitHeight = float(kh * boxHeight);
    const float limitWidth = float(kw * boxWidth);
    QVERIFY(fitted.height <= limitHeight);
    QVERIFY(fitted.width <= limitWidth);
    if (boxHeight == 0) {
        QCOMPARE(fitted.height, 0.f);
        return;
    }
    // Not shrunk further than the last step needed: one step back was too large.
    QVERIFY(fitted.height > 0.9 * limitHeight || fitted.width > 0.9 * limitWidth);
    // The proportions hold to within a twip.
    QVERIFY(qAbs(fitted.width - fitted.height * (width / height)) <= 1.0);
}

void TestFitPicture::goldenSize()
{
    // A Letter page scanned at 300 dpi (2550 x 3300 pixels) in the screen's picture box:
    // 69 steps, each product held as a 32-bit float.
    const PictureSize fitted = FitPicture({38250, 49500}, {10130, 4690}, 0.96, 0.62);
    QCOMPARE(fitted.width, 3464.8271484375f);
    QCOMPARE(fitted.height, 4483.89501953125f);
}

QTEST_GUILESS_MAIN(TestFitPicture)
#include "tst_fitpicture.moc"
