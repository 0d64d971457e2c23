#pragma once

#include <QDate>
#include <QString>

#include <optional>

struct ActionAreaState;
struct Hinfo1;

// The rules behind the Action Area's keys and menus: which help topic a key or a help item
// opens, what Esc does next, when Delete clears a timeline cell, which items a menu
// enables as it opens, and how the backup dialog is started. The screen reads its controls
// into these questions and carries out the answers.
namespace ActionAreaCommands {

// Help topics the Action Area opens by their fixed numbers.
constexpr int ProgramOverviewTopic = 1000;
constexpr int ArchivesTopic = 1005;
constexpr int PrintingTopic = 1014;

// F1: printing while the print options are open, else the topic of the area on show.
int helpKeyTopic(bool printOptionsOpen, int area);
// The Help menu's "&Action Area" item: the area's topic, whatever panel is open.
int areaHelpTopic(int area);
// The topic that opening the Help menu shows at once, in the areas that have one.
std::optional<int> helpMenuTopic(int area);

// What Esc does, the first of these that applies.
enum class EscapeStep
{
    CloseTitleEditor,  // the button-title editor is open: leave it without saving
    NormalPreviewSize, // the enlarged preview returns to its normal size
    ClosePrintOptions, // the print options close
    AskExit,           // otherwise the program asks whether to end
};
EscapeStep escapeStep(bool titleEditorOpen, bool printOptionsOpen, bool previewEnlarged);

// Delete empties the timeline cell last clicked while the grid waits for that cell's
// value. The key belongs to the text being typed while the cell's own editor is open, and
// to the control that has it in any other area, where the grid is not on show.
bool deleteClearsCell(int area, int cellEditState, int gridCol, bool cellEditorOpen);

// The items the Options menu sets as it opens: copying needs text that is not all blank;
// "&Insert Row" is set in the timeline only, from the grid's cell-edit state.
struct OptionsOpening
{
    bool copyEnabled = false;
    std::optional<bool> insertRowEnabled;
};
OptionsOpening optionsMenuOpening(const QString& documentText, int area, int cellEditState);

// The backup items stay shut while the print options are open.
bool backupItemsEnabled(bool printOptionsOpen);

// The shared flags the backup dialog reads to know its job. A restore also drops the
// unsaved-changes mark, so that nothing from before the restore is saved over it.
void startBackup(Hinfo1& info);
void startRestore(Hinfo1& info, ActionAreaState& state);

// ---- The area switch

// The areas whose documents open through the view options above the box (the entry
// groups 2 to 6 and the Safeguard Example, 9).
bool opensThroughViewOptions(int area);

// The row of entry buttons an area shows (an index of SSFrame5), or -1 for none.
int areaButtonRow(int area);

// The document box's width, from the panel's width, all in twips.
int documentBoxWidth(int panelWidth);

// Where the box sits in the panel, in twips, in the areas that place it: the areas with
// labels and view options above the box give it the lower part of the panel; the
// document areas give it the whole height.
struct BoxSpan
{
    int top = 0;
    int height = 0;
};
std::optional<BoxSpan> documentBoxSpan(int area, int panelHeight);

// Whether the box takes no typing: in the areas whose documents open through the view
// options, a box without a document has nothing the text could be saved to.
bool boxLockedWithoutDocument(int area, const QString& boxDocument);

// The window title of an area, from its caption ("Action Area - " and the button's):
// some groups are named in full.
QString areaWindowTitle(int area, const QString& areaCaption);

// ---- The tabs

// The ScreenIndex a tab asks for, by the tab's index (5 is the export panel's "Close",
// not a tab, and asks for none: -1).
int tabRequest(int tab);

// The tab a "&Tabs" menu item presses; -1 outside the menu.
int tabOfMenuItem(int item);

// The window caption the activation sets while it opens another screen; empty for a
// request that opens none.
QString handOverCaption(int screenIndex);

// The date line of the timeline's heading.
QString dateCaption(const QDate& today);

} // namespace ActionAreaCommands
