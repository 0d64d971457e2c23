// The Action Area as the hub: its activation, its tab bar, the exit, its unload, and the
// hand-overs to and from the other main screens.

#include "WorkArea1.h"

#include "app/ActionAreaCommands.h"
#include "app/ui/About1.h"
#include "backup/ui/Backup1.h"
#include "catalogue/ui/PhotoVIEW1.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "infoscreens/ui/HITECHform1.h"
#include "infoscreens/ui/InfoAdv.h"
#include "infoscreens/ui/Miscform1.h"
#include "infoscreens/ui/Omibusform1.h"
#include "infoscreens/ui/PrivRule.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"
#include "standards/ComplianceStatus.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>

namespace {

constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;

// Marks a hand-over as running for the lifetime of the guard.
class HandOver
{
public:
    explicit HandOver(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~HandOver() { m_flag = m_was; }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

void WorkArea1::Form_Activate()
{
    if (!m_loaded)
        return;
    Hinfo1& hinfo = HINFO1();
    // The way back to the matrix leaves the document on show (a dialog over it, the About
    // box, has closed). Its typing is asked about before anything changes, so that a save
    // that fails leaves the user on the document as the area button does: the screen, the
    // area, the archive item and the unsaved mark all as they were.
    if (hinfo.ScreenIndex == 0 && m_state.LastArea != 0 && !AskSave())
        return;

    // 1 to 3
    m_state.ArchiveKind = 0;
    mOArchive->setEnabled(false);
    if (m_startScreen && m_startScreen->isVisible())
        m_startScreen->hide();
    BusyCursorOn();

    // 4: a pending request opens its screen, behind the cover.
    if (hinfo.ScreenIndex != 0) {
        const HandOver handOver(m_handingOver);
        if (!SSPanel5->isVisible()) {
            SSPanel5->show();
            SSPanel5->raise();
            SSPanel5->setFocus();
        }
        const int request = hinfo.ScreenIndex;
        hinfo.ScreenIndex = 0;
        const QString name = ActionAreaCommands::handOverCaption(request);
        if (!name.isEmpty()) {
            if (m_captionBeforeHandOver.isNull())
                m_captionBeforeHandOver = windowTitle();
            setWindowTitle(name);
            showScreen(request);
            BusyCursorOff();
            letPendingEventsRun();
            return;
        }
        // Nothing to open (the exit's request, or a value no tab asks for): the Action
        // Area returns to itself rather than staying covered.
    }

    // 5: back to the Action Area itself, with its own caption again (the area button
    // below rewrites it only when the area changes).
    if (SSPanel5->isVisible())
        SSPanel5->hide();
    if (!m_captionBeforeHandOver.isNull()) {
        setWindowTitle(m_captionBeforeHandOver);
        m_captionBeforeHandOver = QString();
    }
    SSCommand4[0]->setValue(true);
    SSCommand11[0]->setValue(true);
    returnLayoutToggle();
    const QRect preview = ElasticRescaler::currentTwips(SSPanel80->VSP1);
    hinfo.PreviewWidth = preview.width();
    hinfo.PreviewLeft = preview.left();
    m_state.CurrentArea = 0;
    m_state.ComposeForPrint = 0;
    letPendingEventsRun();
    returnLayoutGridsAndPicker();
    if (VSGd2->text().isEmpty()) {
        SSCommand19[5]->setEnabled(false);
        mOSave->setEnabled(false);
    }
    // Only a button that shows can take the focus.
    if (SSCommand19[0]->isEnabled() && SSCommand19[0]->isVisible())
        SSCommand19[0]->setFocus();
    const QDate today = m_seams.clock ? m_seams.clock->today() : QDate();
    Label10->setText(ActionAreaCommands::dateCaption(today));
    returnLayoutEntryWidths();
    if (SSCommand11[0]->buttonStyle() == SSCommand::SelectedStyle)
        mUExport->setEnabled(false);
    letPendingEventsRun();
    BusyCursorOff();
}

void WorkArea1::SSCommand4_Click(int index)
{
    if (index < 0 || index >= int(SSCommand4.size()))
        return;
    if (index == 5) {
        SSPanel7->hide();
        return;
    }
    // Only the own tab may be pressed inside a running hand-over (the exit's No presses
    // it); anything else is a click that came in meanwhile, or one that reaches the
    // window after the hand-over has hidden it.
    if ((m_handingOver || !isVisible()) && index != 0)
        return;

    Hinfo1& hinfo = HINFO1();
    for (int i = 0; i <= 4; ++i)
        SSCommand4[i]->setForeColor(Black);
    // The marks are a counted loop, and counted loops count on ScratchNumber: the loop
    // leaves it past its end, which ends the load step's -899 when the activation
    // presses this tab.
    hinfo.ScratchNumber = 5;
    if (index <= 4)
        SSCommand4[index]->setForeColor(Blue);
    hinfo.ScreenIndex = ActionAreaCommands::tabRequest(index);
    if (hinfo.ScreenIndex == 0)
        return;

    const HandOver handOver(m_handingOver);
    if (!AskSave()) {
        // The save failed: the user stays on the unsaved document, on this screen.
        hinfo.ScreenIndex = 0;
        for (int i = 0; i <= 4; ++i)
            SSCommand4[i]->setForeColor(Black);
        SSCommand4[0]->setForeColor(Blue);
        return;
    }
    m_state.DirtyFlag = 0;
    if (index >= 1 && index <= 3)
        SSPanel1->hide();
    letPendingEventsRun();
    BusyCursorOn();
    if (index == 4) {
        if (!ConfirmExit())
            keepTypingLetGo();
    } else {
        letPendingEventsRun();
        showScreen(hinfo.ScreenIndex);
    }
    BusyCursorOff();
}

bool WorkArea1::ConfirmExit()
{
    if (askExitQuestion(*m_seams.prompts) == PromptAnswer::Yes) {
        m_exiting = true;
        close();
        if (m_seams.end)
            m_seams.end->endProgram();
        return true;
    }
    SSCommand4[0]->setValue(true);
    return false;
}

void WorkArea1::mOTab_Click(int item)
{
    const int tab = ActionAreaCommands::tabOfMenuItem(item);
    if (tab < 0)
        return;
    if (SSPanel80->isVisible()) {
        SSPanel80->hide();
        m_state.PrintJob = 0;
        letPendingEventsRun();
    }
    SSCommand4[tab]->setValue(true);
}

void WorkArea1::closeEvent(QCloseEvent* event)
{
    if (!m_loaded) {
        event->accept();
        return;
    }
    bool stay = false;
    Form_Unload(&stay);
    if (stay) {
        event->ignore();
        return;
    }
    m_loaded = false;
    event->accept();
}

void WorkArea1::Form_Unload(bool* stay)
{
    Hinfo1& hinfo = HINFO1();
    if (!AskSave()) {
        *stay = true;
        return;
    }
    m_state.DirtyFlag = 0;

    hinfo.ScratchNumber = 0;
    m_state.ToDoNames.fill(QString());
    m_history = ToDoHistory();
    m_state.ToDoTemp = 0;
    m_state.EntryKeyPressed = 0;
    letPendingEventsRun();

    // A confirmed exit ends the program next; the start screen has nothing to show.
    if (m_exiting || !m_startScreen)
        return;
    if (!(m_startScreen->windowState() & Qt::WindowMaximized))
        setWholeWindowGeometry(m_startScreen, wholeWindowGeometry(this, m_seams.screen), m_seams.screen);
    letPendingEventsRun();
    m_startScreen->show();
    if (m_startScreenActivate)
        m_startScreenActivate();
}

void WorkArea1::showScreen(int screenIndex)
{
    if (screenIndex < 1 || screenIndex > 6 || screenIndex == 4)
        return;
    QPointer<InformationScreen>& slot = m_screens[screenIndex];
    // A screen that is closing hands back and goes; the request needs a fresh one.
    if (!slot || slot->isUnloading()) {
        switch (screenIndex) {
        case 1:
            slot = new InfoAdv(m_folder, m_seams, *this);
            break;
        case 2:
            slot = new PrivRule(m_folder, m_seams, *this);
            break;
        case 3:
            slot = new Miscform1(m_folder, m_seams, *this);
            break;
        case 5:
            slot = new HITECHform1(m_folder, m_seams, *this);
            break;
        case 6:
            slot = new Omibusform1(m_folder, m_seams, *this);
            break;
        default:
            return;
        }
    }
    slot->Show();
}

void WorkArea1::recordsRestored(const QString& folderPath)
{
    // Unloaded, the Action Area reads everything at its next load.
    if (!m_loaded || folderPath != m_folder.path())
        return;
    // Nothing from before the restore may be saved over it.
    m_state.DirtyFlag = 0;
    // The statuses are the one record the Action Area keeps between its areas; every other
    // area reads its files as it is entered, and every way back to the Action Area enters
    // the matrix. The matrix on show, or shown again without being refilled, draws them.
    ComplianceStatus::loadStatusList(m_folder, m_state);
    // So is the grids' text colour, kept in a settings file the backup carries.
    LoadGridTextColor();
    refillShownMatrix();
}

void WorkArea1::showCatalogue()
{
    if (!m_photoView || m_photoView->isUnloading())
        m_photoView = new PhotoVIEW1(m_folder, m_seams, *this);
    m_photoView->Show();
}

QRect WorkArea1::actionAreaGeometry() const
{
    return wholeWindowGeometry(this, m_seams.screen);
}

bool WorkArea1::actionAreaVisible() const
{
    return isVisible();
}

bool WorkArea1::actionAreaMaximised() const
{
    return windowState() & Qt::WindowMaximized;
}

void WorkArea1::hideActionArea()
{
    hide();
}

void WorkArea1::returnToActionArea(const QPoint& topLeft)
{
    if (!m_loaded) {
        Show();
        return;
    }
    // A maximised window refuses the move and stays where it is.
    if (!actionAreaMaximised())
        moveWholeWindow(this, topLeft, m_seams.screen);
    show();
    raise();
    activateWindow();
    Form_Activate();
}

void WorkArea1::runBackupDialog(QWidget* owner)
{
    Backup1 dialog(m_folder, m_seams, m_startScreen, owner);
    dialog.exec();
}

void WorkArea1::runAboutBox(QWidget* owner)
{
    About1 box(m_folder, m_seams, m_startScreen, owner);
    box.exec();
}
