#pragma once

#include "app/SavePrompt.h"
#include "catalogue/ui/PhotoVIEW1.h"
#include "common/ActionAreaState.h"
#include "common/ProgramFolder.h"
#include "common/ScreenNavigation.h"
#include "common/Seams.h"
#include "documents/StoredDocumentList.h"
#include "infoscreens/ui/InformationScreen.h"
#include "printing/SpecPage.h"
#include "timeline/ToDoHistory.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class DirListBox;
class DriveListBox;
class DropDownCombo;
class FileListBox;
class CorrectionDialog;
class ElasticRescaler;
class MonthView;
class PrintOptionsPanel;
class QAction;
class QComboBox;
class QDate;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class RichTextBox;
class SSCommand;
class SSFrame;
class SSOption;
class SSPanel;
class SortedListBox;
class SpellChecker;
class SpellGridClient;
struct SpellingParts;
struct TimelineSpellParts;
class SynonymChooser;
class ThumbnailImage;
class VSFlexGrid;

// The Action Area: the main work screen and the hub through which every hand-over
// between the main screens passes.
//
// One instance lives for the whole run. Closing its window unloads it: the start screen
// comes back, and the next opening loads it again with every control as laid out, while
// the state (ActionAreaState) keeps what the load step does not set afresh.
class WorkArea1 : public QMainWindow, public ScreenNavigation
{
    Q_OBJECT
public:
    // startScreen is the start screen's window; startScreenActivate runs its activation
    // step, which follows each time the Action Area closes and shows it again.
    WorkArea1(const ProgramFolder& folder, const Seams& seams, QWidget* startScreen,
              std::function<void()> startScreenActivate, QWidget* parent = nullptr);
    ~WorkArea1() override;

    // Opens the Action Area as the start screen's Begin does: the load step when it is
    // not loaded, then shown and activated.
    void Show();
    // The activation step, for the hand-overs that return to the Action Area: another
    // screen showing it again, a modal dialog of the program over it closing.
    void activate() { Form_Activate(); }
    bool isLoaded() const { return m_loaded; }

    ActionAreaState& state() { return m_state; }
    const ActionAreaState& state() const { return m_state; }

    // The save prompt that runs before the current document is left.
    void setSavePrompt(std::unique_ptr<SavePrompt> prompt);

    // The builders of the three reference views of the current entry, each into its
    // buffer RText1(0), (1) or (2). With ComposeForPrint 0 the entry's words are marked and
    // the text shown when its option is on; the printed specification page has them fill
    // the buffers only, with ComposeForPrint -999.
    void BuildImplSpecText();
    void BuildRuleRefsText();
    void BuildAddlInfoText();
    // The first step of the printed specification page: every reference buffer that holds
    // no text is built for printing only.
    void fillReferenceBuffersForPrint();
    // Runs the save prompt when something typed is not saved yet (DirtyFlag 1, a timeline
    // cell still being typed in included); false when the user must stay on the document.
    bool AskSave();

    // The information screen that is open for a ScreenIndex (1, 2, 3, 5, 6), or null;
    // the catalogue screen, or null.
    InformationScreen* screen(int screenIndex) const;
    PhotoVIEW1* catalogueScreen() const { return m_photoView; }

    // The spell checker, and what the spelling aids ask the user through: tests hand in
    // scripted dialogs; the timeline hands in its side of the grid check.
    SpellChecker& VSSpell1();
    void setCorrectionDialog(CorrectionDialog* dialog);
    void setSynonymChooser(SynonymChooser* chooser);
    void setSpellGridClient(SpellGridClient* client);

    // ScreenNavigation
    QRect actionAreaGeometry() const override;
    bool actionAreaVisible() const override;
    bool actionAreaMaximised() const override;
    void hideActionArea() override;
    void returnToActionArea(const QPoint& topLeft) override;
    void runBackupDialog(QWidget* owner) override;
    void runAboutBox(QWidget* owner) override;

    // ---- Controls, rebuilt as laid out at every load (names as their objectName).

