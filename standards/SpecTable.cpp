/*
 * Holds the fixed data of the 47 entries and of the five groups of areas 2 to 6, and derives from
 * it what the screens show. On first use, entries() turns the Rows array into SpecEntry values
 * whose SpecNumber is the row index. groups() likewise builds five SpecGroup values, whose base
 * and count cut that numbering into contiguous runs. specNumberFor maps an area and a button index
 * to an entry, labels() composes the three label texts, and buttonPlaces lays out a group's
 * buttons in twips.
 */
#include "SpecTable.h"

namespace {

// Short names so that each row of the table fits on a line or two.
constexpr auto R = SpecRequirement::Required;
constexpr auto A = SpecRequirement::Addressable;
constexpr auto None = SpecRequirement::None;

struct Row
{
    // Captions keep "&&" for a literal ampersand; shown() collapses it for labels.
    const char* caption;
    const char* fullName; // nullptr: the same as the caption
    const char* standard;
    // Null only in the two overview rows, like the standard and the specification.
    const char* section;
    const char* specification;
    SpecRequirement requirement;
    const char* referenceFile; // nullptr: composed by the program
};

// The texts stay exactly as users have always seen them, slips included ("Mananagement",
// "Ingerity", "Contacts", "164.308(B)(1)"); the matrix and the reports keep their own
// wording of the names.
constexpr Row Rows[SpecTable::EntryCount] = {
    // Administrative Safeguards, SpecNumber 0 to 22
    {"Risk Analysis", nullptr, "Security Mananagement Process", "164.308(a)(1)", "Risk Analysis (R)", R,
     "RefRA1.Dat"},
    {"Risk Management", nullptr, "Security Mananagement Process", "164.308(a)(1)", "Risk Management (R)", R,
     "RefRM1.Dat"},
    {"Sanction Policy", nullptr, "Security Mananagement Process", "164.308(a)(1)", "Sanction Policy (R)", R,
     "RefSC1.Dat"},
    {"Information System...", "Information System Activity Review", "Security Mananagement Process",
     "164.308(a)(1)", "Information System Activity Review (R)", R, nullptr},
    {"Assigned Security...", "Assigned Security Responsibility", "Assigned Security Responsibility",
     "164.308(a)(2)", "Assigned Security Responsibility (R)", R, nullptr},
    {"Authorization...", "Authorization and/or Supervision", "Workforce Security", "164.308(a)(3)",
     "Authorization and/or Supervision (A)", A, nullptr},
    {"Workforce Clearance", "Workforce Clearance Procedure", "Workforce Security", "164.308(a)(3)",
     "Workforce Clearance Procedure (A)", A, nullptr},
    {"Termination Proc.", "Termination Procedures", "Workforce Security", "164.308(a)(3)",
     "Termination Procedures (A)", A, "RefTM1.Dat"},
    {"Isolating C. H.", "Isolating Health Care Clearing House Function", "Information Access Management",
     "164.308(a)(4)", "Isolating Health care Clearinghouse Function(R)", R, nullptr},
    {"Access Auth..", "Access Authorization", "Information Access Management", "164.308(a)(4)",
     "Access Authorization (A)", A, "RefAA1.Dat"},
    {"Access Est..", "Access Establishment and Modification", "Information Access Management",
     "164.308(a)(4)", "Access Establishment and Modification (A)", A, "RefAE1.Dat"},
    {"Security Rem..", "Security Reminders", "Security Awareness and Training", "164.308(a)(5)",
     "Security Reminders (A)", A, nullptr},
    {"Protection fr..", "Protection from Malicious Software", "Security Awareness and Training",
     "164.308(a)(5)", "Protection from Malicious Software (A)", A, nullptr},
    {"Log-in Monitoring", nullptr, "Security Awareness and Training", "164.308(a)(5)",
     "Log-in Monitoring (A)", A, nullptr},
    {"Password Man..", "Password Management", "Security Awareness and Training", "164.308(a)(5)",
     "Password Management (A)", A, nullptr},
    {"Resp. && Report.", "Response and Reporting", "Security Incident Procedures", "164.308(a)(6)",
     "Response and Reporting (R)", R, nullptr},
    {"Data Backup", "Data Backup Plan", "Contingency Plan", "164.308(a)(7)", "Data Backup Plan (R)", R,
     nullptr},
    {"Disaster Recovery", "Disaster Recovery Plan", "Contingency Plan", "164.308(a)(7)",
     "Disaster Recovery Plan (R)", R, nullptr},
    {"Emergency Mode", "Emergency Mode Operation Plan", "Contingency Plan", "164.308(a)(7)",
     "Emergency Mode Operation (R)", R, nullptr},
    {"Testing && Revision", "Testing and Revision Procedure", "Contingency Plan", "164.308(a)(7)",
     "Testing and Revision Procedure (A)", A, nullptr},
    {"Applications..", "Applications and Data Criticality Analysis", "Contingency Plan", "164.308(a)(7)",
     "Applications and Data Criticality Analysis (A)", A, nullptr},
    {"Evaluation", nullptr, "Evaluation", "164.308(a)(8)", "Evaluation (R)", R, "RefEV1.Dat"},
    {"Business Assoc..", "Business Associate Contracts And Other Arrangements",
     "Business Associate Contacts && Other Arrangements", "164.308(B)(1)",
     "Written Contract or Other Arrangements (R)", R, nullptr},

    // Physical Safeguards, SpecNumber 23 to 32
    {"Contingency Operation", nullptr, "Facility Access Controls", "164.310(a)(1)",
     "Contingency Operation (A)", A, nullptr},
    {"Facility Security Plan", nullptr, "Facility Access Controls", "164.310(a)(1)",
     "Facility Security Plan (A)", A, "RefFS1.Dat"},
    {"Access Control and Validation", nullptr, "Facility Access Controls", "164.310(a)(1)",
     "Access Control && Validation Procedures (A)", A, nullptr},
    {"Maintenance Records", nullptr, "Facility Access Controls", "164.310(a)(1)", "Maintenance Records (A)",
     A, nullptr},
    {"Workstation Use", nullptr, "Workstation Use", "164.310(b)", "Workstation Use (R)", R, "RefWU1.Dat"},
    {"Workstation Security", nullptr, "Workstation Security", "164.310(c)", "Workstation Security (R)", R,
     nullptr},
    {"Disposal", nullptr, "Device and Media Controls", "164.310(d)(1)", "Disposal (R)", R, nullptr},
    {"Media Re-use", nullptr, "Device and Media Controls", "164.310(d)(1)", "Media Re-use (R)", R, nullptr},
    {"Accountability", nullptr, "Device and Media Controls", "164.310(d)(1)", "Accountability (A)", A,
     nullptr},
    {"Data Backup and Storage", nullptr, "Device and Media Controls", "164.310(d)(1)",
     "Data Backup and Storage (A)", A, nullptr},

    // Technical Safeguards, SpecNumber 33 to 41
    {"Unique User Identification", nullptr, "Access Controls", "164.312(a)(1)",
     "Unique User Identification (R)", R, nullptr},
    {"Emergency Access Procedure", nullptr, "Access Controls", "164.312(a)(1)",
     "Emergency Access Procedure (R)", R, nullptr},
    {"Automatic Logoff", nullptr, "Access Controls", "164.312(a)(1)", "Automatic Logoff (A)", A, nullptr},
    {"Encryption and Decryption", nullptr, "Access Controls", "164.312(a)(1)",
     "Encryption and Decryption (A)", A, nullptr},
    {"Audit Controls", nullptr, "Audit Controls", "164.312(b)", "Audit Controls (R)", R, "RefAuditC.Dat"},
    {"Mechanism to Authenticate Electronic PHI", nullptr, "Ingerity", "164.312(c)(1)",
     "Mechanism to Authenticate Electronic PHI (A)", A, nullptr},
    {"Person or entity Authentication", nullptr, "Person or Entity Authentication", "164.312(d)",
     "Person or Entity Authentication (R)", R, nullptr},
    {"Integrity Controls", nullptr, "Transmission Security", "164.312(e)(1)", "Integrity Controls (A)", A,
     nullptr},
    {"Encryption", nullptr, "Transmission Security", "164.312(e)(1)", "Encryption (A)", A, "RefEnc1.Dat"},

    // Organizational Requirements, SpecNumber 42 (the overview) to 44
    {"Organizational Requirements Overview", nullptr, nullptr, nullptr, nullptr, None, "OrgReq1.Dat"},
    {"Business associate contracts or other arrangements Standard", nullptr,
     "Business associate contracts or other arrangements", "164.314(a)(1)",
     "Business associate contracts or other ... (R)", R, "OrgRef2.Dat"},
    {"Requirements for group health plans Standard", nullptr, "Requirements for Health Group Plans",
     "164.314(b)(1)", "Requirements for Health Group Plans (R)", R, nullptr},

    // Policies and Procedures and Documentation Requirements, SpecNumber 45 (the overview) and 46
    {"Policies and Procedures and Documentation Requirements Overview", nullptr, nullptr, nullptr, nullptr,
     None, "PPReq1.Dat"},
    {"Documentation", nullptr, "Documentation", "164.316", "(R)", R, "PPReq1.Dat"},
};

// A null pointer becomes an empty QString; any other string is read as Latin-1 bytes.
QString text(const char* s)
{
    return s ? QString::fromLatin1(s) : QString();
}

QList<SpecEntry> buildEntries()
{
    QList<SpecEntry> out;
    out.reserve(SpecTable::EntryCount);
    for (int n = 0; n < SpecTable::EntryCount; ++n) {
        const Row& row = Rows[n];
        SpecEntry e;
        // The number is the row's position in Rows, so entry(n) can index the list directly.
        e.SpecNumber = n;
        e.caption = text(row.caption);
        // Where the row gives no full name, the caption stands in: entry 0's full name is "Risk
        // Analysis".
        e.fullName = row.fullName ? text(row.fullName) : e.caption;
        e.standard = text(row.standard);
        e.section = text(row.section);
        e.specification = text(row.specification);
        e.requirement = row.requirement;
        // A null file gives an empty string, which makes referenceBuiltIn() true.
        e.referenceFile = text(row.referenceFile);
        // Only the rows without a standard count as overviews, which are entries 42 and 45.
        e.overview = row.standard == nullptr;
        out.append(e);
    }
    return out;
}

// The bases and counts run on without gaps (0+23, 23+10, 33+9, 42+3, 45+2 = 47), so every entry
// belongs to exactly one group. Each buttonsPerLine list adds up to its group's count: 7+8+8 = 23,
// 3+4+3 = 10, 3+3+3 = 9, 1+1+1 = 3, 1+1 = 2.
QList<SpecGroup> buildGroups()
{
    auto group = [](const char* name, int area, const char* areaCaption, const char* row, int base, int count,
                    const char* section, QList<int> lines, bool wide) {
        SpecGroup g;
        g.name = text(name);
        g.AreaIndex = area;
        g.areaCaption = text(areaCaption);
        g.buttonRow = text(row);
        g.SpecGroupBase = base;
        g.count = count;
        g.section = text(section);
        g.buttonsPerLine = std::move(lines);
        g.wideColumn = wide;
        return g;
    };
    return {
        group("Administrative Safeguards", 2, "Administrative Safeguards", "SSCommand14", 0, 23, "164.308",
              {7, 8, 8}, false),
        group("Physical Safeguards", 3, "Physical Safeguards", "SSCommand17", 23, 10, "164.310", {3, 4, 3},
              false),
        group("Technical Safeguards", 4, "Technical Safeguards", "SSCommand16", 33, 9, "164.312", {3, 3, 3},
              false),
        group("Organizational Requirements", 5, "Organization Requirements", "SSCommand15", 42, 3, "164.314",
              {1, 1, 1}, true),
        group("Policies and Procedures and Documentation Requirements", 6, "Policies and Proceedures",
              "SSCommand13", 45, 2, "164.316", {1, 1}, true),
    };
}

} // namespace

