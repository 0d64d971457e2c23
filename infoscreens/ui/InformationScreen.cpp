/*
 * Implements the common window of the information screens: the constructor builds the client
 * surface, a rescaler that stays off until the load step, the tab bar and the Esc and F1
 * shortcuts. Show runs Form_Load only on the first call and Form_Activate on every call.
 * closeEvent runs Form_Unload once and sets m_unloading, which acceptsTabPress reads for the rest
 * of the visit. The Options tab items press tabs through m_tabTargets. The Utilities and about
 * commands run dialogs through the navigation object and then repeat the activation step, sharing
 * state through HINFO1().
 */
#include "InformationScreen.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/WebLinks.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSFrame.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>

namespace {

// Every main screen is laid out on a window of this size.
const QSize DesignTwips(15015, 10425);

} // namespace

InformationScreen::InformationScreen(const ProgramFolder& folder, const Seams& seams,
                                     ScreenNavigation& navigation, const QString& name, int ownIndex,
                                     const QString& tabArrayName)
    : QMainWindow(nullptr), m_folder(folder), m_seams(seams), m_navigation(navigation),
      m_clipboard(QGuiApplication::clipboard()), m_ownIndex(ownIndex)
{
    setObjectName(name);
    // Qt deletes the window once it has closed, so each object serves a single visit.
    setAttribute(Qt::WA_DeleteOnClose);
    setMainScreenWindowFlags(this);

    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    setCentralWidget(m_surface);
    vsElasticLight1 = new ElasticRescaler(m_surface, DesignTwips);
    vsElasticLight1->setObjectName(QStringLiteral("vsElasticLight1"));
    vsElasticLight1->setEnabled(false);
    // The window starts at the design size in pixels; the rescaler takes its proportions from
    // DesignTwips.
    resize(twipsSizeToPixels(DesignTwips));

    // The identity mapping makes a tab's index the same as the ScreenIndex it stands for.
    m_tabs = ScreenTabBar::create(m_surface, tabArrayName, [](int screenIndex) { return screenIndex; });
    for (SSCommand* tab : m_tabs) {
        // ownIndex must be a valid tab index, since m_tabs[ownIndex] is read without a check.
        const bool own = tab == m_tabs[ownIndex];
        // The own tab stays flat; the others invite a click.
        tab->setButtonStyle(own ? SSCommand::SelectedStyle : SSCommand::UnselectedStyle);
        if (!own)
            tab->setCursor(Qt::PointingHandCursor);
    }

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { escapeKey(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // helpTopic() is asked at the moment of the press, so a screen whose topic depends on its
    // state gets the current one; without a help seam F1 does nothing.
    connect(f1, &QShortcut::activated, this, [this] {
        if (m_seams.help)
            m_seams.help->showTopic(helpTopic());
    });
}

InformationScreen::~InformationScreen() = default;

void InformationScreen::buildMenus(const QString& optionsCaption, const QList<TabItem>& tabItems,
                                   const QString& utilitiesCaption)
{
    mO = menuBar()->addMenu(optionsCaption);
    mO->setObjectName(QStringLiteral("mO"));
    // mOTab and m_tabTargets grow together, so item k presses tab tabItems[k].tab; for example, an
    // item {"&Information Advisor", 1} at position 1 presses tab 1.
    for (int k = 0; k < tabItems.size(); ++k) {
        QAction* item = mO->addAction(tabItems[k].caption);
        item->setObjectName(QStringLiteral("mOTab_%1").arg(k));
        connect(item, &QAction::triggered, this, [this, k] { mOTab_Click(k); });
        mOTab.append(item);
        m_tabTargets.append(tabItems[k].tab);
    }

    mU = menuBar()->addMenu(utilitiesCaption);
    mU->setObjectName(QStringLiteral("mU"));
    mUBack = mU->addAction(QStringLiteral("&Backup User Created Files"));
    mUBack->setObjectName(QStringLiteral("mUBack"));
    mURestore = mU->addAction(QStringLiteral("&Restore User Created Files"));
    mURestore->setObjectName(QStringLiteral("mURestore"));
    // Connected to aboutToShow, so the enabling is worked out again each time the menu opens.
    connect(mU, &QMenu::aboutToShow, this, &InformationScreen::mU_Click);
    connect(mUBack, &QAction::triggered, this, &InformationScreen::mUBack_Click);
    connect(mURestore, &QAction::triggered, this, &InformationScreen::mURestore_Click);
}

void InformationScreen::buildHelpMenu(const QList<HelpItem>& topics)
{
    mH = menuBar()->addMenu(QStringLiteral("&Help"));
    mH->setObjectName(QStringLiteral("mH"));
    for (const HelpItem& item : topics) {
        QAction* action = mH->addAction(item.caption);
        action->setObjectName(item.name);
        // The topic is copied out of the item so the lambda does not refer to the caller's list
        // after this call returns.
        const int topic = item.topic;
        connect(action, &QAction::triggered, this, [this, topic] {
            if (m_seams.help)
                m_seams.help->showTopic(topic);
        });
    }
    mH->addSeparator();
    QAction* about = mH->addAction(QStringLiteral("&About Kestrune"));
    about->setObjectName(QStringLiteral("mHA"));
    connect(about, &QAction::triggered, this, &InformationScreen::mHA_Click);
    mH->addSeparator();
    // The address is captured by value because the action's lambda outlives this call.
    const auto link = [this](const char* name, const QString& caption, const QString& address) {
        QAction* action = mH->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, address] {
            BusyCursorOff();
            if (m_seams.web)
                m_seams.web->open(QUrl(address));
        });
    };
    link("mODownload", QStringLiteral("&Download Brevalon"), WebLinks::BrevalonDownload);
    mH->addSeparator();
    link("mHWeb", QStringLiteral("&Visit www.kestrune.example"), WebLinks::MakerHome);
}

