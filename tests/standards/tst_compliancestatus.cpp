/*
 * Checks the status store kept in Stat1.Fil and how loadStatusList, storePick and writeStatus
 * handle it. The file is a run of fixed 20-byte records, each a two-byte length followed by text,
 * mapped onto elements 1 to 89 of the 93-element StatusList in an ActionAreaState. The tests build
 * files byte by byte with lengthWord, padded and usedStatusFile, run them through a
 * TempProgramFolder, and compare both the resulting list and the bytes left on disk. storePick
 * uses CurrentArea and ItemIndex to decide whether a pick is stored, only shown, rejected or
 * failed, and reportPick turns that StatusPick into prompts that ScriptedPrompts checks against
 * what it expects. A load comes before picks that must keep other records, and setWriteFault makes
 * writes to the file fail.
 */
#include "standards/ComplianceStatus.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

using namespace ComplianceStatus;

namespace {

// Size in bytes of one record. Record r, counted from 1, starts at (r - 1) * L, so record 3 starts
// at byte 40, the 2 * L that later replacements use.
constexpr int L = 20;

// A stored record: the 2-byte length written out by hand, then the text.
QByteArray lengthWord(int n)
{
    // Low byte first, then a zero high byte, so it can only spell lengths below 256. Every text
    // here is at most 18 bytes; lengthWord(7), for example, gives the bytes 7 and 0.
    return QByteArray(1, char(n)) + QByteArray(1, '\0');
}

// The whole 20-byte record from the meaningful bytes at its start.
QByteArray padded(const QByteArray& start)
{
    // Fills the rest of the record with zero bytes, so start must not be longer than L. A two-byte
    // length plus an 18-character text is exactly 20 bytes, and that case gets no padding.
    return start + QByteArray(L - start.size(), '\0');
}

// A Stat1.Fil after a while of use: statuses in scattered records, untouched records
// zero, leftovers of a longer earlier value after a shorter one, a length word that runs
// past its record, and records past 89 that nobody reads.
QByteArray usedStatusFile()
{
    // 92 zero records, 1840 bytes. Records 90 to 92 exist so the load can be shown to stop after
    // record 89, because record 90 holds text that must never reach the list.
    QByteArray file(92 * L, '\0');
    // Records are counted from 1. Replacing bytes.size() bytes with bytes of that same size keeps
    // the file at 1840 bytes.
    auto put = [&file](int record, const QByteArray& bytes) { file.replace((record - 1) * L, bytes.size(), bytes); };
    put(1, lengthWord(7) + "Pending");
    put(3, lengthWord(15) + "Not Implemented");
    // A single blank is a real pick, distinct from an untouched zero record, which loads as an
    // empty string.
    put(5, lengthWord(1) + " ");
    put(24, lengthWord(9) + "Completed");
    put(43, lengthWord(6) + "Review");
    put(47, lengthWord(7) + "Working");
    // The length word of 3 means only the first three text bytes are read, so the trailing
    // leftovers never show.
    put(48, lengthWord(3) + "Yes" + "pleted"); // "Completed" once stood here
    put(51, lengthWord(7) + "Partial");
    put(68, lengthWord(7) + "Planned");
    put(69, lengthWord(17) + "Privacy Rule Doc.");
    // This length word asks for more bytes than the record holds. The load stops at the record's
    // end and returns the 18-character text that fills the remaining space.
    put(70, hexBytes("FF 00") + "Miscellaneous Doc.");
    put(89, lengthWord(18) + "Security Rule Doc.");
    // Lies beyond record 89, so StatusList[90] keeps its mark after a load.
    put(90, lengthWord(7) + "Pending");
    return file;
}

// StatusList with marks in the elements that no load or write may touch.
ActionAreaState markedState()
{
    // Elements 0 and 90 to 92 lie outside records 1 to 89, which are the ones Stat1.Fil maps to.
    // Tests compare them afterwards to prove they were left alone.
    ActionAreaState state;
    state.StatusList[0] = QStringLiteral("mark 0");
    for (int r = 90; r <= 92; ++r)
        state.StatusList[r] = QStringLiteral("mark %1").arg(r);
    return state;
}

// Write-fault predicate. It is true for the status file's name in any letter case, so
// setWriteFault makes every write to that file fail whatever spelling the folder uses.
bool failStat1(const QString& name)
{
    return name.compare(QLatin1String("Stat1.Fil"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Stat1.Fil, StatusList and the status box's lists, picks, warning and terms box.
class TestComplianceStatus : public QObject
{
    Q_OBJECT
private slots:
    void termListsByArea_data();
    void termListsByArea();
    void termListOfRecord_data();
    void termListOfRecord();

    void readsUsedFile();
    void missingFileReadsEmptyAndIsCreated();
    void shortFileReadsEmptyPastItsEnd();

    void pickWritesItsRecord_data();
    void pickWritesItsRecord();
    void pickKeepsOtherRecordsAndSurvivesARestart();
    void pickOnlyShown_data();
    void pickOnlyShown();
    void pickThatIsNoItemOfTheList_data();
    void pickThatIsNoItemOfTheList();
    void notImplementedWarnsEachTime();
    void failedWriteKeepsTheStoredStatus_data();
    void failedWriteKeepsTheStoredStatus();
    void emptiedDocumentLosesItsStatus();

    void complianceStatusTermsBox();
};

// Areas 2 to 6 and 9 share the Current Status terms, 7 gets the compliance terms and 13 the
// document types. Every other area gets an empty caption and no terms, and the box is left as it
// is. Each non-empty list starts with a single blank item.
void TestComplianceStatus::termListsByArea_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items");
    const QStringList current{" ", "Pending", "Working", "Completed", "Review", "Not Implemented"};
    const QStringList compliance{" ", "Yes", "No", "Partial", "Planned"};
    const QStringList documentType{" ", "Security Rule Doc.", "Privacy Rule Doc.", "Miscellaneous Doc.",
                                   "Other Document"};
    for (int area : {2, 3, 4, 5, 6, 9})
        QTest::addRow("area %d", area) << area << "Current Status:" << current;
    QTest::newRow("worksheets") << 7 << "Compliance Status:" << compliance;
    QTest::newRow("other documents") << 13 << "Document Type:" << documentType;
    for (int area : {0, 1, 8, 10, 11, 12})
        QTest::addRow("area %d keeps the box as it is", area) << area << "" << QStringList();
}

void TestComplianceStatus::termListsByArea()
{
    QFETCH(int, area);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    // termListOfArea picks the list, then caption and terms both read from it, so one lookup
    // checks both halves of a TermList.
    const TermList list = termListOfArea(area);
    QCOMPARE(ComplianceStatus::caption(list), caption);
    QCOMPARE(terms(list), items);
}

// Boundary records: 1 to 47 use the Current Status terms, 48 to 68 the compliance terms, and 69 to
// 89 the document types. Records 0 and 90 fall outside and get None.
void TestComplianceStatus::termListOfRecord_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("list");
    QTest::newRow("0") << 0 << int(TermList::None);
    QTest::newRow("first specification") << 1 << int(TermList::CurrentStatus);
    QTest::newRow("documentation") << 47 << int(TermList::CurrentStatus);
    QTest::newRow("worksheet 0") << 48 << int(TermList::ComplianceStatus);
    QTest::newRow("worksheet 20") << 68 << int(TermList::ComplianceStatus);
    QTest::newRow("other document 21") << 69 << int(TermList::DocumentType);
    QTest::newRow("other document 41") << 89 << int(TermList::DocumentType);
    QTest::newRow("90") << 90 << int(TermList::None);
}

void TestComplianceStatus::termListOfRecord()
{
    QFETCH(int, record);
    QFETCH(int, list);
    QCOMPARE(int(ComplianceStatus::termListOfRecord(record)), list);
}

void TestComplianceStatus::readsUsedFile()
{
    TempProgramFolder tmp;
    // Restored from a backup made elsewhere, the name may come back in other letters.
    tmp.put("STAT1.FIL", usedStatusFile());
    ActionAreaState state = markedState();
    // Record 2 is zero in the file, so this stale entry must be replaced by an empty string, not
    // kept.
    state.StatusList[2] = QStringLiteral("left over");

    // The file is stored as STAT1.FIL and is still found, so the lookup ignores letter case.
    QVERIFY(loadStatusList(tmp.folder(), state).ok());

    // 93 empty strings. Only the records the file fills and the marked elements differ from empty.
    QStringList expected(93);
    expected[0] = "mark 0";
    expected[1] = "Pending";
    expected[3] = "Not Implemented";
    expected[5] = " ";
    expected[24] = "Completed";
    expected[43] = "Review";
    expected[47] = "Working";
    // Only the three bytes the length word allows, not the leftover letters behind them.
    expected[48] = "Yes";
    expected[51] = "Partial";
    expected[68] = "Planned";
    expected[69] = "Privacy Rule Doc.";
    // The over-long length word is cut at the record's end, which yields exactly this 18-character
    // text.
    expected[70] = "Miscellaneous Doc.";
    expected[89] = "Security Rule Doc.";
    expected[90] = "mark 90";
    expected[91] = "mark 91";
    expected[92] = "mark 92";
    QCOMPARE(state.StatusList, expected);
    // Loading neither renames the file nor adds a second one in the expected spelling, and it
    // leaves the bytes as they were.
    QCOMPARE(tmp.files(), QStringList{"STAT1.FIL"});
    QCOMPARE(tmp.bytes("STAT1.FIL"), usedStatusFile());
}

void TestComplianceStatus::missingFileReadsEmptyAndIsCreated()
{
    TempProgramFolder tmp;
    ActionAreaState state = markedState();
    state.StatusList[7] = QStringLiteral("left over");
    // With no file, the load succeeds, empties records 1 to 89 and creates a zero-byte Stat1.Fil
    // in that spelling.
    QVERIFY(loadStatusList(tmp.folder(), state).ok());
    QCOMPARE(state.StatusList.size(), 93);
    for (int r = 1; r <= 89; ++r)
        QVERIFY2(state.StatusList[r].isEmpty(), qPrintable(QString::number(r)));
    QCOMPARE(state.StatusList[0], QString("mark 0"));
    QCOMPARE(state.StatusList[92], QString("mark 92"));
    QCOMPARE(tmp.files(), QStringList{"Stat1.Fil"});
    QCOMPARE(tmp.bytes("Stat1.Fil"), QByteArray());

    // A folder that takes no writes still loads, and says the file could not be made.
    TempProgramFolder readOnly;
    // Every write to Stat1.Fil fails in this folder, including the create that the load attempts.
    readOnly.folder().setWriteFault(failStat1);
    ActionAreaState second;
    const WriteResult r = loadStatusList(readOnly.folder(), second);
    // The create fails with IoError, yet the list is still 93 empty strings and no file appears. A
    // load that cannot make the file therefore still leaves a usable list.
    QCOMPARE(r.status, WriteResult::IoError);
    QCOMPARE(second.StatusList, QStringList(93));
    QVERIFY(readOnly.files().isEmpty());
}

void TestComplianceStatus::shortFileReadsEmptyPastItsEnd()
{
    TempProgramFolder tmp;
    // Two whole records and the start of a third, cut inside its text.
    tmp.put("Stat1.Fil", padded(lengthWord(6) + "Review") + padded(lengthWord(1) + " ") + lengthWord(9) + "Comp");
    ActionAreaState state;
    QVERIFY(loadStatusList(tmp.folder(), state).ok());
    QCOMPARE(state.StatusList[1], QString("Review"));
    QCOMPARE(state.StatusList[2], QString(" "));
    QCOMPARE(state.StatusList[3], QString("Comp"));
    // Records past the end of a short file read as empty strings.
    for (int r = 4; r <= 89; ++r)
        QVERIFY2(state.StatusList[r].isEmpty(), qPrintable(QString::number(r)));
}

// item is the ItemIndex within the area, and record follows from a base per area. Area 2 item 14
// gives record 15 (base 1), area 3 item 9 gives 33 (base 24), area 4 item 8 gives 42 (base 34),
// area 7 item 20 gives 68 (base 48), and area 13 item 41 gives 89, the same item + 48 as the
// worksheets.
void TestComplianceStatus::pickWritesItsRecord_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<int>("record");
    QTest::addColumn<QByteArray>("stored"); // the meaningful start of the record

    // Each stored value is the length word followed by the text, as written to disk; padded adds
    // the zero bytes up to 20.
    QTest::newRow("first specification") << 2 << 0 << "Pending" << 1 << hexBytes("07 00 50 65 6E 64 69 6E 67");
    QTest::newRow("password management") << 2 << 14 << "Review" << 15 << hexBytes("06 00 52 65 76 69 65 77");
    QTest::newRow("blank choice") << 3 << 0 << " " << 24 << hexBytes("01 00 20");
    QTest::newRow("last physical") << 3 << 9 << "Completed" << 33
                                   << hexBytes("09 00 43 6F 6D 70 6C 65 74 65 64");
    QTest::newRow("last technical") << 4 << 8 << "Working" << 42 << hexBytes("07 00 57 6F 72 6B 69 6E 67");
    QTest::newRow("organizational overview") << 5 << 0 << "Completed" << 43
                                             << hexBytes("09 00 43 6F 6D 70 6C 65 74 65 64");
    QTest::newRow("policies overview") << 6 << 0 << "Review" << 46 << hexBytes("06 00 52 65 76 69 65 77");
    QTest::newRow("documentation alone") << 6 << 1 << "Completed" << 47
                                         << hexBytes("09 00 43 6F 6D 70 6C 65 74 65 64");
    QTest::newRow("worksheet 0") << 7 << 0 << "Yes" << 48 << hexBytes("03 00 59 65 73");
    QTest::newRow("worksheet 20") << 7 << 20 << "Planned" << 68 << hexBytes("07 00 50 6C 61 6E 6E 65 64");
    QTest::newRow("worksheet blank") << 7 << 3 << " " << 51 << hexBytes("01 00 20");
    QTest::newRow("other document 21") << 13 << 21 << "Other Document" << 69
                                       << hexBytes("0E 00 4F 74 68 65 72 20 44 6F 63 75 6D 65 6E 74");
    // A length word plus 18 characters fills all 20 bytes, so nothing is padded and nothing may
    // spill into the next record.
    QTest::newRow("other document 41, a full record")
        << 13 << 41 << "Security Rule Doc." << 89
        << hexBytes("12 00 53 65 63 75 72 69 74 79 20 52 75 6C 65 20 44 6F 63 2E");
}

void TestComplianceStatus::pickWritesItsRecord()
{
    QFETCH(int, area);
    QFETCH(int, item);
    QFETCH(QString, picked);
    QFETCH(int, record);
    QFETCH(QByteArray, stored);

    TempProgramFolder tmp;
    // An empty file rather than none, so the write has to extend it to record * L bytes.
    tmp.put("Stat1.Fil", {}); // as the Action Area's load leaves a fresh folder
    ActionAreaState state = markedState();
    state.CurrentArea = area;
    state.ItemIndex = item;
    const QStringList before = state.StatusList;

    // storePick finds the record from CurrentArea and ItemIndex, writes that record and updates
    // the matching StatusList element.
    const StatusPick pick = storePick(tmp.folder(), state, picked);

    QCOMPARE(pick.outcome, StatusPick::Stored);
    QCOMPARE(pick.record, record);
    QVERIFY(pick.write.ok());
    QCOMPARE(pick.shown, picked);
    QVERIFY(!pick.warnNotImplemented);
    // The records before it are there and empty; nothing follows it.
    QCOMPARE(tmp.bytes("Stat1.Fil"), QByteArray((record - 1) * L, '\0') + padded(stored));
    QStringList expected = before;
    // Only the picked record's element changes; the marks at 0 and 90 to 92 stay.
    expected[record] = picked;
    QCOMPARE(state.StatusList, expected);

    ScriptedPrompts prompts;
    // No prompt is expected, so a plain store of anything other than Not Implemented shows
    // nothing.
    reportPick(prompts, pick);
    QVERIFY(prompts.verifyDone());
}

void TestComplianceStatus::pickKeepsOtherRecordsAndSurvivesARestart()
{
    TempProgramFolder tmp;
    tmp.put("stat1.fil", usedStatusFile());
    ActionAreaState state;
    QVERIFY(loadStatusList(tmp.folder(), state).ok());
    state.CurrentArea = 2;
    state.ItemIndex = 2; // Sanction Policy, record 3, "Not Implemented" until now

    const StatusPick pick = storePick(tmp.folder(), state, "Working");
    QCOMPARE(pick.outcome, StatusPick::Stored);

    QByteArray expected = usedStatusFile();
    // Record 3 spans bytes 40 to 59. Only those 20 bytes change, and the leftovers in other
    // records stay as written.
    expected.replace(2 * L, L, padded(hexBytes("07 00 57 6F 72 6B 69 6E 67")));
    // The write keeps the file's lower-case name instead of creating a second file.
    QCOMPARE(tmp.files(), QStringList{"stat1.fil"});
    QCOMPARE(tmp.bytes("stat1.fil"), expected);

    ActionAreaState restarted;
    QVERIFY(loadStatusList(tmp.folder(), restarted).ok());
    QCOMPARE(restarted.StatusList[3], QString("Working"));
    // Reloading from disk gives the same list the pick left in memory, so list and file agree.
    QCOMPARE(restarted.StatusList, state.StatusList);
}

// Picks that storePick only shows. Some come from areas whose items have no record: 0, 1 and 8 to
// 12, including area 9, which still offers the Current Status terms. Others have an ItemIndex
// outside the current area's range, such as 10 in area 3, whose items 0 to 9 map to records 24 to
// 33.
void TestComplianceStatus::pickOnlyShown_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("picked");
    QTest::newRow("safeguard example") << 9 << 14 << "Not Implemented";
    QTest::newRow("safeguard example, blank") << 9 << 0 << " ";
    QTest::newRow("disaster recovery plan") << 8 << 0 << "Pending";
    QTest::newRow("incident reports") << 10 << 0 << "Pending";
    QTest::newRow("archives") << 11 << 0 << "Pending";
    QTest::newRow("scanned docs") << 12 << 0 << "Pending";
    QTest::newRow("matrix") << 0 << 0 << "Pending";
    QTest::newRow("timeline") << 1 << 0 << "Pending";
    // ItemIndex still names a button of the area left before.
    QTest::newRow("physical, administrative index") << 3 << 10 << "Pending";
    // Area 2 item 22 maps to record 23, so index 23 would give record 24, which belongs to area
    // 3's item 0.
    QTest::newRow("administrative, index 23") << 2 << 23 << "Pending";
    QTest::newRow("policies, index 2") << 6 << 2 << "Pending";
    // Worksheet items run from 0 to 20 (records 48 to 68), so 21 would reach record 69, an other
    // document's record.
    QTest::newRow("worksheets, other document's index") << 7 << 21 << "Yes";
    // Other-document items run from 21 to 41, so 20 would land on the last worksheet's record.
    QTest::newRow("other documents, worksheet's index") << 13 << 20 << "Other Document";
    QTest::newRow("negative index") << 5 << -1 << "Pending";
}

