/*
 * Checks RecordFile and RecordCodec against exact byte images of fixed-length record files, where
 * record r, counting from 1, fills bytes (r-1)*L to r*L-1. Paired _data slots build tables of
 * hand-written hex that are compared with written files and then read back. Other slots cover
 * growing a file, batching through a RecordFile object that holds changes until commit(), refusals
 * that leave the file byte for byte as it was, write failures injected with setWriteFault or by a
 * folder in the file's place, and a sparse 9 GiB file. Each slot makes its own TempProgramFolder,
 * so no state passes between rows.
 */
#include "common/RecordFile.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QtTest>

// Byte layouts of the record files, write refusals and failures, and tolerant reading.
class TestRecordFile : public QObject
{
    Q_OBJECT
private slots:
    void stringRecordBytes_data();
    void stringRecordBytes();
    void variantRecordBytes_data();
    void variantRecordBytes();
    void readsTolerantly_data();
    void readsTolerantly();
    void writeGrowsFileAndKeepsOtherRecords();
    void batchWritesInOneGo();
    void refusedWriteLeavesOldBytes_data();
    void refusedWriteLeavesOldBytes();
    void failedWriteLeavesOldBytes();
    void unopenableFileReadsEmptyAndRefusesWrites();
    void unreadableFileIsNeverOverwritten();
    void hugeFileIsReadByRecord();
    void numbersFromStoredValues_data();
    void numbersFromStoredValues();
};

void TestRecordFile::stringRecordBytes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("chars");
    QTest::addColumn<bool>("fits");
    // Both lengths cover counts that fit and counts that do not, since the first two bytes hold
    // the count: for L=10, 8 fits and 9 does not; for L=20, 18 fits and 19 does not.
    for (int L : {20, 10}) {
        for (int n : {0, 1, 8, 9, 18, 19})
            QTest::addRow("L%d n%d", L, n) << L << n << (n <= L - 2);
    }
}

void TestRecordFile::stringRecordBytes()
{
    QFETCH(int, length);
    QFETCH(int, chars);
    QFETCH(bool, fits);
    TempProgramFolder tmp;
    // Builds text of exactly chars characters that starts with as much of "Yes" as fits: 1 gives
    // "Y", 8 gives "Yesxxxxx", and 0 gives an empty string.
    const QString text = QString(chars, u'x').replace(0, std::min(chars, 3), QStringLiteral("Yes").left(chars));
    const WriteResult r = RecordFile::writeString(tmp.folder(), "T.Fil", length, 1, text);
    // A refused write must not create the file at all.
    if (!fits) {
        QCOMPARE(r.status, WriteResult::TooLong);
        QVERIFY(!tmp.has("T.Fil"));
        return;
    }
    QVERIFY(r.ok());
    QByteArray expected;
    // The expected record is the count as a little-endian 16-bit word, whose high byte is 0
    // because every count here is below 256, then one byte per character, then zeros to the
    // record's end.
    expected.append(char(chars)).append('\0');
    expected.append(text.toLatin1());
    expected.append(QByteArray(length - 2 - chars, '\0'));
    QCOMPARE(tmp.bytes("T.Fil"), expected);
    QCOMPARE(RecordFile::readString(tmp.folder(), "T.Fil", length, 1), text);
}

