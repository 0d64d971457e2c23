/*
 * Checks the fixed table of 47 entries and five groups that SpecTable exposes against copies
 * written out here, field by field. Each data-driven slot adds one row per entry or group, and its
 * matching test slot reads that row back through QFETCH. The other slots walk the whole table.
 * They check requirement counts, that the groups cover the entries, the lookup from area and
 * button index to entry number, the three label strings built for an entry, and the rectangles
 * laid out for each group's buttons. Every check reads static tables only, so the slots run in any
 * order and need no setup.
 */
#include "standards/SpecTable.h"

#include <QtTest>
#include <numeric>

// The table of the 47 entries and its five groups, written out again here so that a
// changed text, mark or number fails.
class TestSpecTable : public QObject
{
    Q_OBJECT
private slots:
    // Each _data slot declares columns that its namesake reads back with QFETCH by the same name
    // and type, so renaming a column on one side alone makes the fetch fail when the test runs.
    void entries_data();
    void entries();
    void requirementCounts();
    void groups_data();
    void groups();
    void buttonPlaces();
    void everyEntryInExactlyOneGroup();
    void groupOfEntry_data();
    void groupOfEntry();
    void specNumberFromAreaAndButton_data();
    void specNumberFromAreaAndButton();
    void labels_data();
    void labels();
};

