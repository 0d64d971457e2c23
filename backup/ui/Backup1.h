#pragma once

#include "backup/BackupProgress.h"
#include "common/ProgramFolder.h"
#include "common/Seams.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class BackupDisk;
class BackupRuns;
class DirListBox;
class DriveListBox;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class SSCommand;
class SSPanel;

// The backup and restore dialog. Its callers set SignalFlag (0 back up, 99 restore) and
// BackupKind (0 back up, 1 restore) and show it modally; it takes both when it opens and
// clears both when it closes, so a later opening never inherits a stale request.
//
// The user picks a drive and a folder; the program folder itself is never a target.
// The action starts the run of the mode, which borrows the status line, the progress
// bar and the action controls through BackupProgress. While a run is in progress the
// dialog cannot be closed and its action controls stay disabled.
class Backup1 : public QDialog, private BackupProgress
{
    Q_OBJECT
public:
    // startScreen is the start screen's window: the dialog places itself by it, also
    // while it is hidden behind another main screen.
    Backup1(const ProgramFolder& folder, const Seams& seams, QWidget* startScreen, QWidget* parent = nullptr);
    ~Backup1() override;

    // The runs the action starts; by default the real ones on the chosen folder. Tests
    // hand in their own (not owned).
    void setRuns(BackupRuns* runs);

    // SignalFlag and BackupKind as they stood when the dialog last opened.
    int openedSignalFlag() const { return m_openedSignalFlag; }
    int openedBackupKind() const { return m_openedBackupKind; }
    bool restoring() const { return m_openedSignalFlag == 99; }

    // The folder of the last run started, ending in "/"; empty until then.
    QString targetPath() const { return m_targetPath; }
    bool runInProgress() const { return m_running; }

    // Whole-window size in twips.
    static constexpr int DesignWidth = 7455;
    static constexpr int DesignHeight = 7020;

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void placeOnStartScreen();
    void placeLabel5(const QString& text);
    // The target rule: the action button is enabled unless the folder list shows the
    // program folder.
    void applyTargetRule();
    bool showsProgramFolder() const;
    void Dir1_Change();
    void Dir1_OpenFailed();
    void Drive1_Change();
    void SSCommand2_Click();
    void mOM_Click();
    void mOR_Click();
    void SSCommand1_Click();
    void mOE_Click();
    void startRun();
    void OptionsPopup(const QPoint& globalPos);
    void applyActionStates();

    // BackupProgress
    void setStatus(const QString& text) override;
    QString status() const override;
    void setStatusVisible(bool visible) override;
    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void setProgressVisible(bool visible) override;
    void hideFloppyNote() override;
    void setActionEnabled(bool enabled) override;
    void setMenuItemEnabled(bool enabled) override;
    void selectProgramDrive() override;
    QString pathText() const override;
    void letEventsRun() override;

    ProgramFolder m_folder;
    Seams m_seams;
    QPointer<QWidget> m_startScreen;
    std::unique_ptr<BackupDisk> m_ownDisk;
    std::unique_ptr<BackupRuns> m_ownRuns;
    BackupRuns* m_runs = nullptr;

    int m_openedSignalFlag = 0;
    int m_openedBackupKind = 0;
    bool m_unloaded = false;
    bool m_running = false;
    QString m_targetPath;
    // What the rules and the runs asked of the action controls; a run in progress
    // keeps them disabled whatever was asked.
    bool m_actionWanted = false;
    bool m_menuItemWanted = false;

    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    QLabel* Label6 = nullptr;
    SSPanel* SSPanel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label2[2] = {};
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    QLabel* Label7 = nullptr;
    SSPanel* SSPanel2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    SSCommand* SSCommand2 = nullptr;
    SSCommand* SSCommand1 = nullptr;
    QMenu* mO = nullptr;
    QAction* mOM = nullptr;
    QAction* mOR = nullptr;
    QAction* mOE = nullptr;
};