void TestRecordFile::variantRecordBytes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes"); // the meaningful start of the record
    // Each variant record starts with a little-endian 16-bit type word: 0 empty, 2 a 16-bit
    // integer, 3 a 32-bit integer, 4 a 32-bit float, 8 a string with its own 16-bit count. Values
    // follow low byte first, so 11200 (0x2BC0) is C0 2B and 0xFF0000 is 00 00 FF 00.
    QTest::newRow("empty") << 20 << QVariant() << hexBytes("00 00");
    QTest::newRow("integer 11200") << 20 << QVariant::fromValue<short>(11200) << hexBytes("02 00 C0 2B");
    QTest::newRow("integer -1") << 20 << QVariant::fromValue<short>(-1) << hexBytes("02 00 FF FF");
    QTest::newRow("long blue") << 10 << QVariant::fromValue<int>(0xFF0000) << hexBytes("03 00 00 00 FF 00");
    QTest::newRow("long 0") << 10 << QVariant::fromValue<int>(0) << hexBytes("03 00 00 00 00 00");
    QTest::newRow("single 11200") << 20 << QVariant::fromValue<float>(11200.0f) << hexBytes("04 00 00 00 2F 46");
    QTest::newRow("single 15100.5") << 20 << QVariant::fromValue<float>(15100.5f) << hexBytes("04 00 00 F2 6B 46");
    QTest::newRow("string Def") << 10 << QVariant(QStringLiteral("Def")) << hexBytes("08 00 03 00 44 65 66");
    QTest::newRow("string empty") << 10 << QVariant(QString()) << hexBytes("08 00 00 00");
    // Four header bytes plus 16 characters fill a 20-byte record exactly, so a variant string
    // holds at most L-4 characters.
    QTest::newRow("string 16 in 20") << 20 << QVariant(QStringLiteral("abcdefghijklmnop"))
                                     << (hexBytes("08 00 10 00") + "abcdefghijklmnop");
}

void TestRecordFile::variantRecordBytes()
{
    QFETCH(int, length);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    TempProgramFolder tmp;
    QVERIFY(RecordFile::writeVariant(tmp.folder(), "V.Fil", length, 2, value).ok());
    // Record 2 is written, so a whole record of zeros comes ahead of it.
    QByteArray expected(length, '\0');
    expected.append(bytes).append(QByteArray(length - bytes.size(), '\0'));
    QCOMPARE(tmp.bytes("V.Fil"), expected);

    const QVariant back = RecordFile::readVariant(tmp.folder(), "V.Fil", length, 2);
    // The type is checked on its own, so a value that comes back as another numeric type fails
    // even when the number is the same.
    QCOMPARE(back.typeId(), value.typeId());
    QCOMPARE(back, value);
}

void TestRecordFile::readsTolerantly_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("asString");
    QTest::addColumn<QVariant>("asVariant");

    // A string record holding "Yes": the count 3, then its three bytes.
    const QByteArray yes = hexBytes("03 00 59 65 73");
    QTest::newRow("missing file") << QByteArray() << 20 << 35 << QString() << QVariant();
    // The file holds only record 1, so record 2 reads as empty for both readers.
    QTest::newRow("record past the end") << (yes + QByteArray(15, 0)) << 20 << 2 << QString() << QVariant();
    // Only 5 bytes of record 2 exist. The string reader takes them, but the variant reader sees
    // type 3, which needs four value bytes, and gives an empty value.
    QTest::newRow("record partly past the end")
        << (QByteArray(20, 0) + yes) << 20 << 2 << QStringLiteral("Yes") << QVariant();
    // The count says 3 but only two text bytes remain, so the string reader returns what is there.
    QTest::newRow("text cut by end of file")
        << (QByteArray(20, 0) + hexBytes("03 00 59 65")) << 20 << 2 << QStringLiteral("Ye") << QVariant();
    QTest::newRow("zero record") << QByteArray(60, 0) << 20 << 2 << QString() << QVariant();
    // A count of 255 is cut to the 18 bytes a 20-byte record has after its count word; type 0xFF
    // is no known variant type, so the variant is empty.
    QTest::newRow("length word past the record")
        << (hexBytes("FF 00") + QByteArray("abcdefghijklmnopqrstuvwxyz")) << 20 << 1
        << QStringLiteral("abcdefghijklmnopqr") << QVariant();
    // The string reader takes the type word as a count of 7 and returns the seven bytes after it,
    // zeros included; type 7 gives an empty variant.
    QTest::newRow("unknown variant type")
        << (hexBytes("07 00 01 02 03 04") + QByteArray(4, 0)) << 10 << 1
        << QString::fromLatin1("\x01\x02\x03\x04\0\0\0", 7)
        << QVariant();
    // Read as a string, C8 00 is a count of 200 cut to 8 bytes, so the variant's own count bytes
    // show up in the text. Read as a variant, type 8 with count 200 is cut to the L-4 = 6
    // characters the record can hold.
    QTest::newRow("variant string longer than record")
        << (hexBytes("08 00 C8 00") + QByteArray("Default") + QByteArray(9, 0)) << 10 << 1
        << (QStringLiteral("\u00C8") + QChar(0) + QStringLiteral("Defaul"))
        << QVariant(QStringLiteral("Defaul"));
    // Both readers stop at the end of the 4-byte file: two zero characters as text, and no value
    // for a long that lacks two of its bytes.
    QTest::newRow("long cut short") << hexBytes("03 00 00 00") << 10 << 1 << QString(2, QChar(0)) << QVariant();
    // The same four bytes are read two ways. As text they go through the code page, where the
    // expected string has 0x93 and 0x94 as curly quotes and 0x80 as the euro sign. As a single
    // they are the float with bits 0x80944193.
    QTest::newRow("high bytes are code page text")
        << (hexBytes("04 00 93 41 94 80") + QByteArray(14, 0)) << 20 << 1
        << QStringLiteral("\u201CA\u201D\u20AC") << QVariant::fromValue<float>(-1.3615177e-38f);
}