    // The tab bar: 0 to 4 and 6, 7 the screen tabs; 5 the export panel's "Close".
    std::array<SSCommand*, 8> SSCommand4{};
    // The area toolbar, by AreaIndex.
    std::array<SSCommand*, 14> SSCommand11{};
    // The cover panel over the work area during hand-overs, and the hidden buffers.
    SSPanel* SSPanel5 = nullptr;
    std::array<RichTextBox*, 8> RText1{};
    // The work pages: 0 standards matrix, 1 timeline, 2 the strip of button rows,
    // 3 the document backing panel.
    std::array<SSPanel*, 4> SSPanel3{};

    // Standards matrix page.
    VSFlexGrid* VSGd1 = nullptr;
    SSFrame* SSFrame1 = nullptr;
    std::array<SSCommand*, 3> SSCommand18{};
    SSCommand* SSCommand3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;

    // Timeline page.
    SSPanel* Panel3D1 = nullptr;
    std::array<SSPanel*, 4> Panel3D2{};
    VSFlexGrid* VSGd2 = nullptr;
    MonthView* MonthView1 = nullptr;
    std::array<QLineEdit*, 1> Text1{};
    DropDownCombo* Combo2 = nullptr;
    std::array<SSCommand*, 7> SSCommand19{};
    SSCommand* SSCommand20 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;

    // The strip of button rows.
    std::array<SSFrame*, 7> SSFrame5{};
    // The specification buttons of areas 2 to 6, in the frames SSFrame5(0) to (4).
    std::array<SSCommand*, 23> SSCommand14{};
    std::array<SSCommand*, 10> SSCommand17{};
    std::array<SSCommand*, 9> SSCommand16{};
    std::array<SSCommand*, 3> SSCommand15{};
    std::array<SSCommand*, 2> SSCommand13{};
    // The document buttons: worksheets 0 to 20, other documents 21 to 41.
    std::array<SSCommand*, 42> SSCommand12{};

    // The document panel.
    SSPanel* SSPanel1 = nullptr;
    SSPanel* SSPanel2 = nullptr;
    RichTextBox* Rtext3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    SSFrame* SSFrame2 = nullptr;
    SSFrame* SSFrame3 = nullptr;
    SSFrame* SSFrame4 = nullptr;
    // The view options: references (6, 2, 7) and documents (3, 4, 5).
    SSOption* SSOption2 = nullptr;
    SSOption* SSOption3 = nullptr;
    SSOption* SSOption4 = nullptr;
    SSOption* SSOption5 = nullptr;
    SSOption* SSOption6 = nullptr;
    SSOption* SSOption7 = nullptr;
    std::array<SSOption*, 3> SSOption8{};
    SSCommand* SSCommand2 = nullptr;
    SSCommand* SSCommand5 = nullptr;
    SSCommand* SSCommand6 = nullptr;
    SSCommand* SSCommand8 = nullptr;
    SSCommand* SSCommand9 = nullptr;
    SSCommand* SSCommand10 = nullptr;
    SSCommand* SSCommand22 = nullptr;
    // The incident-report commands.
    SSCommand* SSCommand24 = nullptr;
    SSCommand* SSCommand25 = nullptr;
    SSCommand* SSCommand26 = nullptr;
    SSCommand* SSCommand27 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label18 = nullptr;
    // The incident-report index: a hidden sorted list.
    SortedListBox* List1 = nullptr;

    // Hidden holders of the design's default colours.
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;

    // The print options panel.
    PrintOptionsPanel* SSPanel80 = nullptr;

    // The spreadsheet export panel.
    SSPanel* SSPanel7 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label24 = nullptr;
    std::array<QLabel*, 3> Label22{};
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    std::array<QLabel*, 3> Label100{};
    QLineEdit* Text4 = nullptr;
    SSCommand* SSCommand23 = nullptr;

    // The grid background selector.
    SSPanel* SSPanel9 = nullptr;
    QLabel* Label47 = nullptr;
    std::array<ThumbnailImage*, 16> Image3{};
    QFrame* Shape2 = nullptr;
    std::array<SSCommand*, 4> Command22{};

    // The button-title editor: each document's current title and the entry box of its
    // new one.
    SSPanel* SSPanel4 = nullptr;
    std::array<SSCommand*, 2> SSCommand21{};
    std::array<QLabel*, 42> Label13{};
    std::array<QLineEdit*, 42> Text3{};
    // The archive index: a hidden sorted list beside the incident reports' List1.
    SortedListBox* List2 = nullptr;