namespace SpecTable {

const QList<SpecEntry>& entries()
{
    // The table is built on the first call and shared by every later call.
    static const QList<SpecEntry> table = buildEntries();
    return table;
}

const SpecEntry* entry(int specNumber)
{
    // Any number outside 0 to 46 gives nullptr rather than indexing out of range.
    if (specNumber < 0 || specNumber >= EntryCount)
        return nullptr;
    return &entries()[specNumber];
}

const QList<SpecGroup>& groups()
{
    // The groups are built once, like the entries, and stay in area order 2 to 6.
    static const QList<SpecGroup> table = buildGroups();
    return table;
}

const SpecGroup* groupOfArea(int areaIndex)
{
    // A linear search of the five groups; the first group with the area wins.
    for (const SpecGroup& g : groups()) {
        if (g.AreaIndex == areaIndex)
            return &g;
    }
    return nullptr;
}

const SpecGroup* groupOf(int specNumber)
{
    // Because the ranges are contiguous and disjoint, at most one group matches; a number outside
    // 0 to 46 matches none.
    for (const SpecGroup& g : groups()) {
        if (g.contains(specNumber))
            return &g;
    }
    return nullptr;
}

std::optional<int> specNumberFor(int areaIndex, int itemIndex)
{
    // Area 9 is checked first and ignores itemIndex entirely.
    if (areaIndex == SafeguardExampleArea)
        return SafeguardExampleEntry;
    const SpecGroup* g = groupOfArea(areaIndex);
    // ItemIndex outlives an area change, so it may still name a button of another row.
    if (!g || itemIndex < 0 || itemIndex >= g->count)
        return std::nullopt;
    // For example, area 3 with item 2 gives 23 + 2 = 25, Access Control and Validation.
    return g->SpecGroupBase + itemIndex;
}

QString mark(SpecRequirement requirement)
{
    switch (requirement) {
    case SpecRequirement::Required:
        return QStringLiteral("R");
    case SpecRequirement::Addressable:
        return QStringLiteral("A");
    // None falls through to the empty string, like any value outside the enum.
    case SpecRequirement::None:
        break;
    }
    return {};
}

// Each "&&" pair is copied as one "&"; a lone "&" stays. "&&&" becomes "&&": the first pair
// collapses, and the third character is copied as it is.
QString shown(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text.at(i));
        if (text.at(i) == u'&' && i + 1 < text.size() && text.at(i + 1) == u'&')
            ++i;
    }
    return out;
}

