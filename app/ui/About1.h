#pragma once

#include "common/ProgramFolder.h"
#include "common/Seams.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class SSCommand;
class SSPanel;

// The about box: the program's name and version, the maker, two web links, and the
// maker's own author and version boxes behind F9 on "OK". Modal; it places itself by
// the start screen whichever screen opened it.
class About1 : public QDialog
{
    Q_OBJECT
public:
    // startScreen is the start screen's window, visible or hidden.
    About1(const ProgramFolder& folder, const Seams& seams, QWidget* startScreen, QWidget* parent = nullptr);

    static constexpr int DesignWidth = 9345;
    static constexpr int DesignHeight = 6255;

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command1_KeyDown(int key);
    void Label5_Click();
    void Image3_Click();
    void mOOK_Click();
    // Right-button releases over the box and most of its controls.
    void OptionsPopup(const QPoint& globalPos);

    ProgramFolder m_folder;
    Seams m_seams;
    QPointer<QWidget> m_startScreen;

    SSPanel* SSPanel1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Image3 = nullptr;
    SSCommand* Command1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;
    QMenu* mO = nullptr;
    QAction* mOOK = nullptr;
};
