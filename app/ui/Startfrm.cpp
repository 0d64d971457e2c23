#include "Startfrm.h"

#include "About1.h"
#include "Pictures.h"
#include "Splash1.h"

#include "backup/FolderSweeper.h"
#include "backup/RestoreJournal.h"
#include "backup/RestoreStage.h"
#include "backup/ui/Backup1.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/RecordFile.h"
#include "common/RestoreNotice.h"
#include "common/Settings.h"
#include "common/Twips.h"
#include "common/WebLinks.h"
#include "platform/pictures/StretchedPicture.h"
#include "platform/screens/PaintHold.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "platform/threed/ThreedSupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

namespace {

constexpr quint32 DesignBackColor = 0xFF8080; // light blue, until the stored colour is applied
constexpr quint32 DarkBlue = 0x800000;
constexpr quint32 DarkCyan = 0x808000;

const QString ProductName = QStringLiteral("Kestrune");

void letEventsRun()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QFont timesFont(double points, bool bold, bool italic = false)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A colour value held in StartBackColor, when it holds one: a whole number of the
// stored types in the range of a colour. Text never is.
std::optional<quint32> colorIn(const QVariant& value)
{
    if (!value.isValid() || value.typeId() == QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF)
        return std::nullopt;
    return quint32(n);
}

// Keeps the resize rules from switching the display mode while a command of the start
// screen is doing it.
class Switching
{
public:
    explicit Switching(int& counter) : m_counter(counter) { ++m_counter; }
    ~Switching() { --m_counter; }
    Switching(const Switching&) = delete;
    Switching& operator=(const Switching&) = delete;

private:
    int& m_counter;
};

} // namespace

Startfrm::Startfrm(const ProgramFolder& folder, const Seams& seams, QWidget* parent)
    : QMainWindow(parent), m_folder(folder), m_seams(seams), m_folderLock(folder.path())
{
    setObjectName(QStringLiteral("Startfrm"));
    // The design size lies below the limits that the resize rules hold the window to;
    // starting at the limits keeps the size the window returns to from maximised
    // within them too.
    applySizeTwips(MinHeight, MinWidth);
    buildControls();
    buildMenus();
    connectMouseUps();
    // Hidden behind the Action Area for as long as the program runs.
    releaseBufferWhileHidden(this);

    // The form sees Esc before any of its controls does.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { Form_KeyPress(27); });
}

void Startfrm::setShowActionArea(std::function<void()> show)
{
    m_showActionArea = std::move(show);
}

bool Startfrm::start()
{
    // A second program on the folder would take the first one's restore for leftovers
    // of a run cut short: it ends before it touches anything. So does a program that
    // cannot tell, since another one may be at work there.
    QString unlockable;
    const ProgramFolderLock::Result locked = m_folderLock.take(&unlockable);
    // A program that cannot change the folder takes no lock and goes on: it can do none of
    // the harm the lock prevents.
    if (locked != ProgramFolderLock::Result::Taken && locked != ProgramFolderLock::Result::ReadOnly) {
        const QString folder = QDir::toNativeSeparators(m_folder.path());
        const QString closing = QStringLiteral(
            "\n\nOnly one copy of the program can work with its files at a time, so this one will close.");
        const std::optional<ProgramFolderLock::Holder>& holder = m_folderLock.holder();
        QString text;
        if (locked == ProgramFolderLock::Result::NotLockable)
            text =
                QStringLiteral("%1 cannot lock its program folder\n%2\n(%3)\n\nAnother copy of the program "
                               "may be working with its files, so this one will close.")
                    .arg(ProductName, folder, unlockable);
        else if (holder && holder->ownUser && holder->thisProgram)
            text =
                QStringLiteral("%1 is already running with the program folder\n%2").arg(ProductName, folder) +
                closing;
        else if (holder)
            // Said as the system tells it: any program of any user who can read the folder
            // can lock it, and its owner may want to know whose it is.
            text = QStringLiteral("The program folder\n%1\nis locked by %2 (process %3 of the user %4).")
                       .arg(folder, holder->program, QString::number(holder->pid), holder->user) +
                   closing;
        else
            text =
                QStringLiteral("The program folder\n%1\nis locked by another program.").arg(folder) + closing;
        m_seams.prompts->message({PromptIcon::Exclamation, ProductName, text, PromptButtons::Ok, 1});
        m_ending = true;
        m_seams.end->endProgram();
        return false;
    }
    // What a save cut short by a kill or a power cut left behind goes first; a restore
    // cut short in its swap is put back (or finished) before anything reads the files;
    // and what the last run had no time to free after a restore is freed now, in the
    // background.
    m_folder.removeInterruptedSaves();
    RestoreJournal::recoverAtStart(m_folder, *m_seams.prompts);
    RestoreStage::sweepLeftoversAtStart(m_folder, FolderSweeper::shared(), *m_seams.prompts);
    if (!Form_Load())
        return false;
    // The activation recolours, moves and shows the panel, letting events run between
    // the steps: the window is drawn once, as it leaves it.
    const PaintHold hold(this);
    show();
    Form_Activate();
    return true;
}

