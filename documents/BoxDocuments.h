#pragma once

#include "common/ActionAreaState.h"
#include "common/Seams.h"

#include <QString>

#include <optional>

// The user's documents the Action Area's document box holds: an entry's Action Taken,
// Comments/Notes and Policies and Procedures/Plan (DocKind 3, 4 and 5), the worksheets
// and other documents, and the disaster recovery plan. Which file each view opens,
// which edits count as unsaved, and what the Save command may write.
namespace BoxDocuments {

inline const QString PlanFile = QStringLiteral("DRPln1.Fil");
// The shipped sample plan the box shows while the user's plan has no text.
inline const QString PlanTemplateFile = QStringLiteral("Misc60.Fl1");

// "Action12.Fil", "Comment12.Fil", "Policy12.Fil"; empty for another kind.
QString entryFile(int kind, int specNumber);
// The shipped sample the Safeguard Example shows for a kind; empty for another kind.
QString sampleFile(int kind);
// Worksheet or other document k (0 to 41).
QString worksheetFile(int index);

// The file a document view opens in an area: the sample in the Safeguard Example (9),
// the entry's own document in areas 2 to 6, none elsewhere (the last file stays named).
std::optional<QString> viewFile(int area, int kind, int specNumber);

// DirtyFlag after an edit of the box: 1 when the edit marks it unsaved, else 0. The
// worksheets, the plan and the reports are always the user's; elsewhere only a document
// of the entry that is in the box can change (DocKind outlives the view that set it). A
// new title typed into the incident picker (22) stays the title the report is saved
// under, whatever is then typed into the report.
int flagAfterEdit(int area, int docKind, const QString& boxDocument, int dirtyFlag);

// What the Save command writes in areas 2 to 8 and 13. The entry areas and the plan
// name their file in DocFileName first; a worksheet keeps the one it opened.
struct BoxSave
{
    // The file the box is written to; empty when the box holds no document of the area
    // (a reference text, nothing, or text that was never loaded from that file), which
    // must not replace any file.
    QString file;
    // Shown once the file is written.
    QString confirmation;
    // The status record emptied when the saved worksheet holds no text; -1 for none.
    int statusRecordWhenEmpty = -1;
};
BoxSave boxSave(ActionAreaState& state, int worksheetCount);

// The warning of a click into the box of an area whose row has no button pressed.
struct SelectFirst
{
    QString title;
    QString text;
};
SelectFirst selectFirst(int area);

// The samples of the Safeguard Example are never saved: the refusal of the Save command,
// and the notice the sample policy shows the first time it is opened.
Prompt sampleSaveRefusal();
Prompt samplePolicyNotice();

// What the sample plan is, told each time it stands in for a plan without text.
Prompt planTemplateNotice();

} // namespace BoxDocuments