void TestSpecTable::entries_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("specification");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("reference"); // empty: composed by the program
    QTest::addColumn<bool>("overview");

    // row adds one data row named by number and full name, always with overview false; the two
    // overview rows are added by hand below because they need an empty standard, section,
    // specification and mark.
    auto row = [](int n, const char* caption, const char* fullName, const char* standard, const char* section,
                  const char* specification, const char* mark, const char* reference) {
        QTest::addRow("%d %s", n, fullName) << n << QString(caption) << QString(fullName) << QString(standard)
                                            << QString(section) << QString(specification) << QString(mark)
                                            << QString(reference) << false;
    };
    // same serves entries whose caption and full name are one string, which holds for every entry
    // from 23 on that goes through it.
    auto same = [&row](int n, const char* name, const char* standard, const char* section,
                       const char* specification, const char* mark, const char* reference) {
        row(n, name, name, standard, section, specification, mark, reference);
    };
    // An empty reference means the entry names no reference file, and the entries slot then
    // expects referenceBuiltIn() to be true.
    const char* builtIn = "";

    // Texts are copied character for character as the table holds them, so any edit to a caption,
    // standard, section or specification fails here.
    row(0, "Risk Analysis", "Risk Analysis", "Security Mananagement Process", "164.308(a)(1)", "Risk Analysis (R)",
        "R", "RefRA1.Dat");
    row(1, "Risk Management", "Risk Management", "Security Mananagement Process", "164.308(a)(1)",
        "Risk Management (R)", "R", "RefRM1.Dat");
    row(2, "Sanction Policy", "Sanction Policy", "Security Mananagement Process", "164.308(a)(1)",
        "Sanction Policy (R)", "R", "RefSC1.Dat");
    row(3, "Information System...", "Information System Activity Review", "Security Mananagement Process",
        "164.308(a)(1)", "Information System Activity Review (R)", "R", builtIn);
    row(4, "Assigned Security...", "Assigned Security Responsibility", "Assigned Security Responsibility",
        "164.308(a)(2)", "Assigned Security Responsibility (R)", "R", builtIn);
    row(5, "Authorization...", "Authorization and/or Supervision", "Workforce Security", "164.308(a)(3)",
        "Authorization and/or Supervision (A)", "A", builtIn);
    row(6, "Workforce Clearance", "Workforce Clearance Procedure", "Workforce Security", "164.308(a)(3)",
        "Workforce Clearance Procedure (A)", "A", builtIn);
    row(7, "Termination Proc.", "Termination Procedures", "Workforce Security", "164.308(a)(3)",
        "Termination Procedures (A)", "A", "RefTM1.Dat");
    row(8, "Isolating C. H.", "Isolating Health Care Clearing House Function", "Information Access Management",
        "164.308(a)(4)", "Isolating Health care Clearinghouse Function(R)", "R", builtIn);
    row(9, "Access Auth..", "Access Authorization", "Information Access Management", "164.308(a)(4)",
        "Access Authorization (A)", "A", "RefAA1.Dat");
    row(10, "Access Est..", "Access Establishment and Modification", "Information Access Management",
        "164.308(a)(4)", "Access Establishment and Modification (A)", "A", "RefAE1.Dat");
    row(11, "Security Rem..", "Security Reminders", "Security Awareness and Training", "164.308(a)(5)",
        "Security Reminders (A)", "A", builtIn);
    row(12, "Protection fr..", "Protection from Malicious Software", "Security Awareness and Training",
        "164.308(a)(5)", "Protection from Malicious Software (A)", "A", builtIn);
    row(13, "Log-in Monitoring", "Log-in Monitoring", "Security Awareness and Training", "164.308(a)(5)",
        "Log-in Monitoring (A)", "A", builtIn);
    row(14, "Password Man..", "Password Management", "Security Awareness and Training", "164.308(a)(5)",
        "Password Management (A)", "A", builtIn);
    // Captions keep the doubled ampersand; labels() shows it as a single one, as the label rows
    // for 22 and 25 check.
    row(15, "Resp. && Report.", "Response and Reporting", "Security Incident Procedures", "164.308(a)(6)",
        "Response and Reporting (R)", "R", builtIn);
    row(16, "Data Backup", "Data Backup Plan", "Contingency Plan", "164.308(a)(7)", "Data Backup Plan (R)", "R",
        builtIn);
    row(17, "Disaster Recovery", "Disaster Recovery Plan", "Contingency Plan", "164.308(a)(7)",
        "Disaster Recovery Plan (R)", "R", builtIn);
    row(18, "Emergency Mode", "Emergency Mode Operation Plan", "Contingency Plan", "164.308(a)(7)",
        "Emergency Mode Operation (R)", "R", builtIn);
    row(19, "Testing && Revision", "Testing and Revision Procedure", "Contingency Plan", "164.308(a)(7)",
        "Testing and Revision Procedure (A)", "A", builtIn);
    row(20, "Applications..", "Applications and Data Criticality Analysis", "Contingency Plan", "164.308(a)(7)",
        "Applications and Data Criticality Analysis (A)", "A", builtIn);
    row(21, "Evaluation", "Evaluation", "Evaluation", "164.308(a)(8)", "Evaluation (R)", "R", "RefEV1.Dat");
    // The section 164.308(B)(1) still starts with the administrative group's 164.308, so the
    // section check in the groups slot accepts it.
    row(22, "Business Assoc..", "Business Associate Contracts And Other Arrangements",
        "Business Associate Contacts && Other Arrangements", "164.308(B)(1)",
        "Written Contract or Other Arrangements (R)", "R", builtIn);

    same(23, "Contingency Operation", "Facility Access Controls", "164.310(a)(1)", "Contingency Operation (A)", "A",
         builtIn);
    same(24, "Facility Security Plan", "Facility Access Controls", "164.310(a)(1)", "Facility Security Plan (A)",
         "A", "RefFS1.Dat");
    same(25, "Access Control and Validation", "Facility Access Controls", "164.310(a)(1)",
         "Access Control && Validation Procedures (A)", "A", builtIn);
    same(26, "Maintenance Records", "Facility Access Controls", "164.310(a)(1)", "Maintenance Records (A)", "A",
         builtIn);
    same(27, "Workstation Use", "Workstation Use", "164.310(b)", "Workstation Use (R)", "R", "RefWU1.Dat");
    same(28, "Workstation Security", "Workstation Security", "164.310(c)", "Workstation Security (R)", "R",
         builtIn);
    same(29, "Disposal", "Device and Media Controls", "164.310(d)(1)", "Disposal (R)", "R", builtIn);
    same(30, "Media Re-use", "Device and Media Controls", "164.310(d)(1)", "Media Re-use (R)", "R", builtIn);
    same(31, "Accountability", "Device and Media Controls", "164.310(d)(1)", "Accountability (A)", "A", builtIn);
    same(32, "Data Backup and Storage", "Device and Media Controls", "164.310(d)(1)", "Data Backup and Storage (A)",
         "A", builtIn);

    same(33, "Unique User Identification", "Access Controls", "164.312(a)(1)", "Unique User Identification (R)",
         "R", builtIn);
    same(34, "Emergency Access Procedure", "Access Controls", "164.312(a)(1)", "Emergency Access Procedure (R)",
         "R", builtIn);
    same(35, "Automatic Logoff", "Access Controls", "164.312(a)(1)", "Automatic Logoff (A)", "A", builtIn);
    same(36, "Encryption and Decryption", "Access Controls", "164.312(a)(1)", "Encryption and Decryption (A)", "A",
         builtIn);
    same(37, "Audit Controls", "Audit Controls", "164.312(b)", "Audit Controls (R)", "R", "RefAuditC.Dat");
    same(38, "Mechanism to Authenticate Electronic PHI", "Ingerity", "164.312(c)(1)",
         "Mechanism to Authenticate Electronic PHI (A)", "A", builtIn);
    same(39, "Person or entity Authentication", "Person or Entity Authentication", "164.312(d)",
         "Person or Entity Authentication (R)", "R", builtIn);
    same(40, "Integrity Controls", "Transmission Security", "164.312(e)(1)", "Integrity Controls (A)", "A",
         builtIn);
    same(41, "Encryption", "Transmission Security", "164.312(e)(1)", "Encryption (A)", "A", "RefEnc1.Dat");

    // Overview rows carry no standard, section, specification or mark; requirementCounts checks
    // that only such entries have SpecRequirement::None, whose mark compares equal to the empty
    // string.
    QTest::addRow("42 overview") << 42 << QString("Organizational Requirements Overview")
                                 << QString("Organizational Requirements Overview") << QString() << QString()
                                 << QString() << QString() << QString("OrgReq1.Dat") << true;
    same(43, "Business associate contracts or other arrangements Standard",
         "Business associate contracts or other arrangements", "164.314(a)(1)",
         "Business associate contracts or other ... (R)", "R", "OrgRef2.Dat");
    same(44, "Requirements for group health plans Standard", "Requirements for Health Group Plans", "164.314(b)(1)",
         "Requirements for Health Group Plans (R)", "R", builtIn);

    QTest::addRow("45 overview") << 45 << QString("Policies and Procedures and Documentation Requirements Overview")
                                 << QString("Policies and Procedures and Documentation Requirements Overview")
                                 << QString() << QString() << QString() << QString() << QString("PPReq1.Dat")
                                 << true;
    // Documentation shares PPReq1.Dat with the overview before it, and its specification is the
    // bare mark.
    same(46, "Documentation", "Documentation", "164.316", "(R)", "R", "PPReq1.Dat");
}

