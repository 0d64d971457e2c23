/*
 * Checks the shipped rule text and its matrix, which initTestCase loads once into two
 * QTextDocuments, against a table of designations, names, marks and matrix rows. It also checks
 * that the other shipped HTML sources quote that text word for word. RuleIndex walks the rule's
 * blocks and keeps a running designation path built from each block's leading "(a)(1)(ii)" tokens.
 * It maps every full designation to a Segment, and most slots build their own index from m_rule
 * rather than sharing one. The matrix is flattened into tab-separated lines, then into MatrixRow
 * values that carry the group and standard down to continuation rows. Quotations are cut out of
 * raw HTML with regular expressions and turned into plain text through a QTextDocument. Each one
 * must be a substring of one rule paragraph, either anywhere in the rule or under the designation
 * written before it.
 */
#include "ContentChecks.h"
#include "standards/ReferenceTexts.h"
#include "standards/RuleParagraphs.h"

#include <QHash>
#include <QtTest>

using ContentChecks::loadBuilt;
using ContentChecks::readSource;
using ContentChecks::sourceDir;

// The Security Rule as the program ships it: Subpart C (PR23.Fl1) and its matrix
// (PR24.Fl1), as published in 2003, and every quotation of the rule in the other shipped
// sources held against them.
class TestRuleText : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the other slots, and a failed load here stops the test case, so every later slot
    // can read m_rule and m_matrix without checking them.
    void initTestCase();

    void subpartOpensWithItsNoteAndHeadings();
    void definitionsInTheirOrder();
    void readerNamesTheTermsDefinedForSubpartC();
    void paragraphsIndentByLevel();
    // Supplies one row per kEntries element, named by its designation, for the slot below.
    void everyStandardAndSpecification_data();
    void everyStandardAndSpecification();
    void matrixHasExactlyThePublishedRows();

    void paragraphTableIsTheRule();
    void viewFramesAreTheRule();

    void referenceQuotationsAreTheRule_data();
    void referenceQuotationsAreTheRule();
    void aMisquotationIsCaught();
    void citedQuotationsStandAtTheirDesignation_data();
    void citedQuotationsStandAtTheirDesignation();
    void aWrongCitationIsCaught();

private:
    // The rule document that every RuleIndex in this file is built from.
    QTextDocument m_rule;
    // The matrix document that matrixLines reads from the column-head line onward.
    QTextDocument m_matrix;
};

