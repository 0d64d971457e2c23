#include "common/QuotedListFile.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

class TestQuotedList : public QObject
{
    Q_OBJECT
private slots:
    void writesExactBytes();
    void reads_data();
    void reads();
    void refusesItemsItCannotStore_data();
    void refusesItemsItCannotStore();
    void failedWriteLeavesOldList();
};

void TestQuotedList::writesExactBytes()
{
    TempProgramFolder tmp;
    const QStringList items{"Report1.Flc", "", "Caf\u00E9 \u201Cnotes\u201D"};
    QVERIFY(QuotedListFile::write(tmp.folder(), "IncidHold.Flc", items).ok());
    QCOMPARE(tmp.bytes("IncidHold.Flc"),
             QByteArray("\"Report1.Flc\"\r\n\"\"\r\n\"Caf\xE9 \x93notes\x94\"\r\n"));
    QCOMPARE(QuotedListFile::read(tmp.folder(), "IncidHold.Flc"), items);

    // Written whole: a shorter list leaves nothing of the longer one.
    QVERIFY(QuotedListFile::write(tmp.folder(), "IncidHold.Flc", {"A"}).ok());
    QCOMPARE(tmp.bytes("IncidHold.Flc"), QByteArray("\"A\"\r\n"));
    QVERIFY(QuotedListFile::write(tmp.folder(), "IncidHold.Flc", {}).ok());
    QCOMPARE(tmp.bytes("IncidHold.Flc"), QByteArray());
}

void TestQuotedList::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("two items") << QByteArray("\"a\"\r\n\"b\"\r\n") << QStringList{"a", "b"};
    QTest::newRow("empty item") << QByteArray("\"\"\r\n") << QStringList{""};
    QTest::newRow("no final line end") << QByteArray("\"a\"\r\n\"b\"") << QStringList{"a", "b"};
    QTest::newRow("LF only") << QByteArray("\"a\"\n\"b\"\n") << QStringList{"a", "b"};
    QTest::newRow("line without quotes") << QByteArray("plain text\r\n\"q\"\r\n") << QStringList{"plain text", "q"};
    QTest::newRow("blank line") << QByteArray("\"a\"\r\n\r\n\"b\"\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("no closing quote") << QByteArray("\"open\r\n") << QStringList{"open"};
    QTest::newRow("text after closing quote") << QByteArray("\"a\" junk\r\n") << QStringList{"a"};
    QTest::newRow("code page") << QByteArray("\"\x80 5\"\r\n") << QStringList{"\u20AC 5"};
}

void TestQuotedList::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    QCOMPARE(QuotedListFile::decode(bytes), items);
}

void TestQuotedList::refusesItemsItCannotStore_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("quote") << QStringLiteral("say \"hi\"");
    QTest::newRow("line break") << QStringLiteral("two\r\nlines");
    QTest::newRow("outside code page") << QStringLiteral("\u4E2D");
}

void TestQuotedList::refusesItemsItCannotStore()
{
    QFETCH(QString, item);
    TempProgramFolder tmp;
    tmp.put("TODONAME.FIL", "\"old\"\r\n");
    const WriteResult r = QuotedListFile::write(tmp.folder(), "TODONAME.FIL", {"fine", item});
    QCOMPARE(r.status, WriteResult::NotEncodable);
    QCOMPARE(tmp.bytes("TODONAME.FIL"), QByteArray("\"old\"\r\n"));
}

void TestQuotedList::failedWriteLeavesOldList()
{
    TempProgramFolder tmp;
    tmp.put("TODOActv.FIL", "\"old\"\r\n");
    tmp.folder().setWriteFault([](const QString&) { return true; });
    const WriteResult r = QuotedListFile::write(tmp.folder(), "todoactv.fil", {"new"});
    QCOMPARE(r.status, WriteResult::IoError);
    QCOMPARE(tmp.bytes("TODOActv.FIL"), QByteArray("\"old\"\r\n"));
    QCOMPARE(tmp.files(), QStringList{"TODOActv.FIL"});
}

QTEST_GUILESS_MAIN(TestQuotedList)
#include "tst_quotedlist.moc"