void TestComplianceStatus::pickOnlyShown()
{
    QFETCH(int, area);
    QFETCH(int, item);
    QFETCH(QString, picked);

    TempProgramFolder tmp;
    ActionAreaState state = markedState();
    state.CurrentArea = area;
    state.ItemIndex = item;
    const QStringList before = state.StatusList;

    const StatusPick pick = storePick(tmp.folder(), state, picked);

    // ShownOnly leaves record at 0, writes nothing (no file is even created) and leaves the list
    // alone, while shown still carries the pick for the box.
    QCOMPARE(pick.outcome, StatusPick::ShownOnly);
    QCOMPARE(pick.record, 0);
    QCOMPARE(pick.shown, picked);
    QVERIFY(!pick.warnNotImplemented);
    QVERIFY(tmp.files().isEmpty());
    QCOMPARE(state.StatusList, before);
    ScriptedPrompts prompts;
    // Showing a pick without storing it raises no prompt.
    reportPick(prompts, pick);
    QVERIFY(prompts.verifyDone());
}

// Text that is not exactly one item of the area's list: free text, empty text, a term from another
// list, or a valid item with blanks around it, which shows no trimming is done. shown is the
// status already stored for that record; in usedStatusFile, record 1 holds Pending, 48 holds Yes
// and 89 holds Security Rule Doc.
void TestComplianceStatus::pickThatIsNoItemOfTheList_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("typed text") << 2 << 0 << "Done" << "Pending";
    QTest::newRow("empty") << 2 << 0 << "" << "Pending";
    QTest::newRow("worksheet term for a specification") << 2 << 0 << "Yes" << "Pending";
    QTest::newRow("specification term for a worksheet") << 7 << 0 << "Completed" << "Yes";
    QTest::newRow("item with blanks around it") << 13 << 41 << " Other Document " << "Security Rule Doc.";
}

