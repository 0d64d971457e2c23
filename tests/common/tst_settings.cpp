/*
 * Checks how Settings turns the raw records of a few program files into typed settings and writes
 * them back; the helpers build each case's input with RecordCodec rather than through Settings.
 * The records used are, in GColor3.Fil with 20-byte records, 4 for grid text colour, 11 for guide
 * lines, 17 and 19 for catalogue colours, and 35 to 37 for the start display mode, height and
 * width; record 3 of HINV3.Fil with 10-byte records for start colour; and record 42 of Gcolor1.Fls
 * with 20-byte records for grid background. Read rows pin down the fallback each unusable value
 * takes, and write slots compare exact file bytes. The last slot injects a write fault and checks
 * the old value survives.
 */
#include "common/RecordFile.h"
#include "common/Settings.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

namespace {

// A record file holding one value at record r.
void putString(const TempProgramFolder& tmp, const QString& file, int L, int r, const QString& text)
{
    // The encode must succeed; patch then lays the record over record r of the file's current
    // bytes, so repeated calls on one file build it up record by record.
    QByteArray rec;
    QCOMPARE(RecordCodec::encodeString(text, L, &rec), WriteResult::Ok);
    tmp.put(file, RecordCodec::patch(tmp.bytes(file), L, r, rec));
}

// Like putString, but the record is a typed variant, and its type word decides how Settings reads
// it back.
void putVariant(const TempProgramFolder& tmp, const QString& file, int L, int r, const QVariant& v)
{
    QByteArray rec;
    QCOMPARE(RecordCodec::encodeVariant(v, L, &rec), WriteResult::Ok);
    tmp.put(file, RecordCodec::patch(tmp.bytes(file), L, r, rec));
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void freshFolderGivesDefaults();
    void displayMode_data();
    void displayMode();
    void windowSizeWithinTheScreen_data();
    void windowSizeWithinTheScreen();
    void windowSize_data();
    void windowSize();
    void writesStartDisplayRecords();
    void startColor_data();
    void startColor();
    void writesStartColor();
    void gridBackground_data();
    void gridBackground();
    void guideLines_data();
    void guideLines();
    void gridTextColor();
    void catalogueColors();
    void failedSettingWriteKeepsTheOldValue();
};

// With no files present, each reader returns its default.
void TestSettings::freshFolderGivesDefaults()
{
    TempProgramFolder tmp;
    const auto d = Settings::readStartDisplay(tmp.folder());
    QVERIFY(!d.smaller);
    // Height 11200 and width 15100 twips are the defaults when the records are missing.
    QCOMPARE(d.heightTwips, 11200);
    QCOMPARE(d.widthTwips, 15100);
    const auto c = Settings::readStartColor(tmp.folder());
    QCOMPARE(c.kind, Settings::StartColorSetting::Color);
    // An absent start colour reads as kind Color with 0xFF0000.
    QCOMPARE(c.color, 0xFF0000u);
    QCOMPARE(Settings::readGridTextColor(tmp.folder()), QVariant());
    QCOMPARE(Settings::readGuideLines(tmp.folder()), 0);
    QCOMPARE(Settings::readGridBackground(tmp.folder()).kind, Settings::GridBackgroundSetting::Unset);
    QCOMPARE(Settings::readRecord2(tmp.folder()), QString());
    QCOMPARE(Settings::readCatalogueTextColor(tmp.folder()), 0u);
    QVERIFY(tmp.files().isEmpty()); // reading writes nothing
}

void TestSettings::displayMode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("smaller");
    // The mode counts as smaller only when the text starts with "Yes" in exactly that case, blanks
    // before it allowed: "Yesterday" and " Yes " count, while "yes", "YES" and "Ye" do not.
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("blanks around") << " Yes " << true;
    QTest::newRow("Yesterday") << "Yesterday" << true;
    QTest::newRow("No") << "No" << false;
    QTest::newRow("YES") << "YES" << false;
    QTest::newRow("Ye") << "Ye" << false;
}

void TestSettings::displayMode()
{
    QFETCH(QString, stored);
    QFETCH(bool, smaller);
    TempProgramFolder tmp;
    putString(tmp, "GColor3.Fil", 20, 35, stored);
    const auto d = Settings::readStartDisplay(tmp.folder());
    QCOMPARE(d.smaller, smaller);
    // modeText keeps the stored text as it was, blanks included.
    QCOMPARE(d.modeText, stored);
}

