/*
 * Exercises the catalogue's two fixed-record files through CatalogueEntries and the CatalogueFiles
 * helpers, run in a temporary program folder with faked prompts. Photobk3.Fil holds 300-byte entry
 * records and Photobk4.Fil holds 60-byte list records, and the tests expect record 1 of each to
 * stay all zeros, so record n starts at byte (n - 1) times the record length. Each test builds an
 * EntriesRun, queues the prompts it expects with their answers, calls one operation, and then
 * compares the returned outcome, the files' bytes and the shared Hinfo1 state. CHECK_PROMPTS fails
 * the test whenever the prompt fake's report is not empty.
 */
#include "catalogue/CatalogueEntries.h"
#include "catalogue/CatalogueFiles.h"
#include "common/Hinfo1.h"
#include "common/RecordFile.h"
#include "common/Win1252.h"
#include "support/FakeSeams.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

using namespace CatalogueFiles;

namespace {

// Text filled up with blanks to a width.
QByteArray blanked(const QByteArray& text, int width)
{
    // QByteArray::resize pads with blanks when the text is shorter and cuts it when it is longer,
    // so blanked("Lease", 8) gives "Lease   " and blanked("Lease", 3) gives "Lea".
    QByteArray out = text;
    out.resize(width, ' ');
    return out;
}

// A record of Photobk3.Fil as the catalogue writes it.
QByteArray entryBytes(const QByteArray& title, const QByteArray& date, const QByteArray& path)
{
    // The fields are 50 + 50 + 200 bytes, giving one 300-byte record, and each field is cut to its
    // width if it is too long.
    return blanked(title, 50) + blanked(date, 50) + blanked(path, 200);
}

// A record of Photobk4.Fil: the length word, the text, zeros.
QByteArray listBytes(const QByteArray& text)
{
    QByteArray out;
    // The length word is written low byte first, so a 43-byte text starts with 0x2B then 0x00. The
    // resize then pads with zeros to 60, leaving room for at most 58 text bytes.
    out.append(char(text.size() & 0xFF)).append(char(text.size() >> 8)).append(text);
    out.resize(60, '\0');
    return out;
}

// Records are numbered from 1, so record 3 of a 60-byte file starts at byte 120. If the record
// lies past the end, mid returns a short or empty array.
QByteArray recordAt(const QByteArray& file, int length, int record)
{
    return file.mid((record - 1) * length, length);
}

// A catalogue whose listed entries are given by title at records 2, 3, ...
void putCatalogue(const TempProgramFolder& tmp, const QList<QByteArray>& titles)
{
    // Record 1 of each file stays all zeros, so the first title goes to record 2.
    QByteArray entries(300, '\0');
    QByteArray list(60, '\0');
    for (int i = 0; i < titles.size(); ++i) {
        const int record = i + 2;
        entries += entryBytes(titles[i], "2004", "**");
        // The title is blanked to 42 bytes and the record number follows it, so "Lease" at record
        // 2 gives a 43-byte list text.
        list += listBytes(blanked(titles[i], 42) + QByteArray::number(record));
    }
    tmp.put(QStringLiteral("Photobk3.Fil"), entries);
    tmp.put(QStringLiteral("Photobk4.Fil"), list);
}

// The do/while wrapper makes the macro act as one statement after an if. QVERIFY2 prints the
// fake's report when the check fails.
#define CHECK_PROMPTS(run)                                                                                   \
    do {                                                                                                     \
        const QString why_ = (run).problems();                                                               \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                          \
    } while (false)

// Members are built in declaration order, so tmp and fakes must stay above entries, which takes
// tmp.folder() and &fakes.prompts when it is built.
struct EntriesRun
{
    TempProgramFolder tmp;
    FakeSeams fakes;
    CatalogueEntries entries{tmp.folder(), &fakes.prompts};