void TestComplianceStatus::pickThatIsNoItemOfTheList()
{
    QFETCH(int, area);
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    TempProgramFolder tmp;
    tmp.put("Stat1.Fil", usedStatusFile());
    ActionAreaState state;
    QVERIFY(loadStatusList(tmp.folder(), state).ok());
    const QStringList before = state.StatusList;
    state.CurrentArea = area;
    state.ItemIndex = item;

    const StatusPick pick = storePick(tmp.folder(), state, text);

    // NotATerm changes neither the file nor the list, and the box goes back to the stored value.
    QCOMPARE(pick.outcome, StatusPick::NotATerm);
    QCOMPARE(pick.shown, shown);
    QCOMPARE(tmp.bytes("Stat1.Fil"), usedStatusFile());
    QCOMPARE(state.StatusList, before);
}

void TestComplianceStatus::notImplementedWarnsEachTime()
{
    TempProgramFolder tmp;
    ActionAreaState state;
    state.CurrentArea = 4;
    state.ItemIndex = 2; // Automatic Logoff, record 36
    const QString warning = "If this safeguard is not being implemented, be sure and\n"
                            "document in the Action Taken or Comments/Notes\n"
                            "area why it is not being implemented!";
    ScriptedPrompts prompts;
    // Expected twice, once per pick, because the warning is raised again for the same item, not
    // only the first time.
    prompts.expect(PromptIcon::Critical, "Safeguard Not Being Implemented", warning);
    prompts.expect(PromptIcon::Critical, "Safeguard Not Being Implemented", warning);

    // Nothing is loaded or put beforehand, so the first write creates Stat1.Fil itself.
    for (int i = 0; i < 2; ++i) {
        const StatusPick pick = storePick(tmp.folder(), state, "Not Implemented");
        QCOMPARE(pick.outcome, StatusPick::Stored);
        // warnNotImplemented asks reportPick for the warning, while the pick itself is already
        // Stored. The file then holds 35 zero records (700 bytes) before record 36.
        QVERIFY(pick.warnNotImplemented);
        // Stored before the warning is shown.
        QCOMPARE(tmp.bytes("Stat1.Fil"),
                 QByteArray(35 * L, '\0') + padded(hexBytes("0F 00 4E 6F 74 20 49 6D 70 6C 65 6D 65 6E 74 65 64")));
        QCOMPARE(state.StatusList[36], QString("Not Implemented"));
        reportPick(prompts, pick);
    }
    QString why;
    QVERIFY2(prompts.verifyDone(&why), qPrintable(why));
    // Both warnings offer only an Ok button.
    for (const Prompt& p : prompts.shown())
        QCOMPARE(p.buttons, PromptButtons::Ok);
}