void TestSettings::windowSize_data()
{
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<int>("widthTwips");
    // Integers, singles, longs and numeric strings, blanks allowed, are all taken as twips; other
    // text falls back to the defaults.
    QTest::newRow("integers") << QVariant::fromValue<short>(11200) << QVariant::fromValue<short>(15100) << 11200 << 15100;
    QTest::newRow("singles") << QVariant::fromValue<float>(12345.0f) << QVariant::fromValue<float>(16000.0f) << 12345
                             << 16000;
    QTest::newRow("numeric strings") << QVariant(QStringLiteral("12000")) << QVariant(QStringLiteral(" 15500"))
                                     << 12000 << 15500;
    QTest::newRow("text") << QVariant(QStringLiteral("tall")) << QVariant(QStringLiteral("wide")) << 11200 << 15100;
    // A value under the minimum is replaced by the default, not raised to the minimum: height
    // 11100 is kept, 11099 becomes 11200, and width 15099 becomes 15100.
    QTest::newRow("height 11100 kept") << QVariant::fromValue<float>(11100.0f) << QVariant() << 11100 << 15100;
    QTest::newRow("height 11099 raised") << QVariant::fromValue<float>(11099.0f) << QVariant() << 11200 << 15100;
    QTest::newRow("width 15099 raised") << QVariant() << QVariant::fromValue<float>(15099.0f) << 11200 << 15100;
    QTest::newRow("long") << QVariant::fromValue<int>(13000) << QVariant::fromValue<int>(20000) << 13000 << 20000;
}

void TestSettings::windowSize()
{
    QFETCH(QVariant, height);
    QFETCH(QVariant, width);
    QFETCH(int, heightTwips);
    QFETCH(int, widthTwips);
    TempProgramFolder tmp;
    putVariant(tmp, "GColor3.Fil", 20, 36, height);
    putVariant(tmp, "GColor3.Fil", 20, 37, width);
    const auto d = Settings::readStartDisplay(tmp.folder());
    QCOMPARE(d.heightTwips, heightTwips);
    QCOMPARE(d.widthTwips, widthTwips);
}

void TestSettings::windowSizeWithinTheScreen_data()
{
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<int>("widthTwips");
    // The screen of 1024 x 768 pixels is 15360 x 11520 twips.
    QTest::newRow("the whole screen")
        << QVariant::fromValue<float>(11520.0f) << QVariant::fromValue<float>(15360.0f) << 11520 << 15360;
    // A dimension larger than the screen given to readStartDisplay falls back to its default, and
    // so do values too big for an int, negatives and zero.
    QTest::newRow("width one twip over")
        << QVariant() << QVariant::fromValue<float>(15361.0f) << 11200 << 15100;
    QTest::newRow("height one twip over")
        << QVariant::fromValue<float>(11521.0f) << QVariant() << 11200 << 15100;
    QTest::newRow("huge long") << QVariant::fromValue<int>(2147483647) << QVariant::fromValue<int>(2147483647)
                               << 11200 << 15100;
    QTest::newRow("huge single") << QVariant::fromValue<float>(3.0e38f) << QVariant::fromValue<float>(1.0e9f)
                                 << 11200 << 15100;
    QTest::newRow("negative") << QVariant::fromValue<int>(-11200) << QVariant::fromValue<short>(-15100)
                              << 11200 << 15100;
    QTest::newRow("zero") << QVariant::fromValue<short>(0) << QVariant::fromValue<int>(0) << 11200 << 15100;
}

void TestSettings::windowSizeWithinTheScreen()
{
    QFETCH(QVariant, height);
    QFETCH(QVariant, width);
    QFETCH(int, heightTwips);
    QFETCH(int, widthTwips);
    TempProgramFolder tmp;
    putVariant(tmp, "GColor3.Fil", 20, 36, height);
    putVariant(tmp, "GColor3.Fil", 20, 37, width);
    // QSize takes width first, so this screen is 15360 twips wide and 11520 tall.
    const auto d = Settings::readStartDisplay(tmp.folder(), QSize(15360, 11520));
    QCOMPARE(d.heightTwips, heightTwips);
    QCOMPARE(d.widthTwips, widthTwips);
}

void TestSettings::writesStartDisplayRecords()
{
    TempProgramFolder tmp;
    Settings::StartDisplayWrite w;
    w.mode = QStringLiteral("Yes");
    w.height = QVariant::fromValue<short>(11200);
    w.width = QVariant::fromValue<short>(15100);
    QVERIFY(Settings::writeStartDisplay(tmp.folder(), w).ok());
    // The write fills records 35 to 37 of a new file: the mode as count 3 and "Yes", then height
    // and width as type-2 integers, C0 2B and FC 3A; records 1 to 34 stay zero.
    QByteArray expected(37 * 20, 0);
    expected.replace(34 * 20, 5, hexBytes("03 00 59 65 73"));
    expected.replace(35 * 20, 4, hexBytes("02 00 C0 2B"));
    expected.replace(36 * 20, 4, hexBytes("02 00 FC 3A"));
    QCOMPARE(tmp.bytes("GColor3.Fil"), expected);

    // Only the mode: the sizes stay.
    Settings::StartDisplayWrite mode;
    mode.mode = QStringLiteral("No");
    QVERIFY(Settings::writeStartDisplay(tmp.folder(), mode).ok());
    // The whole mode record is rewritten: its fifth byte, the "s" of "Yes", goes back to zero.
    expected.replace(34 * 20, 5, hexBytes("02 00 4E 6F 00"));
    QCOMPARE(tmp.bytes("GColor3.Fil"), expected);
}

