/*
 * Checks that SystemName turns the raw bytes of a file name into a string and back without losing
 * a byte, whether or not the bytes are valid UTF-8, and that valid names read the same as
 * QFile::decodeName gives them.
 */
#include "common/SystemName.h"

#include <QFile>
#include <QtTest>

// File names as the system holds them, kept whole in a string and given back as bytes.
class TestSystemName : public QObject
{
    Q_OBJECT
private slots:
    void namesComeBackAsTheyWere_data();
    void namesComeBackAsTheyWere();
};

// Each row pairs a name's bytes with whether they are valid UTF-8; the rows marked false cover the
// kinds of invalid sequence their row names give.
void TestSystemName::namesComeBackAsTheyWere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("plain") << QByteArray("Action1.Fil") << true;
    QTest::newRow("accents and a sign of four bytes")
        << QByteArray("R\xC3\xA9sum\xC3\xA9 \xF0\x9F\x93\x84.fil") << true;
    QTest::newRow("a character whose second half is in the escapes' range")
        << QByteArray("\xF0\x90\x82\x80.fil") << true;
    QTest::newRow("a byte of Latin-1") << QByteArray("R\xE9sum\xE9.fil") << false;
    QTest::newRow("a byte 0xFF") << QByteArray("x\xFF.fil") << false;
    QTest::newRow("an overlong slash") << QByteArray("a\xC0\xAF.fil") << false;
    QTest::newRow("a surrogate written as UTF-8") << QByteArray("\xED\xB2\x80.fil") << false;
    QTest::newRow("past the last code point") << QByteArray("\xF4\x90\x80\x80.fil") << false;
    QTest::newRow("a sequence cut short") << QByteArray("abc\xE2\x82") << false;
    QTest::newRow("an escape next to a character of four bytes")
        << QByteArray("\xF0\x90\x82\x80\x85.fil") << false;
}

void TestSystemName::namesComeBackAsTheyWere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QCOMPARE(SystemName::isUtf8(bytes), utf8);
    const QString name = SystemName::decode(bytes);
    // The round trip must give back the same bytes for every row, valid or not.
    QCOMPARE(SystemName::encode(name), bytes);
    if (utf8) {
        QCOMPARE(name, QFile::decodeName(bytes));
    } else {
        // What the system's decoding loses.
        QVERIFY(QFile::encodeName(QFile::decodeName(bytes)) != bytes);
        // Besides QFile losing bytes, the string from decode must differ from QFile's, so the two
        // readings of a bad name are told apart.
        QVERIFY(name != QFile::decodeName(bytes));
    }
    // Bad bytes must not swallow the ASCII suffix after them; the row cut short has no suffix and
    // passes by the second clause.
    QVERIFY(name.endsWith(QLatin1String(".fil")) || !bytes.endsWith(".fil"));
}

QTEST_GUILESS_MAIN(TestSystemName)
#include "tst_systemname.moc"