// Cases where the write to Stat1.Fil fails. kept is the value already stored for the record, or
// empty when there is no file. title is the list's caption without its colon, and it heads the
// error prompt.
void TestComplianceStatus::failedWriteKeepsTheStoredStatus_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("title");
    QTest::newRow("specification") << true << 2 << 0 << "Not Implemented" << 1 << "Pending" << "Current Status";
    QTest::newRow("blank over a status") << true << 3 << 0 << " " << 24 << "Completed" << "Current Status";
    QTest::newRow("worksheet") << true << 7 << 0 << "No" << 48 << "Yes" << "Compliance Status";
    QTest::newRow("other document") << true << 13 << 41 << "Other Document" << 89 << "Security Rule Doc."
                                    << "Document Type";
    // No file and no load, so the list starts empty, kept is empty, and the failed create must
    // leave no file behind.
    QTest::newRow("no file yet") << false << 6 << 1 << "Completed" << 47 << "" << "Current Status";
}

void TestComplianceStatus::failedWriteKeepsTheStoredStatus()
{
    QFETCH(bool, fileThere);
    QFETCH(int, area);
    QFETCH(int, item);
    QFETCH(QString, picked);
    QFETCH(int, record);
    QFETCH(QString, kept);
    QFETCH(QString, title);

    TempProgramFolder tmp;
    if (fileThere)
        tmp.put("Stat1.Fil", usedStatusFile());
    ActionAreaState state;
    if (fileThere)
        QVERIFY(loadStatusList(tmp.folder(), state).ok());
    const QStringList before = state.StatusList;
    state.CurrentArea = area;
    state.ItemIndex = item;
    // The fault is set after the load, so only the pick's write fails.
    tmp.folder().setWriteFault(failStat1);

    const StatusPick pick = storePick(tmp.folder(), state, picked);

    // Failed still reports the record it tried, but shown reverts to the kept value and the list
    // is not updated, so memory never runs ahead of disk.
    QCOMPARE(pick.outcome, StatusPick::Failed);
    QCOMPARE(pick.record, record);
    QCOMPARE(pick.write.status, WriteResult::IoError);
    QCOMPARE(pick.shown, kept);
    // No reminder is raised, even when the pick was Not Implemented, as in the first row.
    QVERIFY(!pick.warnNotImplemented);
    QCOMPARE(state.StatusList, before);
    if (fileThere)
        QCOMPARE(tmp.bytes("Stat1.Fil"), usedStatusFile());
    else
        QVERIFY(tmp.files().isEmpty());

    // The failure is told, naming the file, and no reminder follows it.
    ScriptedPrompts prompts;
    // One Critical prompt whose text names the file. verifyDone fails if the reminder or any other
    // prompt follows.
    prompts.expectContaining(PromptIcon::Critical, title, "Stat1.Fil");
    reportPick(prompts, pick);
    QString why;
    QVERIFY2(prompts.verifyDone(&why), qPrintable(why));
}