namespace {

// Every standard and implementation specification of 164.308 to 164.316 as published:
// the rule's designation and name, the mark of a specification, and the row of the
// matrix of Appendix A (which has none for 164.314 and 164.316). For a standard the
// matrix entry is "(R)" when it has no specifications of its own.
struct RuleEntry
{
    // Full designation as RuleIndex::add composes it, section number followed by every
    // parenthesised token.
    const char* designation;
    // Empty only for a bare heading such as 164.314(b)(2), which the test expects to read
    // "Implementation specifications (<mark>)."
    const char* name;
    // "Required" or "Addressable" for a specification; empty for a standard, which selects the
    // "Standard: <name>." check.
    const char* mark;
    // Empty when the matrix must have no row for the entry's section at all.
    const char* matrixStandard;
    // The section cell of the matrix row, which is the standard's designation even for its
    // specifications' rows.
    const char* matrixSection;
    // Empty for a standard that has specifications of its own; matrixHasExactlyThePublishedRows
    // skips such an entry, because the standard's name first appears on its first specification's
    // row.
    const char* matrixEntry;
};

// clang-format off
const RuleEntry kEntries[] = {
    {"164.308(a)(1)(i)", "Security management process", "", "Security Management Process", "164.308(a)(1)", ""},
    {"164.308(a)(1)(ii)(A)", "Risk analysis", "Required", "Security Management Process", "164.308(a)(1)", "Risk Analysis (R)"},
    {"164.308(a)(1)(ii)(B)", "Risk management", "Required", "Security Management Process", "164.308(a)(1)", "Risk Management (R)"},
    {"164.308(a)(1)(ii)(C)", "Sanction policy", "Required", "Security Management Process", "164.308(a)(1)", "Sanction Policy (R)"},
    {"164.308(a)(1)(ii)(D)", "Information system activity review", "Required", "Security Management Process", "164.308(a)(1)", "Information System Activity Review (R)"},
    {"164.308(a)(2)", "Assigned security responsibility", "", "Assigned Security Responsibility", "164.308(a)(2)", "(R)"},
    {"164.308(a)(3)(i)", "Workforce security", "", "Workforce Security", "164.308(a)(3)", ""},
    {"164.308(a)(3)(ii)(A)", "Authorization and/or supervision", "Addressable", "Workforce Security", "164.308(a)(3)", "Authorization and/or Supervision (A)"},
    {"164.308(a)(3)(ii)(B)", "Workforce clearance procedure", "Addressable", "Workforce Security", "164.308(a)(3)", "Workforce Clearance Procedure"},
    {"164.308(a)(3)(ii)(C)", "Termination procedures", "Addressable", "Workforce Security", "164.308(a)(3)", "Termination Procedures (A)"},
    {"164.308(a)(4)(i)", "Information access management", "", "Information Access Management", "164.308(a)(4)", ""},
    {"164.308(a)(4)(ii)(A)", "Isolating health care clearinghouse functions", "Required", "Information Access Management", "164.308(a)(4)", "Isolating Health care Clearinghouse Function (R)"},
    {"164.308(a)(4)(ii)(B)", "Access authorization", "Addressable", "Information Access Management", "164.308(a)(4)", "Access Authorization (A)"},
    {"164.308(a)(4)(ii)(C)", "Access establishment and modification", "Addressable", "Information Access Management", "164.308(a)(4)", "Access Establishment and Modification (A)"},
    {"164.308(a)(5)(i)", "Security awareness and training", "", "Security Awareness and Training", "164.308(a)(5)", ""},
    {"164.308(a)(5)(ii)(A)", "Security reminders", "Addressable", "Security Awareness and Training", "164.308(a)(5)", "Security Reminders (A)"},
    {"164.308(a)(5)(ii)(B)", "Protection from malicious software", "Addressable", "Security Awareness and Training", "164.308(a)(5)", "Protection from Malicious Software (A)"},
    {"164.308(a)(5)(ii)(C)", "Log-in monitoring", "Addressable", "Security Awareness and Training", "164.308(a)(5)", "Log-in Monitoring (A)"},
    {"164.308(a)(5)(ii)(D)", "Password management", "Addressable", "Security Awareness and Training", "164.308(a)(5)", "Password Management (A)"},
    {"164.308(a)(6)(i)", "Security incident procedures", "", "Security Incident Procedures", "164.308(a)(6)", ""},
    {"164.308(a)(6)(ii)", "Response and reporting", "Required", "Security Incident Procedures", "164.308(a)(6)", "Response and Reporting (R)"},
    {"164.308(a)(7)(i)", "Contingency plan", "", "Contingency Plan", "164.308(a)(7)", ""},
    {"164.308(a)(7)(ii)(A)", "Data backup plan", "Required", "Contingency Plan", "164.308(a)(7)", "Data Backup Plan (R)"},
    {"164.308(a)(7)(ii)(B)", "Disaster recovery plan", "Required", "Contingency Plan", "164.308(a)(7)", "Disaster Recovery Plan (R)"},
    {"164.308(a)(7)(ii)(C)", "Emergency mode operation plan", "Required", "Contingency Plan", "164.308(a)(7)", "Emergency Mode Operation Plan (R)"},
    {"164.308(a)(7)(ii)(D)", "Testing and revision procedures", "Addressable", "Contingency Plan", "164.308(a)(7)", "Testing and Revision Procedure (A)"},
    {"164.308(a)(7)(ii)(E)", "Applications and data criticality analysis", "Addressable", "Contingency Plan", "164.308(a)(7)", "Applications and Data Criticality Analysis (A)"},
    {"164.308(a)(8)", "Evaluation", "", "Evaluation", "164.308(a)(8)", "(R)"},
    {"164.308(b)(1)", "Business associate contracts and other arrangements", "", "Business Associate Contracts and Other Arrangement", "164.308(b)(1)", ""},
    {"164.308(b)(4)", "Written contract or other arrangement", "Required", "Business Associate Contracts and Other Arrangement", "164.308(b)(1)", "Written Contract or Other Arrangement (R)"},
    {"164.310(a)(1)", "Facility access controls", "", "Facility Access Controls", "164.310(a)(1)", ""},
    {"164.310(a)(2)(i)", "Contingency operations", "Addressable", "Facility Access Controls", "164.310(a)(1)", "Contingency Operations (A)"},
    {"164.310(a)(2)(ii)", "Facility security plan", "Addressable", "Facility Access Controls", "164.310(a)(1)", "Facility Security Plan (A)"},
    {"164.310(a)(2)(iii)", "Access control and validation procedures", "Addressable", "Facility Access Controls", "164.310(a)(1)", "Access Control and Validation Procedures (A)"},
    {"164.310(a)(2)(iv)", "Maintenance records", "Addressable", "Facility Access Controls", "164.310(a)(1)", "Maintenance Records (A)"},
    {"164.310(b)", "Workstation use", "", "Workstation Use", "164.310(b)", "(R)"},
    {"164.310(c)", "Workstation security", "", "Workstation Security", "164.310(c)", "(R)"},
    {"164.310(d)(1)", "Device and media controls", "", "Device and Media Controls", "164.310(d)(1)", ""},
    {"164.310(d)(2)(i)", "Disposal", "Required", "Device and Media Controls", "164.310(d)(1)", "Disposal (R)"},
    {"164.310(d)(2)(ii)", "Media re-use", "Required", "Device and Media Controls", "164.310(d)(1)", "Media Re-use (R)"},
    {"164.310(d)(2)(iii)", "Accountability", "Addressable", "Device and Media Controls", "164.310(d)(1)", "Accountability (A)"},
    {"164.310(d)(2)(iv)", "Data backup and storage", "Addressable", "Device and Media Controls", "164.310(d)(1)", "Data Backup and Storage (A)"},
    {"164.312(a)(1)", "Access control", "", "Access Control", "164.312(a)(1)", ""},
    {"164.312(a)(2)(i)", "Unique user identification", "Required", "Access Control", "164.312(a)(1)", "Unique User Identification (R)"},
    {"164.312(a)(2)(ii)", "Emergency access procedure", "Required", "Access Control", "164.312(a)(1)", "Emergency Access Procedure (R)"},
    {"164.312(a)(2)(iii)", "Automatic logoff", "Addressable", "Access Control", "164.312(a)(1)", "Automatic Logoff (A)"},
    {"164.312(a)(2)(iv)", "Encryption and decryption", "Addressable", "Access Control", "164.312(a)(1)", "Encryption and Decryption (A)"},
    {"164.312(b)", "Audit controls", "", "Audit Controls", "164.312(b)", "(R)"},
    {"164.312(c)(1)", "Integrity", "", "Integrity", "164.312(c)(1)", ""},
    {"164.312(c)(2)", "Mechanism to authenticate electronic protected health information", "Addressable", "Integrity", "164.312(c)(1)", "Mechanism to Authenticate Electronic Protected Health Information (A)"},
    {"164.312(d)", "Person or entity authentication", "", "Person or Entity Authentication", "164.312(d)", "(R)"},
    {"164.312(e)(1)", "Transmission security", "", "Transmission Security", "164.312(e)(1)", ""},
    {"164.312(e)(2)(i)", "Integrity controls", "Addressable", "Transmission Security", "164.312(e)(1)", "Integrity Controls (A)"},
    {"164.312(e)(2)(ii)", "Encryption", "Addressable", "Transmission Security", "164.312(e)(1)", "Encryption (A)"},
    {"164.314(a)(1)", "Business associate contracts or other arrangements", "", "", "", ""},
    {"164.314(a)(2)(i)", "Business associate contracts", "Required", "", "", ""},
    {"164.314(a)(2)(ii)", "Other arrangements", "Required", "", "", ""},
    {"164.314(b)(1)", "Requirements for group health plans", "", "", "", ""},
    {"164.314(b)(2)", "", "Required", "", "", ""},
    {"164.316(a)", "Policies and procedures", "", "", "", ""},
    {"164.316(b)(1)", "Documentation", "", "", "", ""},
    {"164.316(b)(2)(i)", "Time limit", "Required", "", "", ""},
    {"164.316(b)(2)(ii)", "Availability", "Required", "", "", ""},
    {"164.316(b)(2)(iii)", "Updates", "Required", "", "", ""},
};
// clang-format on

const QString Sect = QStringLiteral("\u00a7 ");

// The one line that the matrix as printed in 2003 shows without its mark; the rule's own
// paragraph, 164.308(a)(3)(ii)(B), marks it Addressable, and the note above the matrix
// says so.
const QString PrintedWithoutMark = QStringLiteral("Workforce Clearance Procedure");

// True when every fragment that overlaps the half-open range [from, from + length) of the block's
// text is italic; a range that no fragment overlaps (length 0, or past the end) also gives true.
bool italicAt(const QTextBlock& block, int from, int length)
{
    // A block is a run of fragments, each with a single character format, so italics are judged
    // fragment by fragment rather than per character.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        // Fragment positions count from the start of the document, so the block's own position is
        // taken off to compare them with offsets into block.text().
        const int start = frag.position() - block.position();
        const int end = start + frag.length();
        // A fragment that ends exactly at from, or starts exactly at from + length, lies outside
        // the range and does not count.
        if (end <= from || start >= from + length)
            continue;
        if (!frag.charFormat().fontItalic())
            return false;
    }
    return true;
}

// A paragraph of the rule, or the part of one that follows a designation run in after a
// heading ("(b)(1) Standard: Documentation. (i) Maintain ...").
struct Segment
{
    // The whole block, which a run-in piece shares with the heading paragraph it follows.
    QTextBlock block;
    int offset = 0; // where the text after the designation starts in the block
    int level = 0;  // of the paragraph's first designation: (a) 0, (1) 1, (i) 2, (A) 3, italic (1) 4
    // Set for the piece split off after a run-in heading; its block margin belongs to the
    // heading's designation, so paragraphsIndentByLevel does not check it.
    bool runIn = false;
    QString text() const { return block.text().mid(offset); }
};

// Only i to x count as roman, so a lowercase token in that list is always placed at level 2, and
// any other lowercase token at level 0.
bool isRoman(const QString& t)
{
    static const QRegularExpression roman(QStringLiteral("^(i|ii|iii|iv|v|vi|vii|viii|ix|x)$"));
    return roman.match(t).hasMatch();
}

