/*
 * Tests the helpers from common/Twips.h that convert between twips and pixels and between colours
 * and 32-bit colour values. Each *_data function fills a table of named rows. QtTest then runs the
 * matching test function once per row, and that function fetches the columns by name and compares
 * them with the helper's result. The twip rows fix the rounding at fifteen twips per pixel. The
 * colour rows split values into three kinds: plain RGB with red in the low byte, system values
 * read from a palette, and values that name no colour. A palette with a different colour for every
 * group and role makes a wrong palette lookup show up.
 */
#include "common/Twips.h"

#include <QtTest>

class TestTwips : public QObject
{
    Q_OBJECT
private slots:
    void twipsToPixelsRounds_data();
    void twipsToPixelsRounds();
    void pixelsToTwipsIsExact();
    void rectangleMembersRoundOnTheirOwn_data();
    void rectangleMembersRoundOnTheirOwn();
    void rgbValuesHaveRedInTheLowByte_data();
    void rgbValuesHaveRedInTheLowByte();
    void systemValuesTakeThePaletteColour_data();
    void systemValuesTakeThePaletteColour();
    void valuesThatNameNoColourGiveAnInvalidColour_data();
    void valuesThatNameNoColourGiveAnInvalidColour();
    void coloursBecomeValues_data();
    void coloursBecomeValues();
};

void TestTwips::twipsToPixelsRounds_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    // Fifteen twips make one pixel, and these rows pin the rounding: 7 gives 0.47 and rounds down,
    // 7.5 gives exactly 0.5 and rounds up, and 8 gives 0.53.
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("just under half") << 7.0 << 0;
    QTest::newRow("half rounds up") << 7.5 << 1;
    QTest::newRow("just over half") << 8.0 << 1;
    // 22/15 = 1.467 rounds to 1 and 23/15 = 1.533 rounds to 2, so the step between one and two
    // pixels lies at 22.5 twips.
    QTest::newRow("1.47 pixels") << 22.0 << 1;
    QTest::newRow("1.53 pixels") << 23.0 << 2;
    // Halves round away from zero: -7.5/15 = -0.5 gives -1, while -7/15 = -0.47 gives 0, where a
    // floor would have given -1.
    QTest::newRow("negative half rounds away from zero") << -7.5 << -1;
    QTest::newRow("negative under half") << -7.0 << 0;
    QTest::newRow("negative left of a panel") << -120.0 << -8;
    QTest::newRow("start screen width") << 15015.0 << 1001;
    // 11200/15 = 746.67 and 15100/15 = 1006.67 both round up, so these twip sizes never shrink to
    // fewer pixels than they cover.
    QTest::newRow("least window height") << 11200.0 << 747;
    QTest::newRow("least window width") << 15100.0 << 1007;
    // A fractional twip value still converts: 3757.5/15 = 250.5, which rounds up to 251.
    QTest::newRow("fractional twips") << 3757.5 << 251;
}

void TestTwips::twipsToPixelsRounds()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips), pixels);
}

void TestTwips::pixelsToTwipsIsExact()
{
    // The screen size check compares the screen in twips with 15100 x 11200: a
    // 1024 x 768 screen passes it, 800 x 600 does not.
    QCOMPARE(pixelSizeToTwips(QSize(1024, 768)), QSize(15360, 11520));
    QCOMPARE(pixelSizeToTwips(QSize(800, 600)), QSize(12000, 9000));
    QCOMPARE(pixelsToTwips(-3), -45);
    // Each member is multiplied by 15 on its own, with no rounding. A height of 69 pixels becomes
    // 1035 twips, so a 1030-twip height that was rounded to 69 pixels does not come back as 1030.
    QCOMPARE(pixelRectToTwips(QRect(376, 20, 224, 69)), QRect(5640, 300, 3360, 1035));
    // Sizes convert each member separately: 15015/15 = 1001 exactly and 10425/15 = 695.
    QCOMPARE(twipsSizeToPixels(QSize(15015, 10425)), QSize(1001, 695));
}

