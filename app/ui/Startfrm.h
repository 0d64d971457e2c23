#pragma once

#include "common/ProgramFolder.h"
#include "common/ProgramFolderLock.h"
#include "common/Seams.h"

#include <QMainWindow>
#include <QSize>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class SSCommand;
class SSPanel;

// The start screen: the program's first window and the one it returns to. It chooses
// the display mode every main screen follows (full screen or a normal window of the
// stored size), keeps its own colour, and leads to the Action Area, the backup dialog,
// the about box and the way out.
//
// Start it with start(). Begin calls the hook given to setShowActionArea(). When the
// Action Area closes it puts the start screen back at its own place, shows it and calls
// Form_Activate().
class Startfrm : public QMainWindow
{
    Q_OBJECT
public:
    Startfrm(const ProgramFolder& folder, const Seams& seams, QWidget* parent = nullptr);

    // Shows the Action Area (Begin). The Action Area hides the start screen itself
    // when it becomes active.
    void setShowActionArea(std::function<void()> show);

    // The program's start: the program folder taken for this program alone, then the
    // load step, then the window is shown and activated. False when the program was
    // ended: another program holds the folder (it is told and nothing is touched), or
    // the load ended it.
    bool start();

    // The load step: current folder, display mode and window size, the screen-size
    // check, the splash (once per run), the background colour. The display-mode
    // commands run it again. False when it ended the program; nothing after that runs.
    bool Form_Load();

    // Runs each time the start screen becomes the program's active window again: after
    // its load, when the Action Area closes and shows it, when a modal dialog over it
    // closes.
    void Form_Activate();

    // The colour the background shows now (red in the low byte).
    quint32 backColor() const;

    // The smallest normal window and the central panel, in twips.
    static constexpr int MinWidth = 15100;
    static constexpr int MinHeight = 11200;
    static constexpr int PanelWidth = 9315;
    static constexpr int PanelHeight = 6735;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // The two pictures of the panel, read when the screen shows and let go while it is
    // hidden.
    void showPictures();
    void releasePictures();
    void buildMenus();
    void connectMouseUps();

    // Handlers.
    void Form_Resize();
    void Form_KeyPress(int key);
    void Form_Unload();
    void Command2_Click();
    void Command1_Click(int index);
    void mO_Open();
    void mOP_Open();
    void mOBC_Click();
    void mOPF_Click();
    void mOPS_Click();
    void mOPDefault_Click();
    void reloadInNewMode();
    void mOB_Click();
    void mOE_Click();
    void mUBack_Click();
    void mURestore_Click();
    void mHI_Click();
    void mHA_Click();
    void mODownLoad_Click();
    void mOWeb_Click();
    // A mouse button released over a control: the right one pops up the Options menu,
    // another begins the program where the control says so.
    void ControlMouseUp(Qt::MouseButton button, const QPoint& globalPos, bool begins);

    // Procedures.
    void Begin();
    void ExitWithSaving();
    bool CheckScreenAndPlace();
    void CentrePanel();
    void LoadBackColor();
    // A restore ran on a program folder, from whichever screen.
    void recordsRestored(const QString& folderPath);
    void SaveBackColor();
    void PaintBackColor();
    void FollowWindowState();
    void RunBackupDialog();

    // Window helpers.
    bool isNormalState() const;
    void setNormalState();
    QSize windowSizeTwips() const;
    void applySizeTwips(int heightTwips, int widthTwips);
    quint32 systemDefaultColor() const;
    bool saveWindowSize(const QString& mode, const QString& failureTitle);
    void reportWriteFailure(const QString& title, const QString& text);

    ProgramFolder m_folder;
    Seams m_seams;
    // Held from the start until the program ends.
    ProgramFolderLock m_folderLock;
    std::function<void()> m_showActionArea;

    // 1 only while the colour save stores "Def" in place of a colour.
    int m_defaultColorFlag = 0;
    // The last size the program gave the window, so that a size read back unchanged is
    // the one stored and not its pixel count rounded again.
    QSize m_appliedTwips;
    // The normal window's size, kept from the moment the program maximised the window
    // over it until the window is sized again.
    QSize m_normalTwips;
    // Above 0 while a command of this screen changes the window's state or size: the
    // resize rules then leave the display mode to that command.
    int m_switching = 0;
    bool m_ending = false;

    QWidget* m_surface = nullptr;
    SSPanel* SSPanel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Image2 = nullptr;
    QWidget* Shape1 = nullptr;
    SSPanel* SSPanel3 = nullptr;
    SSPanel* SSPanel2 = nullptr;
    SSCommand* Command2 = nullptr;
    std::array<SSCommand*, 3> Command1{};
    QLabel* Label1 = nullptr;

    QMenu* mO = nullptr;
    QAction* mOBC = nullptr;
    QMenu* mOP = nullptr;
    QAction* mOPF = nullptr;
    QAction* mOPS = nullptr;
    QAction* mOPDefault = nullptr;
    QAction* mOB = nullptr;
    QAction* mOE = nullptr;
    QMenu* mU = nullptr;
    QAction* mUBack = nullptr;
    QAction* mURestore = nullptr;
    QMenu* mH = nullptr;
    QAction* mHI = nullptr;
    QAction* mHA = nullptr;
    QAction* mODownLoad = nullptr;
    QAction* mOWeb = nullptr;
};