    // Resets the Hinfo1 state that tests set through HINFO1(), such as DocImageMode and
    // ScratchNumber, so values from one test do not carry into the next.
    EntriesRun() { ResetHinfo1(); }
    QString problems() { return fakes.prompts.report(); }
};

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the row table for the slot
// of the same name, which reads its columns with QFETCH.
class TestCatalogueFiles : public QObject
{
    Q_OBJECT
private slots:
    void firstEntryIntoEmptyFolder();
    void listTexts_data();
    void listTexts();
    void recordNumberReadBack_data();
    void recordNumberReadBack();
    void freeRecordRule_data();
    void freeRecordRule();
    void deletedRecordIsReused();
    void listLeavesOutDeletedAndEmptyTexts();
    void refusedTitles_data();
    void refusedTitles();
    void fullCatalogueRefused();
    void failedWritesStoreNothing_data();
    void failedWritesStoreNothing();
    void askSaveEntry_data();
    void askSaveEntry();
    void askSaveOnClose_data();
    void askSaveOnClose();
    void deleteAnswers_data();
    void deleteAnswers();
};

// Starting with no files, the first entry needs an all-zero record 1 and its own record 2 in each
// file.
void TestCatalogueFiles::firstEntryIntoEmptyFolder()
{
    EntriesRun run;
    QCOMPARE(run.entries.SaveNewEntry({QStringLiteral("Lease"), QStringLiteral("May 2004"), true}),
             CatalogueEntries::Outcome::Saved);
    CHECK_PROMPTS(run);

    const QByteArray entries = run.tmp.bytes(QStringLiteral("Photobk3.Fil"));
    // Two records of 300 bytes each.
    QCOMPARE(entries.size(), 600);
    QCOMPARE(entries.left(300), QByteArray(300, '\0'));
    QCOMPARE(entries.mid(300), hexBytes("4C 65 61 73 65") + QByteArray(45, ' ') +              // "Lease"
                                   hexBytes("4D 61 79 20 32 30 30 34") + QByteArray(42, ' ') + // "May 2004"
                                   hexBytes("2A 2A") + QByteArray(198, ' '));                  // "**"

    const QByteArray list = run.tmp.bytes(QStringLiteral("Photobk4.Fil"));
    // Two records of 60 bytes each.
    QCOMPARE(list.size(), 120);
    QCOMPARE(list.left(60), QByteArray(60, '\0'));
    // 43 characters: the Title, blanks through column 42, the record number in column 43.
    QCOMPARE(list.mid(60),
             hexBytes("2B 00 4C 65 61 73 65") + QByteArray(37, ' ') + hexBytes("32") + QByteArray(15, '\0'));
}

// newText is the list text expected from a new entry: the title padded to 42 characters, then the
// record number. changedText is the text expected after saving changes: the title padded to 47,
// then the number. For the 40-character row, that gives 40 + 2 blanks + "2" (43 bytes) and 40 + 7
// blanks + "2" (48 bytes). The "blanks around" row expects the list text to drop the blanks around
// the title.
void TestCatalogueFiles::listTexts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("newText");
    QTest::addColumn<QByteArray>("changedText");
    const QByteArray forty = "Business Associate Agreement - Billing S";
    QTest::newRow("40 characters") << QString::fromLatin1(forty) << forty + "  2" << forty + "       2";
    QTest::newRow("blanks only") << QStringLiteral("   ") << QByteArray(42, ' ') + "2"
                                 << QByteArray(47, ' ') + "2";
    QTest::newRow("blanks around") << QStringLiteral("  Lease ") << blanked("Lease", 42) + "2"
                                   << blanked("Lease", 47) + "2";
    // The é and € must be stored as one byte each through Windows-1252, so the list text keeps the
    // same 42/47 column layout.
    QTest::newRow("Windows-1252") << QStringLiteral("Caf\u00e9 \u20ac") << blanked("Caf\xe9 \x80", 42) + "2"
                                  << blanked("Caf\xe9 \x80", 47) + "2";
}

// Round trip: a new save, then reading the number back from the loaded list, then saving changes
// to the same record. Each step must keep record 2 in column 43 or later.
void TestCatalogueFiles::listTexts()
{
    QFETCH(QString, title);
    QFETCH(QByteArray, newText);
    QFETCH(QByteArray, changedText);
    EntriesRun run;
    QCOMPARE(run.entries.SaveNewEntry({title, QStringLiteral("2004"), true}),
             CatalogueEntries::Outcome::Saved);
    const QByteArray afterNew = run.tmp.bytes(QStringLiteral("Photobk4.Fil"));
    QCOMPARE(recordAt(afterNew, 60, 2), listBytes(newText));
    // The Title field keeps the text as typed, blanks included.
    QCOMPARE(recordAt(run.tmp.bytes(QStringLiteral("Photobk3.Fil")), 300, 2).left(50),
             blanked(*Win1252::encode(title), 50));

    const QStringList lines = run.entries.LoadEntryList();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(recordNumberOf(lines.first()), 2);

    // The test points CurrentRecord at record 2 before SaveEntryChanges and expects that record
    // rewritten in place. It also expects the new list text returned through listText.
    run.entries.state().CurrentRecord = 2;
    QString listText;
    QCOMPARE(run.entries.SaveEntryChanges({title, QStringLiteral("2005"), true}, &listText),
             CatalogueEntries::Outcome::Saved);
    QCOMPARE(recordAt(run.tmp.bytes(QStringLiteral("Photobk4.Fil")), 60, 2), listBytes(changedText));
    QCOMPARE(recordNumberOf(listText), 2);
    QCOMPARE(recordNumberOf(run.entries.LoadEntryList().first()), 2);
    CHECK_PROMPTS(run);
}

