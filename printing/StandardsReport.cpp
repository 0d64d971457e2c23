/*
 * Builds the standards status report into a PrintDocument. PrintStandards sets up and starts the
 * document, calls the table printers for the ticked boxes, then the legend, and places the date
 * line last. Each table is a constant row array drawn by printTable column by column, each column
 * starting again from the same top y so lines stay aligned. The layout marks in ActionAreaState
 * carry one table's bottom to the next, so tables must be printed in order after PrintStandards
 * has reset RowBottomY. The legend's y reaches the date line through Hinfo1::ScratchNumber.
 */
#include "printing/StandardsReport.h"

#include "common/ActionAreaState.h"
#include "common/DateLanguage.h"
#include "common/Hinfo1.h"
#include "platform/printing/PrintDocument.h"

#include <algorithm>
#include <span>

namespace {

// One line of a table. A standard's name and section stand on its first line only; a
// line with entry -1 carries only the rest of a standard's name that needs two lines.
struct Row
{
    // Text of the standards column; nullptr prints as a blank line that still keeps the columns in
    // step.
    const char* standard;
    const char* section;
    const char* specification;
    // R or A, printed in the mark column; nullptr only on the continuation row.
    const char* mark;
    int entry; // SpecNumber whose status is printed
};

// The last row, entry -1, prints only the second half of a standard's name; its other cells are
// skipped, so the standards column sets the table's height.
constexpr Row AdministrativeRows[] = {
    {"Security Management Process", "164.308(a)(1)", "Risk Analysis", "R", 0},
    {nullptr, nullptr, "Risk Management", "R", 1},
    {nullptr, nullptr, "Sanction Policy", "R", 2},
    {nullptr, nullptr, "Information System Activity Review", "R", 3},
    {"Assigned Security Responsibility", "164.308(a)(2)", nullptr, "R", 4},
    {"Workforce Security", "164.308(a)(3)", "Authorization and/or Supervision", "A", 5},
    {nullptr, nullptr, "Workforce Clearance Procedure", "A", 6},
    {nullptr, nullptr, "Termination Procedures", "A", 7},
    {"Information Access Management", "164.308(a)(4)", "Isolating Health Care Clearinghouse Function", "R",
     8},
    {nullptr, nullptr, "Access Authorization", "A", 9},
    {nullptr, nullptr, "Access Establishment and Modification", "A", 10},
    {"Security Awareness and Training", "164.308(a)(5)", "Security Reminders", "A", 11},
    {nullptr, nullptr, "Protection from Malicious Software", "A", 12},
    {nullptr, nullptr, "Log-in Monitoring", "A", 13},
    {nullptr, nullptr, "Password Management", "A", 14},
    {"Security Incident Proceedures", "164.308(a)(6)", "Response and Reporting", "R", 15},
    {"Contingency Plan", "164.308(a)(7)", "Data Backup Plan", "R", 16},
    {nullptr, nullptr, "Disaster Recovery Plan", "R", 17},
    {nullptr, nullptr, "Emergency Mode Operation Plan", "R", 18},
    {nullptr, nullptr, "Testing and Revision Procedure", "A", 19},
    {nullptr, nullptr, "Applications and Data Criticality Analysis", "A", 20},
    {"Evaluation", "164.308(a)(8)", nullptr, "R", 21},
    {"Business Associate Contracts And", "164.308(b)(1)", "Written Contract or Other Arrangements", "R", 22},
    {"Other Arrangements", nullptr, nullptr, nullptr, -1},
};

constexpr Row PhysicalRows[] = {
    {"Facility Access Control", "164.310(a)(1)", "Contingency Operation", "A", 23},
    {nullptr, nullptr, "Facility Security Plan", "A", 24},
    {nullptr, nullptr, "Access Control & Validation", "A", 25},
    {nullptr, nullptr, "Maintenance Records", "A", 26},
    {"Workstation Use", "164.310(b)", nullptr, "R", 27},
    {"Workstation Security", "164.310(c)", nullptr, "R", 28},
    {"Device and Media Control", "164.310(d)(1)", "Disposal", "R", 29},
    {nullptr, nullptr, "Media Re-use", "R", 30},
    {nullptr, nullptr, "Accountability", "A", 31},
    {nullptr, nullptr, "Data Backup and Storage", "A", 32},
};

constexpr Row TechnicalRows[] = {
    {"Access Control", "164.312(a)(1)", "Unique User Identification", "R", 33},
    {nullptr, nullptr, "Emergency Access Procedure", "R", 34},
    {nullptr, nullptr, "Automatic Logoff", "A", 35},
    {nullptr, nullptr, "Encryption and Decryption", "A", 36},
    {"Audit Controls", "164.312(b)", nullptr, "R", 37},
    {"Integrity", "164.312(c)(1)", "Mechanism to Authenticate Electronic PHI", "A", 38},
    {"Person or entity Authentication", "164.312(d)", nullptr, "R", 39},
    {"Transmission Security", "164.312(e)(1)", "Integrity Controls", "A", 40},
    {nullptr, nullptr, "Encryption", "A", 41},
};

constexpr Row OrganizationalRows[] = {
    {"Business associate contracts..", "164.314(a)(1)", "Business associate contracts or other...", "R", 43},
    {"Requirements - group health plans..", "164.314(b)(1)", "Requirements for Group Health Plans", "R", 44},
};

constexpr Row PoliciesRows[] = {
    {"Documentation", "164.316", "Documentation", "R", 46},
};

// The section sign placed before each table's paragraph number in its heading.
const QString Section = QStringLiteral("\u00A7");

QString cell(const char* text)
{
    // A blank cell is a single blank, which still takes its line.
    return text ? QString::fromLatin1(text) : QStringLiteral(" ");
}

constexpr double Margin = 100;
constexpr double FirstTop = 160; // the top margin of 10, + 250 - 100

} // namespace