// ---------------------------------------------------------------- building

void Startfrm::buildControls()
{
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("StartfrmSurface"));
    m_surface->setAutoFillBackground(true);
    Threed::applyColor(m_surface, DesignBackColor, {QPalette::Window});
    setCentralWidget(m_surface);
    const QCursor hand = Pictures::handPointer(m_folder);

    // Never seen: it keeps the system's own face colour for "use the default colour".
    Label1 = new QLabel(m_surface);
    Label1->setObjectName(QStringLiteral("Label1"));
    Threed::applyColor(Label1, SystemColor::ButtonFace, {QPalette::Window});
    ElasticRescaler::place(Label1, QRect(-2400, -2400, 1200, 300));
    Label1->hide();

    SSPanel1 = new SSPanel(m_surface);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setBackColor(SystemColor::ButtonFace);
    ElasticRescaler::place(SSPanel1, QRect(0, 0, PanelWidth, PanelHeight));
    SSPanel1->hide();

    // Created bottom to top.
    Image1 = new StretchedPicture(SSPanel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setCursor(hand);
    ElasticRescaler::place(Image1, QRect(90, 90, 9130, 6555));

    Label8 = new QLabel(SSPanel1);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFrameShape(QFrame::Box);
    Label8->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label8->setWordWrap(true);
    Label8->setFont(timesFont(27.75, true, true));
    Threed::applyColor(Label8, DarkBlue, {QPalette::WindowText});
    Label8->setCursor(hand);
    ElasticRescaler::place(Label8, QRect(180, 240, 5230, 4300));

    Image2 = new StretchedPicture(SSPanel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->setFrameShape(QFrame::Box);
    Image2->setCursor(hand);
    ElasticRescaler::place(Image2, QRect(5475, 230, 3675, 4335));

    // A shape takes no clicks: they fall through to the picture under it.
    Shape1 = new QWidget(SSPanel1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    Threed::applyColor(Shape1, DarkCyan, {QPalette::Window});
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    ElasticRescaler::place(Shape1, QRect(5520, 300, 1485, 3390));

    SSPanel3 = new SSPanel(ProductName, SSPanel1);
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    SSPanel3->setFont(timesFont(20.25, true, true));
    SSPanel3->setForeColor(DarkBlue);
    SSPanel3->setBackColor(SystemColor::ButtonFace);
    ElasticRescaler::place(SSPanel3, QRect(5640, 300, 3360, 1030));

    SSPanel2 = new SSPanel(QStringLiteral("Version 11.5"), SSPanel1);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setFont(timesFont(15.75, true));
    SSPanel2->setBackColor(SystemColor::ButtonFace);
    ElasticRescaler::place(SSPanel2, QRect(5515, 3760, 3545, 720));

    Command2 = new SSCommand(QStringLiteral("&Click to Begin Program"), SSPanel1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFont(timesFont(15.75, true));
    Command2->setCursor(hand);
    ElasticRescaler::place(Command2, QRect(200, 4590, 8975, 750));

    const QString captions[] = {QStringLiteral("&Full Screen Display"),
                                QStringLiteral("&Smaller Screen Display"), QStringLiteral("&Exit Program")};
    const QRect places[] = {QRect(600, 5760, 3600, 500), QRect(600, 5760, 3600, 500),
                            QRect(5160, 5760, 3600, 500)};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new SSCommand(captions[i], SSPanel1);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setFont(timesFont(12, true));
        Command1[i]->setCursor(hand);
        ElasticRescaler::place(Command1[i], places[i]);
        connect(Command1[i], &SSCommand::Click, this, [this, i] { Command1_Click(i); });
    }
    Command1[0]->hide();
    connect(Command2, &SSCommand::Click, this, &Startfrm::Command2_Click);
    showPictures();
}

void Startfrm::showPictures()
{
    if (Image1->pixmap().isNull())
        Image1->setPixmap(Pictures::load(m_folder, Pictures::StartPanel));
    if (Image2->pixmap().isNull())
        Image2->setPixmap(Pictures::load(m_folder, Pictures::StartSide));
}

void Startfrm::releasePictures()
{
    Image1->clear();
    Image2->clear();
    Pictures::release(m_folder, Pictures::StartPanel);
    Pictures::release(m_folder, Pictures::StartSide);
}

void Startfrm::buildMenus()
{
    auto action = [this](QMenu* menu, const QString& caption, const char* name) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };

    mO = menuBar()->addMenu(QStringLiteral("&Options"));
    mO->setObjectName(QStringLiteral("mO"));
    mOBC = action(mO, QStringLiteral("&Background Color"), "mOBC");
    mOP = mO->addMenu(QStringLiteral("&Program Display"));
    mOP->setObjectName(QStringLiteral("mOP"));
    mOPF = action(mOP, QStringLiteral("&Full Screen Display"), "mOPF");
    mOPS = action(mOP, QStringLiteral("&Smaller Screen Display"), "mOPS");
    mOP->addSeparator();
    mOPDefault = action(mOP, QStringLiteral("&Default Screen Size"), "mOPDefault");
    mO->addSeparator();
    mOB = action(mO, QStringLiteral("&Begin Program"), "mOB");
    mO->addSeparator();
    mOE = action(mO, QStringLiteral("E&xit"), "mOE");

    mU = menuBar()->addMenu(QStringLiteral("Utilities"));
    mU->setObjectName(QStringLiteral("mU"));
    mUBack = action(mU, QStringLiteral("&Backup User Created Files"), "mUBack");
    mURestore = action(mU, QStringLiteral("&Restore User Created Files"), "mURestore");

    mH = menuBar()->addMenu(QStringLiteral("&Help"));
    mH->setObjectName(QStringLiteral("mH"));
    mHI = action(mH, QStringLiteral("&Program Overview"), "mHI");
    mH->addSeparator();
    mHA = action(mH, QStringLiteral("&About Kestrune"), "mHA");
    mH->addSeparator();
    mODownLoad = action(mH, QStringLiteral("&Download Brevalon"), "mODownLoad");
    mH->addSeparator();
    mOWeb = action(mH, QStringLiteral("&Web Site: www.kestrune.example"), "mOWeb");

    // The handlers read the check mark as it stood before the choice: a choice whose
    // mark is already set does nothing. Qt flips the mark before it reports the
    // trigger, so the flip is undone and the handler sets the marks itself.
    mOPF->setCheckable(true);
    mOPS->setCheckable(true);
    connect(mOPF, &QAction::triggered, this, [this](bool checked) {
        mOPF->setChecked(!checked);
        mOPF_Click();
    });
    connect(mOPS, &QAction::triggered, this, [this](bool checked) {
        mOPS->setChecked(!checked);
        mOPS_Click();
    });

    connect(mO, &QMenu::aboutToShow, this, &Startfrm::mO_Open);
    connect(mOP, &QMenu::aboutToShow, this, &Startfrm::mOP_Open);
    connect(mOBC, &QAction::triggered, this, &Startfrm::mOBC_Click);
    connect(mOPDefault, &QAction::triggered, this, &Startfrm::mOPDefault_Click);
    connect(mOB, &QAction::triggered, this, &Startfrm::mOB_Click);
    connect(mOE, &QAction::triggered, this, &Startfrm::mOE_Click);
    connect(mUBack, &QAction::triggered, this, &Startfrm::mUBack_Click);
    connect(mURestore, &QAction::triggered, this, &Startfrm::mURestore_Click);
    connect(&RestoreNotice::instance(), &RestoreNotice::restored, this, &Startfrm::recordsRestored);
    connect(mHI, &QAction::triggered, this, &Startfrm::mHI_Click);
    connect(mHA, &QAction::triggered, this, &Startfrm::mHA_Click);
    connect(mODownLoad, &QAction::triggered, this, &Startfrm::mODownLoad_Click);
    connect(mOWeb, &QAction::triggered, this, &Startfrm::mOWeb_Click);
}

void Startfrm::connectMouseUps()
{
    auto panel = [this](SSPanel* p, bool begins) {
        connect(p, &SSPanel::MouseUp, this,
                [this, p, begins](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
                    ControlMouseUp(b, p->mapToGlobal(pos), begins);
                });
    };
    panel(SSPanel1, false);
    panel(SSPanel2, true);
    panel(SSPanel3, true);

    // The buttons' own clicks do their work; a release only pops up the menu.
    for (SSCommand* button : {Command2, Command1[0], Command1[1], Command1[2]}) {
        connect(button, &SSCommand::MouseUp, this,
                [this, button](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& pos) {
                    if (b == Qt::RightButton)
                        ControlMouseUp(b, button->mapToGlobal(pos), false);
                });
    }
    for (QWidget* w : {m_surface, static_cast<QWidget*>(Image1), static_cast<QWidget*>(Image2),
                       static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label1)})
        w->installEventFilter(this);
}