// For one row, entry(n) must point into entries() at position n and carry n as its SpecNumber; the
// remaining fields are then compared one by one.
void TestSpecTable::entries()
{
    QFETCH(int, n);
    QFETCH(QString, caption);
    QFETCH(QString, fullName);
    QFETCH(QString, standard);
    QFETCH(QString, section);
    QFETCH(QString, specification);
    QFETCH(QString, mark);
    QFETCH(QString, reference);
    QFETCH(bool, overview);

    // The size is checked on every row, so a table that gains an entry fails even though rows 0 to
    // 46 still match.
    QCOMPARE(SpecTable::entries().size(), 47);
    const SpecEntry* e = SpecTable::entry(n);
    QVERIFY(e);
    // Pointer equality shows that entry(n) indexes straight into entries(), so entry numbers and
    // list positions coincide.
    QCOMPARE(e, &SpecTable::entries().at(n));
    QCOMPARE(e->SpecNumber, n);
    QCOMPARE(e->caption, caption);
    QCOMPARE(e->fullName, fullName);
    QCOMPARE(e->standard, standard);
    QCOMPARE(e->section, section);
    QCOMPARE(e->specification, specification);
    // The requirement is compared through mark(), which fixes how Required, Addressable and None
    // map to "R", "A" and the empty string.
    QCOMPARE(SpecTable::mark(e->requirement), mark);
    QCOMPARE(e->referenceFile, reference);
    // referenceBuiltIn() must follow the reference file exactly: an empty name means built in, and
    // any file name means not.
    QCOMPARE(e->referenceBuiltIn(), reference.isEmpty());
    QCOMPARE(e->overview, overview);
}