// One table as printTable draws it: the text in the full-width heading box, the first column's
// heading, the rows, and how many rows the section column prints.
struct StandardsReport::Table
{
    QString heading;
    QString firstColumnHeading;
    std::span<const Row> rows;
    // Lines of the section column: the Technical table's last line has none.
    int sectionLines;
};

namespace {

const QString ReportFont = QStringLiteral("Times New Roman");

} // namespace

// Holds references only, so the document, state and settings must outlive the report.
StandardsReport::StandardsReport(PrintDocument& document, ActionAreaState& state, Hinfo1& hinfo)
    : m_doc(document), m_state(state), m_hinfo(hinfo)
{
}

QString StandardsReport::dateLine(const QDate& today)
{
    return QStringLiteral("Printed:  ") + DateLanguage::write(today, DateLanguage::Form::Long);
}

QString StandardsReport::boxCaption(int box)
{
    // An out-of-range box gives an empty caption, as boxTop gives 0.
    static const char* const Captions[BoxCount] = {"All Safeguards", "Administrative Safeguards",
                                                   "Physical Safeguards", "Technical Safeguards"};
    return box >= 0 && box < BoxCount ? QString::fromLatin1(Captions[box]) : QString();
}

int StandardsReport::boxTop(int box)
{
    static const int Tops[BoxCount] = {500, 900, 1200, 1500};
    return box >= 0 && box < BoxCount ? Tops[box] : 0;
}

// Returns the ticks a tick of box must clear: box 0 returns the three group ticks as they were,
// boxes 1 to 3 return only the all tick, and any other box returns nothing ticked. E.g. box 2 with
// all and physical ticked returns only all.
StandardsReport::Ticks StandardsReport::clearedBy(int box, const Ticks& ticks)
{
    Ticks cleared;
    if (box == 0) {
        cleared.administrative = ticks.administrative;
        cleared.physical = ticks.physical;
        cleared.technical = ticks.technical;
    } else if (box >= 1 && box < BoxCount) {
        cleared.all = ticks.all;
    }
    return cleared;
}

quint32 StandardsReport::printFontColor(const QVariant& gridTextColor, quint32 textColor)
{
    // A grid colour of 0, or a null or empty variant, falls back to textColor; e.g. a variant
    // holding 255 returns 255.
    const quint32 grid = gridTextColor.toUInt();
    if (gridTextColor.isValid() && gridTextColor.toString() != QString() && grid != 0)
        return grid;
    return textColor;
}