void InformationScreen::Show()
{
    // m_loaded is set before Form_Load runs, so a Show reached from inside the load step does not
    // load twice.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    show();
    raise();
    activateWindow();
    Form_Activate();
}

SSCommand* InformationScreen::tab(int index) const
{
    // An index outside the bar gives nullptr, which pressTab and exitTabDown both accept.
    return index >= 0 && index < m_tabs.size() ? m_tabs[index] : nullptr;
}

void InformationScreen::placeLikeActionArea()
{
    placeMainScreen(this, HINFO1().WindowMode, m_navigation.actionAreaGeometry(), m_seams.screen);
}

void InformationScreen::markTabs(int pressed)
{
    ScreenTabBar::mark(m_tabs, {0, 1, 2, 3, 4, 5, 6}, pressed);
}

void InformationScreen::pressTab(int index)
{
    if (SSCommand* button = tab(index))
        button->setValue(true);
}

void InformationScreen::confirmExit()
{
    // Yes leads through closeEvent to Form_Unload. Any other answer presses the own tab again,
    // which runs its click handler and marks that tab.
    if (askExitQuestion(*m_seams.prompts) == PromptAnswer::Yes)
        close();
    else
        pressTab(m_ownIndex);
}

bool InformationScreen::exitTabDown() const
{
    const SSCommand* exitTab = tab(4);
    return exitTab && exitTab->value();
}

void InformationScreen::endProgram()
{
    // m_ended ends the program only once, however many paths reach here.
    if (m_ended)
        return;
    m_ended = true;
    if (m_seams.end)
        m_seams.end->endProgram();
}

void InformationScreen::handBack()
{
    Hinfo1& hinfo = HINFO1();
    // Resetting a request for this very screen to 0 keeps the Action Area from reopening the
    // screen that is closing.
    if (hinfo.ScreenIndex == m_ownIndex)
        hinfo.ScreenIndex = 0;
    // The Action Area comes back at this window's top-left corner, in screen coordinates.
    m_navigation.returnToActionArea(wholeWindowGeometry(this, m_seams.screen).topLeft());
    letPendingEventsRun();
}

bool InformationScreen::acceptsTabPress(int index) const
{
    return !m_unloading || index == m_ownIndex;
}

bool InformationScreen::printPanelShown() const
{
    return SSPanel80 && SSPanel80->isVisible();
}

QSize InformationScreen::windowTwips() const
{
    return pixelSizeToTwips(wholeWindowGeometry(this, m_seams.screen).size());
}