bool Startfrm::eventFilter(QObject* watched, QEvent* event)
{
    const bool mine = watched == m_surface || watched == Image1 || watched == Image2 || watched == Label8 ||
                      watched == Label1;
    if (!mine)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress)
        return true; // taken, so that the release comes back to the same control
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool begins = watched == Image2 || watched == Label8;
        ControlMouseUp(mouse->button(), mouse->globalPosition().toPoint(), begins);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- load and activation

bool Startfrm::Form_Load()
{
    const Switching switching(m_switching);
    Hinfo1& hinfo = HINFO1();
    QDir::setCurrent(m_folder.path());
    BusyCursorOn();
    // The help viewer already looks for its pages in the program folder.

    const Settings::StartDisplay display =
        Settings::readStartDisplay(m_folder, pixelSizeToTwips(m_seams.screen->availableSizePixels()));
    letEventsRun();

    if (display.smaller) {
        hinfo.WindowMode = 9;
        setNormalState();
        applySizeTwips(display.heightTwips, display.widthTwips);
    } else {
        hinfo.WindowMode = 0;
        // Where no window manager maximises the window, it fills the screen all the
        // same; the size it comes back to stays the one it had as a normal window.
        if (!m_normalTwips.isValid())
            m_normalTwips = windowSizeTwips();
        if (isNormalState())
            fillFreeArea(this, m_seams.screen);
        setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) | Qt::WindowMaximized);
    }

    Label8->setText(QStringLiteral("\n") + ProductName);
    letEventsRun();

    if (!CheckScreenAndPlace())
        return false;
    // Opening the settings file has always created it; the backup copies it, and
    // tests its target by copying the colour file, so both must exist.
    RecordFile::ensureExists(m_folder, Settings::GColor3);

    setWindowTitle(ProductName);

    if (hinfo.SplashShown == 0) {
        Splash1 splash(m_folder, m_seams);
        splash.exec();
        hinfo.SplashShown = 99;
    }
    letEventsRun();

    LoadBackColor();

    Command1[0]->setVisible(hinfo.WindowMode == 9);
    Command1[1]->setVisible(hinfo.WindowMode != 9);
    letEventsRun();
    BusyCursorOff();
    return true;
}

