#pragma once

#include "common/ActionAreaState.h"
#include "common/ProgramFolder.h"
#include "common/SafeWrite.h"
#include "common/Seams.h"

#include <QString>
#include <QStringList>

// The short status text kept for each SpecTable entry and each user document in Stat1.Fil, one
// 20-byte text record each, and the Action Area's copy of all of them, StatusList.
//
//   records  1 to 47   specification 0 to 46 (SpecNumber + 1)      CurrentStatusTerms
//   records 48 to 68   risk-analysis worksheet 0 to 20 (48 + n)    ComplianceStatusTerms
//   records 69 to 89   other document 21 to 41 (48 + n)            DocumentTypeTerms
namespace ComplianceStatus {

inline const QString FileName = QStringLiteral("Stat1.Fil");
constexpr int RecordLength = 20;
constexpr int LastRecord = 89;
constexpr int FirstUserDocRecord = 48;
constexpr int FirstOtherDocument = 21; // UserDocNumber of the first other document
constexpr int UserDocCount = 42;

// The three lists the status box offers. The first item of each, a single blank, means
// no status and is stored as that blank.
enum class TermList
{
    None,
    CurrentStatus,
    ComplianceStatus,
    DocumentType
};

const QStringList& CurrentStatusTerms();
const QStringList& ComplianceStatusTerms();
const QStringList& DocumentTypeTerms();
const QStringList& terms(TermList list);
// The caption of the status box's label Label9 for the list: "Current Status:"...
QString caption(TermList list);

// The list the area switch puts into the status box: areas 2 to 6 and 9, 7, 13. In the
// other areas the box keeps what it had (None).
TermList termListOfArea(int areaIndex);
// The list whose items a record holds; None outside records 1 to 89.
TermList termListOfRecord(int record);

// StatusRecord of a specification (1 to 47) or of a user document (48 to 89); 0 for a
// number outside the range.
int statusRecordOfSpec(int specNumber);
int statusRecordOfUserDoc(int userDocNumber);
// The record a pick in the status box stores into, by CurrentArea and ItemIndex; 0 where
// a pick is only shown, never stored (areas 0, 1 and 8 to 12, the "Safeguard Example"
// area among them), or where ItemIndex names no button of the area.
int statusRecordForPick(int currentArea, int itemIndex);

// Reads records 1 to 89 into StatusList(1) to StatusList(89); elements 0 and 90 to 92
// stay as they are. Any file reads: a record never written, or past the end, is "".
// A missing Stat1.Fil is created empty, as it always was on the first open; the result
// says whether that worked (nothing is lost when it does not).
WriteResult loadStatusList(const ProgramFolder& folder, ActionAreaState& state);

// Writes one status record whole and, when the write succeeded, StatusList(record). A
// failed write leaves the file and StatusList as they were.
WriteResult writeStatus(const ProgramFolder& folder, ActionAreaState& state, int record, const QString& text);

// What became of a pick in the status box.
struct StatusPick
{
    enum Outcome
    {
        Stored,    // written to its record and to StatusList
        ShownOnly, // the area keeps no status: the box shows the pick, nothing is written
        NotATerm,  // not an item of the record's list: nothing is written
        Failed,    // the write failed: the file and StatusList keep the old status
    };
    Outcome outcome = ShownOnly;
    int record = 0;
    WriteResult write;
    // What the status box shows now: the pick where it was stored or only shown, else
    // the status that stays stored, so that the box never shows what the file lacks.
    QString shown;
    // The pick was "Not Implemented" and is stored: the user is to be reminded to say why.
    bool warnNotImplemented = false;

    bool stored() const { return outcome == Stored; }
};

// A pick from the status box's list (only a pick, never text typed into the box) for
// the current entry or document of state.CurrentArea and state.ItemIndex.
StatusPick storePick(const ProgramFolder& folder, ActionAreaState& state, const QString& picked);

// Tells the user what the pick needs telling: a failed write (critical, naming the file),
// or the reminder that goes with a stored "Not Implemented". Nothing otherwise.
void reportPick(PromptService& prompts, const StatusPick& pick);

// "Safeguard Not Being Implemented": the reminder to document why a safeguard is not
// implemented.
void showNotImplementedWarning(PromptService& prompts);
// "Compliance Status Terms": what the worksheet statuses mean.
void showComplianceStatusTerms(PromptService& prompts);

} // namespace ComplianceStatus