quint32 StandardsReport::textColorOf(quint32 printFontColor)
{
    // Only the low 24 bits are kept, so 0x01FFFFFF also counts as white and prints black (0).
    const quint32 rgb = printFontColor & 0xFFFFFFu;
    return rgb == 0xFFFFFFu ? 0u : rgb;
}

double StandardsReport::pageWidth() const
{
    return m_doc.PageWidth();
}

// Measures the height of "X" at the given size and weight, then restores the document's size and
// bold so the caller's font is left as it was.
double StandardsReport::lineHeight(double points, bool bold)
{
    const double size = m_doc.FontSize();
    const bool wasBold = m_doc.FontBold();
    m_doc.setFontSize(points);
    m_doc.setFontBold(bold);
    const double height = m_doc.TextHeight(QStringLiteral("X"));
    m_doc.setFontSize(size);
    m_doc.setFontBold(wasBold);
    return height;
}

void StandardsReport::printAt(const QString& text, double start)
{
    // The text and its x go through PrintText and PrintTextX; that string round trip rounds x to
    // three decimals, e.g. 123.45678 becomes 123.457.
    m_hinfo.PrintText = text;
    m_hinfo.PrintTextX = QString::number(start, 'f', 3);
    m_doc.setCurrentX(m_hinfo.PrintTextX.toDouble());
    m_doc.Paragraph(m_hinfo.PrintText);
}

void StandardsReport::printFrom(const QString& text, double x)
{
    printAt(text, x);
}

void StandardsReport::printCentred(const QString& text, double x)
{
    // Centring uses the current font's width, so size and bold must be set before the call.
    printAt(text, x - m_doc.TextWidth(text) / 2);
}

void StandardsReport::fullWidthRule(double y)
{
    m_doc.DrawLine(Margin, y, pageWidth() - Margin, y);
}

void StandardsReport::keepWhole(double height)
{
    // E.g. with a page height of 15840 and a bottom margin of 100, a block of 2000 at y 14000
    // moves to a new page; the same block at FirstTop stays.
    const double bottom = m_doc.PageHeight() - m_doc.MarginBottom();
    // At the top of a page the block is drawn whatever its height: a new page would not
    // give it more room, and the report must end.
    if (m_doc.CurrentY() + height > bottom && m_doc.CurrentY() > FirstTop) {
        m_doc.NewPage();
        m_doc.setCurrentY(FirstTop);
    }
}

void StandardsReport::printTitle()
{
    m_doc.setFontSize(12);
    m_doc.setFontBold(true);
    printCentred(QStringLiteral("HIPAA Security Standards"), pageWidth() / 2);
}