void TestTwips::rectangleMembersRoundOnTheirOwn_data()
{
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QRect>("pixels");
    // Every member is divided by 15 and rounded on its own. The panel height gives 1030/15 =
    // 68.67, which rounds to 69. The button row gives 12130 → 809, 430 → 29, 2860 → 191 and 345 →
    // 23.
    QTest::newRow("panel") << QRect(5640, 300, 3360, 1030) << QRect(376, 20, 224, 69);
    QTest::newRow("button row") << QRect(12130, 430, 2860, 345) << QRect(809, 29, 191, 23);
    // Edges rounded on their own would give a width of round(22/15) - round(8/15) = 0.
    QTest::newRow("width kept though edges round together") << QRect(8, 8, 14, 14) << QRect(1, 1, 1, 1);
    // -120/15 = -8 and 10410/15 = 694, so a rectangle reaching left of its parent keeps its full
    // 1001-pixel width.
    QTest::newRow("negative left") << QRect(-120, 120, 15015, 10410) << QRect(-8, 8, 1001, 694);
}

void TestTwips::rectangleMembersRoundOnTheirOwn()
{
    QFETCH(QRect, twips);
    QFETCH(QRect, pixels);
    QCOMPARE(twipsRectToPixels(twips), pixels);
    // The overload that takes four integers must agree with the QRect overload on every row.
    QCOMPARE(twipsRectToPixels(twips.x(), twips.y(), twips.width(), twips.height()), pixels);
}

void TestTwips::rgbValuesHaveRedInTheLowByte_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("color");
    QTest::newRow("black") << quint32(0) << QColor(0, 0, 0);
    // 16711680 is 0xFF0000. Blue sits in the third byte, so this value reads back as QColor(0, 0,
    // 255).
    QTest::newRow("blue 16711680") << quint32(16711680) << QColor(0, 0, 255);
    QTest::newRow("red") << quint32(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("green") << quint32(0x00FF00) << QColor(0, 255, 0);
    QTest::newRow("yellow") << quint32(0x0000FFFF) << QColor(255, 255, 0);
    QTest::newRow("light blue") << quint32(0x00FF8080) << QColor(128, 128, 255);
    QTest::newRow("dark blue") << quint32(0x00800000) << QColor(0, 0, 128);
    QTest::newRow("dark cyan") << quint32(0x00808000) << QColor(0, 128, 128);
    QTest::newRow("pale blue") << quint32(0x00FFC0C0) << QColor(192, 192, 255);
    QTest::newRow("white") << quint32(0x00FFFFFF) << QColor(255, 255, 255);
    // Three different bytes show the byte order: the low byte 0x56 becomes red, 0x34 becomes green
    // and 0x12 becomes blue.
    QTest::newRow("three bytes differ") << quint32(0x00123456) << QColor(0x56, 0x34, 0x12);
    // A high byte of 0x02 does not make a system value, and the low three bytes still decode as
    // RGB.
    QTest::newRow("palette-relative rgb") << quint32(0x02FF0000) << QColor(0, 0, 255);
}

void TestTwips::rgbValuesHaveRedInTheLowByte()
{
    QFETCH(quint32, value);
    QFETCH(QColor, color);
    QVERIFY(!isSystemColorValue(value));
    // These rows pass a default QPalette and expect the colour to come only from the value's own
    // bytes.
    QCOMPARE(colorFromValue(value, QPalette()), color);
}

namespace {

// Every role of every group a colour of its own, so a wrong role or group shows.
QPalette distinctPalette()
{
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // Red and blue vary with the role (role*9 and 200 - role*5) and green varies with the
            // group (40, 110 or 180). No two group and role pairs share a colour, so comparing
            // colours reveals which entry was read.
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             QColor(role * 9 % 256, 40 + group * 70, 200 - role * 5));
        }
    }
    return palette;
}

} // namespace