// recordNumberOf reads the number from column 43 on. The rows expect blanks before the digits to
// be skipped, reading to stop at the first non-digit ("7x9" gives 7), and 0 for deleted, empty or
// too-short texts. They also expect 0 for a number larger than any record ("99999999999"), while
// 50000 is still read.
void TestCatalogueFiles::recordNumberReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    const QString title = QStringLiteral("Lease").leftJustified(42, u' ');
    QTest::newRow("new entry") << title + QStringLiteral("12") << 12;
    QTest::newRow("changed entry") << title + QStringLiteral("     12") << 12;
    QTest::newRow("largest") << title + QStringLiteral("50000") << 50000;
    QTest::newRow("deleted") << QStringLiteral("#####").leftJustified(45, u' ') << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("shorter than 43") << QStringLiteral("Lease") << 0;
    QTest::newRow("digits then more") << title + QStringLiteral("7x9") << 7;
    QTest::newRow("no entry has it") << title + QStringLiteral("99999999999") << 0;
}

void TestCatalogueFiles::recordNumberReadBack()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(recordNumberOf(text), number);
}

// The rows expect isFree to be true for a record never written, a Title starting with four stars,
// a Title filling all 50 bytes, and a record shorter than 300 bytes. They expect false for a blank
// before the stars, a blank Title, and a real entry.
void TestCatalogueFiles::freeRecordRule_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("free");
    QTest::newRow("never written") << QByteArray(300, '\0') << true;
    QTest::newRow("deleted") << entryBytes("*****", "", "") << true;
    QTest::newRow("four stars first") << entryBytes("****x", "", "") << true;
    QTest::newRow("blank before stars") << entryBytes(" ****", "", "") << false;
    QTest::newRow("an entry") << entryBytes("Lease", "2004", "**") << false;
    QTest::newRow("blank Title") << entryBytes("", "2004", "**") << false;
    QTest::newRow("Title of 50 letters") << entryBytes(QByteArray(50, 'A'), "", "") << true;
    QTest::newRow("short record") << QByteArray("Lease") << true;
}

void TestCatalogueFiles::freeRecordRule()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, free);
    // fromBytes parses raw record bytes, so the rule is checked without touching any file.
    QCOMPARE(DocImageRecord::fromBytes(record).isFree(), free);
}

