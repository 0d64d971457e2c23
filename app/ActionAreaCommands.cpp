/*
 * Answers the Action Area's key, menu, layout and tab questions as plain functions of an area
 * number and a few control states, so the screen only reads its controls and acts on the results.
 * F1 and the Help menu share one table of area topics. Esc takes the first step that applies. The
 * area-switch functions share opensThroughViewOptions to decide where the document box sits and
 * when it is locked. Only startBackup and startRestore write anything: they set the shared flags
 * the backup dialog reads.
 */
#include "ActionAreaCommands.h"

#include "common/ActionAreaState.h"
#include "common/DateLanguage.h"
#include "common/Hinfo1.h"

#include <cmath>

namespace ActionAreaCommands {

namespace {

// The timeline's area number; Delete's cell clearing and the Options menu's Insert Row both depend
// on it.
constexpr int TimelineArea = 1;

int rounded(double twips)
{
    // std::lround rounds halves away from zero, so 0.02 * 125 = 2.5 twips becomes 3.
    return int(std::lround(twips));
}

} // namespace

int areaHelpTopic(int area)
{
    // Areas without a topic of their own get the default. F1 and the Help menu both go through
    // here, so changing a number changes both.
    switch (area) {
    case 1:
        return 2009;
    case 7:
        return 3044;
    case 8:
        return 3048;
    case 13:
        return 5080;
    default:
        return 3010;
    }
}

int helpKeyTopic(bool printOptionsOpen, int area)
{
    // Open print options win over the area, whatever the area is.
    return printOptionsOpen ? PrintingTopic : areaHelpTopic(area);
}

std::optional<int> helpMenuTopic(int area)
{
    // Only areas 7 and 13 show a topic on opening. Every other area gets nullopt, and the menu
    // opens without one.
    if (area == 7 || area == 13)
        return areaHelpTopic(area);
    return std::nullopt;
}

EscapeStep escapeStep(bool titleEditorOpen, bool printOptionsOpen, bool previewEnlarged)
{
    // The order decides the result: with the title editor and the print options both open, Esc
    // only closes the editor. (false, true, true) gives NormalPreviewSize, and the next Esc, with
    // the preview back to normal, gives ClosePrintOptions.
    if (titleEditorOpen)
        return EscapeStep::CloseTitleEditor;
    if (printOptionsOpen && previewEnlarged)
        return EscapeStep::NormalPreviewSize;
    if (printOptionsOpen)
        return EscapeStep::ClosePrintOptions;
    return EscapeStep::AskExit;
}

bool deleteClearsCell(int area, int cellEditState, int gridCol, bool cellEditorOpen)
{
    // Column 0 never clears, and an open cell editor keeps Delete for the text being typed.
    return area == TimelineArea && cellEditState == 1 && gridCol > 0 && !cellEditorOpen;
}

OptionsOpening optionsMenuOpening(const QString& documentText, int area, int cellEditState)
{
    OptionsOpening opening;
    // Trimming first means text made only of spaces or line breaks leaves Copy disabled.
    opening.copyEnabled = !documentText.trimmed().isEmpty();
    // Outside the timeline insertRowEnabled stays empty, telling the screen to leave that item as
    // it is.
    if (area == TimelineArea)
        opening.insertRowEnabled = cellEditState != 0;
    return opening;
}

bool backupItemsEnabled(bool printOptionsOpen)
{
    return !printOptionsOpen;
}

void startBackup(Hinfo1& info)
{
    // A backup zeroes all three flags. A restore, below, sets other values and also clears
    // DirtyFlag.
    info.ScratchNumber = 0;
    info.SignalFlag = 0;
    info.BackupKind = 0;
}

void startRestore(Hinfo1& info, ActionAreaState& state)
{
    state.DirtyFlag = 0;
    info.SignalFlag = 99;
    info.BackupKind = 1;
}

bool opensThroughViewOptions(int area)
{
    return (area >= 2 && area <= 6) || area == 9;
}

int areaButtonRow(int area)
{
    // Areas 2 to 7 take rows 0 to 5 and area 13 takes row 6, so area 4 gives row 2 and area 8
    // gives -1.
    if (area == 13)
        return 6;
    if (area >= 2 && area <= 7)
        return area - 2;
    return -1;
}

int documentBoxWidth(int panelWidth)
{
    // A panel 10000 twips wide gives a box 7300 wide.
    return rounded(0.73 * panelWidth);
}

std::optional<BoxSpan> documentBoxSpan(int area, int panelHeight)
{
    // With a 5000-twip panel, the view-option areas get top 800 and height 4150, and the document
    // areas get top 100 and height 4850. Area 9 is caught by the first test.
    if (opensThroughViewOptions(area))
        return BoxSpan{rounded(0.16 * panelHeight), rounded(0.83 * panelHeight)};
    if (area == 7 || area == 8 || area == 10 || area == 11 || area == 13)
        return BoxSpan{rounded(0.02 * panelHeight), rounded(0.97 * panelHeight)};
    return std::nullopt;
}

bool boxLockedWithoutDocument(int area, const QString& boxDocument)
{
    // Areas outside the view-option group are never locked, even with an empty document.
    return opensThroughViewOptions(area) && boxDocument.isEmpty();
}

QString areaWindowTitle(int area, const QString& areaCaption)
{
    // Only area 0 extends the caption; areas 5 and 6 replace it entirely.
    if (area == 0)
        return areaCaption + QStringLiteral(" - Administrative Saveguards");
    if (area == 5)
        return QStringLiteral("Action Area - Organizational Requirements");
    if (area == 6)
        return QStringLiteral("Action Area - Policies and Procedures and Documentation Requirements");
    return areaCaption;
}

int tabRequest(int tab)
{
    // Index 5 is the Close button, so later tabs shift down by one: tab 6 asks for 5 and tab 7 for
    // 6.
    static constexpr int requests[8] = {0, 1, 2, 3, 4, -1, 5, 6};
    if (tab < 0 || tab >= 8)
        return -1;
    return requests[tab];
}

int tabOfMenuItem(int item)
{
    // Menu item 2 presses tab 6, not tab 3.
    static constexpr int tabs[5] = {1, 2, 6, 3, 4};
    if (item < 0 || item >= 5)
        return -1;
    return tabs[item];
}

QString handOverCaption(int screenIndex)
{
    // Screen index 4, and any index not listed, sets an empty caption.
    switch (screenIndex) {
    case 1:
        return QStringLiteral("Information Advisor");
    case 2:
        return QStringLiteral("Security Rule");
    case 3:
        return QStringLiteral("Miscellaneous");
    case 5:
        return QStringLiteral("HITECH Rule");
    case 6:
        return QStringLiteral("Omnibus Rule");
    default:
        return {};
    }
}

QString dateCaption(const QDate& today)
{
    return QStringLiteral("Date: ") + DateLanguage::write(today, DateLanguage::Form::Long);
}

} // namespace ActionAreaCommands