    QLabel* StatusBar1 = nullptr;

    // Menus.
    QMenu* mO = nullptr;
    std::array<QAction*, 5> mOTab{};
    QAction* mOGrid = nullptr;
    QAction* mOGridColor = nullptr;
    QAction* mOClip = nullptr;
    QAction* mOArchive = nullptr;
    QAction* mOArchiveV = nullptr;
    QAction* mOFont = nullptr;
    QAction* mOSpell = nullptr;
    QAction* mOThes = nullptr;
    QAction* mODel = nullptr;
    QAction* mOCl = nullptr;
    QAction* mOIn = nullptr;
    QAction* mOPrint = nullptr;
    QAction* mO8 = nullptr;
    QAction* mOPrintAll = nullptr;
    QAction* mOPrintAll1 = nullptr;
    QAction* mOSave = nullptr;
    QAction* mORATitle = nullptr;
    QMenu* mU = nullptr;
    QAction* mUExport = nullptr;
    QAction* mUBack = nullptr;
    QAction* mURestore = nullptr;
    QMenu* mH = nullptr;
    QAction* mHI = nullptr;
    QAction* mHSceen = nullptr;
    QAction* mHPrint = nullptr;
    QAction* mHArchiveCreate = nullptr;
    QAction* mHA = nullptr;
    QAction* mODownload = nullptr;
    QAction* mHWeb = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Clicks into the document box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- WorkArea1Layout.cpp: the controls and menus as laid out.
    void buildSurface();
    void buildTabsAndToolbar(QWidget* surface);
    void buildStandardsPage();
    void buildTimelinePage();
    void buildDocumentPanel();
    void buildPanels(QWidget* surface);
    void buildMenus();

    // ---- WorkArea1.cpp: load and layout.
    void Form_Load();
    void LayoutStandardsGrid();
    // The steps of the return layout, run by the activation.
    void returnLayoutToggle();
    void returnLayoutGridsAndPicker();
    void returnLayoutEntryWidths();
    void LoadGridTextColor();
    void LoadGridBackground();
    // Whether what is on show holds entries not yet saved.
    bool typingUnsaved() const;
    // The typing a No to the last save question let go, when the user then stays on it
    // after all: it is unsaved again, so the next way out asks about it.
    void keepTypingLetGo();

    // ---- WorkArea1Navigation.cpp: activation, tabs, exit, unload, screens.
    void Form_Activate();
    void Form_Unload(bool* stay);
    void SSCommand4_Click(int index);
    // False when the user stays.
    bool ConfirmExit();
    void mOTab_Click(int item);
    // Shows an information screen, creating and loading it when it is not open.
    void showScreen(int screenIndex);
    void showCatalogue();
    // A restore ran on a program folder, started from whichever screen: what the Action
    // Area read from the user's files is read again.
    void recordsRestored(const QString& folderPath);

    // ---- WorkArea1Areas.cpp: the area toolbar, the switch and the entries of the areas.
    void SSCommand11_Click(int index);
    void placeDocumentBox(int area);
    // The entry of the area; false when it ends the switch itself.
    bool enterArea(int area);
    void enterSpecGroup(int area);
    bool enterSafeguardExample();
    void enterDocumentArea(int area);
    void enterDisasterRecoveryPlan();
    void enterIncidentReports();
    void loadDocumentButtons();
    void emptyDocumentBox();
    void lockBoxWithoutDocument();
    void SSCheck80_Click(int index);
    void SSCheck81_Click();

    // ---- WorkArea1Standards.cpp: the entry button rows, the status box, the matrix.
    void buildSpecificationRows();
    // The specification buttons of area 2 to 6 by index; empty for any other area.
    QList<SSCommand*> specButtons(int area) const;
    void SSCommand14_Click(int index);
    void SSCommand17_Click(int index);
    void SSCommand16_Click(int index);
    void SSCommand15_Click(int index);
    void SSCommand13_Click(int index);
    void selectSpecification(int area, int index);
    void Combo1_Click(int item);
    // The status box's list opening and closing: only a pick from the list is a status,
    // so the box takes typing only while its list is open.
    void Combo1_DropDown();
    void Combo1_CloseUp();
    void SSCommand18_Click(int index);
    void FillAdminGrid();
    void FillPhysicalGrid();
    void FillTechnicalGrid();
    // Replaces the matrix's rows under the header by a group's rows.
    void fillMatrix(int group);
    // The group on show filled again from StatusList, as after the statuses were read anew.
    void refillShownMatrix();

