#pragma once

#include "catalogue/CatalogueEntries.h"
#include "catalogue/FitPicture.h"
#include "common/ProgramFolder.h"
#include "common/ScreenNavigation.h"
#include "common/Seams.h"

#include <QImage>
#include <QMainWindow>
#include <array>
#include <optional>

class DirListBox;
class DriveListBox;
class ElasticRescaler;
class FileListBox;
class ImageControl;
class PrintOptionsPanel;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QStatusBar;
class SSCommand;
class SSPanel;

// The document image screen: a window of its own over the Action Area, not modal. It is
// created by "Scanned Docs.", hides the Action Area while it has the focus, and brings
// the Action Area back in front when it closes; closing it unloads it for good (the
// object deletes itself).
//
// Two modes (DocImageMode): the Entry Screen types and saves new entries, the View
// Screen lists the catalogue, shows the entry picked, changes, deletes and prints it.
// The entries' rules and files live in CatalogueEntries; this class wires the controls
// to them.
class PhotoVIEW1 : public QMainWindow
{
    Q_OBJECT
public:
    PhotoVIEW1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation);
    ~PhotoVIEW1() override;

    // Opens the screen: the load step the first time, then shown, activated and given
    // the focus.
    void Show();
    void activate() { Form_Activate(); }
    bool isUnloading() const { return m_unloading; }

    const CatalogueState& state() const { return m_entries.state(); }
    // The text of the hidden status bar's first panel: a record of what the screen shows.
    QString statusText() const;

    // The container of everything visible, hidden until the screen is activated; the
    // picture panel (2), the entry panel (3) and the list panel (4). Index 1 is unused.
    std::array<SSPanel*, 5> Panel3D1{};
    // "Image Information" (42), "Title of Image:" (9), "Date:" (10).
    std::array<QLabel*, 43> Label1{};
    QLabel* Label16 = nullptr; // "No Image Currently Loaded"
    // The entry's picture (3), the picker's preview (4), the hidden measuring image (5)
    // and the enlarged picture (6).
    ImageControl* Image3 = nullptr;
    ImageControl* Image4 = nullptr;
    ImageControl* Image5 = nullptr;
    ImageControl* Image6 = nullptr;
    // The Title (0) and the Date (1).
    std::array<QLineEdit*, 2> Text1{};
    SSCommand* Command3 = nullptr; // "&Load Image"
    QListWidget* List1 = nullptr;
    QLabel* Label5 = nullptr; // the count of entries
    // 0 "E&xit", 2 "Delete &File", 3 "&Print Options", 4 and 5 by mode. No member 1.
    std::array<SSCommand*, 6> Command1{};
    SSCommand* Command4 = nullptr; // the mode button
    PrintOptionsPanel* SSPanel80 = nullptr;

    // The picture picker: drive, folder and file lists, the folder shown ("Path:"), the
    // preview and its failure message, and its three buttons.
    SSPanel* SSPanel1 = nullptr;
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;
    SSCommand* SSCommand3 = nullptr; // "&Enter Image Into Program"
    SSCommand* SSCommand4 = nullptr; // "E&xit Without Entering/Changing Image"
    SSCommand* SSCommand5 = nullptr; // "Exit an &Delete Current Image"
    // The enlarged view, captioned with the Title and the Date, and its "&Close".
    SSPanel* SSPanel4 = nullptr;
    SSCommand* Command6 = nullptr;

    QStatusBar* StatusBar1 = nullptr;
    // Hidden helpers: Label2 lends the panels its background, Text3 the fields theirs,
    // Label3 measures the list's width.
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;

    QMenu* mO = nullptr;
    QAction* mOClr = nullptr;
    QAction* mONS = nullptr;
    QAction* mODel = nullptr;
    QAction* mOPrt = nullptr;
    QAction* mOM = nullptr;
    QAction* mOS = nullptr;
    QAction* mOVS = nullptr;
    QAction* mOES = nullptr;
    QAction* mOEx = nullptr;
    QMenu* mE1 = nullptr;
    QAction* mEMod1 = nullptr;
    QMenu* mH = nullptr;
    QAction* mHDoc = nullptr;
    QAction* mHPrint = nullptr;
    QAction* mHLimit = nullptr;

    // The shifts of the printed Title and Date lines for one, two and four copies, twips.
    float TextShift1 = 0;
    float TextShift2 = 0;
    float TextShift4 = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void connectMouseUps();

    // ---- the window (PhotoVIEW1.cpp)
    void Form_Load();
    void Form_Activate();
    // The window's own focus: the Action Area steps out of the way.
    void Form_GotFocus();
    // Every key reaches the window before the control with the focus: true when the key
    // was used up here.
    bool previewKey(QWidget* target, int key);
    void Form_KeyDown(int key);
    void Form_KeyPress(int character);
    // Closing: the save question, then the Action Area comes back in front at this
    // window's place. False when the user stays.
    bool Form_QueryUnload();
    void Form_Unload();
    void ApplyScreenColors();
    void CatalogueOptionsPopup(const QPoint& globalPos);
    void setStatusText(const QString& text);
    void showHelp(int topic);

    // ---- pictures (PhotoVIEW1Pictures.cpp)
    void buildPictureControls();
    void Command3_Click();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void SSCommand3_Click();
    void SSCommand4_Click();
    void SSCommand5_Click();
    // The enlarged view of the picture of Image3 or of the preview Image4.
    void ShowEnlarged(ImageControl* source);
    void HideEnlarged(bool focusExit);
    void Panel3D1_MouseUp(int index, Qt::MouseButton button, const QPoint& globalPos);
    // A picture file fitted into a box: nullopt when it does not load as a picture.
    struct FittedPicture
    {
        QImage picture;
        QSizeF natural; // twips
        PictureSize size;
    };
    std::optional<FittedPicture> fitPicture(const QString& path, const QWidget* box, double kh, double kw);
    // The image takes the fitted picture at its size, centred in the box when asked.
    void showFitted(ImageControl* image, const FittedPicture& fitted, const QWidget* centreIn);
    void centreIn(QWidget* control, const QWidget* box);
    // The picker's folder ("Path:"), always ending in "/".
    void showPickerFolder();

    // ---- printing (PhotoVIEW1Printing.cpp)
    void connectPrintPanel();
    void ShowCataloguePrintOptions();
    // The print font from the Title box's, as the default printer offers it.
    void derivePrintFont();
    void SSOption1_Click(int index);
    void SSCheck_Click();
    void UpDown1_Click(int twips);
    // The page of the chosen copies option.
    void RenderImagePage();
    void renderPage(int copies);
    // The shift of the chosen copies option.
    float& chosenShift();

    // ---- modes, fields, entries (PhotoVIEW1Entries.cpp)
    void SetScreenMode();
    void ShowEntryControls();
    void ShowViewControls();
    void DisableEditCommands();
    void ClearCurrentData();
    void FocusExitButton();
    void ReportEmptyCatalogue();
    void Command4_Click();
    void Command1_Click(int index);
    void MakeModifications();
    void Exit();
    // The save command of mOS, Command1(5) and mONS.
    void mOS_Click();
    void DeleteEntry();
    void LoadEntryList();
    void ReadEntry();
    void ShowCurrentEntry();
    void List1_Click();
    void List1_DblClick();
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Text1_Click(int index);
    void Text1_KeyDown(int index, int key);
    // The fields as the save operations take them.
    EntryFields fields() const;
    // Whether there is something to save: the save button enabled and the entry changed.
    bool hasUnsavedEntry() const;
    void setFieldsLocked(bool locked);
    void setFieldBackColor(int index, quint32 value);
    void showEntryCount();
    void selectListLine(int row);
    // Puts a saved entry's new line in place of its old one, sorted; returns its row.
    int replaceListLine(int row, const QString& text);
    void showNoPicture();

    ProgramFolder m_folder;
    Seams m_seams;
    ScreenNavigation& m_navigation;
    CatalogueEntries m_entries;
    ElasticRescaler* vsElasticLight1 = nullptr;
    QWidget* m_surface = nullptr;
    QLabel* m_statusPanel = nullptr;
    // The fields' backgrounds as colour values: yellow while one has the focus.
    std::array<quint32, 2> m_fieldBack{};
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_closing = false;
    bool m_forwardingKey = false;
    // While the folder list moves the drive list to its own drive, the drive list's
    // change must not move the folder list back to the drive's first folder.
    bool m_followingFolder = false;
    // The file the preview shows, and whether it loaded: only then may it be entered.
    QString m_previewPath;
    bool m_previewLoaded = false;
    // The file Image3 shows (the enlarged view decodes it again at its own size).
    QString m_shownPicturePath;
    // That file at full resolution, while the print options panel may print it.
    QImage m_printPicture;
    QString m_printPicturePath;
    // While code changes List1 its selection changes are not the user's clicks.
    bool m_listUpdating = false;
};
