// The standards status report drawn into a print document: which tables the ticks
// print and where, every cell of the five tables with the statuses of a Stat1.Fil, the
// report's own font and colour whatever the print font, and its pages on small paper.

#include "common/ActionAreaState.h"
#include "common/Hinfo1.h"
#include "platform/printing/PrintDocument.h"
#include "platform/threed/FontSubstitutions.h"
#include "printing/StandardsReport.h"
#include "standards/ComplianceStatus.h"
#include "support/TempProgramFolder.h"

#include <QLocale>
#include <QTest>

namespace {

// Tests the printed standards report by building a StandardsReport into a PrintDocument from an
// ActionAreaState and a Hinfo1, then reading back the text and line items of every page. The tests
// check which tables print and in what order, the position, anchor and weight of every cell, the
// fonts and colours, page breaks on small paper, the date line under several locales, and how one
// tick clears others. A Run gives each test a fresh document, state and hinfo, seeded with a bold
// 20-point print font that the report must ignore. loadStatuses must run before build for the
// status column to fill. The helpers filter the placed items by kind and by text, and pick out
// each table by its outer left rule at x 100.
const QString Title = QStringLiteral("HIPAA Security Standards");
// The leading blanks are part of the text that withText compares, so the legend is only found when
// the report prints it exactly like this.
const QString Legend = QStringLiteral("      Legend:  R = Required    A = Addressable");
const QString AdminHeading = QStringLiteral("ADMINISTRATIVE SAFEGUARDS \u00A7164.308");
const QString PhysicalHeading = QStringLiteral("PHYSICAL SAFEGUARDS \u00A7164.310");
const QString TechnicalHeading = QStringLiteral("TECHNICAL SAFEGUARDS \u00A7164.312");
const QString OrgHeading = QStringLiteral("ORGANIZATIONAL REQUIREMENTS \u00A7164.314");
const QString PoliciesHeading =
    QStringLiteral("POLICIES AND PROCEDURES AND DOCUMENTATION REQUIREMENTS \u00A7164.316");
// Held in the order the tables print under All Safeguards, so headingsInOrder's result can be
// compared with it directly.
const QStringList AllHeadings{AdminHeading, PhysicalHeading, TechnicalHeading, OrgHeading, PoliciesHeading};

// One expected line of a table: -1 as entry for a line without status.
struct Line
{
    // Cell texts of one row; an empty string means no item is expected in that cell, and everyCell
    // then skips the cell instead of looking for a blank.
    QString standard, section, specification, mark;
    // Index of the Stat1.Fil record whose status fills Current Status; expectedStatus turns it
    // into text.
    int entry;
};

// One table as it should print: its heading, the label of its first column, and its rows top to
// bottom.
struct ExpectedTable
{
    QString heading;
    // "Standards" for every table except the last, whose single row is headed "Standard".
    QString firstColumn;
    QList<Line> lines;
};

// Built once as a function-local static; the entries skip 42 and 45, the two records the status
// file labels as overviews, so those texts must appear nowhere.
const QList<ExpectedTable>& expectedTables()
{
    // The Administrative table's last row only continues a standard's name: it has no section, so
    // no rule above it, and entry -1, so no status.
    static const QList<ExpectedTable> tables{
        {AdminHeading,
         "Standards",
         {
             {"Security Management Process", "164.308(a)(1)", "Risk Analysis", "R", 0},
             {"", "", "Risk Management", "R", 1},
             {"", "", "Sanction Policy", "R", 2},
             {"", "", "Information System Activity Review", "R", 3},
             {"Assigned Security Responsibility", "164.308(a)(2)", "", "R", 4},
             {"Workforce Security", "164.308(a)(3)", "Authorization and/or Supervision", "A", 5},
             {"", "", "Workforce Clearance Procedure", "A", 6},
             {"", "", "Termination Procedures", "A", 7},
             {"Information Access Management", "164.308(a)(4)",
              "Isolating Health Care Clearinghouse Function", "R", 8},
             {"", "", "Access Authorization", "A", 9},
             {"", "", "Access Establishment and Modification", "A", 10},
             {"Security Awareness and Training", "164.308(a)(5)", "Security Reminders", "A", 11},
             {"", "", "Protection from Malicious Software", "A", 12},
             {"", "", "Log-in Monitoring", "A", 13},
             {"", "", "Password Management", "A", 14},
             {"Security Incident Proceedures", "164.308(a)(6)", "Response and Reporting", "R", 15},
             {"Contingency Plan", "164.308(a)(7)", "Data Backup Plan", "R", 16},
             {"", "", "Disaster Recovery Plan", "R", 17},
             {"", "", "Emergency Mode Operation Plan", "R", 18},
             {"", "", "Testing and Revision Procedure", "A", 19},
             {"", "", "Applications and Data Criticality Analysis", "A", 20},
             {"Evaluation", "164.308(a)(8)", "", "R", 21},
             {"Business Associate Contracts And", "164.308(b)(1)", "Written Contract or Other Arrangements",
              "R", 22},
             {"Other Arrangements", "", "", "", -1},
         }},
        {PhysicalHeading,
         "Standards",
         {
             {"Facility Access Control", "164.310(a)(1)", "Contingency Operation", "A", 23},
             {"", "", "Facility Security Plan", "A", 24},
             {"", "", "Access Control & Validation", "A", 25},
             {"", "", "Maintenance Records", "A", 26},
             {"Workstation Use", "164.310(b)", "", "R", 27},
             {"Workstation Security", "164.310(c)", "", "R", 28},
             {"Device and Media Control", "164.310(d)(1)", "Disposal", "R", 29},
             {"", "", "Media Re-use", "R", 30},
             {"", "", "Accountability", "A", 31},
             {"", "", "Data Backup and Storage", "A", 32},
         }},
        {TechnicalHeading,
         "Standards",
         {
             {"Access Control", "164.312(a)(1)", "Unique User Identification", "R", 33},
             {"", "", "Emergency Access Procedure", "R", 34},
             {"", "", "Automatic Logoff", "A", 35},
             {"", "", "Encryption and Decryption", "A", 36},
             {"Audit Controls", "164.312(b)", "", "R", 37},
             {"Integrity", "164.312(c)(1)", "Mechanism to Authenticate Electronic PHI", "A", 38},
             {"Person or entity Authentication", "164.312(d)", "", "R", 39},
             {"Transmission Security", "164.312(e)(1)", "Integrity Controls", "A", 40},
             {"", "", "Encryption", "A", 41},
         }},
        {OrgHeading,
         "Standards",
         {
             {"Business associate contracts..", "164.314(a)(1)", "Business associate contracts or other...",
              "R", 43},
             {"Requirements - group health plans..", "164.314(b)(1)", "Requirements for Group Health Plans",
              "R", 44},
         }},
        {PoliciesHeading, "Standard", {{"Documentation", "164.316", "Documentation", "R", 46}}},
    };
    return tables;
}

// A StringRecord of 20 bytes: the length word, the text, zeros.
QByteArray statusRecord(const QByteArray& text)
{
    // Only byte 0 of the length word is set, which holds for lengths under 256; the text starts at
    // offset 2. The longest text used here is 15 bytes, so every record stays 20 bytes and record
    // n starts at byte n * 20.
    QByteArray r(20, '\0');
    r[0] = char(text.size());
    r.replace(2, text.size(), text);
    return r;
}

// Stat1.Fil with records 1 to 47: entry 0 never written, entry 1 a single blank, entry 2
// padded with blanks, entry 3 "Not Implemented", every other entry a text of its own, so
// that a status printed on the wrong row shows; the two overviews (42, 45) must not print.
QByteArray statusFile()
{
    QByteArray file;
    // Entries 0 to 46 make 47 records, or 940 bytes. Each status is distinct, so one printed on
    // the wrong row fails its cell check.
    for (int entry = 0; entry <= 46; ++entry) {
        QByteArray text;
        if (entry == 0)
            file += QByteArray(20, '\0');
        else if (entry == 1)
            file += statusRecord(" ");
        else if (entry == 2)
            file += statusRecord(" Implemented ");
        else if (entry == 3)
            file += statusRecord("Not Implemented");
        else if (entry == 42 || entry == 45)
            file += statusRecord("Overview " + QByteArray::number(entry));
        else
            file += statusRecord("Working " + QByteArray::number(entry));
    }
    return file;
}

// The text the report must show for an entry. Records 0 and 1 show nothing, record 2 shows with
// its padding blanks trimmed, and every other entry shows its own text, e.g. 17 gives "Working
// 17".
QString expectedStatus(int entry)
{
    switch (entry) {
    case 0:
    case 1:
        return {};
    case 2:
        return QStringLiteral("Implemented");
    case 3:
        return QStringLiteral("Not Implemented");
    default:
        return QStringLiteral("Working %1").arg(entry);
    }
}

// Keeps the page index with each item, since the helpers gather items from every page into one
// list.
struct Placed
{
    int page;
    PrintItem item;
};

// Walks pages in order and items in page order, so the result follows drawing order;
// headingsInOrder and leftRules depend on that.
QList<Placed> textItems(const PrintDocument& doc)
{
    QList<Placed> out;
    for (int p = 0; p < doc.PageCount(); ++p) {
        for (const PrintItem& item : doc.page(p).items) {
            if (item.kind == PrintItem::Kind::Text)
                out.append({p, item});
        }
    }
    return out;
}

// Same walk as textItems, keeping only line items.
QList<Placed> lineItems(const PrintDocument& doc)
{
    QList<Placed> out;
    for (int p = 0; p < doc.PageCount(); ++p) {
        for (const PrintItem& item : doc.page(p).items) {
            if (item.kind == PrintItem::Kind::Line)
                out.append({p, item});
        }
    }
    return out;
}

// Exact text match, so a count above one shows a duplicate print.
QList<Placed> withText(const PrintDocument& doc, const QString& text)
{
    QList<Placed> out;
    for (const Placed& p : textItems(doc)) {
        if (p.item.text == text)
            out.append(p);
    }
    return out;
}

// A tolerance of one unit absorbs the rounding of positions derived from fractions of the page
// width, such as W / 6.8.
bool near(double a, double b)
{
    return qAbs(a - b) <= 1.0;
}

// The outer left rule of each table, in drawing order: its page, top and bottom.
QList<Placed> leftRules(const PrintDocument& doc)
{
    // A line vertical at x 100 on both ends counts as a table's left rule; the tests compare the
    // count with the number of tables, so any other vertical line there fails them.
    QList<Placed> out;
    for (const Placed& p : lineItems(doc)) {
        const QLineF l = p.item.line;
        if (l.x1() == 100 && l.x2() == 100)
            out.append(p);
    }
    return out;
}

// The headings of the tables in the order they stand.
QStringList headingsInOrder(const PrintDocument& doc)
{
    // Keeps only the texts that are table headings, in drawing order, so a table printed twice or
    // out of order shows in the list.
    QStringList out;
    for (const Placed& p : textItems(doc)) {
        if (AllHeadings.contains(p.item.text))
            out.append(p.item.text);
    }
    return out;
}

// One report build. Every test makes its own Run, so no state carries over between data rows.
struct Run
{
    PrintDocument doc;
    ActionAreaState state;
    Hinfo1 hinfo;