// Walks the rule's paragraphs and names each by its full designation, 164.308(a)(1)(ii)(A).
class RuleIndex
{
public:
    // Makes one pass over the blocks; blocks before the first section heading are neither indexed
    // nor collected into sectionText.
    explicit RuleIndex(const QTextDocument& doc)
    {
        // Captures the section number from a heading such as "§ 164.308 Administrative
        // safeguards.".
        static const QRegularExpression heading(QStringLiteral("^\u00a7 (164\\.3\\d\\d) "));
        // Matches one or more parenthesised tokens followed by a space at the start of a block,
        // for example "(b)(1) ".
        static const QRegularExpression leading(QStringLiteral("^(\\([0-9a-zA-Z]+\\))+ "));
        static const QRegularExpression token(QStringLiteral("\\(([0-9a-zA-Z]+)\\)"));
        // A heading that ends in its period and runs straight into the first paragraph
        // below it: "Flexibility of approach. (1) ...", "Implementation specifications
        // (Required). (i) ...".
        static const QRegularExpression runIn(
            QStringLiteral("^((?:[^().]|\\((?:Required|Addressable)\\))+)\\. \\(([iA1])\\) "));
        // Empty until the first heading; from then on it holds the section that designations are
        // built under.
        QString section;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QString t = b.text();
            // A heading closes the previous section: the path is cleared, so the first paragraph
            // under the new heading starts a fresh designation.
            if (const auto h = heading.match(t); h.hasMatch()) {
                section = h.captured(1);
                headings.append(t);
                m_path.clear();
                continue;
            }
            // Every block under a heading goes into its section's text, numbered or not
            // (definitions, plain sentences), so a section-wide citation can match any of them.
            if (!section.isEmpty())
                sectionText[section].append(t.simplified());
            const auto lead = leading.match(t);
            if (section.isEmpty() || !lead.hasMatch())
                continue;
            // Each token is pushed in turn, so "(b)(1) ..." sets the path to b, 1. The segment's
            // level is that of the first token, here 0, because the block is indented by its first
            // designation.
            int firstLevel = -1;
            for (auto it = token.globalMatch(lead.captured(0)); it.hasNext();) {
                const int level = push(it.next().captured(1));
                if (firstLevel < 0)
                    firstLevel = level;
            }
            // The text after the designation starts after the tokens and their trailing space, 7
            // characters into "(b)(1) Standard: ...".
            int offset = int(lead.capturedLength(0));
            // The block is registered under the deepest designation pushed, 164.316(b)(1) in that
            // example.
            add(section, Segment{b, offset, firstLevel, false});
            // Matched against the text after the designation. italicAt on its first character
            // requires the heading to open in italics, so a plain sentence that ends in a period
            // before "(1)" is not split.
            const auto more = runIn.match(t.mid(offset));
            if (more.hasMatch() && italicAt(b, offset, 1)) {
                // For "(b)(1) Standard: Documentation. (i) Maintain ..." this pushes "i", and the
                // second segment is registered as 164.316(b)(1)(i).
                push(more.captured(2));
                // capturedEnd counts from the cut-down string, so offset is added back; the piece
                // keeps the heading block's level.
                add(section, Segment{b, offset + int(more.capturedEnd(0)), firstLevel, true});
            }
        }
    }

    // The paragraphs that a citation names: a section's whole text for "164.302", else the
    // paragraph at the designation and those under it.
    QStringList textAt(const QString& designation) const
    {
        // A bare section such as "164.302" returns every block under its heading, or an empty list
        // for a section the rule does not have.
        if (!designation.contains(u'('))
            return sectionText.value(designation);
        QStringList out;
        // Walks in rule order; the "(" after the prefix keeps "164.312(e)(2)(i)" from matching
        // "164.312(e)(2)(ii)", while "164.312(e)" takes in (e)(1), (e)(2)(i) and (e)(2)(ii).
        for (const QString& d : order) {
            if (d == designation || d.startsWith(designation + u'('))
                out.append(segments.value(d).block.text().simplified());
        }
        return out;
    }

    // Every section heading line in document order, as subpartOpensWithItsNoteAndHeadings compares
    // them.
    QStringList headings;
    // Designations in the order first met; a repeated designation keeps its first place.
    QStringList order;
    QHash<QString, Segment> segments;
    // Simplified text of every block under each section number, keyed without the "§ ".
    QHash<QString, QStringList> sectionText;

private:
    // Chooses the level from the token's form: a digit is level 1 (or 4 for the italic run), an
    // uppercase letter level 3, lowercase roman level 2, any other lowercase letter level 0.
    int push(const QString& t)
    {
        int level;
        if (t.at(0).isDigit()) {
            // A numbered paragraph under an (A) is the fifth level (printed in italics).
            const int n = t.toInt();
            // An italic run starts at "(1)" when the path already has four tokens, for example d,
            // 3, ii, B, and continues while each number follows the last: after d, 3, ii, B, 1 a
            // "(2)" stays at level 4, but a "(4)" drops back to level 1.
            const bool fifth =
                (m_path.size() == 4 && n == 1) || (m_path.size() == 5 && n == m_path.last().toInt() + 1);
            level = fifth ? 4 : 1;
        } else if (t.at(0).isUpper()) {
            level = 3;
        } else {
            level = isRoman(t) ? 2 : 0;
        }
        // Cutting the path to the new level drops the sibling and everything below it, so the
        // token replaces the sibling at its own level.
        m_path.resize(level);
        m_path.append(t);
        return level;
    }

    // Names the current path under its section, for example "164.308" with a, 1, ii, A gives
    // "164.308(a)(1)(ii)(A)".
    void add(const QString& section, const Segment& s)
    {
        QString d = section;
        for (const QString& p : m_path)
            d += u'(' + p + u')';
        // A designation seen again keeps its first place in order, while its segment is replaced
        // by the later block.
        if (!segments.contains(d))
            order.append(d);
        segments.insert(d, s);
    }

    // Tokens of the designation in force, one per level; it carries over from block to block until
    // the next heading clears it.
    QStringList m_path;
};

// The designation of the paragraph that holds this one: 164.314(a)(2)(i) -> 164.314(a)(2).
QString parentOf(const QString& designation)
{
    // Only a "(" that follows ")" opens a child token, so "164.314(a)(2)(i)" gives
    // "164.314(a)(2)", while "164.308(a)" and strings without "(" give an empty string.
    const qsizetype open = designation.lastIndexOf(u'(');
    return open > 0 && designation.at(open - 1) == u')' ? designation.left(open) : QString();
}

// One line of the matrix, or a quoted one, where the group stays empty.
struct MatrixRow
{
    // The last single-cell line above the row, such as "Administrative Safeguards".
    QString group;
    QString standard; // carried down to the continuation rows
    QString section;
    QString entry;
};

// The matrix as lines of cells: the column heads, the group rows and the rows.
QStringList matrixLines(const QTextDocument& doc)
{
    // The column-head line and every non-empty block after it, up to the end of the document, with
    // no end marker.
    QStringList lines;
    bool inTable = false;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // inTable is set before the append, so the head line itself is lines[0].
        if (b.text().startsWith(QStringLiteral("Standards\t")))
            inTable = true;
        if (inTable && !b.text().isEmpty())
            lines.append(b.text());
    }
    return lines;
}

