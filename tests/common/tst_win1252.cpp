/*
 * Checks Win1252's mapping of single bytes to characters and back: chosen bytes decode to the
 * expected code points, all 256 bytes survive a round trip, and characters outside the code page
 * are refused by both canEncode and encode.
 */
#include "common/Win1252.h"

#include <QtTest>

class TestWin1252 : public QObject
{
    Q_OBJECT
private slots:
    void decodesEveryByte_data();
    void decodesEveryByte();
    void roundTripsAllBytes();
    void refusesWhatTheCodePageCannotHold_data();
    void refusesWhatTheCodePageCannotHold();
};

// The rows in 0x80 to 0x9F map outside Latin-1, except 0x81, which is unassigned and kept as its
// own value; the rows from 0xA0 up map to themselves.
void TestWin1252::decodesEveryByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("ascii A") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("unassigned 81 kept") << 0x81 << 0x81;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("left double quote") << 0x93 << 0x201C;
    QTest::newRow("right single quote") << 0x92 << 0x2019;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("em dash") << 0x97 << 0x2014;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("Y diaeresis") << 0x9F << 0x178;
    QTest::newRow("nbsp") << 0xA0 << 0xA0;
    QTest::newRow("section sign") << 0xA7 << 0xA7;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TestWin1252::decodesEveryByte()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QString s = Win1252::decode(QByteArray(1, char(byte)));
    QCOMPARE(s.size(), 1);
    QCOMPARE(int(s.at(0).unicode()), unicode);
    const auto back = Win1252::encode(s);
    QVERIFY(back.has_value());
    // The single character must encode back to the byte it came from.
    QCOMPARE(int(uchar(back->at(0))), byte);
}

void TestWin1252::roundTripsAllBytes()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Win1252::decode(all);
    // 256 characters from 256 bytes: no byte is dropped or turned into two units.
    QCOMPARE(text.size(), 256);
    // value_or gives an empty array on failure, so a refused encode fails the compare instead of
    // throwing.
    QCOMPARE(Win1252::encode(text).value_or(QByteArray()), all);
}

void TestWin1252::refusesWhatTheCodePageCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("greek") << QStringLiteral("Risk \u03A9");
    QTest::newRow("cjk") << QStringLiteral("\u4E2D");
    // The emoji takes two UTF-16 units in the string.
    QTest::newRow("emoji") << QStringLiteral("ok \U0001F600");
    QTest::newRow("polish l") << QStringLiteral("\u0142");
}

void TestWin1252::refusesWhatTheCodePageCannotHold()
{
    QFETCH(QString, text);
    QVERIFY(!Win1252::canEncode(text));
    QVERIFY(!Win1252::encode(text).has_value());
}

QTEST_GUILESS_MAIN(TestWin1252)
#include "tst_win1252.moc"