// Three saves fill records 2, 3 and 4. Deleting record 3 marks it free, and the next new entry
// must land back in record 3 instead of growing the file.
void TestCatalogueFiles::deletedRecordIsReused()
{
    EntriesRun run;
    for (const char* title : {"Lease", "Insurance", "Audit"})
        QCOMPARE(run.entries.SaveNewEntry({QString::fromLatin1(title), QStringLiteral("2004"), true}),
                 CatalogueEntries::Outcome::Saved);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")).size(), 4 * 300);

    // CurrentRecord must name Insurance's record for the delete to mark record 3.
    run.entries.state().CurrentRecord = 3;
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Delete Current File"),
                             QStringLiteral("Do You really want to delete\nInsurance file?"),
                             PromptAnswer::Yes);
    QCOMPARE(run.entries.DeleteEntry(QStringLiteral("Insurance"), false),
             CatalogueEntries::DeleteOutcome::Deleted);
    QByteArray entries = run.tmp.bytes(QStringLiteral("Photobk3.Fil"));
    // A deleted entry keeps five stars followed by blanks; the Date and Path fields are blanked
    // too.
    QCOMPARE(recordAt(entries, 300, 3), hexBytes("2A 2A 2A 2A 2A") + QByteArray(295, ' '));
    QCOMPARE(recordAt(entries, 300, 2), entryBytes("Lease", "2004", "**"));
    QCOMPARE(recordAt(entries, 300, 4), entryBytes("Audit", "2004", "**"));
    QByteArray list = run.tmp.bytes(QStringLiteral("Photobk4.Fil"));
    // The deleted list text is five hashes padded to 45 characters, so the length word is 45
    // (0x2D). Its 2 + 45 bytes plus 13 zeros make 60.
    QCOMPARE(recordAt(list, 60, 3),
             hexBytes("2D 00 23 23 23 23 23") + QByteArray(40, ' ') + QByteArray(13, '\0'));
    // The deleted line is left out, and the rest come back sorted by title, so Audit (record 4)
    // comes before Lease (record 2).
    QCOMPARE(run.entries.LoadEntryList(), QStringList({QStringLiteral("Audit").leftJustified(42) + u'4',
                                                       QStringLiteral("Lease").leftJustified(42) + u'2'}));

    QCOMPARE(run.entries.SaveNewEntry({QStringLiteral("Policy"), QStringLiteral("2006"), true}),
             CatalogueEntries::Outcome::Saved);
    entries = run.tmp.bytes(QStringLiteral("Photobk3.Fil"));
    // Still 4 records: the free record 3 was reused rather than a record 5 added.
    QCOMPARE(entries.size(), 4 * 300);
    QCOMPARE(recordAt(entries, 300, 3), entryBytes("Policy", "2006", "**"));
    QCOMPARE(recordAt(run.tmp.bytes(QStringLiteral("Photobk4.Fil")), 60, 3),
             listBytes(blanked("Policy", 42) + "3"));
    CHECK_PROMPTS(run);
}

void TestCatalogueFiles::listLeavesOutDeletedAndEmptyTexts()
{
    EntriesRun run;
    // With no catalogue files at all, the list is empty and the read creates an empty
    // Photobk4.Fil.
    QCOMPARE(run.entries.LoadEntryList(), QStringList());
    // Reading the list of a catalogue without files leaves an empty list file.
    QVERIFY(run.tmp.has(QStringLiteral("Photobk4.Fil")));
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk4.Fil")), QByteArray());

    // Record 2 empty, 3 deleted, then three entries whose order ignores case.
    QByteArray list(2 * 60, '\0');
    // Deleted list text, like the one DeleteEntry writes.
    list += listBytes(blanked("#####", 45));
    list += listBytes(blanked("banana", 42) + "4");
    list += listBytes(blanked("Apple", 47) + "5");
    list += listBytes(blanked("cherry", 42) + "6");
    // A trailing all-zero record, which is expected to be skipped like the empty records 1 and 2.
    list += QByteArray(60, '\0');
    run.tmp.put(QStringLiteral("Photobk4.Fil"), list);
    const QStringList lines = run.entries.LoadEntryList();
    // Sorting ignores case (Apple, banana, cherry), and each line comes back as stored, so Apple
    // keeps its 47-character padding.
    QCOMPARE(lines, QStringList({QStringLiteral("Apple").leftJustified(47) + u'5',
                                 QStringLiteral("banana").leftJustified(42) + u'4',
                                 QStringLiteral("cherry").leftJustified(42) + u'6'}));
}

// The mode column is written to DocImageMode: 0 expects the new-entry wording for an empty Title
// and 1 the changed-entry wording. Titles starting with **** or ####, even after leading blanks,
// are refused with the Information icon. A Title or Date that cannot be encoded in Windows-1252 is
// refused with the Exclamation icon.
void TestCatalogueFiles::refusedTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("message");
    const QString empty = QStringLiteral("Title of Photo must be entered to save file!");
    const QString emptyChanged = QStringLiteral("A photo name must be entered to save file!");
    const QString marks = QStringLiteral("Title may not begin with **** or ####!");
    const QString code = QStringLiteral("The Title or Date has a character that cannot be stored. "
                                        "Change it, then save again.");
    // Icons are kept as int in the table and cast back to PromptIcon in the test.
    const int info = int(PromptIcon::Information);
    const int excl = int(PromptIcon::Exclamation);
    QTest::newRow("empty, new") << QString() << QStringLiteral("2004") << 0 << info << empty;
    QTest::newRow("empty, changed") << QString() << QStringLiteral("2004") << 1 << info << emptyChanged;
    QTest::newRow("#####") << QStringLiteral("#####") << QString() << 0 << info << marks;
    QTest::newRow("****") << QStringLiteral("****Lease") << QString() << 1 << info << marks;
    QTest::newRow("blanks, then ####") << QStringLiteral("   ####") << QString() << 0 << info << marks;
    QTest::newRow("Title not in the code page")
        << QStringLiteral("Lease \u4e2d") << QString() << 0 << excl << code;
    QTest::newRow("Date not in the code page")
        << QStringLiteral("Lease") << QStringLiteral("\u2603") << 1 << excl << code;
}

