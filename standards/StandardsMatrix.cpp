/*
 * Keeps the standards matrix of the three safeguard groups as fixed data and turns a group into
 * grid rows. Each MatrixRow names its standard, its section, its specification lines and their
 * marks, plus the StatusRecord of each specification line. rows() looks those records up in the
 * caller's status list and joins every multi-line cell with CR LF, in the column order of
 * headers().
 */
#include "StandardsMatrix.h"

namespace {

// One row of the standards matrix. A cell of several lines holds them joined by CR LF.
struct MatrixRow
{
    // One list item per line of the cell; the business associate row splits its standard over two
    // lines.
    QStringList standard;
    const char* section;
    // A standard without specifications holds the single line " "; its one mark and record then
    // belong to the standard itself.
    QStringList specifications;
    // The marks are joined on their own, so this cell can hold more lines than the specifications:
    // the business associate row has three marks for one specification.
    QStringList marks;
    // The StatusRecord of each line of the specifications.
    QList<int> records;
    // The row's height as a fraction of the grid's height; 0 keeps the default height.
    double height;
};

struct MatrixGroup
{
    const char* title;
    QList<MatrixRow> rows;
};

const QList<MatrixGroup>& matrixGroups()
{
    // The title literals are split after the hex escape so that the escape ends before the
    // section's digits.
    static const QList<MatrixGroup> groups = {
        {"Administrative Safeguards\xA7"
         "164.308",
         {
             {{"Security Management Process"},
              "164.308(a)(1)",
              {"Risk Analysis", "Risk Management", "Sanction Policy", "Information System Activity Review"},
              {"R", "R", "R", "R"},
              {1, 2, 3, 4},
              0.175},
             {{"Assigned Security Responsiblity"}, "164.308(a)(2)", {" "}, {"R"}, {5}, 0},
             {{"Workforce Security"},
              "164.308(a)(3)",
              {"Authorization and/or Supervision", "Workforce Clearance Procedure", "Termination Procedures"},
              {"A", "A", "A"},
              {6, 7, 8},
              0.14},
             {{"Information Access Management"},
              "164.308(a)(4)",
              {"Isolating Health Care Clearinghouse Function", "Access Authorization",
               "Access Establishment and Modification"},
              {"R", "A", "A"},
              {9, 10, 11},
              0.14},
             {{"Security Awareness and Training"},
              "164.308(a)(5)",
              {"Security Reminders", "Protection from Malicious Software", "Log-in Monitoring",
               "Password Management"},
              {"A", "A", "A", "A"},
              {12, 13, 14, 15},
              0.176},
             {{"Security Incident Procedures"}, "164.308(a)(6)", {"Response and Reporting"}, {"R"}, {16}, 0},
             {{"Contingency Plan"},
              "164.308(a)(7)",
              {"Data Backup Plan", "Disaster Recovery Plan", "Emergency Mode Operation Plan",
               "Testing and Revision Procedure", "Applications and Data Criticality Analysis"},
              {"R", "R", "R", "A", "A"},
              {17, 18, 19, 20, 21},
              0.225},
             {{"Evaluation"}, "164.308(a)(8)", {" "}, {"R"}, {22}, 0},
             {{"Business Associate Contracts And", "Other Arrangements"},
              "164.308(b)(1)",
              {"Written Contract or Other Arrangement"},
              {"R", "", ""},
              {23},
              0.095},
         }},
        {"Physical Safeguards\xA7"
         "164.310",
         {
             {{"Facility Access Controls"},
              "164.310(a)(1)",
              {"Contingency Operation", "Facility Security Plan", "Access Control & Validation Procedures",
               "Maintenance Records"},
              {"A", "A", "A", "A"},
              {24, 25, 26, 27},
              0.18},
             {{"Workstation Use"}, "164.310(b)", {" "}, {"R"}, {28}, 0},
             {{"WorkStation Security"}, "164.310(c)", {" "}, {"R"}, {29}, 0},
             {{"Device and Media Controls"},
              "164.310(d)(1)",
              {"Disposal", "Media Re-use", "Accountability", "Data Backup and Storage"},
              {"R", "R", "A", "A"},
              {30, 31, 32, 33},
              0.18},
         }},
        {"Technical Safeguards\xA7"
         "164.312",
         {
             {{"Access Control"},
              "164.312(a)(1)",
              {"Unique User Identification", "Emergency Access Procedure", "Automatic Logoff",
               "Encryption and Decryption"},
              {"R", "R", "A", "A"},
              {34, 35, 36, 37},
              0.18},
             {{"Audit Controls"}, "164.312(b)", {" "}, {"R"}, {38}, 0},
             {{"Integrity"}, "164.312(c)(1)", {"Mechanism to Authenticate Electronic PHI"}, {"A"}, {39}, 0},
             {{"Person or Entity Authentication"}, "164.312(d)", {" "}, {"R"}, {40}, 0},
             {{"Transmission Security"},
              "164.312(e)(1)",
              {"Integrity Controls", "Encryption"},
              {"A", "A"},
              {41, 42},
              0.095},
         }},
    };
    // The matrix is built once, on first use, and shared by title() and rows().
    return groups;
}

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

namespace StandardsMatrix {

QStringList headers()
{
    // The five headers match ColumnCount and the order of the cells that rows() builds.
    return {QStringLiteral("Standards"), QStringLiteral("Section"),
            QStringLiteral("Implementation Specifications"), QStringLiteral("*"),
            QStringLiteral("Current Status")};
}

QString title(int group)
{
    // Any index other than 0 to 2 gives an empty title.
    if (group < 0 || group >= matrixGroups().size())
        return {};
    return QString::fromLatin1(matrixGroups().at(group).title);
}

QList<Row> rows(int group, const QStringList& statusList)
{
    // An unknown group gives an empty list rather than an error.
    if (group < 0 || group >= matrixGroups().size())
        return {};
    QList<Row> out;
    for (const MatrixRow& r : matrixGroups().at(group).rows) {
        QStringList statuses;
        for (int record : r.records)
            statuses.append(statusList.value(record));
        // For example, Workforce Security with statuses s6, s7 and s8 gets the status cell
        // "s6\r\ns7\r\ns8", matching its three specification lines.
        out.append({{r.standard.join(LineBreak), QString::fromLatin1(r.section),
                     r.specifications.join(LineBreak), r.marks.join(LineBreak), statuses.join(LineBreak)},
                    r.height});
    }
    return out;
}

} // namespace StandardsMatrix
