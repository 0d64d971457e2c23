// The Action Area's keys, the opening of its menus, the help and web items, the backup
// items and the right button's Options menu.

#include "WorkArea1.h"

#include "app/ActionAreaCommands.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/WebLinks.h"
#include "platform/grid/VSFlexGrid.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

#include <functional>

namespace {

using namespace ActionAreaCommands;

// The controls over which the right button's release pops up the Options menu, by name;
// a range stands for the indexed controls name_first to name_last.
struct PopupControls
{
    const char* name;
    int first = -1;
    int last = -1;
};

// clang-format off
constexpr PopupControls PopupTable[] = {
    {"Frame3"},
    {"Label1"}, {"Label2"}, {"Label3"}, {"Label4"}, {"Label5"}, {"Label6"}, {"Label7"}, {"Label9"},
    {"Label10"}, {"Label11"}, {"Label80", 0, 2},
    {"MonthView1"},
    {"Panel3D1"}, {"Panel3D2", 0, 3},
    {"SSPanel1"}, {"SSPanel2"}, {"SSPanel3", 0, 3},
    {"SSFrame1"}, {"SSFrame2"}, {"SSFrame3"}, {"SSFrame4"}, {"SSFrame5", 0, 6},
    {"SSCommand2"}, {"SSCommand3"}, {"SSCommand4", 0, 7}, {"SSCommand5"}, {"SSCommand6"},
    {"SSCommand8"}, {"SSCommand9"}, {"SSCommand10"},
    {"SSCommand11", 0, 13}, {"SSCommand12", 0, 41}, {"SSCommand13", 0, 1}, {"SSCommand14", 0, 22},
    {"SSCommand15", 0, 2}, {"SSCommand16", 0, 8}, {"SSCommand17", 0, 9}, {"SSCommand18", 0, 2},
    {"SSCommand19", 0, 6}, {"SSCommand20"},
    {"SSOption2"}, {"SSOption3"}, {"SSOption4"}, {"SSOption5"}, {"SSOption6"}, {"SSOption7"},
    {"SSOption8", 0, 2},
    {"VSGd1"}, {"VSGd2"},
};
// clang-format on

// Takes the right button's release over the controls it watches: the release shows the
// menu and goes no further, so a control inside another one that also pops it up shows it
// only once.
class RightButtonPopup : public QObject
{
public:
    RightButtonPopup(QObject* parent, std::function<void(const QPoint&)> popup)
        : QObject(parent), m_popup(std::move(popup))
    {
    }

    void watch(QWidget* control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        mouse->accept();
        m_popup(mouse->globalPosition().toPoint());
        return true;
    }

private:
    std::function<void(const QPoint&)> m_popup;
};

// The widgets under root by name; where a name repeats, the one findChild finds: an
// object's own children before anything deeper, then inside each child in turn. One walk
// stands for the popup table's hundreds of searches of the whole window.
QHash<QString, QWidget*> widgetsByName(const QObject* root)
{
    QHash<QString, QWidget*> found;
    const std::function<void(const QObject*)> visit = [&](const QObject* parent) {
        const QObjectList& children = parent->children();
        for (QObject* child : children) {
            if (child->isWidgetType() && !found.contains(child->objectName()))
                found.insert(child->objectName(), static_cast<QWidget*>(child));
        }
        for (QObject* child : children)
            visit(child);
    };
    visit(root);
    return found;
}

} // namespace

void WorkArea1::connectKeyHandlers()
{
    connect(mO, &QMenu::aboutToShow, this, &WorkArea1::mO_Click);
    connect(mU, &QMenu::aboutToShow, this, &WorkArea1::mU_Click);
    connect(mH, &QMenu::aboutToShow, this, &WorkArea1::mH_Click);
    connect(mUBack, &QAction::triggered, this, &WorkArea1::mUBack_Click);
    connect(mURestore, &QAction::triggered, this, &WorkArea1::mURestore_Click);
    connect(mHI, &QAction::triggered, this, [this] { showHelpTopic(ProgramOverviewTopic); });
    connect(mHSceen, &QAction::triggered, this, &WorkArea1::mHSceen_Click);
    connect(mHPrint, &QAction::triggered, this, [this] { showHelpTopic(PrintingTopic); });
    connect(mHArchiveCreate, &QAction::triggered, this, [this] { showHelpTopic(ArchivesTopic); });
    connect(mHA, &QAction::triggered, this, &WorkArea1::mHA_Click);
    connect(mODownload, &QAction::triggered, this, [this] { openWebItem(WebLinks::BrevalonDownload); });
    connect(mHWeb, &QAction::triggered, this, [this] { openWebItem(WebLinks::MakerHome); });
}