// Tallies requirement kinds over the whole table: 23 Required plus 22 Addressable plus 2 None
// gives the 47 entries.
void TestSpecTable::requirementCounts()
{
    int required = 0, addressable = 0, none = 0;
    for (const SpecEntry& e : SpecTable::entries()) {
        switch (e.requirement) {
        case SpecRequirement::Required:
            ++required;
            break;
        case SpecRequirement::Addressable:
            ++addressable;
            break;
        case SpecRequirement::None:
            ++none;
            // None is allowed only on overview entries; the failure message names the offending
            // entry.
            QVERIFY2(e.overview, qPrintable(e.fullName));
            break;
        }
    }
    QCOMPARE(required, 23);
    QCOMPARE(addressable, 22);
    QCOMPARE(none, 2);
    // entry() returns null outside 0..46 rather than indexing past the list.
    QVERIFY(!SpecTable::entry(-1));
    QVERIFY(!SpecTable::entry(47));
}

// One row per group in table order: index is its position in groups(), and area is the AreaIndex
// by which groupOfArea finds it.
void TestSpecTable::groups_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("areaCaption");
    QTest::addColumn<QString>("buttonRow");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("firstStatusRecord");
    QTest::addColumn<QList<int>>("buttonsPerLine");
    QTest::addColumn<bool>("wideColumn");

    // base and count give each group's range: administrative 0 to 22, physical 23 to 32 (23 + 10 -
    // 1), technical 33 to 41, organizational 42 to 44, and policies 45 and 46.
    QTest::newRow("administrative") << 0 << "Administrative Safeguards" << 2 << "Administrative Safeguards"
                                    << "SSCommand14" << 0 << 23 << "164.308" << 1 << QList<int>{7, 8, 8} << false;
    QTest::newRow("physical") << 1 << "Physical Safeguards" << 3 << "Physical Safeguards" << "SSCommand17" << 23
                              << 10 << "164.310" << 24 << QList<int>{3, 4, 3} << false;
    QTest::newRow("technical") << 2 << "Technical Safeguards" << 4 << "Technical Safeguards" << "SSCommand16" << 33
                               << 9 << "164.312" << 34 << QList<int>{3, 3, 3} << false;
    // Only the last two groups set wideColumn, and their areaCaption text differs from their name.
    QTest::newRow("organizational") << 3 << "Organizational Requirements" << 5 << "Organization Requirements"
                                    << "SSCommand15" << 42 << 3 << "164.314" << 43 << QList<int>{1, 1, 1} << true;
    QTest::newRow("policies") << 4 << "Policies and Procedures and Documentation Requirements" << 6
                              << "Policies and Proceedures" << "SSCommand13" << 45 << 2 << "164.316" << 46
                              << QList<int>{1, 1} << true;
}