void StandardsReport::printTable(const Table& table, Opening opening)
{
    const double W = pageWidth();
    const double line = lineHeight(10, true);
    // The height sums what is drawn: 30 above the heading, its line, 30 above the column headings,
    // their line, 100 before the rows, then one line per row; e.g. with line = 240 and the 24
    // Administrative rows, 30+240+30+240+100+5760 = 6400.
    const int lines = int(table.rows.size());
    // From the top rule to the bottom rule.
    const double height = 30 + line + 30 + line + 100 + lines * line;

    // With a table already printed (RowBottomY past 200), this one starts 60 below it and the
    // marks are reset before the fit check. Title always prints the title; TitleIfFirst prints it
    // only when no table is above; Continue with no table above only checks the fit. The title
    // branch makes no fit check.
    if (opening != Opening::Title && m_state.RowBottomY > 200) {
        m_doc.setCurrentY(m_state.RowBottomY + 60);
        m_state.TableTopY = 0;
        m_state.HeaderTopY = 0;
        m_state.RowBottomY = 0;
        keepWhole(height);
    } else if (opening != Opening::Continue) {
        printTitle();
    } else {
        keepWhole(height);
    }

    // Top rule and the group heading in its full-width box.
    m_state.TableTopY = float(m_doc.CurrentY());
    fullWidthRule(m_state.TableTopY);
    m_doc.setCurrentY(m_doc.CurrentY() + 30);
    m_doc.setFontSize(10);
    m_doc.setFontBold(true);
    printCentred(table.heading, W / 2);
    m_doc.setFontBold(false);
    m_state.HeaderTopY = float(m_doc.CurrentY());
    fullWidthRule(m_state.HeaderTopY);

    // Column headings; the R/A column has none.
    m_doc.setCurrentY(m_doc.CurrentY() + 30);
    m_doc.setFontSize(10);
    // Each column heading returns to RowTopY so all four share one line.
    m_state.RowTopY = float(m_doc.CurrentY());
    m_doc.setFontBold(true);
    printCentred(table.firstColumnHeading, W / 6.8);
    m_doc.setCurrentY(m_state.RowTopY);
    printCentred(QStringLiteral("Section"), W / 2.8);
    m_doc.setCurrentY(m_state.RowTopY);
    printCentred(QStringLiteral("Implementation Specification"), W / 1.68);
    m_doc.setCurrentY(m_state.RowTopY);
    printCentred(QStringLiteral("Current Status"), W / 1.12);

    m_doc.setCurrentY(m_doc.CurrentY() + 100);
    m_state.RowTopY = float(m_doc.CurrentY());
    m_doc.setFontBold(true);

    // The standards column is the longest: its last line gives the bottom rule.
    for (const Row& row : table.rows) {
        // A rule above each row that opens a standard (one with a section) separates the
        // standards; continuation rows get none.
        if (row.section)
            fullWidthRule(m_doc.CurrentY());
        printFrom(cell(row.standard), W / 30);
    }
    // The end of the standards column is also where the next table and the legend start from.
    m_state.RowBottomY = float(m_doc.CurrentY());
    fullWidthRule(m_state.RowBottomY);

    // Every later column restarts at RowTopY and prints one line per row in the same order; only
    // the continuation row, which is last, is skipped, so cells stay level with their standard.
    m_doc.setCurrentY(m_state.RowTopY);
    m_doc.setFontBold(false);
    // Only the first sectionLines rows print here; e.g. the Technical table prints 8 of its 9
    // rows.
    for (int r = 0; r < table.sectionLines; ++r)
        printCentred(cell(table.rows[r].section), W / 2.8);

    m_doc.setCurrentY(m_state.RowTopY);
    for (const Row& row : table.rows) {
        if (row.entry >= 0)
            printFrom(cell(row.specification), W / 2.2);
    }
    m_doc.setCurrentY(m_state.RowTopY);
    for (const Row& row : table.rows) {
        if (row.entry >= 0)
            printFrom(cell(row.mark), W / 1.28);
    }
    m_doc.setCurrentY(m_state.RowTopY);
    for (const Row& row : table.rows) {
        if (row.entry < 0)
            continue;
        // StatusList is read one past the entry, e.g. entry 0 reads item 1; a blank status prints
        // one space.
        const QString status = m_state.StatusList.value(row.entry + 1).trimmed();
        printCentred(status.isEmpty() ? QStringLiteral(" ") : status, W / 1.12);
    }

    // The dividers sit at fixed fractions of the page width, between the column positions used
    // above; e.g. with W = 12000 they fall near 3478, 5106, 9231 and 9639.
    m_doc.DrawLine(Margin, m_state.TableTopY, Margin, m_state.RowBottomY);
    for (double divisor : {3.45, 2.35, 1.3, 1.245})
        m_doc.DrawLine(W / divisor, m_state.HeaderTopY, W / divisor, m_state.RowBottomY);
    m_doc.DrawLine(W - Margin, m_state.TableTopY, W - Margin, m_state.RowBottomY);
}

void StandardsReport::PrintAdminTable()
{
    // Opens the report under the title; of its 24 rows, 23 take a section line, and the last
    // continues a standard's name.
    printTable({QStringLiteral("ADMINISTRATIVE SAFEGUARDS ") + Section + QStringLiteral("164.308"),
                QStringLiteral("Standards"), AdministrativeRows, 23},
               Opening::Title);
}

void StandardsReport::PrintPhysicalTable()
{
    // Physical and Technical print the title only when they come first, as when Administrative is
    // not ticked.
    printTable({QStringLiteral("PHYSICAL SAFEGUARDS ") + Section + QStringLiteral("164.310"),
                QStringLiteral("Standards"), PhysicalRows, 10},
               Opening::TitleIfFirst);
}