    Run()
    {
        // A print font the report must not take, left on the document as another
        // printout would leave it.
        hinfo.PrintFontName = QStringLiteral("Courier New");
        hinfo.PrintFontSize = 20;
        hinfo.PrintFontBold = true;
        // Colour 0 prints black; reportFontAndColour overwrites it before building.
        hinfo.PrintFontColor = 0u;
        doc.setFont(QFont(QStringLiteral("Courier New"), 20, QFont::Bold));
    }

    // Writes Stat1.Fil into a temporary program folder and loads it into state. A failing QVERIFY
    // returns only from this helper; the calling test still records the failure.
    void loadStatuses()
    {
        TempProgramFolder tmp;
        tmp.put(QStringLiteral("Stat1.Fil"), statusFile());
        QVERIFY(ComplianceStatus::loadStatusList(tmp.folder(), state).ok());
    }

    // The default date is the one behind every "Printed:  June 5, 2013" check.
    void build(const StandardsReport::Ticks& ticks, const QDate& date = QDate(2013, 6, 5))
    {
        StandardsReport(doc, state, hinfo).PrintStandards(ticks, date);
    }
};

// Only all is set here; the group ticks keep their defaults.
StandardsReport::Ticks allSafeguards()
{
    StandardsReport::Ticks t;
    t.all = true;
    return t;
}

} // namespace