void TestComplianceStatus::emptiedDocumentLosesItsStatus()
{
    TempProgramFolder tmp;
    tmp.put("Stat1.Fil", usedStatusFile());
    ActionAreaState state;
    QVERIFY(loadStatusList(tmp.folder(), state).ok());
    // User document 3 maps to record 51, which holds Partial in usedStatusFile.
    const int record = statusRecordOfUserDoc(3);
    QCOMPARE(record, 51);
    QCOMPARE(state.StatusList[record], QString("Partial"));

    // Writing an empty string zeroes the whole record, length word included, giving the same bytes
    // as an untouched record.
    QVERIFY(writeStatus(tmp.folder(), state, record, QString()).ok());

    QByteArray expected = usedStatusFile();
    // Record 51 starts at 50 * L, which is byte 1000.
    expected.replace(50 * L, L, QByteArray(L, '\0'));
    QCOMPARE(tmp.bytes("Stat1.Fil"), expected);
    QCOMPARE(state.StatusList[record], QString());
}

void TestComplianceStatus::complianceStatusTermsBox()
{
    // The exact text, including blanks at line ends and indents; the prompt must match it
    // character for character.
    const QString text = "Explanation of Compliance Status Terms:\n"
                         "\n"
                         "Yes - Actions, policies and or software tools, etc. have been put in \n"
                         "          place to bring this risk into reasonable compliance with the rule.\n"
                         "\n"
                         "No  - This risk is not currently in reasonable compliance with the rule.\n"
                         "\n"
                         "Partial - Actions, policies and or software tools, etc. have been put\n"
                         "               in place to partially bring this risk into reasonable\n"
                         "               compliance with the rule.\n"
                         "\n"
                         "Planned - Actions, etc. are being planned to be implemented in the\n"
                         "                 future to bring this risk into reasonable compliance with\n"
                         "                 the rule.";
    ScriptedPrompts prompts;
    prompts.expect(PromptIcon::Information, "Compliance Status Terms", text);
    showComplianceStatusTerms(prompts);
    QString why;
    QVERIFY2(prompts.verifyDone(&why), qPrintable(why));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().buttons, PromptButtons::Ok);
    // 14 lines, counting the empty separator lines.
    QCOMPARE(prompts.shown().first().text.split('\n').size(), 14);
}

// Nothing here needs a GUI, so the test runs without one.
QTEST_GUILESS_MAIN(TestComplianceStatus)
#include "tst_compliancestatus.moc"