bool Startfrm::CheckScreenAndPlace()
{
    // Our layout counts 15 twips to a pixel whatever the screen's dots per inch, so the
    // screen is measured the same way.
    const QSize screen = pixelSizeToTwips(m_seams.screen->sizePixels());
    if (screen.width() >= MinWidth && screen.height() >= MinHeight) {
        if (HINFO1().WindowMode == 9) {
            // The whole window, frame included, is centred: the stored size is its size.
            const QSize window = windowSizeTwips();
            moveWholeWindow(this,
                            QPoint(twipsToPixels(screen.width() / 2.0 - window.width() / 2.0),
                                   twipsToPixels(screen.height() / 2.0 - window.height() / 2.0)),
                            m_seams.screen);
            letEventsRun();
            CentrePanel();
            SSPanel1->show();
        }
        return true;
    }
    BusyCursorOff();
    m_seams.prompts->message({PromptIcon::Information, QStringLiteral("Kestrune Display Option"),
                              QStringLiteral("Monitor Resolution Settings (Screen Area) and Program Size "
                                             "requirements are at least 1024 by 768 or Higher.\n"
                                             "If you do not set your screen resolution to this setting or "
                                             "higher this program will not function properly!"),
                              PromptButtons::Ok, 1});
    m_ending = true;
    m_seams.end->endProgram();
    return false;
}