void TestCatalogueFiles::refusedTitles()
{
    QFETCH(QString, title);
    QFETCH(QString, date);
    QFETCH(int, mode);
    QFETCH(int, icon);
    QFETCH(QString, message);
    EntriesRun run;
    // The catalogue holds a single entry, "Lease", at record 2; its bytes are saved so that any
    // write by the refused save would show.
    putCatalogue(run.tmp, {"Lease"});
    const QByteArray entries = run.tmp.bytes(QStringLiteral("Photobk3.Fil"));
    const QByteArray list = run.tmp.bytes(QStringLiteral("Photobk4.Fil"));
    // DocImageMode selects between the new-entry and changed-entry paths of SaveEntry.
    HINFO1().DocImageMode = mode;
    run.entries.state().CurrentRecord = 2;
    run.entries.state().EntryModified = 1;
    run.fakes.prompts.expect(PromptIcon(icon), QStringLiteral("Save"), message);
    QCOMPARE(run.entries.SaveEntry({title, date, true}), CatalogueEntries::Outcome::Refused);
    CHECK_PROMPTS(run);
    // The test expects ScratchNumber to be 99.0 after the refusal; failedWritesStoreNothing
    // expects the same value after a failed write.
    QCOMPARE(HINFO1().ScratchNumber, 99.0);
    // The entry stays marked as changed, and nothing is written.
    QCOMPARE(run.entries.state().EntryModified, 1);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")), entries);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk4.Fil")), list);
}

// Records 2 through 50000 are all taken, so freeRecord has nothing to return. The test expects 0
// from it and a refused save.
void TestCatalogueFiles::fullCatalogueRefused()
{
    EntriesRun run;
    QByteArray entries(300, '\0');
    const QByteArray taken = entryBytes("Taken", "2004", "**");
    // The file grows to 50000 records of 300 bytes (15,000,000 bytes), so reserving once avoids
    // repeated reallocation while appending.
    entries.reserve(50000 * 300);
    for (int r = 2; r <= 50000; ++r)
        entries += taken;
    run.tmp.put(QStringLiteral("Photobk3.Fil"), entries);
    QCOMPARE(run.entries.store().freeRecord(), 0);
    run.fakes.prompts.expect(PromptIcon::Exclamation, QStringLiteral("Save"),
                             QStringLiteral("The catalogue is full: no more entries can be saved."));
    QCOMPARE(run.entries.SaveNewEntry({QStringLiteral("One more"), QString(), true}),
             CatalogueEntries::Outcome::Refused);
    CHECK_PROMPTS(run);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")).size(), entries.size());
    // The refusal comes before any list file is written, so Photobk4.Fil still does not exist.
    QVERIFY(!run.tmp.has(QStringLiteral("Photobk4.Fil")));

    // One record freed anywhere takes the next entry.
    run.tmp.put(QStringLiteral("Photobk3.Fil"),
                RecordCodec::patch(entries, 300, 49999, entryBytes("*****", "", "")));
    QCOMPARE(run.entries.SaveNewEntry({QStringLiteral("One more"), QString(), true}),
             CatalogueEntries::Outcome::Saved);
    // The list file was absent before this save, so its only line is the new entry, and that line
    // must carry 49999.
    QCOMPARE(recordNumberOf(run.entries.LoadEntryList().first()), 49999);
}

// Each operation fails once on each file while both files exist. The last row fails the first
// entry's list write in an empty folder.
void TestCatalogueFiles::failedWritesStoreNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("catalogueExists");
    for (const char* op : {"new", "changes", "delete"}) {
        for (const char* file : {"Photobk3.Fil", "Photobk4.Fil"})
            QTest::addRow("%s, %s fails", op, file)
                << QString::fromLatin1(op) << QString::fromLatin1(file) << true;
    }
    QTest::newRow("first entry, Photobk4.Fil fails") << "new"
                                                     << "Photobk4.Fil" << false;
}

