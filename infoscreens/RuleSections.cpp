/*
 * Maps a section index to its option caption, its tool-tip title and its file name, and tells
 * which sections are listed indented. The data is a constexpr table of C strings, turned into
 * QStrings on each call. The array's size is Count, so a table with more entries than Count does
 * not compile.
 */
#include "RuleSections.h"

#include <array>

namespace RuleSections {

namespace {

// Plain character pointers keep the table constexpr; section converts them to QString when asked.
struct Entry
{
    const char* caption;
    const char* title;
};

// The captions keep their abbreviations and odd spacing: they are what the user knows
// the list by.
constexpr std::array<Entry, Count> kSections = {{
    {"Entire Rule", "The Entire Security Rule"},
    {"Summary", "Summary portion of the Rule"},
    {"I. Background", "Background of the Rule."},
    {"II. General Overview", "General Overview of the Proposed Rule"},
    {"III. Analysis of, ...", "Analysis of, and Responses to, Public Comments on the Proposed Rule"},
    {"A. General Issues", "General Issues"},
    {"B. Applicability", "Applicability (Sec. 164.302)"},
    {"C. Transition ...", "Transition to the Final Rule"},
    {"D. General Rules", "General Rules (Sec. 164.306)"},
    {"E. Admin. Safeguards", "Administrative Safeguards (Sec. 164.308)"},
    {"F. Physical Safeguards", "Physical Safeguards (Sec. 164.310)"},
    {"G.Technical Safeguards", "Technical Safeguards (Sec. 164.312)"},
    {"H. Organizational Req.", "Organizational Requirements (Sec. 164.314)"},
    {"I. Policies&&Procedures..", "Policies and Procedures and Documentation Requirements (Sec. 164.316)"},
    {"J. Compliance Dates...", "Compliance Dates for Initial Implementation (Sec. 164.318)"},
    {"K. Appendix", "Appendix"},
    {"L. Misc. Issues", "Miscellaneous Issues."},
    {"M. Proposed Impact...", "Proposed Impact Analysis"},
    {"IV. Provisions of...", "Provisions of the Final Regulation"},
    {"V.Collection of Info...", "Collection of Information Requirements"},
    {"IV. Regulatory Impact...", "Regulatory Impact Analysis"},
    {"V. Federalism", "Federalism"},
    {"List of Subjects", "List of Subjects"},
    {"Subpart C-Sec. Standards...",
     "Subpart C - Security Standards for the Protection of Electronic Protected Health Information"},
    {"Subpart C- Matrix", "Appendix A to Subpart C of Part 164--Security Standards Matrix"},
}};

} // namespace

Section section(int index)
{
    if (index < 0 || index >= Count)
        return {};
    // The index is cast to size_t only after the range check, so a negative index never reaches
    // the array.
    const Entry& e = kSections[size_t(index)];
    return {QString::fromLatin1(e.caption), QString::fromLatin1(e.title)};
}

QString fileName(int index)
{
    // No range check is made here: 7 gives "PR7.Fl1", and 30 gives "PR30.Fl1" just the same.
    return QStringLiteral("PR%1.Fl1").arg(index);
}

bool isIndented(int index)
{
    // Indices 5 to 17 are the thirteen lettered parts, "A. General Issues" through "M. Proposed
    // Impact...".
    return index >= 5 && index <= 17;
}

} // namespace RuleSections