// Required before Ticks can be a QTest data column or be read with QFETCH.
Q_DECLARE_METATYPE(StandardsReport::Ticks)

class TestStandardsReport : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every test. The English US default fixes the month names the date checks
    // expect; dateLine restores that default after each of its rows.
    void initTestCase()
    {
        installFontSubstitutions();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void ticks_data();
    void ticks();
    void everyCell();
    void reportFontAndColour_data();
    void reportFontAndColour();
    void pagesOfSmallPaper_data();
    void pagesOfSmallPaper();
    void dateLine_data();
    void dateLine();
    void ticksExcludeEachOther_data();
    void ticksExcludeEachOther();
};

// Each row pairs the ticks with the headings expected, in print order; "none" expects no page at
// all.
void TestStandardsReport::ticks_data()
{
    QTest::addColumn<StandardsReport::Ticks>("ticks");
    QTest::addColumn<QStringList>("headings");
    auto ticks = [](bool all, bool a, bool p, bool t) {
        StandardsReport::Ticks k;
        k.all = all;
        k.administrative = a;
        k.physical = p;
        k.technical = t;
        return k;
    };
    QTest::newRow("none") << ticks(false, false, false, false) << QStringList();
    QTest::newRow("Administrative") << ticks(false, true, false, false) << QStringList{AdminHeading};
    QTest::newRow("Physical") << ticks(false, false, true, false) << QStringList{PhysicalHeading};
    QTest::newRow("Technical") << ticks(false, false, false, true) << QStringList{TechnicalHeading};
    QTest::newRow("Administrative, Physical")
        << ticks(false, true, true, false) << QStringList{AdminHeading, PhysicalHeading};
    QTest::newRow("Administrative, Technical")
        << ticks(false, true, false, true) << QStringList{AdminHeading, TechnicalHeading};
    QTest::newRow("Physical, Technical")
        << ticks(false, false, true, true) << QStringList{PhysicalHeading, TechnicalHeading};
    QTest::newRow("all three groups")
        << ticks(false, true, true, true) << QStringList{AdminHeading, PhysicalHeading, TechnicalHeading};
    QTest::newRow("All Safeguards") << ticks(true, false, false, false) << AllHeadings;
    // "All Safeguards" decides alone, whatever else is ticked.
    QTest::newRow("All Safeguards over a group") << ticks(true, false, true, false) << AllHeadings;
}