    // ---- WorkArea1Documents.cpp: the document box, the document views and saving.
    void connectDocumentHandlers();
    void Rtext3_Change();
    void Rtext3_Click();
    void SSOption3_Click();
    void SSOption4_Click();
    void SSOption5_Click();
    // Opens Action Taken (3) or Comments/Notes (4) of the entry on show.
    void openEntryDocument(int kind);
    // Before a view opens another document: false when the user stays on this one.
    bool leaveDocumentForView();
    void enableDocumentCommands();
    // Greys the commands that act on the box while it holds no document of the user's.
    void disableDocumentCommands();
    // Loads DocFileName into the emptied box without counting it as an edit.
    void loadDocumentBox();
    void reportLoadFailure(const ReadResult& loaded);
    void SSCommand6_Click();
    void mOSave_Click();
    // The save by area; false when it failed or was refused, DirtyFlag then still set.
    bool saveByArea();
    // The save of the entry documents, the worksheets and the plan.
    bool saveBoxDocument();

    // ---- WorkArea1References.cpp: the three reference views and their buffers.
    void connectReferenceHandlers();
    void SSOption6_Click();
    void SSOption2_Click();
    void SSOption7_Click();
    // Shows reference view 0, 1 or 2 (SpecPart) of the current entry in the locked box.
    void showReferenceView(int part);
    // Empties the three reference buffers, so that the next view is built afresh.
    void ClearRefBuffers();
    void buildReference(int part);

    // ---- WorkArea1Timeline.cpp: the timeline grid, its file, its commands and dates.
    void connectTimelineHandlers();
    // The entry of area 1.
    void enterTimeline();
    void LoadTimeline();
    void SaveTimeline();
    // The save of area 1 by the Save command and the save prompt's Yes, without a message;
    // false when the file could not be written (DirtyFlag then still set).
    bool saveTimelineQuietly();
    // Writes TODOActv.FIL from the grid; a failure is reported.
    bool writeTimeline();
    void mOCl_Click();
    void mOIn_Click();
    void mODel_Click();
    void SSCommand19_Click(int index);
    void SSCommand19_GotFocus();
    void VSGd2_Click();
    void VSGd2_AfterSort(int col, int order);
    void VSGd2_CellChanged();
    void VSGd2_ChangeEdit();
    void VSGd2_BeforeScrollTip(int row);
    void VSGd2_GotFocus();
    void VSGd2_AfterEdit(int row, int col);
    void MonthView1_DateClick(const QDate& date);
    // Places the picker beside a date column and shows it.
    void showDatePicker(int col);
    void HideDatePicker();
    void WarnItemFirst();
    void MarkReviewDates();
    // The picture laid again under cells that have lost every colour of their own.
    void repaintGridPicture();
    void refuseCharacter(QChar c);

    // ---- WorkArea1TimelineSpell.cpp: the spell check of the items.
    void connectTimelineSpellHandlers();
    void SSCommand20_Click();

    // ---- WorkArea1TimelineEntry.cpp: the entry box and the item history.
    void connectEntryHandlers();
    // The entry box's, the list's and the toolbar's events; true when one goes no further.
    bool timelineEvent(QObject* watched, QEvent* event);
    void LoadToDoNames();
    // The history's list rebuilt from its names and its file rewritten.
    void rewriteToDoNames();
    void AddToDoName(const QString& name);
    void CheckToDoName();
    void DeleteToDoName();
    void AddToDoItem();
    void Text1_Change();
    void Text1_GotFocus();
    void Text1_Click();
    void Text1_DblClick();
    // KeyDown and KeyPress; true when the key goes no further.
    bool Text1_KeyDown(QKeyEvent* key);
    void Text1_KeyUp();
    void Combo2_Click();
    void Combo2_DropDown();
    void Combo2_GotFocus();
    bool Combo2_KeyDown(QKeyEvent* key);
    // The entry box's light yellow, and its normal colour (that of Text2).
    void highlightEntry();
    void restoreEntryColour();