void TestCatalogueFiles::failedWritesStoreNothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, failing);
    QFETCH(bool, catalogueExists);
    EntriesRun run;
    // Without a catalogue, filesBefore is empty and both byte snapshots are empty, so the checks
    // at the end require that neither file appears.
    if (catalogueExists)
        putCatalogue(run.tmp, {"Lease", "Audit"});
    const QStringList filesBefore = run.tmp.files();
    const QByteArray entries = run.tmp.bytes(QStringLiteral("Photobk3.Fil"));
    const QByteArray list = run.tmp.bytes(QStringLiteral("Photobk4.Fil"));
    // Writes go through the folder, and any write to the file named by failing is made to fail.
    run.tmp.folder().setWriteFault([failing](const QString& name) { return name == failing; });

    run.entries.state().CurrentRecord = 2;
    run.entries.state().EntryModified = 1;
    if (operation == QLatin1String("delete")) {
        // The delete path first asks for confirmation (answered Yes) and then shows a Critical
        // prompt that names the failing file.
        run.fakes.prompts.expectContaining(QStringLiteral("Delete Current File"), QStringLiteral("Lease"),
                                           PromptAnswer::Yes);
        run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Delete Current File"),
                                           failing);
        QCOMPARE(run.entries.DeleteEntry(QStringLiteral("Lease"), false),
                 CatalogueEntries::DeleteOutcome::Failed);
    } else {
        // SaveEntry takes the new-entry path for mode 0 and the changes path for mode 1.
        HINFO1().DocImageMode = operation == QLatin1String("new") ? 0 : 1;
        run.fakes.prompts.expectContaining(PromptIcon::Critical, QStringLiteral("Save"), failing);
        QCOMPARE(run.entries.SaveEntry({QStringLiteral("Policy"), QStringLiteral("2006"), true}),
                 CatalogueEntries::Outcome::Failed);
        QCOMPARE(HINFO1().ScratchNumber, 99.0);
        QCOMPARE(run.entries.state().EntryModified, 1);
    }
    CHECK_PROMPTS(run);
    // Both files as they were, or neither file when there was none.
    QCOMPARE(run.tmp.files(), filesBefore);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")), entries);
    QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk4.Fil")), list);
}

// Yes saves and carries on, No carries on without saving, and Cancel stays with the entry still
// marked changed. Yes with an empty Title shows the missing-Title prompt and does not carry on.
// The scratch column gives the ScratchNumber value expected after each answer.
void TestCatalogueFiles::askSaveEntry_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<double>("scratch");
    QTest::addColumn<int>("modified");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes") << int(PromptAnswer::Yes) << "Lease" << true << 6.0 << 0 << true;
    QTest::newRow("No") << int(PromptAnswer::No) << "Lease" << true << 7.0 << 0 << false;
    QTest::newRow("Cancel") << int(PromptAnswer::Cancel) << "Lease" << false << 2.0 << 1 << false;
    QTest::newRow("Yes, no Title") << int(PromptAnswer::Yes) << "" << false << 99.0 << 1 << false;
}

void TestCatalogueFiles::askSaveEntry()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(bool, goesOn);
    QFETCH(double, scratch);
    QFETCH(int, modified);
    QFETCH(bool, saved);
    EntriesRun run;
    run.entries.state().EntryModified = 1;
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Entry/View Screen"),
                             QStringLiteral("Save changes made to data?"), PromptAnswer(answer));
    // The missing-Title prompt comes only after Yes is chosen, so it is queued behind the
    // question.
    if (title.isEmpty())
        run.fakes.prompts.expect(QStringLiteral("Save"),
                                 QStringLiteral("Title of Photo must be entered to save file!"));
    QCOMPARE(run.entries.AskSaveEntry({title, QStringLiteral("2004"), true}), goesOn);
    CHECK_PROMPTS(run);
    // The first prompt shown is the question, and its buttons and default button are checked here.
    const Prompt& asked = run.fakes.prompts.shown().first();
    QCOMPARE(asked.buttons, PromptButtons::YesNoCancel);
    QCOMPARE(asked.defaultButton, 1);
    QCOMPARE(HINFO1().ScratchNumber, scratch);
    QCOMPARE(run.entries.state().EntryModified, modified);
    // The folder started empty, so whether Photobk3.Fil exists shows whether a save happened.
    QCOMPARE(run.tmp.has(QStringLiteral("Photobk3.Fil")), saved);
}

