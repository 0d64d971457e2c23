#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The Action Area's own state, shared by the frame, the standards, the documents, the
// timeline and the printing of the work areas. One instance lives in the Action Area
// screen for the whole run: closing the window does not reset it, so its load step
// sets explicitly what must start fresh.
struct ActionAreaState
{
    static constexpr int StatusRecords = 93; // elements 0 to 92 of StatusList

    // The work area on show (never 12) and the area whose switch ran last.
    int CurrentArea = 0;
    int LastArea = 0;
    // The pressed button of the area's button row: with the group base it gives
    // SpecNumber; in the document areas it is the user document number.
    int ItemIndex = 0;
    // Element r holds record r of Stat1.Fil.
    QStringList StatusList = QStringList(StatusRecords, QString());
    // 0 nothing unsaved, 1 unsaved changes, 22 a new report title is being typed.
    int DirtyFlag = 0;
    // The title of the document on show and the file of the next load or save.
    QString DocTitle;
    QString DocFileName;
    // The file whose document the document box holds, as loaded (or to be made by its
    // first save); empty while the box holds no document of the user's. A save writes
    // the box only to this file, so text that was never loaded from a document cannot
    // replace it.
    QString BoxDocument;
    // 0 when a reference text is built for the screen, -999 when for printing only.
    int ComposeForPrint = 0;
    // What the preview holds: 0 one page or document, 11 all policies, 22 with page breaks.
    int PrintJob = 0;

    // The specification on show (0 to 46), the view of it (0 to 5) and what the document
    // box holds (0 a reference text, 3, 4 or 5 one of its three documents).
    int SpecNumber = 0;
    int SpecPart = 0;
    int DocKind = 0;
    // The user document on show (0 to 41).
    int UserDocNumber = 0;

    // "Action Area - " and the caption of the area button pressed last.
    QString AreaCaption;
    // 1 once the Safeguard Example notice, or the sample-policy notice, was shown.
    int SampleNoticeShown = 0;
    int SamplePolicyNoticeShown = 0;
    // Scratch values: each user sets them before reading them.
    int TempInt = 0;
    QString TempText;
    // Positions of the search that highlights the entry's name.
    QVariant FindPos;
    QVariant FindStart;
    // Spell-check counters and flags.
    int SpellCount = 0;
    int SpellChanged = 0;
    int ChangeAllPending = 0;

    // Further variables several parts of the Action Area use.
    int LoadingText = 0;
    int WorksheetIndex = 0;
    int LastDocButton = 0;
    int ArchiveKind = 0;
    int ReportMode = 0;
    QVariant GridBackground;

    // The timeline cell last clicked (GridCol 0: none) and the item history.
    int GridCol = 0;
    int GridRow = 0;
    // The timeline row that Insert Row and the row deletion act on: 0 none chosen, 999
    // right after an insertion or a deletion.
    int SelectedRow = 0;
    // The cell colour a row marked for deletion gets back, and the normal colour of the
    // review colouring; invalid when none.
    QVariant SavedRowColor;
    QStringList ToDoNames = QStringList(1001, QString());
    int ToDoTemp = 0;
    int EntryKeyPressed = 0;

    // Vertical positions the printed standards tables keep while they print.
    float RowTopY = 0;
    float TableTopY = 0;
    float HeaderTopY = 0;
    float RowBottomY = 0;
};