    // ---- WorkArea1Export.cpp: the spreadsheet export panel.
    void connectExportHandlers();
    void mUExport_Click();
    void Dir1_Change();
    void Drive1_Change();
    void File1_Click();
    void SSCommand23_Click();
    // Label24 and the explanation naming the folder the file goes to.
    void showExportFolder(const QString& folder);
    // After a folder that cannot be read: the lists back on the program folder's volume.
    void exportFallBack();

    // ---- WorkArea1Printing.cpp: the print openers and the print panel's host duties.
    void connectPrintHandlers();
    // The area button marked as selected (its ButtonStyle), else CurrentArea.
    int selectedAreaButton() const;
    void mOPrint_Click();
    // The print font taken from a font: family, size and styles (not the colour).
    static void takePrintFont(const QFont& font);
    // The to-do report: its opener from the menu item in area 1, and its build into the
    // preview (also run by the panel's rebuild and the report's two boxes).
    void ShowTimelineOptions();
    void PrintTimeline();
    void ShowReportOptions();
    void ShowDocumentOptions();
    void refreshPrintPreview();
    void printPanelClosed();

    // ---- WorkArea1Worksheets.cpp: the document buttons, their titles and the templates.
    void buildTitleEditor();
    void connectWorksheetHandlers();
    void SSCommand12_Click(int index);
    // Underlines each document button whose document has content.
    void probeDocumentButtons();
    void mORATitle_Click();
    void SSCommand21_Click(int index);
    void SSCommand2_Click();

    // ---- WorkArea1Incidents.cpp: incident reports, archive copies and their viewer.
    void connectIncidentHandlers();
    // The list the picker serves: the archives in the viewer, else the incident reports.
    StoredDocumentList& pickerList();
    const StoredDocumentList& pickerList() const;
    // Reads a stored-document list, saying which entries were left out.
    void readStoredList(StoredDocumentList& list);
    SortedListBox* pickerListBox() const;
    // Fills the picker and its hidden list from the list in use; reports skipped items.
    void showPickerList();
    void readPickerList();
    void SSCommand24_Click();
    void SSCommand25_Click();
    void SSCommand26_Click();
    void SSCommand27_Click();
    void Combo3_Click(int index);
    // Before a pick from the list replaces a report on show: false when the user stays
    // on it, the picker showing its title again.
    bool leaveReportForPick();
    // The text the picker shows while the report on show stays: the title typed into it,
    // or the opened report's.
    QString pickerTextOnShow() const;
    void Combo3_KeyPress();
    void Combo3_KeyUp();
    void Combo3_DropDown();
    void Text5_KeyPress();
    void startNewReport(int mode);
    void lockReportBox();
    void resetAfterReportSave();
    bool saveIncidentReport();
    void mOArchive_Click();
    void mOArchiveV_Click();

    // ---- WorkArea1Report.cpp: the standards status report on the print options panel.
    // A click of a report box: the boxes exclude each other and the report is rebuilt.
    void reportBoxClicked(int index);
    // The printer-font displays and the sample show the report's own font.
    void showReportFontDisplays();
    void PrintStandards();
    // ---- WorkArea1SpecPage.cpp: a specification's printed page and the print-all runs.
    void connectSpecPageHandlers();
    SpecPage::PrintFont currentPrintFont() const;
    // The full name of the selected entry, as its row button's tool tip shows it.
    QString selectedSpecName() const;
    void pageBoxClicked(int index);
    void ComposePrintText();
    void PrintSpecPage();
    void loadUserDocument(int part);
    void LoadActionDoc();
    void LoadCommentDoc();
    void LoadPolicyDoc();
    // The opener's last step: each user document buffer still blank is loaded.
    void loadBlankUserDocuments();
    void mOPrintAll_Click(bool pageBreaks);
    void PrintAllPolicies();
    void PrintAll2();
    void runPrintAll(bool pageBreaks);
    // ---- WorkArea1Spelling.cpp: spell check, auto-correct and the editing aids.
    void connectSpellingHandlers();

