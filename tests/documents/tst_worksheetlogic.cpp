/*
 * Checks the fixed-record titles file RAList.Fil and the template chosen for each document. Titles
 * are passed to DocumentTitles::store as a list indexed by record, built by typed. The file's
 * bytes are then compared with records built by titleRecord and read back with read.
 * Templates::forDocument picks a template and probe file from area, spec and worksheet, and
 * mustAsk and question use that choice to decide whether and how the user is asked before a
 * template replaces a document. Each test makes its own TempProgramFolder, so no state carries
 * from one test to the next.
 */
#include "documents/DocumentTitles.h"
#include "documents/Templates.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

namespace {

// A 20-byte text record: the length word, the text, zeros.
QByteArray titleRecord(const QByteArray& text)
{
    QByteArray r;
    // Example: "Old one" gives the bytes 7 and 0, then its seven letters.
    r.append(char(text.size())).append('\0').append(text);
    // Pads to 20 bytes after the 2 header bytes and the text, so the 13-letter "Vendor Review"
    // gets 5 zeros.
    r.append(20 - r.size(), '\0');
    return r;
}

QStringList typed(const QList<QPair<int, QString>>& entries)
{
    // Starts from DocumentTitles::Count empty strings so untyped slots stay empty; a repeated
    // index keeps the last text given.
    QStringList t(DocumentTitles::Count, QString());
    for (const auto& e : entries)
        t[e.first] = e.second;
    return t;
}

} // namespace

// The titles file of the document buttons and the choice of template.
class TestWorksheetLogic : public QObject
{
    Q_OBJECT
private slots:
    void titlesAreStoredAsTyped();
    void titlesLeaveUntypedRecords();
    void failedTitleSaveLeavesTheFile_data();
    void failedTitleSaveLeavesTheFile();
    void templateOfEachDocument_data();
    void templateOfEachDocument();
    void whenTheUserIsAsked_data();
    void whenTheUserIsAsked();
    void questionTexts();
};

void TestWorksheetLogic::titlesAreStoredAsTyped()
{
    TempProgramFolder tmp;
    // Slots 2 and 3 sit at offsets 40 and 60; the 18-letter title in slot 3 shows that a record
    // keeps at most 17 letters.
    const WriteResult r = DocumentTitles::store(
        tmp.folder(), typed({{0, QStringLiteral("Vendor Review")},
                             {2, QStringLiteral("Seventeen chars!!")},
                             {3, QStringLiteral("Eighteen chars!!!!")},
                             {41, QStringLiteral("   ")}}));
    QVERIFY2(r.ok(), qPrintable(r.message()));
    // The new file reaches through slot 41, the last one typed, and the slots between stay zero.
    QByteArray expected(42 * 20, '\0');
    expected.replace(0, 20, titleRecord("Vendor Review"));
    expected.replace(40, 20, titleRecord("Seventeen chars!!"));
    expected.replace(60, 20, titleRecord("Eighteen chars!!!")); // cut to 17
    expected.replace(41 * 20, 20, titleRecord("   "));         // blanks are a title
    QCOMPARE(tmp.bytes(QStringLiteral("RAList.Fil")), expected);

    const QStringList back = DocumentTitles::read(tmp.folder());
    QCOMPARE(back.size(), 42);
    QCOMPARE(back[2], QStringLiteral("Seventeen chars!!"));
    QCOMPARE(back[41], QStringLiteral("   "));
    // A title of blanks is stored and read back as typed, but it gives an empty caption.
    QCOMPARE(DocumentTitles::caption(back[41]), QString());
    QCOMPARE(back[1], QString());
}