void TestSettings::startColor_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("color");
    using S = Settings::StartColorSetting;
    // An empty value or an empty string gives the default blue 0xFF0000, while a stored long 0
    // means black.
    QTest::newRow("empty is blue") << QVariant() << int(S::Color) << 0xFF0000u;
    QTest::newRow("empty text is blue") << QVariant(QString()) << int(S::Color) << 0xFF0000u;
    QTest::newRow("long 0 is black") << QVariant::fromValue<int>(0) << int(S::Color) << 0u;
    QTest::newRow("long colour") << QVariant::fromValue<int>(0x80FF80) << int(S::Color) << 0x80FF80u;
    // "Def" is recognised only with trailing blanks; a blank before it, any other text, or a
    // negative long gives Unusable.
    QTest::newRow("Def") << QVariant(QStringLiteral("Def")) << int(S::SystemDefault) << 0u;
    QTest::newRow("Def with blanks") << QVariant(QStringLiteral("Def   ")) << int(S::SystemDefault) << 0u;
    QTest::newRow("other text") << QVariant(QStringLiteral("Red")) << int(S::Unusable) << 0u;
    QTest::newRow("blank before Def") << QVariant(QStringLiteral(" Def")) << int(S::Unusable) << 0u;
    QTest::newRow("integer") << QVariant::fromValue<short>(255) << int(S::Color) << 255u;
    QTest::newRow("negative long") << QVariant::fromValue<int>(-2147483633) << int(S::Unusable) << 0u;
}

void TestSettings::startColor()
{
    QFETCH(QVariant, stored);
    QFETCH(int, kind);
    QFETCH(quint32, color);
    TempProgramFolder tmp;
    putVariant(tmp, "HINV3.Fil", 10, 3, stored);
    const auto c = Settings::readStartColor(tmp.folder());
    QCOMPARE(int(c.kind), kind);
    // The colour is only compared for kind Color.
    if (c.kind == Settings::StartColorSetting::Color)
        QCOMPARE(c.color, color);
}

void TestSettings::writesStartColor()
{
    TempProgramFolder tmp;
    QVERIFY(Settings::writeStartColor(tmp.folder(), 0x00FF80u).ok());
    // Record 3 of a 10-byte file starts at byte 20, and 0x00FF80 is a type-3 long stored 80 FF 00
    // 00; passing no colour stores the string variant "Def" instead.
    QCOMPARE(tmp.bytes("HINV3.Fil"), QByteArray(20, 0) + hexBytes("03 00 80 FF 00 00 00 00 00 00"));
    QVERIFY(Settings::writeStartColor(tmp.folder(), std::nullopt).ok());
    QCOMPARE(tmp.bytes("HINV3.Fil"), QByteArray(20, 0) + hexBytes("08 00 03 00 44 65 66 00 00 00"));
}

void TestSettings::gridBackground_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("wallpaper");
    using G = Settings::GridBackgroundSetting;
    // The stored text decides the kind: "Default", trailing blanks allowed; a decimal colour up to
    // 0xFFFFFF with blanks around it; or WP and a number from 1 to 16 in either letter case with
    // no leading zero. Anything else is Unset.
    QTest::newRow("Default") << "Default" << int(G::Default) << 0u << 0;
    QTest::newRow("Default trailing blanks") << "Default  " << int(G::Default) << 0u << 0;
    QTest::newRow("blue") << "16711680" << int(G::Color) << 16711680u << 0;
    QTest::newRow("colour with blanks") << " 255 " << int(G::Color) << 255u << 0;
    QTest::newRow("black") << "0" << int(G::Color) << 0u << 0;
    QTest::newRow("WP1") << "WP1" << int(G::Wallpaper) << 0u << 1;
    QTest::newRow("wp16 small letters") << "wp16" << int(G::Wallpaper) << 0u << 16;
    QTest::newRow("WP17 out of range") << "WP17" << int(G::Unset) << 0u << 0;
    QTest::newRow("WP0") << "WP0" << int(G::Unset) << 0u << 0;
    QTest::newRow("WP with a path") << "WP../x" << int(G::Unset) << 0u << 0;
    QTest::newRow("WP03 is not a shipped name") << "WP03" << int(G::Unset) << 0u << 0;
    QTest::newRow("empty") << "" << int(G::Unset) << 0u << 0;
    QTest::newRow("not a number") << "teal" << int(G::Unset) << 0u << 0;
    QTest::newRow("negative") << "-5" << int(G::Unset) << 0u << 0;
    // 99999999 is above 0xFFFFFF (16777215), so it is rejected.
    QTest::newRow("too large") << "99999999" << int(G::Unset) << 0u << 0;
}