// Turns the lines after the head into rows; group, standard and section persist across lines.
QList<MatrixRow> matrixRows(const QStringList& lines)
{
    QList<MatrixRow> rows;
    QString group, standard, section;
    // mid(1) drops the column heads.
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(u'\t');
        // A line without a tab is a group row and yields no MatrixRow.
        if (cells.size() == 1) {
            group = cells.first();
            continue;
        }
        // A continuation row starts with a tab, "\t\tRisk Management (R)", so its first cell is
        // empty and it takes the standard and section from the row above.
        if (!cells.value(0).isEmpty()) {
            standard = cells.value(0);
            section = cells.value(1);
        }
        // value(2) gives an empty entry when the line has only two cells.
        rows.append({group, standard, section, cells.value(2)});
    }
    return rows;
}

// Any section that is not 164.308 or 164.310 is placed in the technical group; callers pass only
// sections that have matrix rows.
QString groupOf(const QString& section)
{
    if (section.startsWith(QStringLiteral("164.308")))
        return QStringLiteral("Administrative Safeguards");
    if (section.startsWith(QStringLiteral("164.310")))
        return QStringLiteral("Physical Safeguards");
    return QStringLiteral("Technical Safeguards (see \u00a7 164.312)");
}

// Text as a reader sees it: no markup, entities resolved, blanks collapsed.
QString plain(QString html)
{
    // Tags are removed by pattern first, so the document only has entities such as &mdash; left to
    // resolve.
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QString());
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText().simplified();
}

struct Quotation
{
    QString file;
    QString text;
};