void Startfrm::Form_Activate()
{
    Hinfo1& hinfo = HINFO1();
    BusyCursorOn();
    FollowWindowState();
    PaintBackColor();
    hinfo.DocImageMode = 0;

    QDir::setCurrent(m_folder.path());
    activateWindow();
    letEventsRun();
    BusyCursorOff();
    hinfo.ScratchNumber = 0;
    letEventsRun();

    CentrePanel();
    letEventsRun();
    SSPanel1->show();

    BusyCursorOff();
    QDir::setCurrent(m_folder.path());
    Command2->setFocus();
}

// The user's own maximising or restoring of the window changes the display mode.
void Startfrm::FollowWindowState()
{
    if (isNormalState() && HINFO1().WindowMode == 0)
        mOPS_Click();
    else if (isMaximized() && HINFO1().WindowMode == 9)
        mOPF_Click();
}

// ---------------------------------------------------------------- window rules

void Startfrm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Startfrm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A change of state made by the window system arrives before the window has its
    // new size; the rules run once both are in.
    if (event->type() == QEvent::WindowStateChange && m_switching == 0)
        QTimer::singleShot(0, this, &Startfrm::Form_Resize);
}

void Startfrm::showEvent(QShowEvent* event)
{
    // Before the first paint: the pictures are there as the window is drawn.
    if (!event->spontaneous())
        showPictures();
    QMainWindow::showEvent(event);
}

void Startfrm::hideEvent(QHideEvent* event)
{
    // Hidden behind the Action Area for as long as that runs, which needs none of the
    // panel's pictures: more than a megabyte and a half decoded, read again in a few
    // milliseconds when the start screen comes back.
    if (!event->spontaneous())
        releasePictures();
    QMainWindow::hideEvent(event);
}

void Startfrm::Form_Resize()
{
    if (isNormalState()) {
        const QSize now = windowSizeTwips();
        if (now.width() < MinWidth || now.height() < MinHeight)
            applySizeTwips(qMax(now.height(), MinHeight), qMax(now.width(), MinWidth));
    }
    if (m_switching == 0)
        FollowWindowState();
    CentrePanel();
}

