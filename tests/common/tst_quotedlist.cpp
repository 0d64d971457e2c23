/*
 * Tests a list file stored as one double-quoted item per CRLF-ended line in a single-byte code
 * page. The tests cover the exact bytes written, forgiving reading of malformed lines, refusal of
 * items the form cannot hold, and a failed write that leaves the old file. On top of decoding,
 * readFileNames keeps only plain report names with a given extension and hands back the rest as
 * skipped. NameList and ShownName turn such names into messages of at most twenty lines plus a
 * count, each name cut to a length with unprintable characters written out. Each test builds its
 * own TempProgramFolder, so no state passes between tests.
 */
#include "common/NameList.h"
#include "common/QuotedListFile.h"
#include "common/ShownName.h"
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
    void fileNames_data();
    void fileNames();
    void summaryStaysShort();
    void namesShownWithEveryCharacter_data();
    void namesShownWithEveryCharacter();
};

void TestQuotedList::writesExactBytes()
{
    TempProgramFolder tmp;
    const QStringList items{"Report1.Flc", "", "Caf\u00E9 \u201Cnotes\u201D"};
    QVERIFY(QuotedListFile::write(tmp.folder(), "IncidHold.Flc", items).ok());
    // Each item is wrapped in quotes and ended by CR LF, and the empty item becomes a bare pair of
    // quotes; the accented letter and the curly quotes each become one byte of the code page.
    QCOMPARE(tmp.bytes("IncidHold.Flc"),
             QByteArray("\"Report1.Flc\"\r\n\"\"\r\n\"Caf\xE9 \x93notes\x94\"\r\n"));
    QCOMPARE(QuotedListFile::read(tmp.folder(), "IncidHold.Flc"), items);

    // Written whole: a shorter list leaves nothing of the longer one.
    QVERIFY(QuotedListFile::write(tmp.folder(), "IncidHold.Flc", {"A"}).ok());
    QCOMPARE(tmp.bytes("IncidHold.Flc"), QByteArray("\"A\"\r\n"));
    // An empty list leaves no bytes at all, not even a line end.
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
    // Line ends may be CR LF or LF alone, and the last line needs none.
    QTest::newRow("no final line end") << QByteArray("\"a\"\r\n\"b\"") << QStringList{"a", "b"};
    QTest::newRow("LF only") << QByteArray("\"a\"\n\"b\"\n") << QStringList{"a", "b"};
    // A line without an opening quote is taken whole as its item.
    QTest::newRow("line without quotes") << QByteArray("plain text\r\n\"q\"\r\n") << QStringList{"plain text", "q"};
    QTest::newRow("blank line") << QByteArray("\"a\"\r\n\r\n\"b\"\r\n") << QStringList{"a", "", "b"};
    // Without a closing quote the item runs to the line end; after a closing quote, the rest of
    // the line is dropped.
    QTest::newRow("no closing quote") << QByteArray("\"open\r\n") << QStringList{"open"};
    QTest::newRow("text after closing quote") << QByteArray("\"a\" junk\r\n") << QStringList{"a"};
    QTest::newRow("code page") << QByteArray("\"\x80 5\"\r\n") << QStringList{"\u20AC 5"};
    // The byte count keeps the literal from stopping at its NUL; the NUL stays inside the item
    // instead of ending it.
    QTest::newRow("NUL inside an item")
        << QByteArray("\"a\0b\"\r\n\"c\"\r\n", 12) << QStringList{QString::fromLatin1("a\0b", 3), "c"};
}

// decode works on bytes alone, with no folder or file involved.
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
    QTest::newRow("line feed alone") << QStringLiteral("two\nlines");
    QTest::newRow("carriage return alone") << QStringLiteral("two\rlines");
    // Characters the code page does hold come first, so the refusal cannot rest on the first
    // character above ASCII alone.
    QTest::newRow("outside code page after a high one") << QStringLiteral("\u20AC \u2122 \u4E2D");
    QTest::newRow("outside code page") << QStringLiteral("\u4E2D");
}