SpecLabels labels(int specNumber)
{
    const SpecEntry* e = entry(specNumber);
    if (!e)
        return {};
    // Overview rows hold no standard, section or specification, so their labels cannot be composed
    // from them.
    if (e->overview) {
        // An overview's labels carry fixed texts instead of the composed ones.
        if (specNumber == 42)
            return {QStringLiteral(" Organizational Requirements Overview"),
                    QStringLiteral(" Section 164.314"),
                    {}};
        // The only overview other than 42 is 45, which reaches this return.
        return {QStringLiteral(" Policies and Procedures and Documentation Requirements"),
                QStringLiteral(" Section 164.316"),
                {}};
    }
    // Every text starts with a space. Entry 25 gives " Specification: Access Control & Validation
    // Procedures (A)" once its "&&" is collapsed.
    return {QStringLiteral(" Standard: ") + shown(e->standard),
            QStringLiteral(" Section: ") + shown(e->section),
            QStringLiteral(" Specification: ") + shown(e->specification)};
}

QList<QRect> buttonPlaces(const SpecGroup& group)
{
    // The frame the rows stand in is 14895 twips wide; the buttons keep a margin inside it.
    constexpr int RowLeft = 90;
    // RowLeft + RowWidth + RowLeft = 90 + 14715 + 90 = 14895, so the margin is the same on both
    // sides.
    constexpr int RowWidth = 14715;
    constexpr int RowTop = 120;
    // The buttons are 285 twips high on 300-twip lines, which leaves 15 twips between lines.
    constexpr int LineStep = 300;
    constexpr int ButtonHeight = 285;
    constexpr int ButtonGap = 30;
    constexpr int WideButtonWidth = 6000;
    QList<QRect> places;
    for (int line = 0; line < group.buttonsPerLine.size(); ++line) {
        const int count = group.buttonsPerLine[line];
        // qMax keeps an empty line from dividing by zero. Seven buttons give a pitch of 14715 / 7
        // = 2102 and buttons 2072 wide, at x = 90 + 2102k.
        const int pitch = RowWidth / qMax(1, count);
        // Positions stop at the group's count even if the lines would hold more buttons.
        for (int k = 0; k < count && places.size() < group.count; ++k) {
            // A wide button is centred: x = 90 + (14715 − 6000) / 2 = 4447, one per line, at y =
            // 120 + 300 × line.
            places.append(group.wideColumn ? QRect(RowLeft + (RowWidth - WideButtonWidth) / 2,
                                                   RowTop + LineStep * line, WideButtonWidth, ButtonHeight)
                                           : QRect(RowLeft + pitch * k, RowTop + LineStep * line,
                                                   pitch - ButtonGap, ButtonHeight));
        }
    }
    return places;
}

} // namespace SpecTable
