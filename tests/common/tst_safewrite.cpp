#include "common/ProgramFolder.h"
#include "common/QuotedListFile.h"
#include "common/RecordFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

// The one write path of the program on a disk that fills up part way: the process may
// write no file past 1,000 bytes, as a full disk allows no more.
class TestSafeWrite : public QObject
{
    Q_OBJECT
private slots:
    void fullDisk_data();
    void fullDisk();
    void recordsAndListsOnAFullDisk();
    void filesSavedTogether_data();
    void filesSavedTogether();
    void leftoversOfAnInterruptedSave_data();
    void leftoversOfAnInterruptedSave();
    void leftoversHaveTheShapeTheSaveMakes();
};

namespace {

constexpr int Limit = 1000;

QByteArray content(int size, char fill)
{
    QByteArray bytes(size, fill);
    for (int i = 0; i < size; i += 97)
        bytes[i] = char('0' + i % 10);
    return bytes;
}

} // namespace

void TestSafeWrite::fullDisk_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("existing");
    // Below Qt's 16 KB buffer a write fails only when the buffer goes out; above it, at
    // once. Either way the old file must stay whole, and a file that was not there is
    // not made.
    for (bool existing : {true, false}) {
        for (int size : {100, 2000, 16384, 20000, 70000})
            QTest::addRow("%d bytes, %s", size, existing ? "over a file" : "a new file") << size << existing;
    }
}

void TestSafeWrite::fullDisk()
{
    QFETCH(int, size);
    QFETCH(bool, existing);
    TempProgramFolder tmp;
    const QByteArray old = content(30000, 'o');
    if (existing)
        tmp.put("Action0.Fil", old);
    const QByteArray fresh = content(size, 'n');

    WriteResult result;
    {
        FileSizeLimit disk(Limit);
        QVERIFY(disk.ok());
        result = tmp.folder().writeAll(u"Action0.Fil", fresh);
    }

    if (size <= Limit) {
        QVERIFY2(result.ok(), qPrintable(result.message()));
        QCOMPARE(tmp.bytes("Action0.Fil"), fresh);
    } else {
        QCOMPARE(result.status, WriteResult::IoError);
        // The words say what became of the file: kept as it was, or never made.
        const QString said = existing
                                 ? QStringLiteral("Could not save Action0.Fil. The file was left as it was.")
                                 : QStringLiteral("Could not save Action0.Fil. Nothing was written.");
        QVERIFY2(result.message().startsWith(said), qPrintable(result.message()));
        // And why, in the system's words: the file is larger than the disk takes.
        QVERIFY2(result.message().endsWith(QStringLiteral("\nFile too large")), qPrintable(result.message()));
        if (existing)
            QCOMPARE(tmp.bytes("Action0.Fil"), old);
    }
    // Nothing of the attempt is left beside the file.
    QCOMPARE(tmp.files(), existing || size <= Limit ? QStringList{"Action0.Fil"} : QStringList());
}

void TestSafeWrite::recordsAndListsOnAFullDisk()
{
    TempProgramFolder tmp;
    // 89 statuses of 20 bytes: 1,780 bytes, a single record of which changes.
    QByteArray statuses(89 * 20, '\0');
    for (int r = 0; r < 89; ++r)
        statuses.replace(r * 20, 9, QByteArray("\x07\x00Pending", 9));
    tmp.put("Stat1.Fil", statuses);
    QByteArray list;
    for (int i = 0; i < 100; ++i)
        list += "\"Report " + QByteArray::number(i) + ".Flc\"\r\n";
    tmp.put("IncidHold.Flc", list);

    FileSizeLimit disk(Limit);
    QVERIFY(disk.ok());
    const WriteResult status = RecordFile::writeString(tmp.folder(), "Stat1.Fil", 20, 5, "Working");
    QCOMPARE(status.status, WriteResult::IoError);
    QCOMPARE(tmp.bytes("Stat1.Fil"), statuses);

    QStringList items = QuotedListFile::read(tmp.folder(), "IncidHold.Flc");
    items.append(QStringLiteral("Fire Drill.Flc"));
    QCOMPARE(QuotedListFile::write(tmp.folder(), "IncidHold.Flc", items).status, WriteResult::IoError);
    QCOMPARE(tmp.bytes("IncidHold.Flc"), list);
    QCOMPARE(tmp.files(), (QStringList{"IncidHold.Flc", "Stat1.Fil"}));
}