// Margins and ScratchNumber are seeded, and RowBottomY gets a stale value, so the test can see
// what the build leaves alone and what it overwrites.
void TestStandardsReport::ticks()
{
    QFETCH(StandardsReport::Ticks, ticks);
    QFETCH(QStringList, headings);
    Run run;
    run.hinfo.PrintMarginLeft = 350;
    run.hinfo.PrintMarginTop = 300;
    run.hinfo.ScratchNumber = 7;
    run.state.RowBottomY = 5000; // left over from an earlier build
    run.build(ticks);
    PrintDocument& doc = run.doc;

    // The print margins belong to the other printouts and stay as they were.
    QCOMPARE(run.hinfo.PrintMarginLeft, 350.0f);
    QCOMPARE(run.hinfo.PrintMarginTop, 300.0f);
    // After a build, automatic page breaks stay on and the document is no longer open.
    QVERIFY(doc.autoPageBreak());
    QVERIFY(!doc.isDocOpen());

    // With no table chosen nothing prints: no page, ScratchNumber untouched, and only RowBottomY
    // reset to 0.
    if (headings.isEmpty()) {
        QCOMPARE(doc.PageCount(), 0);
        QCOMPARE(run.hinfo.ScratchNumber, 7.0);
        QCOMPARE(run.state.RowBottomY, 0.0f);
        return;
    }
    // On Letter every choice fits one page.
    QCOMPARE(doc.PageCount(), 1);
    const double W = doc.PageWidth();
    // The width the document reports for Letter; every x position below is a fraction of it.
    QCOMPARE(W, 12240.0);
    const QMarginsF margins = doc.page(0).margins;
    // The report's own page margins in QMarginsF order (left 100, top 10, right 100, bottom 100),
    // whatever PrintMarginLeft and PrintMarginTop say.
    QCOMPARE(margins, QMarginsF(100, 10, 100, 100));
    QCOMPARE(headingsInOrder(doc), headings);

    const QList<Placed> titles = withText(doc, Title);
    QCOMPARE(titles.size(), 1);
    const PrintItem title = titles.first().item;
    // The title's top at 160 is also where a table starts when it opens a new page in
    // pagesOfSmallPaper.
    QCOMPARE(title.rect.top(), 160.0);
    QVERIFY(near(title.rect.center().x(), W / 2));
    QCOMPARE(title.font.pointSizeF(), 12.0);
    QVERIFY(title.font.bold());

    const QList<Placed> tables = leftRules(doc);
    QCOMPARE(tables.size(), headings.size());
    // The first table starts at the title's bottom, and each later one 60 below the previous one's
    // bottom; e.g. if a table ends at 3000, the next starts at 3060.
    QVERIFY(near(tables.first().item.line.y1(), title.rect.bottom()));
    for (int i = 1; i < tables.size(); ++i)
        QCOMPARE(tables[i].item.line.y1(), tables[i - 1].item.line.y2() + 60);
    const double lastBottom = tables.last().item.line.y2();

    const QList<Placed> legends = withText(doc, Legend);
    QCOMPARE(legends.size(), 1);
    const PrintItem legend = legends.first().item;
    // The legend stands 100 below the last table's bottom, at the left margin.
    QCOMPARE(legend.rect.top(), lastBottom + 100);
    QCOMPARE(legend.rect.left(), 100.0);

    const QList<Placed> dates = withText(doc, QStringLiteral("Printed:  June 5, 2013"));
    QCOMPARE(dates.size(), 1);
    const PrintItem date = dates.first().item;
    QCOMPARE(date.rect.top(), legend.rect.top());
    // The date line shares the legend's top and ends 300 from the page's right edge, 200 inside
    // the right margin.
    QVERIFY(near(date.rect.right(), W - 300));

    // The marks describe the last table; the legend's y is handed on.
    QCOMPARE(double(run.state.RowBottomY), lastBottom);
    QCOMPARE(double(run.state.TableTopY), tables.last().item.line.y1());
    // After the build, ScratchNumber, PrintTextX and PrintText describe the legend, the last text
    // placed.
    QCOMPARE(run.hinfo.ScratchNumber, legend.rect.top());
    QCOMPARE(run.hinfo.PrintTextX.toDouble(), legend.rect.left());
    QCOMPARE(run.hinfo.PrintText, Legend);
}