void TestRecordFile::readsTolerantly()
{
    QFETCH(QByteArray, file);
    QFETCH(int, length);
    QFETCH(int, record);
    QFETCH(QString, asString);
    QFETCH(QVariant, asVariant);
    TempProgramFolder tmp;
    if (!file.isEmpty())
        tmp.put("R.Fil", file);
    RecordFile f(tmp.folder(), "R.Fil", length);
    QCOMPARE(f.readString(record), asString);
    const QVariant v = f.readVariant(record);
    QCOMPARE(v.typeId(), asVariant.typeId());
    // Float rows are checked against an absolute bound of 1e-43 rather than with QCOMPARE.
    if (asVariant.typeId() == QMetaType::Float)
        QVERIFY(qAbs(v.toFloat() - asVariant.toFloat()) < 1e-43f);
    else
        QCOMPARE(v, asVariant);
}

void TestRecordFile::writeGrowsFileAndKeepsOtherRecords()
{
    TempProgramFolder tmp;
    QVERIFY(RecordFile::writeString(tmp.folder(), "Gcolor1.Fls", 20, 42, "WP3").ok());
    const QByteArray grown = tmp.bytes("Gcolor1.Fls");
    // Writing record 42 of a missing file creates all 42 records; the 41 before it are zeros and
    // read as empty strings.
    QCOMPARE(grown.size(), 42 * 20);
    QCOMPARE(grown.left(41 * 20), QByteArray(41 * 20, 0));
    for (int r = 1; r <= 41; ++r)
        QCOMPARE(RecordFile::readString(tmp.folder(), "Gcolor1.Fls", 20, r), QString());

    // Rewriting a lower record leaves the higher one and the file's length alone.
    QVERIFY(RecordFile::writeString(tmp.folder(), "Gcolor1.Fls", 20, 2, "ab").ok());
    QByteArray expected = grown;
    // Only the first four bytes of record 2 change: the count 2, then "ab".
    expected.replace(20, 4, hexBytes("02 00 61 62"));
    QCOMPARE(tmp.bytes("Gcolor1.Fls"), expected);

    // A shorter value zero-fills what the longer one left behind.
    QVERIFY(RecordFile::writeString(tmp.folder(), "Gcolor1.Fls", 20, 42, "").ok());
    QCOMPARE(tmp.bytes("Gcolor1.Fls").mid(41 * 20), QByteArray(20, 0));
}

void TestRecordFile::batchWritesInOneGo()
{
    TempProgramFolder tmp;
    RecordFile f(tmp.folder(), "GColor3.Fil", 20);
    // existed() is false because no file was there when the object was made.
    QVERIFY(!f.existed());
    QCOMPARE(f.setString(35, "Yes"), WriteResult::Ok);
    QCOMPARE(f.setVariant(36, QVariant::fromValue<float>(11200.0f)), WriteResult::Ok);
    QCOMPARE(f.setVariant(37, QVariant::fromValue<short>(15100)), WriteResult::Ok);
    QVERIFY(!tmp.has("GColor3.Fil")); // nothing on disk before the commit
    QVERIFY(f.commit().ok());
    const QByteArray b = tmp.bytes("GColor3.Fil");
    // Only records 35 to 37 are set, but the file runs up to the end of record 37, 740 bytes; the
    // short 15100 (0x3AFC) is stored FC 3A at offset 720.
    QCOMPARE(b.size(), 37 * 20);
    QCOMPARE(b.mid(34 * 20, 5), hexBytes("03 00 59 65 73"));
    QCOMPARE(b.mid(35 * 20, 6), hexBytes("04 00 00 00 2F 46"));
    QCOMPARE(b.mid(36 * 20, 4), hexBytes("02 00 FC 3A"));
}