void Startfrm::CentrePanel()
{
    const QSize window = pixelSizeToTwips(size());
    const int left = int(window.width() / 2.0 - PanelWidth / 2.0);
    const int top = int(window.height() / 2.0 - PanelHeight / 2.0 - 300);
    ElasticRescaler::setCurrentTwips(SSPanel1, QRect(left, top, PanelWidth, PanelHeight));
}

bool Startfrm::isNormalState() const
{
    return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void Startfrm::setNormalState()
{
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

QSize Startfrm::windowSizeTwips() const
{
    // The whole window, frame included, as the stored sizes mean it; while maximised or
    // minimised, the size it has when it is restored.
    if (m_normalTwips.isValid())
        return m_normalTwips;
    const QSize px = wholeWindowGeometry(this, m_seams.screen).size();
    QSize twips = pixelSizeToTwips(px);
    if (m_appliedTwips.isValid()) {
        if (twipsToPixels(m_appliedTwips.width()) == px.width())
            twips.setWidth(m_appliedTwips.width());
        if (twipsToPixels(m_appliedTwips.height()) == px.height())
            twips.setHeight(m_appliedTwips.height());
    }
    return twips;
}

void Startfrm::applySizeTwips(int heightTwips, int widthTwips)
{
    m_appliedTwips = QSize(widthTwips, heightTwips);
    m_normalTwips = QSize();
    QRect whole = wholeWindowGeometry(this, m_seams.screen);
    whole.setSize(QSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips)));
    setWholeWindowGeometry(this, whole, m_seams.screen);
}

// ---------------------------------------------------------------- begin and exit

void Startfrm::Command2_Click()
{
    Begin();
}

void Startfrm::mOB_Click()
{
    Begin();
}

void Startfrm::Begin()
{
    BusyCursorOn();
    if (isNormalState()) {
        saveWindowSize(QStringLiteral("Yes"), QStringLiteral("Begin Program"));
        letEventsRun();
    }
    if (m_showActionArea)
        m_showActionArea(); // the Action Area turns the busy pointer off when it is up
    else
        BusyCursorOff();
    letEventsRun();
}

void Startfrm::Form_KeyPress(int key)
{
    if (key == 27)
        Command1_Click(2);
}

void Startfrm::mOE_Click()
{
    close();
}

void Startfrm::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void Startfrm::Form_Unload()
{
    if (!m_ending)
        ExitWithSaving();
}

void Startfrm::ExitWithSaving()
{
    if (isNormalState()) {
        saveWindowSize(QStringLiteral("Yes"), QStringLiteral("Exit Program"));
        letEventsRun();
    }
    m_ending = true;
    m_seams.end->endProgram();
}

bool Startfrm::saveWindowSize(const QString& mode, const QString& failureTitle)
{
    const QSize size = windowSizeTwips();
    Settings::StartDisplayWrite values;
    if (!mode.isEmpty())
        values.mode = mode;
    values.height = QVariant::fromValue<float>(float(size.height()));
    values.width = QVariant::fromValue<float>(float(size.width()));
    const WriteResult result = Settings::writeStartDisplay(m_folder, values);
    if (!result.ok())
        reportWriteFailure(failureTitle, result.message());
    return result.ok();
}

void Startfrm::reportWriteFailure(const QString& title, const QString& text)
{
    BusyCursorOff();
    m_seams.prompts->error(title, text);
}

// ---------------------------------------------------------------- display modes

void Startfrm::Command1_Click(int index)
{
    switch (index) {
    case 0: {
        const Switching switching(m_switching);
        saveWindowSize(QString(), QStringLiteral("Full Screen Display"));
        letEventsRun();
        mOPF_Click();
        break;
    }
    case 1: {
        const Switching switching(m_switching);
        const Settings::StartDisplay display =
            Settings::readStartDisplay(m_folder, pixelSizeToTwips(m_seams.screen->availableSizePixels()));
        letEventsRun();
        setNormalState();
        applySizeTwips(display.heightTwips, display.widthTwips);
        mOPS_Click();
        break;
    }
    case 2:
        ExitWithSaving();
        break;
    default:
        break;
    }
}

