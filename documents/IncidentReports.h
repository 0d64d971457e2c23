#pragma once

#include "StoredDocumentList.h"

#include "common/Seams.h"

#include <QByteArray>
#include <QString>

// The incident reports of work area 10: each stored in "title.Flc" and listed in
// IncidHold.Flc. A report is listed only once its file is written.
namespace IncidentReports {

constexpr int MaxTitle = 35;
inline const QString TitleBoxMessage = QStringLiteral("Select New Report - Insert Template");

inline QString fileNameOf(const QString& title)
{
    return title.trimmed() + QStringLiteral(".Flc");
}

// Why a typed title cannot name a report (empty when it can): too long, a character a
// bare file name cannot hold, or the name of one of the program's own files.
QString titleRefusal(const QString& title);

// Writes a new report and lists it (StoredDocumentList::addDocument). On success index is
// its entry in the list.
StoredChange storeNew(const ProgramFolder& folder, StoredDocumentList& list, const QString& title,
                      const QByteArray& rtf, int* index = nullptr);

// Writes over a stored report's file whole; a failure leaves the old report as it was.
WriteResult overwrite(const ProgramFolder& folder, const QString& fileName, const QByteArray& rtf);

// A typed title goes into a list file of quoted lines: a quote, a tab or a line break is
// dropped as it is typed or pasted.
QString typedTitle(QString text);

// What the Save command does with the report on show. reportMode is 2 for a new report
// from the template, 3 for an opened one and 4 for a pasted one; dirtyFlag 22 means a new
// title was typed into the picker. reportOpen says whether an opened report is still on
// show (a save or a deletion lets it go).
enum class SaveStep
{
    Nothing,          // nothing of the report is written
    NoReport,         // typing that no report holds: nothing it could be saved under
    TitleMissing,     // a new report still has no title
    UpdateOpened,     // the opened report is written over under its own name
    PastedIncomplete, // a pasted report lacks its title or its text
    StoreTitled,      // stored under the typed title, new or replacing the one of that title
};
SaveStep saveStep(int reportMode, int dirtyFlag, bool titleBlank, bool reportBlank, bool reportOpen);

// The three questions before a report on show with unsaved changes is left: for the next
// action of the picker, for a new report from the template, for a pasted report.
enum class Leaving
{
    NextAction,
    NewTemplate,
    PastedReport,
};
Prompt leavePrompt(Leaving leaving);

// The refusals of a save, told in the title box's name.
QString titleMissingText();
QString pastedIncompleteText();
// The refusal of a save with no report to hold what was typed.
QString noReportText();
// The confirmations: an opened report written over, a new one stored (named as typed).
QString updatedText(const QString& shownTitle);
QString storedText(const QString& typedTitle);
// Stores the report under the typed title: a title that cannot name a file is refused
// with a warning, a stored report of that title is replaced (under the name it has on
// disk) only when the user agrees, and a failed write is reported. The confirmation is
// left to the caller, to be shown once its screen has let the report go.
struct Stored
{
    enum Outcome
    {
        Refused,
        Declined,
        Failed,
        Replaced,
        Listed, // a new report, written and listed
    };
    Outcome outcome = Refused;
    QString confirmationTitle;
    QString confirmation;
};
Stored storeTitled(const ProgramFolder& folder, StoredDocumentList& list, const QString& typed,
                   const QByteArray& rtf, PromptService& prompts);

// Whether the area holds entries not yet saved: typing (DirtyFlag 1), or a new title typed
// into the picker (22) over a report on show, which the Save stores under that title.
bool unsavedEntries(int dirtyFlag, bool reportBlank);

// Asked before a stored report of the typed title is replaced, and before one is deleted.
Prompt replacePrompt(const QString& title);
Prompt deletePrompt(const QString& title);

} // namespace IncidentReports