void WorkArea1::connectOptionsPopups()
{
    auto* popup = new RightButtonPopup(m_surface, [this](const QPoint& at) { OptionsPopup(at); });
    // A release over the window itself, or over a control that passes it on.
    popup->watch(this);
    const QHash<QString, QWidget*> controls = widgetsByName(this);
    for (const PopupControls& entry : PopupTable) {
        QStringList names;
        if (entry.first < 0)
            names << QString::fromLatin1(entry.name);
        for (int i = entry.first; i >= 0 && i <= entry.last; ++i)
            names << QStringLiteral("%1_%2").arg(QLatin1String(entry.name)).arg(i);
        for (const QString& name : names) {
            QWidget* control = controls.value(name);
            if (!control)
                continue;
            popup->watch(control);
            // The grids and the date picker are made of parts that take the mouse.
            if (auto* grid = qobject_cast<VSFlexGrid*>(control)) {
                popup->watch(grid->table()->viewport());
            } else if (qobject_cast<QCalendarWidget*>(control)) {
                for (QWidget* part : control->findChildren<QWidget*>())
                    popup->watch(part);
            }
        }
    }
}

void WorkArea1::OptionsPopup(const QPoint& globalPos)
{
    mO->popup(globalPos);
}

bool WorkArea1::Form_KeyDown(QKeyEvent* key)
{
    if (!m_loaded || key->key() != Qt::Key_Delete || key->modifiers() != Qt::NoModifier)
        return false;
    // The key also goes on to the control that has the focus.
    if (!deleteClearsCell(m_state.CurrentArea, VSGd2->editable(), m_state.GridCol, VSGd2->isEditing()))
        return false;
    VSGd2->setRow(m_state.GridRow);
    VSGd2->setCol(m_state.GridCol);
    VSGd2->setText(QString());
    VSGd2->setCol(1);
    m_state.GridCol = 0;
    m_state.DirtyFlag = 1;
    HideDatePicker();
    VSGd2->setEditable(0);
    if (SSCommand19[0]->isEnabled() && SSCommand19[0]->isVisible())
        SSCommand19[0]->setFocus();
    return false;
}

void WorkArea1::helpKey()
{
    if (!m_loaded)
        return;
    showHelpTopic(helpKeyTopic(SSPanel80->isVisible(), m_state.CurrentArea));
}

void WorkArea1::escapeKey()
{
    if (!m_loaded)
        return;
    const bool enlarged = SSPanel80->SSCommand1->caption() == QLatin1String("Normal");
    switch (escapeStep(SSPanel4->isVisible(), SSPanel80->isVisible(), enlarged)) {
    case EscapeStep::CloseTitleEditor:
        SSCommand21[1]->setValue(true);
        break;
    case EscapeStep::NormalPreviewSize:
        SSPanel80->SSCommand1->setValue(true);
        break;
    case EscapeStep::ClosePrintOptions:
        SSPanel80->SSCommand80[2]->setValue(true);
        m_state.PrintJob = 0;
        break;
    case EscapeStep::AskExit:
        SSCommand4[4]->setValue(true);
        break;
    }
}

void WorkArea1::mO_Click()
{
    const OptionsOpening opening = optionsMenuOpening(Rtext3->text(), m_state.CurrentArea, VSGd2->editable());
    mOClip->setEnabled(opening.copyEnabled);
    HideDatePicker();
    if (opening.insertRowEnabled)
        mOIn->setEnabled(*opening.insertRowEnabled);
}

void WorkArea1::mU_Click()
{
    const bool enabled = backupItemsEnabled(SSPanel80->isVisible());
    mUBack->setEnabled(enabled);
    mURestore->setEnabled(enabled);
}

void WorkArea1::mUBack_Click()
{
    if (!AskSave())
        return;
    startBackup(HINFO1());
    runBackupDialog(this);
    BusyCursorOff();
    Form_Activate();
}

void WorkArea1::mURestore_Click()
{
    // Unsaved typing is asked about first, as before a backup: Yes saves it, No lets it go
    // by the user's own word. Either way nothing typed before the restore is left marked
    // to be saved over the restored files (startRestore clears the mark).
    if (!AskSave())
        return;
    startRestore(HINFO1(), m_state);
    // The restore's notice has the records read again (recordsRestored).
    runBackupDialog(this);
    letPendingEventsRun();
    BusyCursorOff();
    SSCommand4_Click(0);
    Form_Activate();
}

void WorkArea1::mH_Click()
{
    if (const auto topic = helpMenuTopic(m_state.CurrentArea))
        showHelpTopic(*topic);
}

void WorkArea1::mHSceen_Click()
{
    if (m_state.CurrentArea == 1)
        HideDatePicker();
    showHelpTopic(areaHelpTopic(m_state.CurrentArea));
}

void WorkArea1::mHA_Click()
{
    runAboutBox(this);
    Form_Activate();
}

void WorkArea1::showHelpTopic(int topic)
{
    // A help file that cannot be shown is not reported: the program goes on.
    if (m_seams.help)
        m_seams.help->showTopic(topic);
}

void WorkArea1::openWebItem(const QString& address)
{
    BusyCursorOff();
    // Nothing is reported when the system does not take the address.
    if (m_seams.web)
        m_seams.web->open(QUrl(address));
}