void TestSpecTable::groups()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, area);
    QFETCH(QString, areaCaption);
    QFETCH(QString, buttonRow);
    QFETCH(int, base);
    QFETCH(int, count);
    QFETCH(QString, section);
    QFETCH(int, firstStatusRecord);
    QFETCH(QList<int>, buttonsPerLine);
    QFETCH(bool, wideColumn);

    QCOMPARE(SpecTable::groups().size(), 5);
    const SpecGroup& g = SpecTable::groups().at(index);
    QCOMPARE(g.name, name);
    QCOMPARE(g.AreaIndex, area);
    QCOMPARE(g.areaCaption, areaCaption);
    QCOMPARE(g.buttonRow, buttonRow);
    QCOMPARE(g.SpecGroupBase, base);
    QCOMPARE(g.count, count);
    QCOMPARE(g.section, section);
    // In every row here firstStatusRecord() equals base plus one; for the physical group that is
    // 23 + 1 = 24.
    QCOMPARE(g.firstStatusRecord(), firstStatusRecord);
    QCOMPARE(g.buttonsPerLine, buttonsPerLine);
    QCOMPARE(g.wideColumn, wideColumn);
    // groupOfArea must return the very element held in groups(), so the pointers are compared, not
    // the contents.
    QCOMPARE(SpecTable::groupOfArea(area), &g);
    // Every button of the row has its place in a line.
    QCOMPARE(std::accumulate(buttonsPerLine.begin(), buttonsPerLine.end(), 0), count);
    // Each entry's section lies in its group's section of the rule.
    for (int n = base; n < base + count; ++n)
        QVERIFY2(SpecTable::entry(n)->overview || SpecTable::entry(n)->section.startsWith(section), qPrintable(name));
    // Only the two small groups open on an overview.
    QCOMPARE(SpecTable::entry(base)->overview, wideColumn);
}

// The groups must tile 0..46 in table order, with no gap and no overlap.
void TestSpecTable::everyEntryInExactlyOneGroup()
{
    // No number skipped or shared: each group's last entry plus one is the next base.
    int next = 0;
    for (const SpecGroup& g : SpecTable::groups()) {
        QCOMPARE(g.SpecGroupBase, next);
        // For administrative, last() is 22, so the physical base checked on the next pass must be
        // 23.
        next = g.last() + 1;
    }
    // After the policies group, whose last entry is 46, the chain must end at exactly 47.
    QCOMPARE(next, 47);
    // This cross-checks through contains(): each number must be claimed by exactly one group, and
    // the failing number goes into the message.
    for (int n = 0; n < 47; ++n) {
        int holders = 0;
        for (const SpecGroup& g : SpecTable::groups())
            holders += g.contains(n) ? 1 : 0;
        QVERIFY2(holders == 1, qPrintable(QString::number(n)));
    }
    // Only areas 2 to 6 hold groups; areas 0, 1 and 7 to 13, and the out-of-range -1 and 14, all
    // give null.
    for (int area : {0, 1, 7, 8, 9, 10, 11, 12, 13, -1, 14})
        QVERIFY(!SpecTable::groupOfArea(area));
}

void TestSpecTable::groupOfEntry_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("area"); // 0: no group
    // Each group's first and last entries are paired with its area, so an off-by-one at either end
    // of a range lands in the neighbouring group and fails.
    QTest::newRow("first") << 0 << 2;
    QTest::newRow("last administrative") << 22 << 2;
    QTest::newRow("first physical") << 23 << 3;
    QTest::newRow("last physical") << 32 << 3;
    QTest::newRow("first technical") << 33 << 4;
    QTest::newRow("last technical") << 41 << 4;
    QTest::newRow("organizational overview") << 42 << 5;
    QTest::newRow("last organizational") << 44 << 5;
    QTest::newRow("policies overview") << 45 << 6;
    QTest::newRow("documentation") << 46 << 6;
    // groupOf gives null outside 0..46, which the slot maps to area 0.
    QTest::newRow("below") << -1 << 0;
    QTest::newRow("past the end") << 47 << 0;
}