// Every cell of the five tables, its anchor and weight, the rules between standards,
// the column rules, and nothing else printed in a table's rows.
void TestStandardsReport::everyCell()
{
    // Statuses are loaded so that Current Status has text to check in each row that has an entry.
    Run run;
    run.loadStatuses();
    run.build(allSafeguards());
    const PrintDocument& doc = run.doc;
    QCOMPARE(doc.PageCount(), 1);
    const double W = doc.PageWidth();
    const QList<Placed> texts = textItems(doc);
    const QList<Placed> lines = lineItems(doc);
    const QList<Placed> outer = leftRules(doc);
    QCOMPARE(outer.size(), 5);

    // Endpoints are compared in order, so a line drawn from the other end would not match.
    auto hasLine = [&](double x1, double y1, double x2, double y2) {
        for (const Placed& p : lines) {
            const QLineF l = p.item.line;
            if (near(l.x1(), x1) && near(l.y1(), y1) && near(l.x2(), x2) && near(l.y2(), y2))
                return true;
        }
        return false;
    };
    enum Anchor
    {
        From,
        Centred
    };
    // The one item of the text on the row's line; its anchor and weight must match.
    auto cellAt = [&](const QString& text, double top, double x, Anchor anchor, bool bold) -> QString {
        for (const Placed& p : texts) {
            if (p.item.text != text || !near(p.item.rect.top(), top))
                continue;
            // For From, the check is the cell's left edge; for Centred, its centre. An empty
            // return means a match, so QCOMPARE against QString() prints the reason on failure.
            const double at = anchor == From ? p.item.rect.left() : p.item.rect.center().x();
            if (!near(at, x))
                continue;
            // The first item with the right text, top and x decides the outcome; a wrong weight is
            // reported, not skipped.
            if (p.item.font.bold() != bold)
                return QStringLiteral("%1: bold %2").arg(text).arg(p.item.font.bold());
            return {};
        }
        return QStringLiteral("%1 not found at y %2, x %3").arg(text).arg(top).arg(x);
    };

    for (int t = 0; t < 5; ++t) {
        const ExpectedTable& table = expectedTables()[t];
        const double tableTop = outer[t].item.line.y1();
        const double bottom = outer[t].item.line.y2();
        QVERIFY(hasLine(100, tableTop, W - 100, tableTop));

        const QList<Placed> heading = withText(doc, table.heading);
        QCOMPARE(heading.size(), 1);
        // The table heading sits 30 below the table's top rule, centred on the page; a second rule
        // runs under it.
        QCOMPARE(heading.first().item.rect.top(), tableTop + 30);
        QVERIFY(near(heading.first().item.rect.center().x(), W / 2));
        const double headerTop = heading.first().item.rect.bottom();
        QVERIFY(hasLine(100, headerTop, W - 100, headerTop));

        // The column headings stand 30 below that rule. On Letter, W / 6.8 = 1800, W / 2.8 ≈ 4371,
        // W / 1.68 ≈ 7286 and W / 1.12 ≈ 10929.
        const double headingsTop = headerTop + 30;
        QCOMPARE(cellAt(table.firstColumn, headingsTop, W / 6.8, Centred, true), QString());
        QCOMPARE(cellAt("Section", headingsTop, W / 2.8, Centred, true), QString());
        QCOMPARE(cellAt("Implementation Specification", headingsTop, W / 1.68, Centred, true), QString());
        QCOMPARE(cellAt("Current Status", headingsTop, W / 1.12, Centred, true), QString());

        // The line height is taken from the heading item. Rows start one line plus 100 below the
        // column headings, and the table ends after its last row; e.g. Administrative has 24 rows,
        // so bottom = rowTop + 24 * line.
        const double line = heading.first().item.rect.height();
        const double rowTop = headingsTop + line + 100;
        QCOMPARE(bottom, rowTop + table.lines.size() * line);
        QVERIFY(hasLine(100, bottom, W - 100, bottom));
        // Four column rules run from the header rule to the table's bottom; on Letter, W / 3.45 ≈
        // 3548.
        for (double divisor : {3.45, 2.35, 1.3, 1.245})
            QVERIFY2(hasLine(W / divisor, headerTop, W / divisor, bottom),
                     qPrintable(QString::number(divisor)));
        QVERIFY(hasLine(W - 100, tableTop, W - 100, bottom));

        int expectedTexts = 0;
        for (int r = 0; r < table.lines.size(); ++r) {
            const Line& l = table.lines[r];
            const double top = rowTop + r * line;
            const QString where = QStringLiteral("%1 line %2").arg(table.heading).arg(r + 1);
            // A full-width rule sits above each row that opens a section, and none above the rows
            // that continue it.
            if (!l.section.isEmpty())
                QVERIFY2(hasLine(100, top, W - 100, top), qPrintable(where));
            else
                QVERIFY2(!hasLine(100, top, W - 100, top), qPrintable(where));
            const QString status = l.entry >= 0 ? expectedStatus(l.entry) : QString();
            // The standard is bold from W / 30 (408 on Letter), the section centred under its
            // heading, specification and mark from their left edges, and the status centred.
            const struct
            {
                QString text;
                double x;
                Anchor anchor;
                bool bold;
            } cells[] = {{l.standard, W / 30, From, true},
                         {l.section, W / 2.8, Centred, false},
                         {l.specification, W / 2.2, From, false},
                         {l.mark, W / 1.28, From, false},
                         {status, W / 1.12, Centred, false}};
            for (const auto& c : cells) {
                // Empty expected cells are not looked for; the count below makes sure nothing
                // visible stands there instead.
                if (c.text.isEmpty())
                    continue;
                ++expectedTexts;
                QCOMPARE(cellAt(c.text, top, c.x, c.anchor, c.bold), QString());
            }
        }
        // Blank cells print a single blank; nothing else stands in the rows.
        int printed = 0;
        for (const Placed& p : texts) {
            // Counts non-blank items whose top lies among the rows, with a tolerance of one unit;
            // this catches a status or text printed on a row that should be empty.
            if (p.item.rect.top() >= rowTop - 1 && p.item.rect.top() < bottom - 1 &&
                !p.item.text.trimmed().isEmpty())
                ++printed;
        }
        QCOMPARE(printed, expectedTexts);
    }
    // Records 42 and 45 fall between the tables' entries and must not print anywhere on any page.
    for (const Placed& p : texts)
        QVERIFY2(!p.item.text.startsWith(QStringLiteral("Overview")), qPrintable(p.item.text));
}