void TestTwips::systemValuesTakeThePaletteColour_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    // Each row gives the group and role whose colour the value must produce; most rows read the
    // Active group.
    QTest::newRow("button face") << quint32(0x8000000F) << int(QPalette::Active) << int(QPalette::Button);
    QTest::newRow("button text") << quint32(0x80000012) << int(QPalette::Active) << int(QPalette::ButtonText);
    QTest::newRow("window is the text box background")
        << quint32(0x80000005) << int(QPalette::Active) << int(QPalette::Base);
    QTest::newRow("window text") << quint32(0x80000008) << int(QPalette::Active) << int(QPalette::Text);
    QTest::newRow("highlight") << quint32(0x8000000D) << int(QPalette::Active) << int(QPalette::Highlight);
    QTest::newRow("highlight text") << quint32(0x8000000E) << int(QPalette::Active)
                                    << int(QPalette::HighlightedText);
    // Grey text is the only row read from the Disabled group, so a lookup that always used Active
    // would fail here.
    QTest::newRow("grey text") << quint32(0x80000011) << int(QPalette::Disabled) << int(QPalette::Text);
    QTest::newRow("button shadow") << quint32(0x80000010) << int(QPalette::Active) << int(QPalette::Dark);
    QTest::newRow("button highlight") << quint32(0x80000014) << int(QPalette::Active) << int(QPalette::Light);
    QTest::newRow("menu text") << quint32(0x80000007) << int(QPalette::Active) << int(QPalette::WindowText);
    QTest::newRow("tooltip background")
        << quint32(0x80000018) << int(QPalette::Active) << int(QPalette::ToolTipBase);
}

void TestTwips::systemValuesTakeThePaletteColour()
{
    QFETCH(quint32, value);
    QFETCH(int, group);
    QFETCH(int, role);
    const QPalette palette = distinctPalette();
    // The value must first be recognised as a system value, and then it must give exactly the
    // palette colour named by its row.
    QVERIFY(isSystemColorValue(value));
    QCOMPARE(colorFromValue(value, palette),
             palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
}

void TestTwips::valuesThatNameNoColourGiveAnInvalidColour_data()
{
    QTest::addColumn<quint32>("value");
    // Each row must give a QColor that is not valid, whatever the palette holds. The rows cover an
    // index past the table, an index outside the low byte, a palette index, all bits set and a
    // high byte of 0x40.
    QTest::newRow("system index past the table") << quint32(0x80000019);
    QTest::newRow("system index in the middle bytes") << quint32(0x80000F00);
    QTest::newRow("palette index") << quint32(0x01000005);
    QTest::newRow("all bits") << quint32(0xFFFFFFFF);
    QTest::newRow("high byte 0x40") << quint32(0x40FF0000);
}

void TestTwips::valuesThatNameNoColourGiveAnInvalidColour()
{
    QFETCH(quint32, value);
    QVERIFY(!colorFromValue(value, distinctPalette()).isValid());
}

void TestTwips::coloursBecomeValues_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<quint32>("value");
    // Packing puts red in the low byte and blue in the third, so pure blue gives 255 << 16 =
    // 16711680 and pure red gives 255.
    QTest::newRow("blue") << QColor(0, 0, 255) << quint32(16711680);
    QTest::newRow("red") << QColor(255, 0, 0) << quint32(255);
    QTest::newRow("three bytes differ") << QColor(0x56, 0x34, 0x12) << quint32(0x00123456);
    // Alpha is not stored, so blue with alpha 10 packs the same as opaque blue. An HSV colour
    // packs by its RGB components.
    QTest::newRow("alpha dropped") << QColor(0, 0, 255, 10) << quint32(16711680);
    QTest::newRow("hsv colour") << QColor::fromHsv(240, 255, 255) << quint32(16711680);
    QTest::newRow("invalid colour is black") << QColor() << quint32(0);
}

void TestTwips::coloursBecomeValues()
{
    QFETCH(QColor, color);
    QFETCH(quint32, value);
    QCOMPARE(colorToValue(color), value);
    // The round trip is checked only for valid opaque colours, because the dropped alpha and the
    // invalid colour packed as 0 cannot come back equal. toRgb() is needed because QColor equality
    // also compares the colour spec, so the HSV row would otherwise differ.
    if (color.isValid() && color.alpha() == 255)
        QCOMPARE(colorFromValue(value, QPalette()), color.toRgb());
}

QTEST_GUILESS_MAIN(TestTwips)
#include "tst_twips.moc"