// On close there are only Yes and No: No closes without saving, and Yes with no Title stays open.
void TestCatalogueFiles::askSaveOnClose_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes") << int(PromptAnswer::Yes) << "Lease" << true << true;
    QTest::newRow("No") << int(PromptAnswer::No) << "Lease" << true << false;
    QTest::newRow("Yes, no Title") << int(PromptAnswer::Yes) << "" << false << false;
}

void TestCatalogueFiles::askSaveOnClose()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    EntriesRun run;
    run.entries.state().EntryModified = 1;
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Entry/View Screen"),
                             QStringLiteral("Save changes made to data before exiting?"),
                             PromptAnswer(answer));
    if (title.isEmpty())
        run.fakes.prompts.expect(QStringLiteral("Save"),
                                 QStringLiteral("Title of Photo must be entered to save file!"));
    QCOMPARE(run.entries.AskSaveOnClose({title, QString(), true}), closes);
    CHECK_PROMPTS(run);
    QCOMPARE(run.fakes.prompts.shown().first().buttons, PromptButtons::YesNo);
    QCOMPARE(run.tmp.has(QStringLiteral("Photobk3.Fil")), saved);
}

// onlyLine is passed to DeleteEntry as its second argument. No and Cancel are both expected to
// keep the entry.
void TestCatalogueFiles::deleteAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("onlyLine");
    QTest::newRow("Yes") << int(PromptAnswer::Yes) << false;
    QTest::newRow("Yes, the only line") << int(PromptAnswer::Yes) << true;
    QTest::newRow("No") << int(PromptAnswer::No) << false;
    QTest::newRow("Cancel") << int(PromptAnswer::Cancel) << false;
}

void TestCatalogueFiles::deleteAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, onlyLine);
    EntriesRun run;
    putCatalogue(run.tmp, {"Lease", "Audit"});
    const QByteArray entries = run.tmp.bytes(QStringLiteral("Photobk3.Fil"));
    const QByteArray list = run.tmp.bytes(QStringLiteral("Photobk4.Fil"));
    run.entries.state().CurrentRecord = 3;
    run.fakes.prompts.expect(PromptIcon::Question, QStringLiteral("Delete Current File"),
                             QStringLiteral("Do You really want to delete\nAudit file?"),
                             PromptAnswer(answer));
    // Record 3 holds Audit, matching the title named in the confirmation prompt.
    const auto outcome = run.entries.DeleteEntry(QStringLiteral("Audit"), onlyLine);
    CHECK_PROMPTS(run);
    // The test expects default button 2 here, while askSaveEntry expects 1 on its question.
    QCOMPARE(run.fakes.prompts.shown().first().defaultButton, 2);
    // A kept entry must leave both files byte for byte as they were.
    if (PromptAnswer(answer) != PromptAnswer::Yes) {
        QCOMPARE(outcome, CatalogueEntries::DeleteOutcome::Kept);
        QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk3.Fil")), entries);
        QCOMPARE(run.tmp.bytes(QStringLiteral("Photobk4.Fil")), list);
        return;
    }
    QCOMPARE(outcome, CatalogueEntries::DeleteOutcome::Deleted);
    QCOMPARE(recordAt(run.tmp.bytes(QStringLiteral("Photobk3.Fil")), 300, 3), entryBytes("*****", "", ""));
    QCOMPARE(recordAt(run.tmp.bytes(QStringLiteral("Photobk3.Fil")), 300, 2),
             entryBytes("Lease", "2004", "**"));
    // When the deleted line was the only line, the test expects Photobk4.Fil to be gone; otherwise
    // its record 3 must hold the deleted text.
    QCOMPARE(run.tmp.has(QStringLiteral("Photobk4.Fil")), !onlyLine);
    if (!onlyLine)
        QCOMPARE(recordAt(run.tmp.bytes(QStringLiteral("Photobk4.Fil")), 60, 3),
                 listBytes(blanked("#####", 45)));
}

// QTEST_GUILESS_MAIN builds a main that runs the tests without a GUI application. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalogueFiles)
#include "tst_cataloguefiles.moc"