// The colour word is read low byte as red: 0x0000C0 gives (192, 0, 0) and 0xFF0000 gives blue.
// White would vanish on paper and must come out black.
void TestStandardsReport::reportFontAndColour_data()
{
    QTest::addColumn<uint>("printFontColor");
    QTest::addColumn<QColor>("textColor");
    QTest::newRow("dark red") << 0x0000C0u << QColor(192, 0, 0);
    QTest::newRow("blue") << 0xFF0000u << QColor(0, 0, 255);
    QTest::newRow("white prints black") << 0xFFFFFFu << QColor(0, 0, 0);
    QTest::newRow("black") << 0u << QColor(0, 0, 0);
}

// Whatever the print font, every text uses the report's family. Sizes are 12 bold for the title, 8
// bold for the legend, 8 for the date line, and 10 for the rest, bold for headings, column
// headings and the standard column. Rules stay black in every colour row.
void TestStandardsReport::reportFontAndColour()
{
    QFETCH(uint, printFontColor);
    QFETCH(QColor, textColor);
    Run run;
    run.loadStatuses();
    run.hinfo.PrintFontColor = printFontColor;
    run.build(allSafeguards());
    const double W = run.doc.PageWidth();
    const QStringList columnHeadings{"Standards", "Standard", "Section", "Implementation Specification",
                                     "Current Status"};
    for (const Placed& p : textItems(run.doc)) {
        const PrintItem& item = p.item;
        double size = 10;
        bool bold = false;
        if (item.text == Title) {
            size = 12;
            bold = true;
        } else if (item.text == Legend) {
            size = 8;
            bold = true;
        } else if (item.text.startsWith(QStringLiteral("Printed:"))) {
            size = 8;
        } else if (AllHeadings.contains(item.text) || columnHeadings.contains(item.text) ||
                   near(item.rect.left(), W / 30)) {
            bold = true;
        }
        QCOMPARE(item.font.family(), QStringLiteral("Times New Roman"));
        QVERIFY2(item.font.pointSizeF() == size && item.font.bold() == bold, qPrintable(item.text));
        QVERIFY(!item.font.italic() && !item.font.underline() && !item.font.strikeOut());
        QCOMPARE(item.color, textColor);
    }
    const QList<Placed> lines = lineItems(run.doc);
    QVERIFY(!lines.isEmpty());
    for (const Placed& p : lines)
        QCOMPARE(p.item.color, QColor(0, 0, 0));
}

