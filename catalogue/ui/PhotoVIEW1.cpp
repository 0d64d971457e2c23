#include "PhotoVIEW1.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "printing/ui/PrintOptionsPanel.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

const QSize DesignTwips(11910, 8340);
const QRect ContainerTwips(720, 600, 10825, 7335);

} // namespace

PhotoVIEW1::PhotoVIEW1(const ProgramFolder& folder, const Seams& seams, ScreenNavigation& navigation)
    : QMainWindow(nullptr), m_folder(folder), m_seams(seams), m_navigation(navigation)
{
    setObjectName(QStringLiteral("PhotoVIEW1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMainScreenWindowFlags(this);
    setWindowTitle(QStringLiteral("Company Data - Company Agreements/Docs - Document Image Entry Screen"));

    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    setCentralWidget(m_surface);
    vsElasticLight1 = new ElasticRescaler(m_surface, DesignTwips);
    vsElasticLight1->setObjectName(QStringLiteral("vsElasticLight1"));
    vsElasticLight1->setEnabled(false);
    resize(twipsSizeToPixels(DesignTwips));

    Panel3D1_0 = new SSPanel(m_surface);
    Panel3D1_0->setObjectName(QStringLiteral("Panel3D1_0"));
    ElasticRescaler::place(Panel3D1_0, ContainerTwips);
    Panel3D1_0->hide();
    Command1_0 = new SSCommand(QStringLiteral("E&xit"), Panel3D1_0);
    Command1_0->setObjectName(QStringLiteral("Command1_0"));
    ElasticRescaler::place(Command1_0, {9800, 6860, 700, 345});
    connect(Command1_0, &SSCommand::Click, this, [this] {
        HINFO1().ScratchNumber = 0;
        Exit();
    });

    SSPanel80 = new PrintOptionsPanel(m_folder, m_seams, PrintOptionsPanel::Design::Catalogue, Panel3D1_0);
    ElasticRescaler::place(SSPanel80, {0, 0, ContainerTwips.width(), ContainerTwips.height()});

    mO = menuBar()->addMenu(QStringLiteral("&Options"));
    mO->setObjectName(QStringLiteral("mO"));
    mOEx = mO->addAction(QStringLiteral("E&xit"));
    mOEx->setObjectName(QStringLiteral("mOEx"));
    connect(mOEx, &QAction::triggered, this, &PhotoVIEW1::Exit);

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &PhotoVIEW1::Exit);
}

PhotoVIEW1::~PhotoVIEW1() = default;

void PhotoVIEW1::Show()
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    show();
    raise();
    activateWindow();
    Form_Activate();
    Form_GotFocus();
}

void PhotoVIEW1::Form_Load()
{
    Hinfo1& hinfo = HINFO1();
    vsElasticLight1->setEnabled(true);
    placeMainScreen(this, hinfo.WindowMode, m_navigation.actionAreaGeometry(), m_seams.screen);
    letPendingEventsRun();
    hinfo.ScratchNumber = -899;
    SSPanel80->selectStoredGuideLines();
    SSPanel80->setPageOrientation(0);
    SSPanel80->Panel3D80[2]->setCaption(QStringLiteral(" Portrait"));
    hinfo.ScratchNumber = 0;
}

void PhotoVIEW1::Form_Activate()
{
    // Centred on the Action Area's size, which is this window's own: the load step gave
    // it the Action Area's place and size, or maximised both.
    const QRect actionArea = pixelRectToTwips(m_navigation.actionAreaGeometry());
    QRect container = ElasticRescaler::currentTwips(Panel3D1_0);
    container.moveTop(actionArea.height() / 2 - container.height() / 2 - 500);
    container.moveLeft(actionArea.width() / 2 - container.width() / 2 - 45);
    ElasticRescaler::setCurrentTwips(Panel3D1_0, container);
    Panel3D1_0->show();
    HINFO1().ScratchNumber = 0;
    letPendingEventsRun();
    BusyCursorOff();
}

void PhotoVIEW1::Form_GotFocus()
{
    if (m_navigation.actionAreaVisible())
        m_navigation.hideActionArea();
}

void PhotoVIEW1::Exit()
{
    close();
}

void PhotoVIEW1::closeEvent(QCloseEvent* event)
{
    if (!m_unloading) {
        m_unloading = true;
        Form_QueryUnload();
        Form_Unload();
    }
    event->accept();
}

void PhotoVIEW1::Form_QueryUnload()
{
    m_navigation.returnToActionArea(wholeWindowGeometry(this, m_seams.screen).topLeft());
    letPendingEventsRun();
    hide();
    letPendingEventsRun();
}

void PhotoVIEW1::Form_Unload()
{
    HINFO1().DocImageMode = 0;
    BusyCursorOff();
}