void InformationScreen::OptionsPopup(const QPoint& globalPos)
{
    if (mO)
        mO->popup(globalPos);
}

void InformationScreen::popUpOptionsOver(QWidget* control)
{
    const auto rightButton = [this, control](Qt::MouseButton button, Qt::KeyboardModifiers,
                                             const QPoint& pos) {
        if (button == Qt::RightButton)
            OptionsPopup(control->mapToGlobal(pos));
    };
    // Control types with their own MouseUp signal are handled through it; pos is in the control's
    // coordinates and is mapped to global coordinates for the popup.
    if (auto* button = qobject_cast<SSCommand*>(control))
        connect(button, &SSCommand::MouseUp, this, rightButton);
    else if (auto* panel = qobject_cast<SSPanel*>(control))
        connect(panel, &SSPanel::MouseUp, this, rightButton);
    else if (auto* frame = qobject_cast<SSFrame*>(control))
        connect(frame, &SSFrame::MouseUp, this, rightButton);
    else if (control) {
        // A plain widget has no such signal, so it is recorded and filtered; eventFilter acts only
        // on widgets in this list.
        m_popupSurfaces.append(control);
        control->installEventFilter(this);
    }
}

bool InformationScreen::eventFilter(QObject* watched, QEvent* event)
{
    // A plain surface, such as the window's own: a release that no control on it took.
    if (event->type() == QEvent::MouseButtonRelease && m_popupSurfaces.contains(watched)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            OptionsPopup(mouse->globalPosition().toPoint());
    }
    // The release is never consumed: the base filter decides, so the control still receives it.
    return QMainWindow::eventFilter(watched, event);
}

void InformationScreen::closeEvent(QCloseEvent* event)
{
    if (!m_unloading) {
        // m_unloading is set before Form_Unload runs, so tab presses during the unload are already
        // refused, and a second close event does not unload again.
        m_unloading = true;
        Form_Unload();
    }
    event->accept();
}

void InformationScreen::mOTab_Click(int item)
{
    if (item < 0 || item >= m_tabTargets.size())
        return;
    // The print panel is hidden and events are let run before the press, so the tab's click
    // handler sees the panel already gone.
    if (printPanelShown()) {
        SSPanel80->hide();
        letPendingEventsRun();
    }
    pressTab(m_tabTargets[item]);
}

void InformationScreen::mU_Click()
{
    // A backup or restore would run behind an open preview.
    const bool enabled = !printPanelShown();
    mUBack->setEnabled(enabled);
    mURestore->setEnabled(enabled);
}

void InformationScreen::mUBack_Click()
{
    Hinfo1& hinfo = HINFO1();
    // A backup sets ScratchNumber, SignalFlag and BackupKind to 0, whereas a restore sets
    // SignalFlag 99 and BackupKind 1; the dialog reads these flags.
    hinfo.ScratchNumber = 0;
    hinfo.SignalFlag = 0;
    hinfo.BackupKind = 0;
    m_navigation.runBackupDialog(this);
    BusyCursorOff();
    // The dialog has covered the screen, so the activation step runs again to restore its state.
    Form_Activate();
}

void InformationScreen::mHA_Click()
{
    m_navigation.runAboutBox(this);
    Form_Activate();
}

void InformationScreen::mURestore_Click()
{
    Hinfo1& hinfo = HINFO1();
    hinfo.SignalFlag = 99;
    hinfo.BackupKind = 1;
    m_navigation.runBackupDialog(this);
    letPendingEventsRun();
    BusyCursorOff();
    Form_Activate();
}

void InformationScreen::loadShippedDocument(RichTextBox* box, const QString& document)
{
    // Emptied first, so a failed load cannot leave the previous document under a new caption.
    box->setText(QString());
    // A successful load returns quietly; a failure is reported only when a prompts seam exists,
    // and otherwise the box simply stays empty.
    if (box->loadFile(m_folder, document) || !m_seams.prompts)
        return;
    m_seams.prompts->warn(QStringLiteral("Document Not Available"),
                          QStringLiteral("The document %1 could not be read from the program folder.\n"
                                         "Installing Kestrune again restores the program's own documents.")
                              .arg(document));
}