void TestQuotedList::refusesItemsItCannotStore()
{
    QFETCH(QString, item);
    TempProgramFolder tmp;
    tmp.put("TODONAME.FIL", "\"old\"\r\n");
    // "fine" comes first, so one bad item refuses the whole list, not just itself.
    const WriteResult r = QuotedListFile::write(tmp.folder(), "TODONAME.FIL", {"fine", item});
    QCOMPARE(r.status, WriteResult::NotEncodable);
    // A refused write leaves the old file byte for byte.
    QCOMPARE(tmp.bytes("TODONAME.FIL"), QByteArray("\"old\"\r\n"));
}

void TestQuotedList::failedWriteLeavesOldList()
{
    TempProgramFolder tmp;
    tmp.put("TODOActv.FIL", "\"old\"\r\n");
    // The fault hook answers true for every name, so every write attempt fails.
    tmp.folder().setWriteFault([](const QString&) { return true; });
    const WriteResult r = QuotedListFile::write(tmp.folder(), "todoactv.fil", {"new"});
    QCOMPARE(r.status, WriteResult::IoError);
    QCOMPARE(tmp.bytes("TODOActv.FIL"), QByteArray("\"old\"\r\n"));
    // The listing holds only the original name, so the failed write left neither a file by the
    // lowercase name nor a partial one beside it.
    QCOMPARE(tmp.files(), QStringList{"TODOActv.FIL"});
}

void TestQuotedList::fileNames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("skipped");
    // The extension matches whatever its case, as "power.FLC" shows.
    QTest::newRow("reports") << QByteArray("\"Fire Drill.Flc\"\r\n\"power.FLC\"\r\n")
                             << QStringList{"Fire Drill.Flc", "power.FLC"} << QStringList();
    // Read past it: the item holding it is left out, the items after it are not.
    QTest::newRow("NUL") << QByteArray("\"A.Flc\"\r\n\"B\0.Flc\"\r\n\"C.Flc\"\r\n", 28)
                         << QStringList{"A.Flc", "C.Flc"} << QStringList{QString::fromLatin1("B\0.Flc", 6)};
    // The list's own file name is skipped even when written in another case.
    QTest::newRow("the list itself") << QByteArray("\"INCIDHOLD.flc\"\r\n\"A.Flc\"\r\n")
                                     << QStringList{"A.Flc"} << QStringList{"INCIDHOLD.flc"};
    // Names that climb out of the folder, name a subfolder, have nothing before the extension or
    // carry another extension are all skipped and reported.
    QTest::newRow("not names of reports")
        << QByteArray("\"..\\A.Flc\"\r\n\"sub/B.Flc\"\r\n\".Flc\"\r\n\"C.txt\"\r\n\"D.Flc\"\r\n")
        << QStringList{"D.Flc"} << QStringList{"..\\A.Flc", "sub/B.Flc", ".Flc", "C.txt"};
    QTest::newRow("a line outside the quoted form, with a quote inside")
        << QByteArray("\"Alpha.Flc\"\r\nZed\"name.Flc\r\n") << QStringList{"Alpha.Flc"}
        << QStringList{"Zed\"name.Flc"};
    // Empty and blank items are dropped without being reported as skipped, unlike every other
    // refusal.
    QTest::newRow("blank items passed over")
        << QByteArray("\"\"\r\n\"  \"\r\n\r\n\"A.Flc\"\r\n") << QStringList{"A.Flc"} << QStringList();
}

void TestQuotedList::fileNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(QStringList, skipped);
    TempProgramFolder tmp;
    tmp.put("IncidHold.Flc", bytes);
    const QuotedListFile::FileNames read =
        QuotedListFile::readFileNames(tmp.folder(), "IncidHold.Flc", ".Flc");
    QCOMPARE(read.names, names);
    QCOMPARE(read.skipped, skipped);
}