void TestSettings::gridBackground()
{
    QFETCH(QString, stored);
    QFETCH(int, kind);
    QFETCH(quint32, color);
    QFETCH(int, wallpaper);
    TempProgramFolder tmp;
    // The raw text is written through Settings itself and then read back.
    QVERIFY(Settings::writeGridBackground(tmp.folder(), stored).ok());
    // Writing record 42 of 20 bytes grows the file to 840 bytes even though only one record holds
    // data.
    QCOMPARE(tmp.bytes("Gcolor1.Fls").size(), 42 * 20);
    const auto g = Settings::readGridBackground(tmp.folder());
    QCOMPARE(int(g.kind), kind);
    QCOMPARE(g.color, color);
    QCOMPARE(g.wallpaper, wallpaper);
    // Wallpaper number n maps to the file name WPn.jpg.
    if (g.kind == Settings::GridBackgroundSetting::Wallpaper)
        QCOMPARE(g.wallpaperFile(), QStringLiteral("WP%1.jpg").arg(wallpaper));
}

void TestSettings::guideLines_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option");
    // Only 0 and 1 are options; blanks around the digit are allowed, and anything else reads as 0.
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("1 with blank") << " 1" << 1;
    QTest::newRow("2 out of range") << "2" << 0;
    QTest::newRow("text") << "on" << 0;
}

void TestSettings::guideLines()
{
    QFETCH(QString, stored);
    QFETCH(int, option);
    TempProgramFolder tmp;
    putString(tmp, "GColor3.Fil", 20, 11, stored);
    QCOMPARE(Settings::readGuideLines(tmp.folder()), option);

    QVERIFY(Settings::writeGuideLines(tmp.folder(), 1).ok());
    // Record 11 starts at byte 200, and the option is written as the one-character string "1".
    QCOMPARE(tmp.bytes("GColor3.Fil").mid(200, 3), hexBytes("01 00 31"));
    QCOMPARE(Settings::readGuideLines(tmp.folder()), 1);
}

void TestSettings::gridTextColor()
{
    TempProgramFolder tmp;
    QVERIFY(Settings::writeGridTextColor(tmp.folder(), 0x0000FF).ok());
    // Record 4 starts at byte 60; 0x0000FF is a type-3 long, FF 00 00 00, and it reads back as an
    // int QVariant of 255.
    QCOMPARE(tmp.bytes("GColor3.Fil"), QByteArray(60, 0) + hexBytes("03 00 FF 00 00 00") + QByteArray(14, 0));
    QCOMPARE(Settings::readGridTextColor(tmp.folder()), QVariant::fromValue<int>(255));
    // A string in record 4 is not taken as a colour, so the reader returns an empty QVariant.
    putVariant(tmp, "GColor3.Fil", 20, 4, QStringLiteral("abc"));
    QCOMPARE(Settings::readGridTextColor(tmp.folder()), QVariant());
}

void TestSettings::catalogueColors()
{
    TempProgramFolder tmp;
    putString(tmp, "GColor3.Fil", 20, 17, "Default");
    putString(tmp, "GColor3.Fil", 20, 19, "255");
    // Record 17 comes back as its text, while record 19 is parsed as a number, and text that is
    // not one gives 0.
    QCOMPARE(Settings::readCataloguePanelColor(tmp.folder()), QStringLiteral("Default"));
    QCOMPARE(Settings::readCatalogueTextColor(tmp.folder()), 255u);
    putString(tmp, "GColor3.Fil", 20, 19, "grey");
    QCOMPARE(Settings::readCatalogueTextColor(tmp.folder()), 0u);
}

void TestSettings::failedSettingWriteKeepsTheOldValue()
{
    TempProgramFolder tmp;
    QVERIFY(Settings::writeStartColor(tmp.folder(), 0x123456u).ok());
    const QByteArray old = tmp.bytes("HINV3.Fil");
    // From here every write fails, whatever the file.
    tmp.folder().setWriteFault([](const QString&) { return true; });
    // The attempt to replace the stored colour with "Def" fails, and both the bytes and the
    // decoded colour must stay as they were.
    const WriteResult r = Settings::writeStartColor(tmp.folder(), std::nullopt);
    QCOMPARE(r.status, WriteResult::IoError);
    QCOMPARE(tmp.bytes("HINV3.Fil"), old);
    QCOMPARE(Settings::readStartColor(tmp.folder()).color, 0x123456u);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
