/*
 * A main window built in code from design places in twips, which an ElasticRescaler scales with
 * the window. The constructor builds the controls, menus and right-click routes, then installs one
 * event filter over the whole application. Show runs Form_Load once per window and then
 * activation, which sizes the container, the preview toggle and the entries list against the
 * Action Area. Every key reaches previewKey before the focused control, and Escape walks through a
 * chain of open panels. Closing asks Form_QueryUnload whether an unsaved entry may go before
 * control returns to the Action Area. Entry state lives in m_entries, and shared settings live in
 * HINFO1().
 */
#include "PhotoVIEW1.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/Settings.h"
#include "platform/filelists/DirListBox.h"
#include "platform/filelists/FileListBox.h"
#include "platform/pictures/ImageControl.h"
#include "platform/screens/PaintHold.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSOption.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <memory>

namespace {

// The design surface's size and the container's place, both in twips. Every control place below
// uses the same units.
const QSize DesignTwips(11910, 8340);
const QRect ContainerTwips(720, 600, 10825, 7335);

QFont designFont(const char* family, double points, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Names the control and registers its design place with the rescaler, then returns it typed so the
// call can be assigned directly.
template <typename Control> Control* placed(Control* control, const QString& name, const QRect& twips)
{
    control->setObjectName(name);
    ElasticRescaler::place(control, twips);
    return control;
}

// For example, indexed("Panel3D1", 2) gives "Panel3D1_2".
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

} // namespace

PhotoVIEW1::PhotoVIEW1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : QMainWindow(nullptr), m_folder(folder), m_seams(seams), m_navigation(navigation),
      m_entries(folder, seams.prompts)
{
    setObjectName(QStringLiteral("PhotoVIEW1"));
    // The window deletes itself on close, so m_loaded and the fields never outlive one opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setMainScreenWindowFlags(this);
    setWindowTitle(QStringLiteral("Company Data - Company Agreements/Docs - Document Image Entry Screen"));

    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    setCentralWidget(m_surface);
    // The rescaler stays disabled until Form_Load enables it.
    vsElasticLight1 = new ElasticRescaler(m_surface, DesignTwips);
    vsElasticLight1->setObjectName(QStringLiteral("vsElasticLight1"));
    vsElasticLight1->setEnabled(false);
    resize(twipsSizeToPixels(DesignTwips));

    // Menus and mouse routes need every control to exist first. connectMouseUps walks Command1 and
    // Panel3D1 and skips empty slots.
    buildControls();
    buildMenus();
    connectMouseUps();
    // The window sees every key before the control that has it, and the fields' focus
    // and clicks and the right clicks of the plain controls: one filter over the
    // application, acting only on this window's widgets.
    qApp->installEventFilter(this);
}

PhotoVIEW1::~PhotoVIEW1()
{
    // Paired with the install in the constructor.
    qApp->removeEventFilter(this);
}

void PhotoVIEW1::buildControls()
{
    // Hidden helpers: Form_Activate uses Label3 to measure text width, and Form_Load uses Text3's
    // palette to resolve the list's colour.
    Label2 = placed(new QLabel(m_surface), QStringLiteral("Label2"), {0, 0, 100, 100});
    Label2->hide();
    Label3 = placed(new QLabel(m_surface), QStringLiteral("Label3"), {0, 0, 100, 100});
    Label3->setFont(designFont("MS Sans Serif", 8.25));
    Label3->hide();
    Text3 = placed(new QLineEdit(m_surface), QStringLiteral("Text3"), {0, 0, 100, 100});
    Text3->hide();

    // Every visible control sits in this container, which stays hidden until Form_Activate has
    // placed it.
    Panel3D1[0] = placed(new SSPanel(m_surface), indexed("Panel3D1", 0), ContainerTwips);
    Panel3D1[0]->hide();
    SSPanel* container = Panel3D1[0];

    Panel3D1[2] = placed(new SSPanel(container), indexed("Panel3D1", 2), {360, 120, 10130, 4690});
    Label16 = placed(new QLabel(QStringLiteral("No Image Currently Loaded"), Panel3D1[2]),
                     QStringLiteral("Label16"), {0, 2145, 10130, 400});
    Label16->setFont(designFont("MS Sans Serif", 12, true));
    Label16->setAlignment(Qt::AlignCenter);

    Panel3D1[3] = placed(new SSPanel(container), indexed("Panel3D1", 3), {360, 4900, 5200, 2300});
    Label1[42] = placed(new QLabel(QStringLiteral("Image Information"), Panel3D1[3]), indexed("Label1", 42),
                        {120, 120, 3000, 255});
    Label1[42]->setFont(designFont("MS Sans Serif", 8.25, true));
    Label1[42]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    Label1[9] = placed(new QLabel(QStringLiteral("Title of Image:"), Panel3D1[3]), indexed("Label1", 9),
                       {90, 630, 1080, 255});
    Label1[10] = placed(new QLabel(QStringLiteral("Date:"), Panel3D1[3]), indexed("Label1", 10),
                        {90, 1130, 1080, 255});
    for (int i : {9, 10})
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QRect fieldPlaces[2] = {{1200, 600, 3900, 300}, {1200, 1100, 3900, 306}};
    // The limits are the catalogue's 40 and 30 characters.
    const int limits[2] = {CatalogueFiles::TitleMaxLength, CatalogueFiles::DateMaxLength};
    const char* readNames[2] = {"Title of Image", "Date"};
    for (int i = 0; i < 2; ++i) {
        Text1[i] = placed(new QLineEdit(Panel3D1[3]), indexed("Text1", i), fieldPlaces[i]);
        Text1[i]->setMaxLength(limits[i]);
        Text1[i]->setFont(designFont("MS Sans Serif", 8.25, true));
        Text1[i]->setAccessibleName(QString::fromLatin1(readNames[i]));
        m_fieldBack[i] = SystemColor::Window;
    }
    Label1[9]->setBuddy(Text1[0]);
    Label1[10]->setBuddy(Text1[1]);
    Command3 = placed(new SSCommand(QStringLiteral("&Load Image"), Panel3D1[3]), QStringLiteral("Command3"),
                      {1200, 1600, 1800, 345});

    Panel3D1[4] = placed(new SSPanel(container), indexed("Panel3D1", 4), {5645, 4900, 3000, 2300});
    List1 = placed(new QListWidget(Panel3D1[4]), QStringLiteral("List1"), {100, 77, 2800, 1800});
    List1->setFont(designFont("MS Sans Serif", 9.75, true));
    List1->setAccessibleName(QStringLiteral("Entries"));
    Label5 = placed(new QLabel(Panel3D1[4]), QStringLiteral("Label5"), {100, 1960, 2800, 255});
    Label5->setAlignment(Qt::AlignCenter);
    Panel3D1[4]->hide();
    // A row change made while m_listUpdating is set, or one that clears the selection to -1, is
    // not treated as a click.
    connect(List1, &QListWidget::currentRowChanged, this, [this] {
        if (!m_listUpdating && List1->currentRow() >= 0)
            List1_Click();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });

    // No button is made at index 1, so connectMouseUps skips that slot.
    const struct
    {
        int index;
        const char* caption;
        QRect place;
    } buttons[] = {
        {2, "Delete &File", {8700, 4900, 1800, 345}},
        {3, "&Print Options", {8700, 5390, 1800, 345}},
        {4, "&Clear Current Data", {8700, 5860, 1800, 345}},
        {5, "&Save && New Screen", {8700, 6360, 1800, 345}},
        {0, "E&xit", {9800, 6860, 700, 345}},
    };
    for (const auto& b : buttons) {
        Command1[b.index] = placed(new SSCommand(QString::fromLatin1(b.caption), container),
                                   indexed("Command1", b.index), b.place);
        // The index is copied so that each lambda passes its own button's number.
        const int index = b.index;
        connect(Command1[index], &SSCommand::Click, this, [this, index] { Command1_Click(index); });
    }
    // Start state: Delete File hidden and disabled, Print Options hidden, and Clear and Save
    // disabled.
    Command1[2]->hide();
    Command1[2]->setEnabled(false);
    Command1[3]->hide();
    Command1[4]->setEnabled(false);
    Command1[5]->setEnabled(false);
    Command4 = placed(new SSCommand(QStringLiteral("&View Screen"), container), QStringLiteral("Command4"),
                      {8700, 6860, 1060, 345});
    connect(Command4, &SSCommand::Click, this, [this] { Command4_Click(); });
    setTabOrder(Text1[0], Text1[1]);

    buildPictureControls();

    // The print options panel is placed inside the container and covers nearly all of it. Its
    // signals are wired by connectPrintPanel.
    SSPanel80 = new PrintOptionsPanel(m_folder, m_seams, PrintOptionsPanel::Design::Catalogue, container);
    ElasticRescaler::place(SSPanel80, {55, 60, 10715, 7215});
    connectPrintPanel();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusPanel = new QLabel(StatusBar1);
    m_statusPanel->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    StatusBar1->addWidget(m_statusPanel, 1);
    setStatusBar(StatusBar1);
    // The status bar stays hidden, but Form_Load and Form_Activate still write the window title
    // into its panel.
    StatusBar1->hide();
}

void PhotoVIEW1::buildMenus()
{
    auto item = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    mO = menuBar()->addMenu(QStringLiteral("&Options"));
    mO->setObjectName(QStringLiteral("mO"));
    mOClr = item(mO, "mOClr", "&Clear Current Data");
    mONS = item(mO, "mONS", "&Save && New Screen");
    mODel = item(mO, "mODel", "Delete &File");
    mOPrt = item(mO, "mOPrt", "&Print Options");
    mOM = item(mO, "mOM", "&Make Modifications");
    mOS = item(mO, "mOS", "&Save Modifications");
    separator(mO, "mO2");
    mOVS = item(mO, "mOVS", "&View Screen");
    mOES = item(mO, "mOES", "E&ntry Screen");
    separator(mO, "mO1");
    mOEx = item(mO, "mOEx", "E&xit");
    // These items start hidden, and Make Modifications also starts disabled.
    for (QAction* hidden : {mODel, mOPrt, mOM, mOS, mOES})
        hidden->setVisible(false);
    mOM->setEnabled(false);

    mE1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    mE1->setObjectName(QStringLiteral("mE1"));
    mEMod1 = item(mE1, "mEMod1", "&Make Modifications");
    mEMod1->setEnabled(false);

    mH = menuBar()->addMenu(QStringLiteral("&Help"));
    mH->setObjectName(QStringLiteral("mH"));
    mHDoc = item(mH, "mHDoc", "Document Image Entry/View Screen");
    separator(mH, "mH2");
    mHPrint = item(mH, "mHPrint", "Print");
    mHLimit = item(mH, "mHLimit", "Image Printing Limitations");

    connect(mOClr, &QAction::triggered, this, [this] { ClearCurrentData(); });
    // Save & New Screen and Save Modifications run the same handler.
    connect(mONS, &QAction::triggered, this, [this] { mOS_Click(); });
    connect(mODel, &QAction::triggered, this, [this] { DeleteEntry(); });
    connect(mOPrt, &QAction::triggered, this, [this] { ShowCataloguePrintOptions(); });
    connect(mOM, &QAction::triggered, this, [this] { MakeModifications(); });
    connect(mOS, &QAction::triggered, this, [this] { mOS_Click(); });
    // Both mode items move the focus to Exit first and then run the View Screen button's action.
    for (QAction* mode : {mOVS, mOES}) {
        connect(mode, &QAction::triggered, this, [this] {
            FocusExitButton();
            Command4_Click();
        });
    }
    connect(mOEx, &QAction::triggered, this, [this] { Exit(); });
    connect(mEMod1, &QAction::triggered, this, [this] { MakeModifications(); });
    connect(mHDoc, &QAction::triggered, this, [this] { showHelp(5060); });
    connect(mHPrint, &QAction::triggered, this, [this] { showHelp(1014); });
    connect(mHLimit, &QAction::triggered, this, [this] { showHelp(5070); });
}

void PhotoVIEW1::connectMouseUps()
{
    // A generic lambda connects the MouseUp of whatever control type it receives. Only the right
    // button opens the Options popup, at the click's screen position.
    auto popupOn = [this](auto* control) {
        connect(control, &std::remove_pointer_t<decltype(control)>::MouseUp, this,
                [this, control](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                    if (button == Qt::RightButton)
                        CatalogueOptionsPopup(control->mapToGlobal(pos));
                });
    };
    for (SSCommand* button : Command1) {
        if (button)
            popupOn(button);
    }
    popupOn(Command4);
    // Each panel reports every button to Panel3D1_MouseUp, together with its index.
    for (int i = 0; i < int(Panel3D1.size()); ++i) {
        SSPanel* panel = Panel3D1[i];
        if (!panel)
            continue;
        connect(panel, &SSPanel::MouseUp, this,
                [this, i, panel](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                    Panel3D1_MouseUp(i, button, panel->mapToGlobal(pos));
                });
    }
    // The window, the labels and the list report their right clicks through the
    // application-wide filter that also previews the keys.
}

QString PhotoVIEW1::statusText() const
{
    return m_statusPanel->text();
}

void PhotoVIEW1::setStatusText(const QString& text)
{
    m_statusPanel->setText(text);
}

void PhotoVIEW1::showHelp(int topic)
{
    if (m_seams.help)
        m_seams.help->showTopic(topic);
}

void PhotoVIEW1::Show()
{
    // Drawn once, as the load and the activation leave it, and only after the Action
    // Area under it has gone: the two screens' drawing buffers are never held at once.
    const PaintHold hold(this);
    // m_loaded makes the load step run once per window. Later Shows only raise, activate and run
    // the focus step.
    if (!m_loaded) {
        m_loaded = true;
        // Every new window opens in the Entry Screen.
        HINFO1().DocImageMode = 0;
        Form_Load();
    }
    show();
    raise();
    activateWindow();
    Form_Activate();
    Form_GotFocus();
}

// ---------------------------------------------------------------- load and activation

void PhotoVIEW1::Form_Load()
{
    Hinfo1& hinfo = HINFO1();
    vsElasticLight1->setEnabled(true);
    placeMainScreen(this, hinfo.WindowMode, m_navigation.actionAreaGeometry(), m_seams.screen);
    letPendingEventsRun();

    // All three shifts start at zero on each load.
    TextShift1 = 0;
    TextShift2 = 0;
    TextShift4 = 0;
    m_entries.state().ResetEntryState();

    for (int i = 0; i < 2; ++i) {
        Text1[i]->clear();
        setFieldBackColor(i, SystemColor::Window);
    }
    // The list's base colour is the window colour, resolved against Text3's palette.
    QPalette listColours = List1->palette();
    listColours.setColor(QPalette::Base, colorFromValue(SystemColor::Window, Text3->palette()));
    List1->setPalette(listColours);

    SetScreenMode();

    // ScratchNumber holds -899 while the panel selects its stored guide lines and switches to
    // portrait, then it goes back to 0.
    hinfo.ScratchNumber = -899;
    SSPanel80->selectStoredGuideLines();
    SSPanel80->setPageOrientation(0);
    SSPanel80->Panel3D80[2]->setCaption(QStringLiteral(" Portrait"));
    hinfo.ScratchNumber = 0;

    setStatusText(windowTitle());
    ApplyScreenColors();

    hinfo.ScratchNumber = 0;
    hinfo.PrintFontUnderline = false;
    hinfo.PrintFontStrikethru = false;
    // The print colour starts as the Title field's text colour, which ApplyScreenColors has just
    // set.
    hinfo.PrintFontColor = colorToValue(Text1[0]->palette().color(QPalette::Text));
    File1->setPath(Dir1->path());
    letPendingEventsRun();
}

void PhotoVIEW1::Form_Activate()
{
    // Centred on the Action Area's size, which is this window's own: the load step gave
    // it the Action Area's place and size, or maximised both.
    const QRect actionArea = pixelRectToTwips(m_navigation.actionAreaGeometry());
    QRect container = ElasticRescaler::currentTwips(Panel3D1[0]);
    // For example, an Action Area 9000 twips high and the 7335-twip container give a top of 4500 −
    // 3667 − 500 = 333.
    container.moveTop(actionArea.height() / 2 - container.height() / 2 - 500);

    Hinfo1& hinfo = HINFO1();
    const QRect preview = ElasticRescaler::currentTwips(SSPanel80->VSP1);
    QRect toggle = ElasticRescaler::currentTwips(SSPanel80->SSCommand1);
    // The preview toggle moves to the preview's top and takes 3% of its height, for example 180
    // twips of a 6000-twip preview.
    toggle.moveTop(preview.top());
    toggle.setHeight(qRound(0.03 * preview.height()));
    ElasticRescaler::setCurrentTwips(SSPanel80->SSCommand1, toggle);
    hinfo.PreviewWidth = preview.width();
    hinfo.PreviewLeft = preview.left();

    // The list: as wide as 23 capital N in the window's default font, as tall as a
    // share of the window, centred in its panel and never past the count below it.
    QRect panel = ElasticRescaler::currentTwips(Panel3D1[4]);
    QRect list = ElasticRescaler::currentTwips(List1);
    list.moveTop(panel.height() / 30);
    Label3->setText(QStringLiteral("NNNNNNNNNNNNNNNNNNNNNNN"));
    // adjustSize makes the label exactly as wide as its text, so that width becomes the list's.
    Label3->adjustSize();
    list.setWidth(pixelsToTwips(Label3->width()));
    const int countTop = ElasticRescaler::currentTwips(Label5).top();
    // For example, a window 9000 twips high allows 1980 twips, unless the count label's top comes
    // sooner.
    list.setHeight(std::min(qRound(0.22 * pixelsToTwips(frameGeometry().height())), countTop - list.top()));
    // The panel stretches from its left edge to 100 twips short of the Print Options button.
    panel.setWidth(ElasticRescaler::currentTwips(Command1[3]).left() - (panel.left() + 100));
    ElasticRescaler::setCurrentTwips(Panel3D1[4], panel);
    letPendingEventsRun();
    // The list never gets wider than its panel, and it is then centred across it.
    list.setWidth(std::min(list.width(), panel.width()));
    list.moveLeft(panel.width() / 2 - list.width() / 2);
    ElasticRescaler::setCurrentTwips(List1, list);

    // Centred across the window and shifted 45 twips left. For example, a width of 12000 gives
    // 6000 − 5412 − 45 = 543.
    container.moveLeft(actionArea.width() / 2 - container.width() / 2 - 45);
    ElasticRescaler::setCurrentTwips(Panel3D1[0], container);
    Panel3D1[0]->show();
    // Image3 is centred only once its panel's container has its final place.
    centreIn(Image3, Panel3D1[2]);

    setStatusText(windowTitle());
    hinfo.ScratchNumber = 0;
    letPendingEventsRun();
    StatusBar1->hide();
    BusyCursorOff();
}

void PhotoVIEW1::Form_GotFocus()
{
    if (m_navigation.actionAreaVisible())
        m_navigation.hideActionArea();
}

void PhotoVIEW1::ApplyScreenColors()
{
    // The container always takes the button face, whatever the settings hold.
    const quint32 face = SystemColor::ButtonFace;
    // The face colour goes to the container, the image and list panels, the print panel, and
    // SSPanel1 and SSPanel4.
    for (SSPanel* panel :
         {Panel3D1[0], Panel3D1[2], Panel3D1[4], static_cast<SSPanel*>(SSPanel80), SSPanel1, SSPanel4})
        panel->setBackColor(face);

    const QColor text = colorFromValue(Settings::readCatalogueTextColor(m_folder));
    for (QWidget* w :
         {static_cast<QWidget*>(Text1[0]), static_cast<QWidget*>(Text1[1]), static_cast<QWidget*>(List1)}) {
        QPalette colours = w->palette();
        // Only the active and inactive text colours change; the disabled look keeps its own.
        colours.setColor(QPalette::Active, QPalette::Text, text);
        colours.setColor(QPalette::Inactive, QPalette::Text, text);
        w->setPalette(colours);
    }
    StatusBar1->hide();
}

// ---------------------------------------------------------------- keys and mouse

bool PhotoVIEW1::eventFilter(QObject* watched, QEvent* event)
{
    // Each key press for this window's widgets is handled once here. m_forwardingKey lets the copy
    // sent below pass through untouched.
    if (event->type() == QEvent::KeyPress && !m_forwardingKey && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        // Widgets of other windows are left alone.
        if (target->window() != this)
            return QMainWindow::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // A key that the preview consumed never reaches the control.
        if (previewKey(target, key->key())) {
            key->accept();
            return true;
        }
        // Handed on ourselves: the copy climbs to the parents that may want it, and the
        // original stops here, so that no step of its own climb comes through again.
        const std::unique_ptr<QKeyEvent> copy(key->clone());
        m_forwardingKey = true;
        QCoreApplication::sendEvent(target, copy.get());
        m_forwardingKey = false;
        key->accept();
        return true;
    }

    // Focus changes and left clicks of the two fields are reported, then passed on rather than
    // consumed.
    for (int i = 0; i < 2; ++i) {
        if (watched != Text1[i])
            continue;
        if (event->type() == QEvent::FocusIn)
            Text1_GotFocus(i);
        else if (event->type() == QEvent::FocusOut)
            Text1_LostFocus(i);
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Text1_Click(i);
        return QMainWindow::eventFilter(watched, event);
    }

    // Right clicks on the surface, the list's viewport or any Label1 label open the popup.
    const bool popupControl = watched == m_surface || watched == List1->viewport() ||
                              std::find(Label1.begin(), Label1.end(), watched) != Label1.end();
    const bool mouseButton =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    if (popupControl && mouseButton && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The press is taken, so that the release comes back here and a right click
        // selects no line of the list.
        if (event->type() == QEvent::MouseButtonRelease)
            CatalogueOptionsPopup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // Both the press and the release are consumed.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool PhotoVIEW1::previewKey(QWidget* target, int key)
{
    // Form-level handling runs first for every key, then the field's own handler.
    Form_KeyDown(key);
    for (int i = 0; i < 2; ++i) {
        if (target == Text1[i])
            Text1_KeyDown(i, key);
    }
    // Escape is always consumed, once Form_KeyPress has chosen what it acts on.
    if (key == Qt::Key_Escape) {
        Form_KeyPress(27);
        return true;
    }
    // Enter in a field only moves the focus: no character, no beep.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    return enter && (target == Text1[0] || target == Text1[1]);
}

void PhotoVIEW1::Form_KeyDown(int key)
{
    // F1 opens the print help while the print panel shows, and the screen's help otherwise. Every
    // key then resets the status text.
    if (key == Qt::Key_F1) {
        if (SSPanel80->isVisible()) {
            showHelp(1014);
            return;
        }
        showHelp(5060);
    }
    setStatusText(windowTitle());
}

void PhotoVIEW1::Form_KeyPress(int character)
{
    if (character != 27)
        return;
    // Escape acts on the first match: SSPanel4 showing hides the enlarged view, then an enlarged
    // print panel gets its toggle's Value set, then a visible print panel gets button 2's Value
    // set, and otherwise Exit's Value is set.
    if (!SSPanel4->isHidden()) {
        HideEnlarged(false);
        return;
    }
    if (SSPanel80->isVisible() && SSPanel80->isEnlarged()) {
        SSPanel80->SSCommand1->setValue(true);
        return;
    }
    if (SSPanel80->isVisible()) {
        SSPanel80->SSCommand80[2]->setValue(true);
        return;
    }
    Command1[0]->setValue(true);
}

void PhotoVIEW1::CatalogueOptionsPopup(const QPoint& globalPos)
{
    // Not while the print options panel has the Options menu disabled.
    if (!mO->menuAction()->isEnabled())
        return;
    // Make Modifications appears in the popup only while the Edit menu's item is both visible and
    // enabled.
    mOM->setVisible(mEMod1->isVisible() && mEMod1->isEnabled());
    mO->popup(globalPos);
}

// ---------------------------------------------------------------- leaving

void PhotoVIEW1::closeEvent(QCloseEvent* event)
{
    // A close while unloading is accepted. A close while the save question is open is ignored, so
    // a second request cannot start another prompt.
    if (m_unloading || m_closing) {
        event->setAccepted(m_unloading);
        return;
    }
    m_closing = true;
    const bool closes = Form_QueryUnload();
    m_closing = false;
    if (!closes) {
        event->ignore();
        return;
    }
    // Set before Form_Unload, so any close arriving during it is accepted.
    m_unloading = true;
    Form_Unload();
    event->accept();
}

bool PhotoVIEW1::Form_QueryUnload()
{
    // Only an unsaved entry triggers the save question.
    if (hasUnsavedEntry() && !m_entries.AskSaveOnClose(fields())) {
        // The save was refused or failed: the entry stays on screen, unsaved.
        Text1[0]->setFocus();
        return false;
    }
    // The Action Area comes back at this window's top-left, then the window hides, with pending
    // events run after each step.
    m_navigation.returnToActionArea(wholeWindowGeometry(this, m_seams.screen).topLeft());
    letPendingEventsRun();
    hide();
    letPendingEventsRun();
    return true;
}

void PhotoVIEW1::Form_Unload()
{
    // The entry state clears and the mode returns to 0, the same value Show gives a new window.
    m_entries.state().ResetEntryState();
    HINFO1().DocImageMode = 0;
    BusyCursorOff();
}