void TestWorksheetLogic::titlesLeaveUntypedRecords()
{
    TempProgramFolder tmp;
    // A two-record file: storing only slot 1 overwrites that record and leaves slot 0 as it was.
    tmp.put(QStringLiteral("RAList.Fil"), titleRecord("Old one") + titleRecord("Old two"));
    QVERIFY(DocumentTitles::store(tmp.folder(), typed({{1, QStringLiteral("New two")}})).ok());
    // Records are only written, never cleared: the file keeps its length.
    QCOMPARE(tmp.bytes(QStringLiteral("RAList.Fil")), titleRecord("Old one") + titleRecord("New two"));

    // A missing file is made empty by the first entry into the areas.
    TempProgramFolder fresh;
    // ensureFile makes a missing file with no bytes, and reading that empty file still gives all
    // 42 slots as empty titles.
    QVERIFY(DocumentTitles::ensureFile(fresh.folder()).ok());
    QCOMPARE(fresh.bytes(QStringLiteral("RAList.Fil")), QByteArray());
    QCOMPARE(DocumentTitles::read(fresh.folder()), QStringList(42, QString()));
}

void TestWorksheetLogic::failedTitleSaveLeavesTheFile_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<int>("status");
    // Each row gives a title for slot 5 and the status store must return for it.
    QTest::newRow("disk full") << "Backups" << true << int(WriteResult::IoError);
    QTest::newRow("not Western European") << QStringLiteral("Review \u4e2d") << false
                                          << int(WriteResult::NotEncodable);
}

void TestWorksheetLogic::failedTitleSaveLeavesTheFile()
{
    QFETCH(QString, title);
    QFETCH(bool, diskFull);
    QFETCH(int, status);
    TempProgramFolder tmp;
    const QByteArray old = titleRecord("Old one");
    tmp.put(QStringLiteral("RAList.Fil"), old);
    // The fault returns true for every path, so each write fails as it would on a full disk.
    if (diskFull)
        tmp.folder().setWriteFault([](const QString&) { return true; });
    const WriteResult r =
        DocumentTitles::store(tmp.folder(), typed({{0, QStringLiteral("Fine")}, {5, title}}));
    QCOMPARE(int(r.status), status);
    QVERIFY(r.message().contains(QStringLiteral("RAList.Fil")));
    QCOMPARE(tmp.bytes(QStringLiteral("RAList.Fil")), old);
}

void TestWorksheetLogic::templateOfEachDocument_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("spec");
    QTest::addColumn<int>("worksheet");
    QTest::addColumn<QString>("templateFile"); // empty: no template
    QTest::addColumn<QString>("probe");
    // In areas 2 to 4 the template number is the spec plus 14 (spec 0 gives Misc14, spec 41 gives
    // Misc55), and the probe file is Policy followed by the spec.
    QTest::newRow("area 2, first entry") << 2 << 0 << 0 << "Misc14.Fl1" << "Policy0.Fil";
    QTest::newRow("area 2, last entry") << 2 << 22 << 0 << "Misc36.Fl1" << "Policy22.Fil";
    QTest::newRow("area 3, first entry") << 3 << 23 << 0 << "Misc37.Fl1" << "Policy23.Fil";
    QTest::newRow("area 4, ninth entry") << 4 << 41 << 0 << "Misc55.Fl1" << "Policy41.Fil";
    // The first entry of areas 5 and 6 has no template, and their other entries do not follow the
    // plus-14 rule: spec 43 gives Misc61.
    QTest::newRow("area 5, overview") << 5 << 42 << 0 << "" << "";
    QTest::newRow("area 5, second entry") << 5 << 43 << 0 << "Misc61.Fl1" << "Policy43.Fil";
    QTest::newRow("area 5, third entry") << 5 << 44 << 0 << "Misc62.Fl1" << "Policy44.Fil";
    QTest::newRow("area 6, overview") << 6 << 45 << 0 << "" << "";
    QTest::newRow("area 6, second entry") << 6 << 46 << 0 << "Misc63.Fl1" << "Policy46.Fil";
    // Areas 8, 9 and 7 have one template each whatever the spec; area 9 has no probe file, and
    // area 7 probes Wksht followed by the worksheet number.
    QTest::newRow("area 8, the plan") << 8 << 3 << 0 << "Misc60.Fl1" << "DRPln1.Fil";
    QTest::newRow("area 9, sample, always asks") << 9 << 14 << 0 << "Misc28.Fl1" << "";
    QTest::newRow("area 7, worksheet 20") << 7 << 5 << 20 << "Misc59.Fl1" << "Wksht20.Fil";
    // Areas 13 and 10 give no choice at all.
    QTest::newRow("area 13 has none") << 13 << 5 << 30 << "" << "";
    QTest::newRow("area 10 has none") << 10 << 5 << 0 << "" << "";
}