// Three-inch square paper is shorter than at least one table; A4 and A6 are tall enough for every
// table on its own.
void TestStandardsReport::pagesOfSmallPaper_data()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<bool>("tableTallerThanPage");
    QTest::newRow("A4") << QPageSize(QPageSize::A4) << false;
    QTest::newRow("A6") << QPageSize(QPageSize::A6) << false;
    QTest::newRow("three inches") << QPageSize(QSizeF(3, 3), QPageSize::Inch, QStringLiteral("Tiny")) << true;
}

// Tables and the legend are kept whole: one that does not fit below starts a new page at
// the top, without a title; a table taller than any page is drawn all the same.
void TestStandardsReport::pagesOfSmallPaper()
{
    QFETCH(QPageSize, paper);
    QFETCH(bool, tableTallerThanPage);
    Run run;
    run.doc.setPaperSize(paper);
    run.build(allSafeguards());
    const PrintDocument& doc = run.doc;
    QCOMPARE(headingsInOrder(doc), AllHeadings);
    QCOMPARE(withText(doc, Title).size(), 1);
    QCOMPARE(withText(doc, Title).first().page, 0);
    // The last y a whole table or the legend may reach, 100 above the page's bottom edge.
    const double bottomMargin = doc.PageHeight() - 100;

    const QList<Placed> tables = leftRules(doc);
    QCOMPARE(tables.size(), 5);
    for (int t = 0; t < 5; ++t) {
        const Placed& rule = tables[t];
        // The heading stands on the page of the table's rules.
        QCOMPARE(withText(doc, AllHeadings[t]).first().page, rule.page);
        // A table that moves to a new page starts at 160, where the title stands on page 0; the
        // title itself is not repeated.
        if (t > 0 && rule.page != tables[t - 1].page)
            QCOMPARE(rule.item.line.y1(), 160.0);
        if (t > 0 && rule.page == tables[t - 1].page)
            QCOMPARE(rule.item.line.y1(), tables[t - 1].item.line.y2() + 60);
        // A table may pass the bottom margin only if it already starts at the top of a page and
        // the row says some table is taller than a page.
        const bool atTop = rule.item.line.y1() == 160.0 || t == 0;
        if (rule.item.line.y2() > bottomMargin)
            QVERIFY2(atTop && tableTallerThanPage, qPrintable(AllHeadings[t]));
    }
    // The legend and date line stay together on the last page and always fit above the margin.
    const Placed legend = withText(doc, Legend).first();
    const Placed date = withText(doc, QStringLiteral("Printed:  June 5, 2013")).first();
    QCOMPARE(date.page, legend.page);
    QCOMPARE(date.item.rect.top(), legend.item.rect.top());
    QVERIFY(legend.item.rect.bottom() <= bottomMargin);
    QCOMPARE(legend.page, doc.PageCount() - 1);

    if (!tableTallerThanPage) {
        // A4 still holds the whole report on one page.
        if (paper.id() == QPageSize::A4)
            QCOMPARE(doc.PageCount(), 1);
        for (const Placed& p : lineItems(doc))
            QVERIFY(p.item.rect.bottom() <= bottomMargin);
        for (const Placed& p : textItems(doc))
            QVERIFY2(p.item.rect.bottom() <= bottomMargin, qPrintable(p.item.text));
    }
}

