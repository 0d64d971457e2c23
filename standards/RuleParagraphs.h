#pragma once

#include <QString>
#include <QStringList>

// The paragraphs of the Security Rule's safeguards and requirements (45 CFR 164.308 to
// 164.316) in their 2003 wording, keyed by designation, as the reference texts quote them.
// The table is the readable data file data/RuleParagraphs.txt, built into the program.
namespace RuleParagraphs {

// The paragraph at a full designation ("164.308(a)(1)(ii)(A)") as the rule prints it,
// beginning with its own designation: "(A) Risk analysis (Required). Conduct ...". A
// heading that runs into its first paragraph in the rule stands alone: "(b)(1) Standard:
// Documentation." Empty for a designation the table does not hold.
QString paragraph(const QString& designation);

// Every designation of the table, in the rule's order.
const QStringList& designations();

// The paragraph without its leading designation: "Risk analysis (Required). Conduct ...".
QString withoutDesignation(const QString& paragraph);

} // namespace RuleParagraphs