    // ---- WorkArea1Keys.cpp: the keys, the menus' opening, help, web and backup items.
    void connectKeyHandlers();
    // The right button over the window and the controls that offer the Options menu.
    void connectOptionsPopups();
    void OptionsPopup(const QPoint& globalPos);
    // The window's preview of a key; true when the key goes no further.
    bool Form_KeyDown(QKeyEvent* key);
    void helpKey();
    void escapeKey();
    void mO_Click();
    void mU_Click();
    void mUBack_Click();
    void mURestore_Click();
    void mH_Click();
    void mHSceen_Click();
    void mHA_Click();
    void showHelpTopic(int topic);
    void openWebItem(const QString& address);

    // ---- WorkArea1Menus.cpp: the grid background selector and the grid text colour.
    void connectMenuHandlers();
    QPixmap wallpaperPicture(const QString& name) const;
    // The sixteen thumbnails, read once per load, the first time the selector opens.
    void readThumbnails();
    void frameThumbnail(int index);
    void mOGrid_Click();
    void Image3_Click(int index);
    void Command22_Click(int index);
    void mOGridColor_Click();
    void ChooseGridColor();
    void LoadAutoCorrect();
    void SSCommand10_Click();
    void VSSpell1_WordFlagged();
    void VSSpell1_CheckResumed();
    void VSSpell1_TextChecked();
    void VSSpell1_DialogAction(int code);
    void VSSpell1_CheckEnded(int status);
    void VSSpell1_HelpRequested();
    void mOSpell_Click();
    void SSCommand8_Click();
    void SSCommand9_Click();
    void SSOption8_Click(int index);
    void mOFont_Click();
    void mOThes_Click();
    void mOClip_Click();

    ProgramFolder m_folder;
    Seams m_seams;
    QPointer<QWidget> m_startScreen;
    std::function<void()> m_startScreenActivate;
    std::unique_ptr<SavePrompt> m_savePrompt;
    ActionAreaState m_state;
    // "WPn" of the thumbnail last picked in the background selector; empty before.
    QString PickedWallpaper;
    bool m_thumbnailsRead = false;

    QWidget* m_surface = nullptr;
    // The window of the status box's list, watched for its opening and closing.
    QWidget* m_statusPopup = nullptr;
    ElasticRescaler* vsElasticLight1 = nullptr;
    bool m_loaded = false;
    // Set while a hand-over to another screen runs: a second tab press that arrives
    // meanwhile is dropped rather than started inside it.
    bool m_handingOver = false;
    // Set once the exit is confirmed: the window closes without handing back.
    bool m_exiting = false;
    // The unsaved mark a No to the last save question let go; 0 for none.
    int m_dirtyLetGo = 0;
    // The caption the window had before a hand-over put the next screen's name there;
    // null when none is waiting to come back.
    QString m_captionBeforeHandOver;

    // The incident reports and the archives, as the picker and the save keep them.
    StoredDocumentList m_reports = StoredDocumentList::incidentReports();
    StoredDocumentList m_archives = StoredDocumentList::archives();
    // The report the title box names while a new title is typed into the picker.
    QString m_openReport;
    // The title last typed into the picker, which a list choice must not take away
    // before the question about the report on show has been answered.
    QString m_typedTitle;

    QPointer<InformationScreen> m_screens[7];
    QPointer<PhotoVIEW1> m_photoView;

    // The item history of the timeline's entry row.
    ToDoHistory m_history;
    // Set while the export panel moves its lists itself: their changes run no handler.
    bool m_exportSyncing = false;
    // Its parts are known to WorkArea1Spelling.cpp only, which deletes them.
    struct SpellingPartsDeleter
    {
        void operator()(SpellingParts* parts) const;
    };
    std::unique_ptr<SpellingParts, SpellingPartsDeleter> m_spelling;
    // The walk of the items' spell check and what it sees of the grid, known to
    // WorkArea1TimelineSpell.cpp only.
    struct TimelineSpellPartsDeleter
    {
        void operator()(TimelineSpellParts* parts) const;
    };
    std::unique_ptr<TimelineSpellParts, TimelineSpellPartsDeleter> m_timelineSpell;
};