// The line is "Printed:", two blanks, month name, day and year. German shows that month names
// follow the locale's language; the other rows expect the English line.
void TestStandardsReport::dateLine_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("line");
    QTest::newRow("English") << QLocale(QLocale::English) << QDate(2013, 6, 5) << "Printed:  June 5, 2013";
    QTest::newRow("two-digit day") << QLocale(QLocale::English) << QDate(2024, 12, 31)
                                   << "Printed:  December 31, 2024";
    QTest::newRow("German") << QLocale(QLocale::German) << QDate(2013, 3, 1) << "Printed:  M\u00E4rz 1, 2013";
    // Languages whose names the program's dates do not speak: the English line, which the
    // report's fonts hold, never one the page would show as boxes or reorder.
    QTest::newRow("Hindi") << QLocale(QLocale::Hindi, QLocale::India) << QDate(2013, 6, 5)
                           << "Printed:  June 5, 2013";
    QTest::newRow("Thai") << QLocale(QLocale::Thai, QLocale::Thailand) << QDate(2013, 6, 5)
                          << "Printed:  June 5, 2013";
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << QDate(2026, 12, 16)
                            << "Printed:  December 16, 2026";
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << QDate(2013, 6, 5)
                              << "Printed:  June 5, 2013";
}

void TestStandardsReport::dateLine()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    QFETCH(QString, line);
    // The default locale is restored before the comparison, so a failing row does not leave a
    // changed locale for the rows after it.
    const QLocale before;
    QLocale::setDefault(locale);
    const QString made = StandardsReport::dateLine(date);
    QLocale::setDefault(before);
    QCOMPARE(made, line);
}

// box 0 is All Safeguards and boxes 1 to 3 are the groups. The "cleared" string lists the ticks
// clearedBy reports cleared, not the ticks that remain.
void TestStandardsReport::ticksExcludeEachOther_data()
{
    // Ticks as "xx--": All, Administrative, Physical, Technical.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("cleared");
    // Ticking All clears each ticked group but not All itself.
    QTest::newRow("all clears every group") << 0 << "xxxx"
                                            << "-xxx";
    QTest::newRow("all clears the ticked groups only") << 0 << "x-x-"
                                                       << "--x-";
    // Ticking a group clears All only, so the group ticks together stand for the choice.
    QTest::newRow("a group clears all") << 2 << "xxxx"
                                        << "x---";
    QTest::newRow("a group leaves the other groups") << 3 << "-xxx"
                                                     << "----";
    // An index past the four boxes clears nothing.
    QTest::newRow("no such box") << 4 << "xxxx"
                                 << "----";
}

void TestStandardsReport::ticksExcludeEachOther()
{
    QFETCH(int, box);
    QFETCH(QString, before);
    QFETCH(QString, cleared);
    StandardsReport::Ticks ticks;
    ticks.all = before[0] == u'x';
    ticks.administrative = before[1] == u'x';
    ticks.physical = before[2] == u'x';
    ticks.technical = before[3] == u'x';
    // Converts the string into Ticks and back, one character per flag in all, administrative,
    // physical, technical order.
    const StandardsReport::Ticks c = StandardsReport::clearedBy(box, ticks);
    QString got;
    for (bool t : {c.all, c.administrative, c.physical, c.technical})
        got += t ? u'x' : u'-';
    QCOMPARE(got, cleared);
}

QTEST_MAIN(TestStandardsReport)
#include "tst_standardsreport.moc"