void Startfrm::mOPF_Click()
{
    if (mOPF->isChecked())
        return;
    const Switching switching(m_switching);
    mOPS->setChecked(false);
    mOPF->setChecked(true);
    Settings::StartDisplayWrite values;
    values.mode = QStringLiteral("No");
    const WriteResult result = Settings::writeStartDisplay(m_folder, values);
    if (!result.ok())
        reportWriteFailure(QStringLiteral("Full Screen Display"), result.message());
    reloadInNewMode();
}

void Startfrm::mOPS_Click()
{
    if (mOPS->isChecked())
        return;
    const Switching switching(m_switching);
    mOPS->setChecked(true);
    mOPF->setChecked(false);
    // The size the window has once it is normal; the resize rules would raise a
    // smaller one to the limits straight away.
    QSize size = windowSizeTwips();
    size = QSize(qMax(size.width(), MinWidth), qMax(size.height(), MinHeight));
    setNormalState();
    Settings::StartDisplayWrite values;
    values.mode = QStringLiteral("Yes");
    values.height = QVariant::fromValue<float>(float(size.height()));
    values.width = QVariant::fromValue<float>(float(size.width()));
    const WriteResult result = Settings::writeStartDisplay(m_folder, values);
    if (!result.ok())
        reportWriteFailure(QStringLiteral("Smaller Screen Display"), result.message());
    reloadInNewMode();
}

// The two display-mode menus end alike: the load step again in the new mode, then the
// panel centred and the focus on Begin.
void Startfrm::reloadInNewMode()
{
    letEventsRun();
    if (!Form_Load())
        return;
    letEventsRun();
    HINFO1().ScratchNumber = 0;
    CentrePanel();
    SSPanel1->show();
    Command2->setFocus();
}

void Startfrm::mOPDefault_Click()
{
    const Switching switching(m_switching);
    mOPF->setChecked(false);
    mOPS->setChecked(false);
    Settings::StartDisplayWrite values;
    values.mode = QStringLiteral("Yes");
    values.height = QVariant::fromValue<short>(short(MinHeight));
    values.width = QVariant::fromValue<short>(short(MinWidth));
    const WriteResult result = Settings::writeStartDisplay(m_folder, values);
    if (!result.ok())
        reportWriteFailure(QStringLiteral("Default Screen Size"), result.message());
    letEventsRun();
    Form_Load();
}

void Startfrm::mO_Open()
{
    letEventsRun();
    mOP_Open();
}

void Startfrm::mOP_Open()
{
    if (HINFO1().WindowMode == 9)
        mOPS->setChecked(true);
    else
        mOPF->setChecked(true);
}

// ---------------------------------------------------------------- background colour

quint32 Startfrm::backColor() const
{
    return colorToValue(m_surface->palette().color(QPalette::Window));
}

quint32 Startfrm::systemDefaultColor() const
{
    return colorToValue(Label1->palette().color(QPalette::Window));
}

void Startfrm::LoadBackColor()
{
    RecordFile::ensureExists(m_folder, Settings::HINV3);
    const Settings::StartColorSetting setting = Settings::readStartColor(m_folder);
    Hinfo1& hinfo = HINFO1();
    switch (setting.kind) {
    case Settings::StartColorSetting::Color:
        hinfo.StartBackColor = QVariant::fromValue<int>(int(setting.color));
        break;
    case Settings::StartColorSetting::SystemDefault:
        hinfo.StartBackColor = QVariant::fromValue<int>(int(systemDefaultColor()));
        break;
    case Settings::StartColorSetting::Unusable:
        // Kept as read: it paints nothing, so the background stays as it is.
        hinfo.StartBackColor = setting.stored;
        break;
    }
    PaintBackColor();
}