// A list of names of any length makes a message of a screenful of lines, then the
// count of the rest; gathered one at a time, it keeps no more than it shows.
void TestQuotedList::summaryStaysShort()
{
    QStringList items;
    for (int i = 1; i <= 20000; ++i)
        items.append(QStringLiteral("..\\Bad%1.Flc").arg(i));
    QString expected;
    for (int i = 1; i <= 20; ++i)
        expected += QStringLiteral("..\\Bad%1.Flc\n").arg(i);
    // Twenty lines are shown, then the rest as a count: 20000 minus 20 leaves 19980.
    QCOMPARE(NameList::shortened(items), expected + QStringLiteral("and 19980 more"));
    // With exactly twenty names there is no count line and no trailing line end, so chopped(1)
    // drops the last newline.
    QCOMPARE(NameList::shortened(items.mid(0, 20)), expected.chopped(1));
    QCOMPARE(NameList::shortened(items.mid(0, 21)), expected + QStringLiteral("and 1 more"));
    QCOMPARE(NameList::shortened(items.mid(0, 3), u"; "),
             QStringLiteral("..\\Bad1.Flc; ..\\Bad2.Flc; ..\\Bad3.Flc"));
    // With ", " as separator, section 20 is the count, so the count is joined by the same
    // separator as the names.
    QCOMPARE(NameList::shortened(items.mid(0, 22), u", ").section(QStringLiteral(", "), 20),
             QStringLiteral("and 2 more"));
    // Shortened gathers names one at a time, counts all of them and gives the same text as
    // shortened over the whole list.
    NameList::Shortened gathered;
    for (const QString& item : std::as_const(items))
        gathered.add(item);
    QCOMPARE(gathered.count(), qsizetype(20000));
    QCOMPARE(gathered.text(), NameList::shortened(items));
    QCOMPARE(NameList::Shortened().text(), QString());

    // A long or unprintable name is cut and shown plainly.
    const QString summary = NameList::shortened({QString(5000, u'x'), QString::fromLatin1("a\0b\tc", 5)});
    // The 5000-character name is cut to 97 characters plus "...", 100 in all, and NUL and tab are
    // written as \x00 and \x09.
    QCOMPARE(summary, QString(97, u'x') + QStringLiteral("...\na\\x00b\\x09c"));
}

void TestQuotedList::namesShownWithEveryCharacter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength"); // -1: no limit
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Fire Drill.Flc" << -1 << "Fire Drill.Flc";
    QTest::newRow("NUL, with the rest after it")
        << QString::fromLatin1("Fire\0Drill", 10) << -1 << "Fire\\x00Drill";
    QTest::newRow("tab, CR, LF, escape, DEL") << QStringLiteral("a\tb\rc\nd\x1b"
                                                                "e\x7f")
                                              << -1 << "a\\x09b\\x0Dc\\x0Ad\\x1Be\\x7F";
    QTest::newRow("a control of the upper half") << QStringLiteral("a\u0085b") << -1 << "a\\x85b";
    QTest::newRow("invisible format and separators")
        << QStringLiteral("a\u200Bb\u2028c\u202Ed") << -1 << "a\\u200Bb\\u2028c\\u202Ed";
    QTest::newRow("accents and quotes stay")
        << QStringLiteral("R\u00e9sum\u00e9 \"x\"") << -1 << QStringLiteral("R\u00e9sum\u00e9 \"x\"");
    QTest::newRow("fits exactly") << QString(10, u'x') << 10 << QString(10, u'x');
    // Eleven characters over a limit of ten keep seven and add "...", filling the limit exactly;
    // in the next row "..." leaves seven, the five x take five, and the four-character \x00 no
    // longer fits, giving eight.
    QTest::newRow("cut") << QString(11, u'x') << 10 << "xxxxxxx...";
    // A written-out character is never cut in half.
    QTest::newRow("cut before an escape") << QString::fromLatin1("xxxxx\0\0", 7) << 10 << "xxxxx...";
}

void TestQuotedList::namesShownWithEveryCharacter()
{
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QFETCH(QString, shown);
    QCOMPARE(ShownName::of(name, maxLength), shown);
}

// The tests need no window system, so a console application runs them.
QTEST_GUILESS_MAIN(TestQuotedList)
#include "tst_quotedlist.moc"