void TestSpecTable::groupOfEntry()
{
    QFETCH(int, n);
    QFETCH(int, area);
    const SpecGroup* g = SpecTable::groupOf(n);
    // A null group becomes 0 before the compare; this cannot be confused with a real group,
    // because everyEntryInExactlyOneGroup shows that area 0 holds none.
    QCOMPARE(g ? g->AreaIndex : 0, area);
}

// For a group's area, specNumberFor(area, item) gives base + item when 0 <= item < count, and no
// value otherwise; area 9 is the one non-group area that still yields an entry.
void TestSpecTable::specNumberFromAreaAndButton_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("n"); // -1: no current entry
    QTest::newRow("administrative 0") << 2 << 0 << 0;
    QTest::newRow("administrative 14 is the example's entry") << 2 << 14 << 14;
    QTest::newRow("administrative 22") << 2 << 22 << 22;
    // The administrative count is 23, so index 23 gives nothing here, even though 23 is a valid
    // entry number in the physical group.
    QTest::newRow("administrative past its row") << 2 << 23 << -1;
    QTest::newRow("physical 0") << 3 << 0 << 23;
    // 23 + 9 = 32, the physical group's last entry.
    QTest::newRow("physical 9") << 3 << 9 << 32;
    // The physical count is 10, so index 10 falls outside its row.
    QTest::newRow("physical with an administrative index") << 3 << 10 << -1;
    QTest::newRow("technical 8") << 4 << 8 << 41;
    QTest::newRow("organizational overview") << 5 << 0 << 42;
    QTest::newRow("organizational 2") << 5 << 2 << 44;
    QTest::newRow("organizational past its row") << 5 << 3 << -1;
    QTest::newRow("policies overview") << 6 << 0 << 45;
    QTest::newRow("documentation") << 6 << 1 << 46;
    QTest::newRow("policies past its row") << 6 << 2 << -1;
    QTest::newRow("negative index") << 2 << -1 << -1;
    // Area 9 yields entry 14 whatever the index, as both 0 and 30 show.
    QTest::newRow("safeguard example") << 9 << 0 << 14;
    QTest::newRow("safeguard example ignores the index") << 9 << 30 << 14;
    // Areas 0, 1, 7 and 13 hold no group and give no entry.
    QTest::newRow("matrix") << 0 << 0 << -1;
    QTest::newRow("timeline") << 1 << 0 << -1;
    QTest::newRow("worksheets") << 7 << 3 << -1;
    QTest::newRow("other documents") << 13 << 21 << -1;
}

void TestSpecTable::specNumberFromAreaAndButton()
{
    QFETCH(int, area);
    QFETCH(int, item);
    QFETCH(int, n);
    // value_or(-1) folds the empty optional into the -1 that the data column uses for no entry.
    QCOMPARE(SpecTable::specNumberFor(area, item).value_or(-1), n);
}

// Each label string starts with a blank; entry labels read "Standard:", "Section:" and
// "Specification:" followed by the table text.
void TestSpecTable::labels_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("label5");
    QTest::addColumn<QString>("label6");
    QTest::addColumn<QString>("label7");
    QTest::newRow("0") << 0 << " Standard: Security Mananagement Process" << " Section: 164.308(a)(1)"
                       << " Specification: Risk Analysis (R)";
    // The specification is repeated exactly as stored, so no blank is put before "(R)".
    QTest::newRow("8 no blank before the mark")
        << 8 << " Standard: Information Access Management" << " Section: 164.308(a)(4)"
        << " Specification: Isolating Health care Clearinghouse Function(R)";
    // Doubled ampersands in the table come out single in the label.
    QTest::newRow("22 capital B, one ampersand")
        << 22 << " Standard: Business Associate Contacts & Other Arrangements" << " Section: 164.308(B)(1)"
        << " Specification: Written Contract or Other Arrangements (R)";
    QTest::newRow("25 one ampersand") << 25 << " Standard: Facility Access Controls" << " Section: 164.310(a)(1)"
                                      << " Specification: Access Control & Validation Procedures (A)";
    QTest::newRow("38") << 38 << " Standard: Ingerity" << " Section: 164.312(c)(1)"
                        << " Specification: Mechanism to Authenticate Electronic PHI (A)";
    // For an overview, the first label is its full name without the "Standard:" prefix, the second
    // drops the colon and uses the group's section, and the third is empty.
    QTest::newRow("42 overview") << 42 << " Organizational Requirements Overview" << " Section 164.314" << "";
    QTest::newRow("45 overview") << 45 << " Policies and Procedures and Documentation Requirements"
                                 << " Section 164.316" << "";
    QTest::newRow("46 the mark alone") << 46 << " Standard: Documentation" << " Section: 164.316"
                                       << " Specification: (R)";
    // A number outside the table gives three empty strings.
    QTest::newRow("outside the table") << 47 << "" << "" << "";
}