void TestWorksheetLogic::templateOfEachDocument()
{
    QFETCH(int, area);
    QFETCH(int, spec);
    QFETCH(int, worksheet);
    QFETCH(QString, templateFile);
    QFETCH(QString, probe);
    const std::optional<Templates::Choice> c = Templates::forDocument(area, spec, worksheet);
    // A row with an empty template file expects no choice.
    QCOMPARE(c.has_value(), !templateFile.isEmpty());
    if (!c)
        return;
    QCOMPARE(c->templateFile, templateFile);
    QCOMPARE(c->probeFile, probe);
    // Only a choice for area 7 is marked as a worksheet.
    QCOMPARE(c->worksheet, area == 7);
}

void TestWorksheetLogic::whenTheUserIsAsked_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("content");
    QTest::addColumn<bool>("ask");
    // The columns say whether the probe file exists, was loaded and holds text. A policy or plan
    // asks only when it holds text or exists but cannot be loaded.
    QTest::newRow("policy missing") << 2 << false << false << false << false;
    QTest::newRow("policy of blanks") << 2 << true << true << false << false;
    QTest::newRow("policy with text") << 2 << true << true << true << true;
    QTest::newRow("policy unreadable") << 2 << true << false << false << true;
    QTest::newRow("plan with text") << 8 << true << true << true << true;
    // A worksheet asks as soon as its file exists, even an empty one, and area 9 asks even with no
    // file.
    QTest::newRow("worksheet never saved") << 7 << false << false << false << false;
    QTest::newRow("worksheet saved empty") << 7 << true << true << false << true;
    QTest::newRow("sample, nothing of the user's") << 9 << false << false << false << true;
}

void TestWorksheetLogic::whenTheUserIsAsked()
{
    QFETCH(int, area);
    QFETCH(bool, exists);
    QFETCH(bool, loaded);
    QFETCH(bool, content);
    QFETCH(bool, ask);
    // Spec 5 with worksheet 3 gives a choice in every area these rows use, so the dereference
    // always has a value.
    const Templates::Choice c = *Templates::forDocument(area, 5, 3);
    QCOMPARE(Templates::mustAsk(c, {exists, loaded, content}), ask);
}

void TestWorksheetLogic::questionTexts()
{
    // The worksheet question places the given title in its text.
    const Prompt ws = Templates::question(*Templates::forDocument(7, 0, 2), 7, QStringLiteral("Vendor Review"));
    QCOMPARE(ws.title, QStringLiteral("New Worksheet"));
    QCOMPARE(ws.text, QStringLiteral("The program has detected an existing Vendor Review worksheet!\n\n"
                                     "If you insert template and save file the existing file will be "
                                     "overwritten!\n\nNew Worksheet?"));
    QCOMPARE(int(ws.icon), int(PromptIcon::Exclamation));
    QCOMPARE(int(ws.buttons), int(PromptButtons::YesNoCancel));
    QCOMPARE(ws.defaultButton, 2);
    // The plan question does not use a title, so an empty one is passed.
    const Prompt plan = Templates::question(*Templates::forDocument(8, 0, 0), 8, {});
    QCOMPARE(plan.title, QStringLiteral("Insert Template"));
    QCOMPARE(plan.text, QStringLiteral("The program has detected an existing Disaster Recovery Plan.\n\n"
                                       "If you insert template and save file the existing file will be "
                                       "overwritten!\n\nInsert new Template?"));
    // Area 2 with spec 5 gives the policy wording, which is checked only by its first line.
    QVERIFY(Templates::question(*Templates::forDocument(2, 5, 0), 2, {})
                .text.startsWith(QStringLiteral("The program has detected an existing Policy and Procedure/Plan.\n")));
}

QTEST_GUILESS_MAIN(TestWorksheetLogic)
#include "tst_worksheetlogic.moc"