// Files saved as one: either every one is replaced, or, when any of them cannot be
// written, none is.
void TestSafeWrite::filesSavedTogether_data()
{
    QTest::addColumn<int>("firstSize");
    QTest::addColumn<int>("secondSize");
    QTest::addColumn<QString>("fault");   // a file whose write fails as on a full disk
    QTest::addColumn<QString>("failing"); // the file the failure names; empty for none

    QTest::newRow("both fit") << 300 << 900 << ""
                              << "";
    QTest::newRow("the second too large") << 300 << 2000 << ""
                                          << "Photobk4.Fil";
    QTest::newRow("the first too large") << 2000 << 300 << ""
                                         << "Photobk3.Fil";
    QTest::newRow("the second refused") << 300 << 300 << "Photobk4.Fil"
                                        << "Photobk4.Fil";
}

void TestSafeWrite::filesSavedTogether()
{
    QFETCH(int, firstSize);
    QFETCH(int, secondSize);
    QFETCH(QString, fault);
    QFETCH(QString, failing);
    TempProgramFolder tmp;
    const QByteArray oldFirst = content(600, 'a'), oldSecond = content(120, 'b');
    tmp.put("Photobk3.Fil", oldFirst);
    tmp.put("Photobk4.Fil", oldSecond);
    const QByteArray first = content(firstSize, 'c'), second = content(secondSize, 'd');
    ProgramFolder folder = tmp.folder();
    folder.setWriteFault([fault](const QString& name) { return name == fault; });

    WriteResult result;
    int committed = -1;
    {
        FileSizeLimit disk(Limit);
        QVERIFY(disk.ok());
        result = folder.writeAll({{"Photobk3.Fil", first}, {"Photobk4.Fil", second}}, &committed);
    }

    if (failing.isEmpty()) {
        QVERIFY2(result.ok(), qPrintable(result.message()));
        QCOMPARE(committed, 2);
        QCOMPARE(tmp.bytes("Photobk3.Fil"), first);
        QCOMPARE(tmp.bytes("Photobk4.Fil"), second);
    } else {
        QCOMPARE(result.status, WriteResult::IoError);
        QVERIFY2(result.message().startsWith(QStringLiteral("Could not save %1.").arg(failing)),
                 qPrintable(result.message()));
        QCOMPARE(committed, 0);
        QCOMPARE(tmp.bytes("Photobk3.Fil"), oldFirst);
        QCOMPARE(tmp.bytes("Photobk4.Fil"), oldSecond);
    }
    QCOMPARE(tmp.files(), (QStringList{"Photobk3.Fil", "Photobk4.Fil"}));
}

void TestSafeWrite::leftoversOfAnInterruptedSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("status file") << "Stat1.Fil.qWeRtY" << true;
    QTest::newRow("report") << "Fire Drill.Flc.AbcDef" << true;
    QTest::newRow("archive") << "Policy3 2013.Fla.zzzzzA" << true;
    QTest::newRow("settings, any case") << "GCOLOR1.FLS.aBcDeF" << true;
    QTest::newRow("another file") << "Action0.Fil" << false;
    QTest::newRow("a copy of the user's") << "Stat1.Fil.backup" << false;
    QTest::newRow("capitals only") << "Stat1.Fil.BACKUP" << false;
    QTest::newRow("digits in the suffix") << "Stat1.Fil.copy01" << false;
    QTest::newRow("five letters") << "Stat1.Fil.AbcDe" << false;
    QTest::newRow("not one of ours") << "Notes.txt.AbcDef" << false;
    QTest::newRow("shipped content") << "PR3.Fl1.AbcDef" << false;
}

void TestSafeWrite::leftoversOfAnInterruptedSave()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    TempProgramFolder tmp;
    tmp.put("Stat1.Fil", "kept");
    tmp.put(name, "left");
    QCOMPARE(tmp.folder().removeInterruptedSaves(), removed ? QStringList{name} : QStringList());
    QCOMPARE(tmp.has(name), !removed);
    QCOMPARE(tmp.bytes("Stat1.Fil"), QByteArray("kept"));
}

void TestSafeWrite::leftoversHaveTheShapeTheSaveMakes()
{
    // Where the file system cannot make an unnamed file, and for the moment before the
    // rename where it can, the save's file has a name beside the one it replaces, made
    // as a temporary file of Qt makes its name: the leftovers looked for are that shape.
    TempProgramFolder tmp;
    for (int i = 0; i < 20; ++i) {
        QTemporaryFile file(tmp.path() + QStringLiteral("/Stat1.Fil"));
        QVERIFY(file.open());
        const QString name = QFileInfo(file.fileName()).fileName();
        QVERIFY2(QRegularExpression(QStringLiteral("^Stat1\\.Fil\\.[A-Za-z]{6}$")).match(name).hasMatch(),
                 qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