void Startfrm::recordsRestored(const QString& folderPath)
{
    // The colour is kept in a file the backup carries: a restore may have replaced it.
    if (folderPath == m_folder.path())
        LoadBackColor();
}

void Startfrm::PaintBackColor()
{
    if (const auto color = colorIn(HINFO1().StartBackColor))
        Threed::applyColor(m_surface, *color, {QPalette::Window});
}

void Startfrm::SaveBackColor()
{
    Hinfo1& hinfo = HINFO1();
    WriteResult result;
    if (m_defaultColorFlag == 1) {
        hinfo.StartBackColor = QStringLiteral("Def");
        result = Settings::writeStartColor(m_folder, std::nullopt);
    } else if (const auto color = colorIn(hinfo.StartBackColor)) {
        result = Settings::writeStartColor(m_folder, *color);
    } else {
        return;
    }
    if (!result.ok())
        reportWriteFailure(QStringLiteral("Background Color"), result.message());
}

void Startfrm::mOBC_Click()
{
    Hinfo1& hinfo = HINFO1();
    const PromptAnswer answer =
        m_seams.prompts->message({PromptIcon::Information, QStringLiteral("Background Color"),
                                  QStringLiteral("Select New Color or Use System Default Color?\n\n"
                                                 "Yes = Color Selection Panel will appear.\n"
                                                 "No = Current System Default Color will be selected."),
                                  PromptButtons::YesNoCancel, 1});
    hinfo.ScratchNumber = int(answer);

    if (answer == PromptAnswer::No) {
        hinfo.StartBackColor = QVariant::fromValue<int>(int(systemDefaultColor()));
        PaintBackColor();
        m_defaultColorFlag = 1;
        SaveBackColor();
        hinfo.StartBackColor = QVariant::fromValue<int>(int(systemDefaultColor()));
    } else if (answer == PromptAnswer::Yes) {
        if (const auto chosen = m_seams.colors->chooseColor(backColor())) {
            hinfo.StartBackColor = QVariant::fromValue<int>(int(*chosen & 0xFFFFFF));
            PaintBackColor();
            m_defaultColorFlag = 0;
            SaveBackColor();
        }
    } else {
        hinfo.ScratchNumber = 0;
    }
    m_defaultColorFlag = 0;
}

// ---------------------------------------------------------------- utilities, help, links

void Startfrm::RunBackupDialog()
{
    Backup1 dialog(m_folder, m_seams, this, this);
    dialog.exec();
}

void Startfrm::mUBack_Click()
{
    Hinfo1& hinfo = HINFO1();
    hinfo.ScratchNumber = 0;
    hinfo.SignalFlag = 0;
    hinfo.BackupKind = 0;
    RunBackupDialog();
    BusyCursorOff();
    Form_Activate();
}

void Startfrm::mURestore_Click()
{
    Hinfo1& hinfo = HINFO1();
    hinfo.SignalFlag = 99;
    hinfo.BackupKind = 1;
    RunBackupDialog();
    letEventsRun();
    BusyCursorOff();
    Form_Activate();
}

void Startfrm::mHI_Click()
{
    m_seams.help->showTopic(1000);
}

void Startfrm::mHA_Click()
{
    About1 box(m_folder, m_seams, this, this);
    box.exec();
    Form_Activate();
}

void Startfrm::mODownLoad_Click()
{
    BusyCursorOff();
    m_seams.web->open(QUrl(WebLinks::BrevalonDownload));
}

void Startfrm::mOWeb_Click()
{
    BusyCursorOff();
    m_seams.web->open(QUrl(WebLinks::MakerHome));
}

void Startfrm::ControlMouseUp(Qt::MouseButton button, const QPoint& globalPos, bool begins)
{
    if (button == Qt::RightButton) {
        mO->popup(globalPos);
        return;
    }
    if (begins)
        Begin();
}
