#include "ActionAreaCommands.h"

#include "common/ActionAreaState.h"
#include "common/Hinfo1.h"

namespace ActionAreaCommands {

namespace {

constexpr int TimelineArea = 1;

} // namespace

int areaHelpTopic(int area)
{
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
    return printOptionsOpen ? PrintingTopic : areaHelpTopic(area);
}

std::optional<int> helpMenuTopic(int area)
{
    if (area == 7 || area == 13)
        return areaHelpTopic(area);
    return std::nullopt;
}

EscapeStep escapeStep(bool titleEditorOpen, bool printOptionsOpen, bool previewEnlarged)
{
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
    return area == TimelineArea && cellEditState == 1 && gridCol > 0 && !cellEditorOpen;
}

OptionsOpening optionsMenuOpening(const QString& documentText, int area, int cellEditState)
{
    OptionsOpening opening;
    opening.copyEnabled = !documentText.trimmed().isEmpty();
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

} // namespace ActionAreaCommands