void TestRecordFile::refusedWriteLeavesOldBytes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("asVariant");
    QTest::addColumn<int>("status");
    // A string record holds at most L-2 characters, so 19 in 20 and 9 in 10 are each one over; a
    // variant string holds L-4, so 7 in 10 is one over as well.
    QTest::newRow("string 19 in 20") << 20 << QVariant(QString(19, u'a')) << false << int(WriteResult::TooLong);
    QTest::newRow("string 9 in 10") << 10 << QVariant(QString(9, u'a')) << false << int(WriteResult::TooLong);
    QTest::newRow("variant string 7 in 10")
        << 10 << QVariant(QStringLiteral("Default")) << true << int(WriteResult::TooLong);
    // Omega has no byte in the code page the records use, for either kind of write.
    QTest::newRow("not in code page")
        << 20 << QVariant(QStringLiteral("\u03A9mega")) << false << int(WriteResult::NotEncodable);
    QTest::newRow("variant not in code page")
        << 20 << QVariant(QStringLiteral("\u03A9mega")) << true << int(WriteResult::NotEncodable);
}

void TestRecordFile::refusedWriteLeavesOldBytes()
{
    QFETCH(int, length);
    QFETCH(QVariant, value);
    QFETCH(bool, asVariant);
    QFETCH(int, status);
    TempProgramFolder tmp;
    // Two records' worth of bytes, a valid record 1 and then filler, so a change anywhere in the
    // file would show.
    const QByteArray old = hexBytes("03 00 59 65 73") + QByteArray(length * 2 - 5, 0x7A);
    tmp.put("R.Fil", old);
    const WriteResult r = asVariant ? RecordFile::writeVariant(tmp.folder(), "R.Fil", length, 1, value)
                                    : RecordFile::writeString(tmp.folder(), "R.Fil", length, 1, value.toString());
    QCOMPARE(int(r.status), status);
    QVERIFY(!r.message().isEmpty());
    QCOMPARE(tmp.bytes("R.Fil"), old);
}

void TestRecordFile::failedWriteLeavesOldBytes()
{
    TempProgramFolder tmp;
    const QByteArray old = hexBytes("03 00 59 65 73") + QByteArray(15, 0);
    tmp.put("GColor3.Fil", old);
    // Writes to this name fail, matched whatever its letter case.
    tmp.folder().setWriteFault([](const QString& name) { return name.compare("GColor3.Fil", Qt::CaseInsensitive) == 0; });
    const WriteResult r = RecordFile::writeString(tmp.folder(), "GColor3.Fil", 20, 35, "No");
    QCOMPARE(r.status, WriteResult::IoError);
    QVERIFY(r.message().contains("GColor3.Fil"));
    QCOMPARE(tmp.bytes("GColor3.Fil"), old);
    QCOMPARE(tmp.files(), QStringList{"GColor3.Fil"}); // no temporary file left behind
}

void TestRecordFile::unopenableFileReadsEmptyAndRefusesWrites()
{
    TempProgramFolder tmp;
    QVERIFY(QDir(tmp.path()).mkdir("HINV3.Fil")); // a folder where the file should be
    QCOMPARE(RecordFile::readVariant(tmp.folder(), "HINV3.Fil", 10, 3), QVariant());
    const WriteResult r = RecordFile::writeVariant(tmp.folder(), "HINV3.Fil", 10, 3, QVariant::fromValue<int>(5));
    QCOMPARE(r.status, WriteResult::IoError);
    // The failed write must leave the folder in place and not put a file there.
    QVERIFY(QFileInfo(tmp.path() + "/HINV3.Fil").isDir());
}