void StandardsReport::PrintTechnicalTable()
{
    printTable({QStringLiteral("TECHNICAL SAFEGUARDS ") + Section + QStringLiteral("164.312"),
                QStringLiteral("Standards"), TechnicalRows, 8},
               Opening::TitleIfFirst);
}

void StandardsReport::PrintOrgTables()
{
    // The two closing tables follow whatever is above them, without a title; only an All
    // Safeguards run prints them.
    printTable({QStringLiteral("ORGANIZATIONAL REQUIREMENTS ") + Section + QStringLiteral("164.314"),
                QStringLiteral("Standards"), OrganizationalRows, 2},
               Opening::Continue);
    printTable({QStringLiteral("POLICIES AND PROCEDURES AND DOCUMENTATION REQUIREMENTS ") + Section +
                    QStringLiteral("164.316"),
                QStringLiteral("Standard"), PoliciesRows, 1},
               Opening::Continue);
}

void StandardsReport::PrintLegend()
{
    m_doc.setFontSize(8);
    // The legend starts 100 below the last table; the fit check takes the taller of the bold and
    // regular 8-point lines, since the legend is bold and the date line regular.
    m_doc.setCurrentY(m_state.RowBottomY + 100);
    // The date line shares the legend's line and moves with it.
    keepWhole(std::max(lineHeight(8, true), lineHeight(8, false)));
    // Keeps the legend's y, after any new page, for the date line placed at the end of
    // PrintStandards.
    m_hinfo.ScratchNumber = m_doc.CurrentY();
    m_doc.setFontBold(true);
    printFrom(QStringLiteral("      Legend:  R = Required    A = Addressable"), m_doc.MarginLeft());
    m_doc.setFontBold(false);
}

void StandardsReport::PrintStandards(const Ticks& ticks, const QDate& today)
{
    // The page-break setting is put back at the end, so the caller's document keeps its mode.
    const bool autoPageBreak = m_doc.autoPageBreak();
    m_doc.setPreview(true);
    m_doc.Clear();
    m_doc.setMarginBottom(100);
    m_doc.setMarginTop(10);
    m_doc.setMarginLeft(Margin);
    m_doc.setMarginRight(Margin);
    m_doc.setFontName(ReportFont);
    m_doc.setFontSize(10);
    m_doc.setFontBold(false);
    m_doc.setFontItalic(false);
    m_doc.setFontStrikethru(false);
    m_doc.setFontUnderline(false);
    m_doc.setTextColor(0);
    m_doc.setPenColor(0);
    // The report places every block itself; a line must never move on its own.
    m_doc.setAutoPageBreak(false);
    m_doc.StartDoc();
    // This y equals FirstTop (10 + 250 - 100 = 160), the top keepWhole also uses on later pages.
    m_doc.setCurrentY(m_doc.MarginTop() + 250 - 100);
    // The text takes the print colour; the rules stay black.
    m_doc.setTextColor(textColorOf(m_hinfo.PrintFontColor.toUInt()));
    // RowBottomY 0 tells printTable that no table is above, so the first table printed gets the
    // title.
    m_state.RowBottomY = 0;

    if (ticks.all) {
        PrintAdminTable();
        PrintPhysicalTable();
        PrintTechnicalTable();
        PrintOrgTables();
        PrintLegend();
    } else if (ticks.administrative || ticks.physical || ticks.technical) {
        if (ticks.administrative)
            PrintAdminTable();
        if (ticks.physical)
            PrintPhysicalTable();
        if (ticks.technical)
            PrintTechnicalTable();
        PrintLegend();
    } else {
        m_doc.Clear();
    }

    // The date line belongs to a printed report: an emptied document stays empty.
    if (m_doc.PageCount() > 0) {
        const QString date = dateLine(today);
        // The date is right-aligned 300 in from the page width, on the legend's line.
        m_doc.setCurrentX(pageWidth() - m_doc.TextWidth(date) - 300);
        m_doc.setCurrentY(m_hinfo.ScratchNumber);
        m_doc.Paragraph(date);
    }
    m_doc.EndDoc();
    m_doc.setAutoPageBreak(autoPageBreak);
}