// The paragraphs a reference source writes under "The Security Rule" and "Related
// provisions of the rule", all but its note (set off in its own colour), as plain text.
QStringList referenceParagraphs(const QString& html)
{
    // Lazily takes the body of each of the two headings up to the next <h3> or </body>; paragraphs
    // under any other heading, or after </body>, are not read.
    static const QRegularExpression part(
        QStringLiteral("<h3>(The Security Rule|Related provisions of the rule)</h3>(.*?)(?=<h3>|</body>)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression para(QStringLiteral("<p>(.*?)</p>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList out;
    for (auto p = part.globalMatch(html); p.hasNext();) {
        const QString body = p.next().captured(2);
        for (auto q = para.globalMatch(body); q.hasNext();) {
            const QString inner = q.next().captured(1);
            // A paragraph is dropped only when it opens with exactly this span; a note written any
            // other way is kept and checked as a quotation.
            if (!inner.startsWith(QStringLiteral("<span style=\"color:#000080\">")))
                out.append(plain(inner));
        }
    }
    return out;
}

// The paragraphs of a reference source held word for word against the rule: all but those
// that leave words out ("...") and those summarised in square brackets.
QStringList quotedParagraphs(const QString& html)
{
    QStringList out;
    for (const QString& text : referenceParagraphs(html)) {
        // "(i) ... (D)" leaves words out and "[(B) Summary ...]" is a summary, so neither can be a
        // substring of the rule.
        if (!text.contains(QStringLiteral("...")) && !text.startsWith(u'['))
            out.append(text);
    }
    return out;
}

// Paragraphs that run two designations together across words left out, "(1)(ii) ... (D)":
// the reader cannot tell which paragraph the text is. Each designation stands at the head
// of its own paragraph, with the left-out paragraphs marked by a "..." of their own.
QStringList joinedDesignations(const QString& html)
{
    // Leading tokens, then "...", then another "(": "(1)(ii) ... (D) something left out" matches,
    // but "(C) Report ..." does not.
    static const QRegularExpression joined(QStringLiteral("^(\\([0-9A-Za-z]+\\))+\\s*\\.\\.\\.\\s*\\("));
    QStringList out;
    for (const QString& text : referenceParagraphs(html)) {
        if (joined.match(text).hasMatch())
            out.append(text);
    }
    return out;
}

// The rows a source quotes from the matrix: "Standards: X; Sections: Y;
// Implementation Specifications ...: Z".
QList<MatrixRow> quotedMatrixRows(const QString& html)
{
    // Reads only the paragraphs under a heading that begins "Appendix A", up to the next <h3> or
    // </body>.
    static const QRegularExpression part(QStringLiteral("<h3>Appendix A[^<]*</h3>(.*?)(?=<h3>|</body>)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression para(QStringLiteral("<p>(.*?)</p>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // The "(R)=Required, (A)=Addressable" clause is optional, so either heading of the third
    // column is accepted.
    static const QRegularExpression row(
        QStringLiteral("^Standards: (.+); Sections: (.+); Implementation Specifications(?: \\(R\\)=Required, "
                       "\\(A\\)=Addressable)?: (.+)$"));
    QList<MatrixRow> out;
    for (auto p = part.globalMatch(html); p.hasNext();) {
        const QString body = p.next().captured(1);
        for (auto q = para.globalMatch(body); q.hasNext();) {
            const QString text = plain(q.next().captured(1));
            const auto m = row.match(text);
            // A paragraph of another shape is kept as a row with its whole text as the standard,
            // so it is still held against the matrix rather than dropped.
            out.append(m.hasMatch() ? MatrixRow{QString(), m.captured(1), m.captured(2), m.captured(3)}
                                    : MatrixRow{QString(), text, QString(), QString()});
        }
    }
    return out;
}

// Every passage marked as quoted from the rule, split at the "..." that mark words left out.
QStringList blockquotedPassages(const QString& html)
{
    // Only blockquotes of class "rule" count as quotations of the rule.
    static const QRegularExpression quote(QStringLiteral("<blockquote class=\"rule\">(.*?)</blockquote>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // A paragraph with attributes (<p style=...>) is as much a quotation as a plain one.
    static const QRegularExpression para(QStringLiteral("<p\\b[^>]*>(.*?)</p>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList out;
    for (auto m = quote.globalMatch(html); m.hasNext();) {
        const QString body = m.next().captured(1);
        QStringList paragraphs;
        for (auto p = para.globalMatch(body); p.hasNext();)
            paragraphs.append(p.next().captured(1));
        // A blockquote without <p> elements is taken whole as one paragraph.
        if (paragraphs.isEmpty())
            paragraphs.append(body);
        for (const QString& p : paragraphs) {
            // Each side of a "..." must stand in the rule on its own; empty pieces from a leading
            // or trailing "..." are dropped.
            for (const QString& piece : plain(p).split(QStringLiteral("..."))) {
                if (!piece.trimmed().isEmpty())
                    out.append(piece.trimmed());
            }
        }
    }
    return out;
}

// A quotation of the rule and the designation written just before it ("<p>&sect; 164.312(b):</p>"),
// empty when it has none.
struct CitedQuotation
{
    // Designation from "<p>&sect; 164.312(b):</p>", without the "§ "; empty when no such paragraph
    // stands just before the blockquote.
    QString designation;
    // The passages of the blockquote, split at "..." as blockquotedPassages does.
    QStringList passages;
};

QList<CitedQuotation> citedQuotations(const QString& html)
{
    // Matches raw HTML, so the citation must be written with the &sect; entity, be its own
    // paragraph ending in a colon, and be followed only by whitespace before the blockquote.
    static const QRegularExpression quote(
        QStringLiteral("(?:<p>&sect; (164\\.3\\d\\d[0-9a-zA-Z()]*):</p>\\s*)?<blockquote class=\"rule\">.*?</blockquote>"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<CitedQuotation> out;
    for (auto m = quote.globalMatch(html); m.hasNext();) {
        const auto q = m.next();
        const QString whole = q.captured(0);
        // Only the text from "<blockquote" on is split into passages, so the citation paragraph
        // never becomes a passage.
        out.append({q.captured(1), blockquotedPassages(whole.mid(whole.indexOf(QStringLiteral("<blockquote"))))});
    }
    return out;
}

// Empty when the text stands word for word in one paragraph of the rule; else the reason.
QString notInRule(const QString& text, const QStringList& ruleParagraphs)
{
    // A passage passes when it is a substring of a single paragraph, so text that runs across two
    // paragraphs fails; an empty list of paragraphs always gives a reason.
    for (const QString& p : ruleParagraphs) {
        if (p.contains(text))
            return QString();
    }
    return QStringLiteral("not in the rule text: \"%1\"").arg(text);
}

// Every block of the rule, headings and notes included, as simplified text.
QStringList ruleParagraphs(const QTextDocument& rule)
{
    QStringList out;
    for (QTextBlock b = rule.begin(); b.isValid(); b = b.next())
        out.append(b.text().simplified());
    return out;
}

// The definitions of 164.304, each with the length of the term it opens with. A definition
// opens with its term in italics, then " means", " are" or " or".
QList<QPair<QTextBlock, int>> definitionsOf164_304(const QTextDocument& rule)
{
    // A term is a capitalised word, optionally followed by one lowercase word, so "Security
    // incident" is found but a term with a second capital would be missed.
    static const QRegularExpression term(QStringLiteral("^([A-Z][a-z]+(?: [a-z]+)?) (means|are|or) "));
    QList<QPair<QTextBlock, int>> out;
    bool inside = false;
    for (QTextBlock b = rule.begin(); b.isValid(); b = b.next()) {
        // Every section heading resets the flag, so only the blocks under the 164.304 heading are
        // read.
        if (b.text().startsWith(Sect))
            inside = b.text() == Sect + QStringLiteral("164.304 Definitions.");
        const auto m = term.match(b.text());
        if (inside && m.hasMatch())
            out.append({b, int(m.capturedLength(1))});
    }
    return out;
}

QStringList referenceSources()
{
    // Ref*.Dat.html files in name order, then three named files after them, whatever their names
    // would sort to.
    QStringList files =
        QDir(sourceDir()).entryList({QStringLiteral("Ref*.Dat.html")}, QDir::Files, QDir::Name);
    files << QStringLiteral("OrgReq1.Dat.html") << QStringLiteral("OrgRef2.Dat.html")
          << QStringLiteral("PPReq1.Dat.html");
    return files;
}

} // namespace

void TestRuleText::initTestCase()
{
    QVERIFY2(loadBuilt(QStringLiteral("PR23.Fl1"), m_rule), "PR23.Fl1 is built and is RTF");
    QVERIFY2(loadBuilt(QStringLiteral("PR24.Fl1"), m_matrix), "PR24.Fl1 is built and is RTF");
}

void TestRuleText::subpartOpensWithItsNoteAndHeadings()
{
    // The first block is the editorial note; length() counts the block separator, so length() - 1
    // covers the text alone.
    const QTextBlock note = m_rule.begin();
    QVERIFY(italicAt(note, 0, note.length() - 1));
    for (const char* word : {"February 20, 2003", "HITECH", "2009", "Omnibus", "2013"})
        QVERIFY2(note.text().contains(QLatin1String(word)), word);
    QCOMPARE(note.next().text(), QStringLiteral("Subpart C\u2014Security Standards for the Protection of "
                                                "Electronic Protected Health Information"));

    // The headings must match exactly and in order, so an extra or missing "§ 164.3dd" heading
    // fails here.
    const RuleIndex index(m_rule);
    const QStringList expected = {
        Sect + QStringLiteral("164.302 Applicability."),
        Sect + QStringLiteral("164.304 Definitions."),
        Sect + QStringLiteral("164.306 Security standards: General rules."),
        Sect + QStringLiteral("164.308 Administrative safeguards."),
        Sect + QStringLiteral("164.310 Physical safeguards."),
        Sect + QStringLiteral("164.312 Technical safeguards."),
        Sect + QStringLiteral("164.314 Organizational requirements."),
        Sect + QStringLiteral("164.316 Policies and procedures and documentation requirements."),
        Sect + QStringLiteral(
                   "164.318 Compliance dates for the initial implementation of the security standards."),
    };
    QCOMPARE(index.headings, expected);

    // The matrix document opens the same way: an italic note, then its title.
    QTextBlock b = m_matrix.begin();
    QVERIFY(italicAt(b, 0, b.length() - 1));
    for (const char* word : {"February 20, 2003", "HITECH", "2009", "Omnibus", "2013"})
        QVERIFY2(b.text().contains(QLatin1String(word)), word);
    QVERIFY2(b.text().contains(PrintedWithoutMark) &&
                 b.text().contains(Sect + QStringLiteral("164.308(a)(3)(ii)(B)")),
             "the note names the line printed without its mark");
    QCOMPARE(b.next().text(),
             QStringLiteral("Appendix A to Subpart C of Part 164\u2014Security Standards: Matrix"));
}

void TestRuleText::definitionsInTheirOrder()
{
    const QStringList expected = {
        QStringLiteral("Access"),
        QStringLiteral("Administrative safeguards"),
        QStringLiteral("Authentication"),
        QStringLiteral("Availability"),
        QStringLiteral("Confidentiality"),
        QStringLiteral("Encryption"),
        QStringLiteral("Facility"),
        QStringLiteral("Information system"),
        QStringLiteral("Integrity"),
        QStringLiteral("Malicious software"),
        QStringLiteral("Password"),
        QStringLiteral("Physical safeguards"),
        QStringLiteral("Security"),
        QStringLiteral("Security incident"),
        QStringLiteral("Technical safeguards"),
        QStringLiteral("User"),
        QStringLiteral("Workstation"),
    };
    QStringList terms;
    // The term must be italic for exactly its captured length, "Access" for 6 characters.
    for (const auto& [b, length] : definitionsOf164_304(m_rule)) {
        QVERIFY2(italicAt(b, 0, length), qPrintable(b.text().left(40)));
        terms.append(b.text().left(length));
    }
    QCOMPARE(terms, expected);
}

void TestRuleText::readerNamesTheTermsDefinedForSubpartC()
{
    // The rule's own definition of access says the word is used in subpart E too: its terms
    // are those defined for subpart C, not words that only subpart C uses.
    const auto definitions = definitionsOf164_304(m_rule);
    // Checked first, because first() and last() below need at least one definition.
    QVERIFY(!definitions.isEmpty());
    QVERIFY(
        definitions.first().first.text().contains(QStringLiteral("not as used in subpart E of this part")));
    QStringList terms;
    for (const auto& [b, length] : definitions)
        terms.append(b.text().left(length).toLower());
    // Joins all but the last with ", " and the last with " and ", for example "access,
    // administrative safeguards, ... user and workstation".
    const QString list =
        terms.mid(0, terms.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + terms.last();

    QTextDocument transition, provisions;
    QVERIFY(loadBuilt(QStringLiteral("PR7.Fl1"), transition));
    QVERIFY(loadBuilt(QStringLiteral("PR18.Fl1"), provisions));
    const QString seven = transition.toPlainText().simplified();
    const QString eighteen = provisions.toPlainText().simplified();
    // The sentence must appear word for word, ending in a period, in the simplified text of
    // PR7.Fl1.
    QVERIFY2(seven.contains(QStringLiteral("Section 164.304 holds the terms defined for subpart C: ") + list +
                            u'.'),
             qPrintable(list));
    // PR18.Fl1 names only the first and last terms, followed by a comma.
    QVERIFY(eighteen.contains(
        Sect + QStringLiteral("164.304 Definitions. The terms defined for the subpart, from ") +
        terms.first() + QStringLiteral(" to ") + terms.last() + u','));
    for (const QString& text : {seven, eighteen})
        QVERIFY(!text.contains(QStringLiteral("used only in")));
}

void TestRuleText::paragraphsIndentByLevel()
{
    const RuleIndex index(m_rule);
    // The left margin is 24 points per level of the paragraph's first designation, so a (ii)
    // paragraph at level 2 must have a 48-point margin.
    for (const QString& d : index.order) {
        const Segment& s = index.segments.value(d);
        if (!s.runIn)
            QVERIFY2(s.block.blockFormat().leftMargin() == 24.0 * s.level, qPrintable(d));
    }
    // A designation in the fifth level is printed in italics: "(1)" under (B).
    const Segment fifth = index.segments.value(QStringLiteral("164.306(d)(3)(ii)(B)(1)"));
    QVERIFY(fifth.block.isValid());
    // Checks the digit inside "(1)", one character in from the block start, for italics.
    QVERIFY(italicAt(fifth.block, 1, 1));
}

void TestRuleText::everyStandardAndSpecification_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("matrixStandard");
    QTest::addColumn<QString>("matrixSection");
    QTest::addColumn<QString>("matrixEntry");
    // Each entry's fields are read as UTF-8 into one row named by its designation.
    for (const RuleEntry& e : kEntries) {
        QTest::newRow(e.designation) << QString::fromUtf8(e.designation) << QString::fromUtf8(e.name)
                                     << QString::fromUtf8(e.mark) << QString::fromUtf8(e.matrixStandard)
                                     << QString::fromUtf8(e.matrixSection)
                                     << QString::fromUtf8(e.matrixEntry);
    }
}

void TestRuleText::everyStandardAndSpecification()
{
    QFETCH(QString, designation);
    QFETCH(QString, name);
    QFETCH(QString, mark);
    QFETCH(QString, matrixStandard);
    QFETCH(QString, matrixSection);
    QFETCH(QString, matrixEntry);

    // The index is rebuilt for every data row.
    const RuleIndex index(m_rule);
    QVERIFY2(index.segments.contains(designation), "no paragraph at this designation");
    const Segment s = index.segments.value(designation);
    const QString text = s.text();

    // Three shapes: a standard (no mark), a bare heading (no name) and a named specification.
    if (mark.isEmpty()) {
        const QString head = QStringLiteral("Standard: ") + name + u'.';
        QVERIFY2(text.startsWith(head), qPrintable(text.left(80)));
        // The italic range covers "Standard: ", the name and its period.
        QVERIFY2(italicAt(s.block, s.offset, int(head.size())), "the standard's name is in italics");
    } else if (name.isEmpty()) {
        const QString head = QStringLiteral("Implementation specifications (") + mark + QStringLiteral(").");
        QVERIFY2(text.startsWith(head), qPrintable(text.left(80)));
    } else {
        // "<name> (Required).", "Implementation specification: <name> (Required)." or, under
        // a heading that carries the mark for all of them, "<name>."
        const QRegularExpression own(QStringLiteral("^((?:Implementation specifications?: )?") +
                                     QRegularExpression::escape(name) + QStringLiteral(") \\((\\w+)\\)\\. "));
        // For "Risk analysis (Required). Conduct ..." the first capture is "Risk analysis", the
        // second "Required".
        const auto m = own.match(text);
        if (m.hasMatch()) {
            QCOMPARE(m.captured(2), mark);
            QVERIFY2(italicAt(s.block, s.offset, int(m.capturedLength(1))), "the name is in italics");
            // capturedStart(2) points at the mark's word inside the parentheses, which must not be
            // italic.
            QVERIFY2(!italicAt(s.block, s.offset + int(m.capturedStart(2)), int(mark.size())),
                     "the mark is not");
        } else {
            // With no mark of its own, the name stands alone and the parent paragraph must carry
            // the mark: 164.316(b)(2)(i) is checked against 164.316(b)(2).
            QVERIFY2(text.startsWith(name + QStringLiteral(". ")), qPrintable(text.left(80)));
            QVERIFY2(italicAt(s.block, s.offset, int(name.size())), "the name is in italics");
            const Segment heading = index.segments.value(parentOf(designation));
            QVERIFY2(heading.text().startsWith(QStringLiteral("Implementation specifications (") + mark +
                                               QStringLiteral(").")),
                     qPrintable(heading.text().left(80)));
        }
    }

    // Built afresh for each row, from the matrix document.
    const QList<MatrixRow> matrix = matrixRows(matrixLines(m_matrix));
    // For a section the matrix leaves out, the first seven characters, "164.314", must begin no
    // row's section.
    if (matrixStandard.isEmpty()) {
        for (const MatrixRow& r : matrix)
            QVERIFY2(!r.section.startsWith(designation.left(7)), "the matrix has no rows for this section");
        return;
    }
    bool found = false;
    // Every row under this standard and section must sit in the section's group. An empty entry is
    // satisfied by any such row; otherwise one row must carry the entry exactly.
    for (const MatrixRow& r : matrix) {
        if (r.standard != matrixStandard || r.section != matrixSection)
            continue;
        QCOMPARE(r.group, groupOf(matrixSection));
        if (matrixEntry.isEmpty() || r.entry == matrixEntry)
            found = true;
    }
    QVERIFY2(found, "not in the matrix under its standard");
    // The entry's closing mark must agree with the rule's: Required with "(R)", Addressable with
    // "(A)", except the one line printed without a mark.
    if (!mark.isEmpty() && matrixEntry != PrintedWithoutMark)
        QVERIFY(matrixEntry.endsWith(mark == QStringLiteral("Required") ? QStringLiteral("(R)")
                                                                        : QStringLiteral("(A)")));
}

void TestRuleText::matrixHasExactlyThePublishedRows()
{
    // The matrix is rebuilt from kEntries and compared line by line with the document.
    QStringList expected = {
        QStringLiteral("Standards\tSections\tImplementation Specifications (R)=Required, (A)=Addressable")};
    QString group, standard;
    for (const RuleEntry& e : kEntries) {
        const QString std = QString::fromUtf8(e.matrixStandard);
        const QString entry = QString::fromUtf8(e.matrixEntry);
        // Skips entries with no matrix row, and standards whose specifications carry the
        // standard's name on their own first row.
        if (std.isEmpty() || (QLatin1String(e.mark).isEmpty() && entry.isEmpty()))
            continue;
        // A group line is written whenever the group changes, just before the first row that falls
        // in it.
        if (groupOf(QString::fromUtf8(e.matrixSection)) != group) {
            group = groupOf(QString::fromUtf8(e.matrixSection));
            expected.append(group);
        }
        // The first row of a standard writes the standard and section. Later ones start with a
        // tab, so "Security Management Process\t164.308(a)(1)\tRisk Analysis (R)" is followed by
        // "\t\tRisk Management (R)".
        const bool first = std != standard;
        standard = std;
        expected.append((first ? std + u'\t' + QString::fromUtf8(e.matrixSection) : QStringLiteral("\t")) +
                        u'\t' + entry);
    }
    const QStringList lines = matrixLines(m_matrix);
    // Compares up to the shorter list, so the first differing line is named before the count is
    // checked.
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i) {
        QVERIFY2(lines.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("line %1 reads \"%2\", published \"%3\"")
                                .arg(i)
                                .arg(lines.at(i), expected.at(i))));
    }
    QCOMPARE(lines.size(), expected.size());

    // The cells line up on the same two tab stops, and a wrapped entry hangs in its column.
    const QTextBlock heads =
        m_matrix.findBlock(m_matrix.toPlainText().indexOf(QStringLiteral("Standards\t")));
    // The column-head block must have exactly two tab stops, increasing.
    const QList<QTextOption::Tab> tabs = heads.blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 2);
    QVERIFY(tabs.at(0).position > 0 && tabs.at(1).position > tabs.at(0).position);
    // A left margin at the second stop makes a wrapped entry continue under its column.
    QCOMPARE(heads.blockFormat().leftMargin(), tabs.at(1).position);
    // Every non-empty block from the heads to the end must carry the same number of stops.
    for (QTextBlock b = heads; b.isValid(); b = b.next()) {
        if (!b.text().isEmpty())
            QCOMPARE(b.blockFormat().tabPositions().size(), 2);
    }
}

void TestRuleText::paragraphTableIsTheRule()
{
    // The table the reference views quote from holds every paragraph of 164.308 to
    // 164.316, in the rule's order, word for word; a heading that runs into its first
    // paragraph is split there, each piece under its own designation.
    const RuleIndex index(m_rule);
    QStringList expected;
    for (const QString& d : index.order) {
        // Comparing seven-character prefixes as strings works because every section number has the
        // same width.
        if (d.left(7) >= QStringLiteral("164.308") && d.left(7) <= QStringLiteral("164.316"))
            expected.append(d);
    }
    // RuleParagraphs must list the designations of these sections in the same order as RuleIndex.
    QCOMPARE(RuleParagraphs::designations(), expected);

    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Segment s = index.segments.value(expected[i]);
        const QString block = s.block.text();
        // A run-in piece starts at its own "(": offset - 2 steps back over the space and ")", so
        // the "(i)" of "Documentation. (i) Maintain" is found.
        const qsizetype from = s.runIn ? block.lastIndexOf(u'(', s.offset - 2) : 0;
        qsizetype to = block.size();
        if (i + 1 < expected.size()) {
            const Segment next = index.segments.value(expected[i + 1]);
            // When the next paragraph runs in on the same block, this one stops before the next
            // one's "(", leaving "(b)(1) Standard: Documentation.".
            if (next.runIn && next.block == s.block)
                to = block.lastIndexOf(u'(', next.offset - 2);
        }
        // Apart from those cuts the paragraph is the block's text, leading designation included,
        // trimmed.
        QCOMPARE(RuleParagraphs::paragraph(expected[i]), block.mid(from, to - from).trimmed());
    }
    QCOMPARE(RuleParagraphs::paragraph(QStringLiteral("164.316(b)(1)")),
             QStringLiteral("(b)(1) Standard: Documentation."));
    // A designation the rule does not have yields an empty string.
    QCOMPARE(RuleParagraphs::paragraph(QStringLiteral("164.308(c)")), QString());
}

void TestRuleText::viewFramesAreTheRule()
{
    // The section heading and the sentence under it that open the implementation
    // specifications of each section, as the rule prints them (the view puts two blanks
    // after the section number).
    const RuleIndex index(m_rule);
    const QStringList rule = ruleParagraphs(m_rule);
    // For each of these view indexes, the composed text is split at CRLF with blank lines removed.
    for (int n : {0, 23, 33, 46}) {
        QStringList lines = ReferenceTexts::compose(ReferenceTexts::View::ImplementationSpecification, n)
                                .text.split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        // The second line must carry the view's two blanks, and with them collapsed to one it must
        // equal a heading of the rule.
        QVERIFY2(lines.at(1).contains(QStringLiteral("  ")), qPrintable(lines.at(1)));
        QVERIFY2(
            index.headings.contains(QString(lines.at(1)).replace(QStringLiteral("  "), QStringLiteral(" "))),
            qPrintable(lines.at(1)));
        // The third line, trimmed, must equal one whole rule paragraph, since
        // QStringList::contains compares whole elements.
        QVERIFY2(rule.contains(lines.at(2).trimmed()), qPrintable(lines.at(2)));
    }
}

void TestRuleText::referenceQuotationsAreTheRule_data()
{
    QTest::addColumn<QString>("file");
    // Every reference source is a row whether or not it holds a rule blockquote.
    for (const QString& f : referenceSources())
        QTest::newRow(qPrintable(f)) << f;
    // Any other source may quote the rule only inside <blockquote class="rule">.
    for (const QString& f :
         QDir(sourceDir()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        // Other HTML sources are added only when they contain a rule blockquote.
        if (!referenceSources().contains(f) &&
            readSource(f).contains(QStringLiteral("<blockquote class=\"rule\">")))
            QTest::newRow(qPrintable(f)) << f;
    }
}

void TestRuleText::referenceQuotationsAreTheRule()
{
    QFETCH(QString, file);
    const QString html = readSource(file);
    QVERIFY(!html.isEmpty());
    const QStringList rule = ruleParagraphs(m_rule);

    QStringList faults;
    // Reference paragraphs and blockquoted passages are checked the same way, against every
    // paragraph of the rule.
    QStringList quoted = quotedParagraphs(html) + blockquotedPassages(html);
    // A reference source that quotes no paragraph word for word fails outright.
    if (referenceSources().contains(file))
        QVERIFY2(!quotedParagraphs(html).isEmpty(), "a reference source quotes the rule");
    // Runs of designations joined across a "..." are reported even when each piece would be found
    // in the rule.
    for (const QString& j : joinedDesignations(html))
        faults.append(QStringLiteral("designations run together: \"%1\"").arg(j.left(60)));
    for (const QString& q : quoted) {
        if (const QString why = notInRule(q, rule); !why.isEmpty())
            faults.append(why);
    }

    const QList<MatrixRow> matrix = matrixRows(matrixLines(m_matrix));
    // A quoted matrix row must equal some row in standard, section and entry; the group is not
    // compared.
    for (const MatrixRow& q : quotedMatrixRows(html)) {
        bool found = false;
        for (const MatrixRow& r : matrix)
            found = found || (r.standard == q.standard && r.section == q.section && r.entry == q.entry);
        if (!found)
            faults.append(
                QStringLiteral("not a row of the matrix: %1 | %2 | %3").arg(q.standard, q.section, q.entry));
    }
    // Every problem in the file is collected first, so one failure lists them all.
    QVERIFY2(faults.isEmpty(), qPrintable(file + QStringLiteral(": ") + faults.join(QStringLiteral("\n  "))));
}

void TestRuleText::aMisquotationIsCaught()
{
    // The check above must see a one-word slip, with or without markup around it.
    const QString html = QStringLiteral(
        "<html><body><h3>The Security Rule</h3>"
        "<p><span style=\"color:#000080\"><i>Our note.</i></span></p>"
        "<p>(i) <i>Business associate contracts.</i> A contract between a covered entity and a business "
        "associate must provide that the business associate will&mdash;</p>"
        "<p>(C) Report to the covered entity any security incident of which it becomes aware;</p>"
        "<p>(1)(ii) ... (D) something left out</p><p>[(B) Summary: ours.]</p>"
        "<h3>Appendix A to Subpart C</h3>"
        "<p>Standards: <b>Audit Controls</b>; Sections: <b>164.312(b)</b>; Implementation Specifications: "
        "<b>(A)</b></p>"
        "</body></html>"
        "<blockquote class=\"rule\"><p>Encryption means the use of a secret key.</p>"
        "<p style=\"margin-left:24px\">Password means a secret word.</p></blockquote>");
    // Of the five paragraphs under the first heading, the note, the "..." paragraph and the
    // bracketed summary are dropped, leaving two.
    const QStringList quoted = quotedParagraphs(html);
    QCOMPARE(quoted.size(), 2);
    QCOMPARE(joinedDesignations(html), QStringList{QStringLiteral("(1)(ii) ... (D) something left out")});
    const QStringList rule = ruleParagraphs(m_rule);
    // The first quotation must be reported and the second must pass, so the check neither misses a
    // changed word nor rejects a true quotation wrapped in markup.
    QVERIFY(!notInRule(quoted.at(0), rule).isEmpty());
    QVERIFY(notInRule(quoted.at(1), rule).isEmpty());
    // The blockquote lies after </body> yet is still found, and the paragraph with a style
    // attribute is taken like a plain one.
    QCOMPARE(blockquotedPassages(html),
             (QStringList{QStringLiteral("Encryption means the use of a secret key."),
                          QStringLiteral("Password means a secret word.")}));
    for (const QString& q : blockquotedPassages(html))
        QVERIFY(!notInRule(q, rule).isEmpty());

    // The bold markup is gone after plain(), so the Appendix paragraph matches the row pattern and
    // yields entry "(A)".
    const QList<MatrixRow> rows = quotedMatrixRows(html);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().entry, QStringLiteral("(A)"));
}

void TestRuleText::citedQuotationsStandAtTheirDesignation_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("everyAnswerCited");
    // The questions and answers give every quotation its designation, so that a reader can
    // find it in the rule; any other source that writes one before a quotation is held to it.
    const QString answers = QStringLiteral("Misc11.Fl1.html");
    // The answers file is always a row and the only one with everyAnswerCited set; other files are
    // rows only when some quotation in them carries a designation.
    for (const QString& f :
         QDir(sourceDir()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        bool cites = false;
        for (const CitedQuotation& q : citedQuotations(readSource(f)))
            cites = cites || !q.designation.isEmpty();
        if (cites || f == answers)
            QTest::newRow(qPrintable(f)) << f << (f == answers);
    }
}

void TestRuleText::citedQuotationsStandAtTheirDesignation()
{
    QFETCH(QString, file);
    QFETCH(bool, everyAnswerCited);
    const QString html = readSource(file);
    QVERIFY(!html.isEmpty());
    const RuleIndex index(m_rule);

    QStringList faults;
    for (const CitedQuotation& q : citedQuotations(html)) {
        // A quotation without a designation is reported only in the answers file.
        if (q.designation.isEmpty()) {
            if (everyAnswerCited)
                faults.append(QStringLiteral("no designation before \"%1\"").arg(q.passages.value(0).left(60)));
            continue;
        }
        // A designation the rule does not have is reported once, and its passages are not checked.
        const QStringList at = index.textAt(q.designation);
        if (at.isEmpty()) {
            faults.append(QStringLiteral("no paragraph %1 in the rule").arg(q.designation));
            continue;
        }
        for (const QString& passage : q.passages) {
            // Each passage must stand within the paragraph at the designation or one under it.
            if (!notInRule(passage, at).isEmpty())
                faults.append(QStringLiteral("not at %1: \"%2\"").arg(q.designation, passage.left(60)));
        }
    }
    if (everyAnswerCited) {
        // Every question has the paragraph its answer rests on.
        const QStringList questions = html.split(QStringLiteral("<h3>")).mid(1);
        QVERIFY(!questions.isEmpty());
        for (const QString& q : questions) {
            if (!q.contains(QStringLiteral("<blockquote class=\"rule\">")))
                faults.append(QStringLiteral("no quotation under \"%1\"").arg(q.left(60)));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(file + QStringLiteral(": ") + faults.join(QStringLiteral("\n  "))));
}

void TestRuleText::aWrongCitationIsCaught()
{
    // The transmission encryption paragraph under the designation of the one before it, and
    // the applicability section quoted under its own number.
    const QString html = QStringLiteral(
        "<p>&sect; 164.312(e)(2)(i):</p>\n<blockquote class=\"rule\"><p>(ii) <i>Encryption</i> (Addressable). "
        "Implement a mechanism to encrypt electronic protected health information whenever deemed "
        "appropriate.</p></blockquote>"
        "<p>Our words.</p><blockquote class=\"rule\"><p>Password means a secret word.</p></blockquote>"
        "<p>&sect; 164.302:</p><blockquote class=\"rule\"><p>A covered entity must comply with the applicable "
        "standards</p></blockquote>");
    const QList<CitedQuotation> quotations = citedQuotations(html);
    // The middle blockquote follows "<p>Our words.</p>", not a citation, so its designation is
    // empty.
    QCOMPARE(quotations.size(), 3);
    QCOMPARE(quotations.at(1).designation, QString());
    const RuleIndex index(m_rule);
    const QString wrong = quotations.at(0).passages.value(0);
    // The passage is in the rule, so only its designation is wrong: it is not under (e)(2)(i), but
    // it is under (e)(2)(ii) and under (e), whose text includes its subparagraphs.
    QVERIFY(notInRule(wrong, ruleParagraphs(m_rule)).isEmpty());
    QVERIFY(!notInRule(wrong, index.textAt(quotations.at(0).designation)).isEmpty());
    QVERIFY(notInRule(wrong, index.textAt(QStringLiteral("164.312(e)(2)(ii)"))).isEmpty());
    QVERIFY(notInRule(wrong, index.textAt(QStringLiteral("164.312(e)"))).isEmpty());
    QCOMPARE(quotations.at(2).designation, QStringLiteral("164.302"));
    // A bare section number draws on the whole section's text, so text from 164.302 passes there
    // and fails under 164.304.
    QVERIFY(notInRule(quotations.at(2).passages.value(0), index.textAt(QStringLiteral("164.302"))).isEmpty());
    QVERIFY(!notInRule(quotations.at(2).passages.value(0), index.textAt(QStringLiteral("164.304"))).isEmpty());
}

// Supplies main, which runs the private slots in the order they are declared.
QTEST_MAIN(TestRuleText)
#include "tst_ruletext.moc"