void TestRecordFile::unreadableFileIsNeverOverwritten()
{
    TempProgramFolder tmp;
    const QByteArray old = hexBytes("03 00 59 65 73") + QByteArray(15, 0);
    tmp.put("Stat1.Fil", old);
    // The object is made while the name is still a readable file.
    RecordFile f(tmp.folder(), "Stat1.Fil", 20);
    // The file vanishes under us and comes back as something we cannot read.
    QFile::remove(tmp.path() + "/Stat1.Fil");
    QDir(tmp.path()).mkdir("Stat1.Fil");
    // setString only stages the change, so it succeeds; the failure shows at commit, when the name
    // has become a folder.
    QCOMPARE(f.setString(2, "Working"), WriteResult::Ok);
    QCOMPARE(f.commit().status, WriteResult::IoError);
}

void TestRecordFile::hugeFileIsReadByRecord()
{
    TempProgramFolder tmp;
    // Record 1 holds "Pending" and record 2 "Working", each as the count 7 and the text; the file
    // is 29 bytes before it is extended.
    const QByteArray head = hexBytes("07 00 50 65 6E 64 69 6E 67") + QByteArray(11, 0) + // Pending
                            hexBytes("07 00 57 6F 72 6B 69 6E 67");                      // Working
    tmp.put("Stat1.Fil", head);
    // 9 GB without the disk to hold it: a sparse file, as a damaged disk can leave one.
    const qint64 size = qint64(9) * 1024 * 1024 * 1024;
    QVERIFY(QFile::resize(tmp.path() + "/Stat1.Fil", size));

    RecordFile f(tmp.folder(), "Stat1.Fil", 20);
    QVERIFY(f.existed());
    QCOMPARE(f.readString(1), QStringLiteral("Pending"));
    QCOMPARE(f.readString(2), QStringLiteral("Working"));
    QCOMPARE(f.readString(89), QString());
    // recordCount counts a partial last record as a whole one: (size + 19) / 20.
    QCOMPARE(f.recordCount(), int((size + 19) / 20));
    QCOMPARE(RecordFile::readString(tmp.folder(), "Stat1.Fil", 20, 2), QStringLiteral("Working"));

    // Rewriting it whole is beyond the program: refused, and the file stays as it was.
    QCOMPARE(f.setString(3, "Review"), WriteResult::Ok);
    // A staged value is seen by the object's own reads before commit.
    QCOMPARE(f.readString(3), QStringLiteral("Review"));
    const WriteResult r = f.commit();
    QCOMPARE(r.status, WriteResult::IoError);
    QVERIFY(r.message().startsWith("Could not save Stat1.Fil. The file was left as it was."));
    // After the refused commit the file keeps its full size, no temporary file remains, and record
    // 3 on disk is still zeros.
    QCOMPARE(QFileInfo(tmp.path() + "/Stat1.Fil").size(), size);
    QCOMPARE(tmp.files(), QStringList{"Stat1.Fil"});
    QCOMPARE(RecordFile::readString(tmp.folder(), "Stat1.Fil", 20, 3), QString());
}

void TestRecordFile::numbersFromStoredValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("number");
    // toNumber gives an optional: an empty value counts as 0, text counts only when it parses as a
    // number once the blanks around it are dropped, and other text gives no value.
    QTest::newRow("empty is 0") << QVariant() << true << 0.0;
    QTest::newRow("integer") << QVariant::fromValue<short>(11200) << true << 11200.0;
    QTest::newRow("long") << QVariant::fromValue<int>(16711680) << true << 16711680.0;
    QTest::newRow("single") << QVariant::fromValue<float>(15100.0f) << true << 15100.0;
    QTest::newRow("numeric text") << QVariant(QStringLiteral(" 12000 ")) << true << 12000.0;
    QTest::newRow("other text") << QVariant(QStringLiteral("Def")) << false << 0.0;
}

void TestRecordFile::numbersFromStoredValues()
{
    QFETCH(QVariant, value);
    QFETCH(bool, ok);
    QFETCH(double, number);
    const auto n = RecordCodec::toNumber(value);
    QCOMPARE(n.has_value(), ok);
    if (ok)
        QCOMPARE(*n, number);
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