void TestSpecTable::labels()
{
    QFETCH(int, n);
    QFETCH(QString, label5);
    QFETCH(QString, label6);
    QFETCH(QString, label7);
    const SpecLabels l = SpecTable::labels(n);
    QCOMPARE(l.standard, label5);
    QCOMPARE(l.section, label6);
    QCOMPARE(l.specification, label7);
}

// Checks the layout of every group's button row, then pins exact rectangles for one three-line
// group and one wide-column group.
void TestSpecTable::buttonPlaces()
{
    for (const SpecGroup& g : SpecTable::groups()) {
        const QList<QRect> places = SpecTable::buttonPlaces(g);
        // buttonPlaces returns one rectangle per button, in entry order.
        QCOMPARE(places.size(), g.count);
        // Every button stays inside the 14895-twip frame, clear of its neighbours.
        for (int i = 0; i < places.size(); ++i) {
            // The left edge is at least 90 and the right edge at most 90 + 14715 = 14805.
            QVERIFY2(places[i].left() >= 90 && places[i].left() + places[i].width() <= 90 + 14715,
                     qPrintable(g.name));
            for (int j = 0; j < i; ++j)
                QVERIFY2(!places[i].intersects(places[j]), qPrintable(g.name));
        }
    }
    // Administrative: lines of 7, 8 and 8 share the row's width.
    const QList<QRect> admin = SpecTable::buttonPlaces(*SpecTable::groupOfArea(2));
    // On the first administrative line the buttons are 2072 wide with a step of 2102, leaving a
    // 30-twip gap; the seven buttons span 7*2072 + 6*30 = 14684, within 14715.
    QCOMPARE(admin[0], QRect(90, 120, 2072, 285));
    // The seventh button, index 6, ends that first line of seven.
    QCOMPARE(admin[6], QRect(90 + 6 * 2102, 120, 2072, 285));
    // The line of eight narrows the buttons to 1809 with a step of 1839 (8*1809 + 7*30 = 14682),
    // and each line drops by 300: 285 high plus a 15-twip gap.
    QCOMPARE(admin[7], QRect(90, 420, 1809, 285));
    // Index 22 is the eighth button of the third line, at left 90 + 7*1839 = 12963.
    QCOMPARE(admin[22], QRect(90 + 7 * 1839, 720, 1809, 285));
    // The small groups: one centred column of wide buttons.
    const QList<QRect> org = SpecTable::buttonPlaces(*SpecTable::groupOfArea(5));
    // The 6000-wide buttons are centred: 90 + (14715 - 6000) / 2 = 4447.5, kept as 4447, on the
    // same line tops of 120, 420 and 720.
    QCOMPARE(org, (QList<QRect>{{4447, 120, 6000, 285}, {4447, 420, 6000, 285}, {4447, 720, 6000, 285}}));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication without a display, and including the
// moc file supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSpecTable)
#include "tst_spectable.moc"
