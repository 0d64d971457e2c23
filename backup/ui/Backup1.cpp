/*
 * Lays out a modal dialog from twip positions and runs either a backup or a restore of the user's
 * files into the folder chosen in its drive and folder lists. Each showing reads the mode from
 * HINFO1 (SignalFlag 99 means restore, and BackupKind picks whether a run happens at all), then
 * resets captions and controls; unloading writes both values back to zero. Runs go through a
 * BackupRuns, by default a UserFilesRuns on a FolderDisk owned here, and take the dialog itself as
 * their progress, calling back into its status, progress bar and enable methods. While a run is
 * under way, closing, rejecting and both action controls are held off.
 */
#include "Backup1.h"

#include "backup/BackupDisk.h"
#include "backup/BackupRuns.h"
#include "backup/CatalogueSeries.h"
#include "backup/FolderSweeper.h"
#include "backup/UserFilesRuns.h"
#include "common/DateLanguage.h"
#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/RestoreNotice.h"
#include "common/Twips.h"
#include "platform/filelists/DirListBox.h"
#include "platform/filelists/DriveListBox.h"
#include "platform/screens/ScreenSupport.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"
#include "platform/threed/SSPanel.h"
#include "platform/threed/ThreedSupport.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Appears in the title, the instructions and the restore button caption, and upper-cased in the
// restore warning.
const QString KindText = QStringLiteral("User Created Files");
constexpr quint32 DialogBackground = 0xFFC0C0;
// Appended to the program folder's path, so it begins with a slash.
const QString BackupPicture = QStringLiteral("/pictures/BackupPanel.jpg");

QFont sansSerif(double points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* newLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// The folder as the system finally names it: links resolved, exact case. A folder that
// is not there keeps its cleaned spelling.
QString canonicalFolder(const QString& path)
{
    // QFileInfo gives an empty canonical path for a folder that does not exist, which selects the
    // cleaned spelling.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

Backup1::Backup1(const ProgramFolder& folder, const Seams& seams, QWidget* startScreen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_folder(folder), m_seams(seams), m_startScreen(startScreen)
{
    setObjectName(QStringLiteral("Backup1"));
    setModal(true);
    // The size is fixed at the design size in twips, converted for the screen.
    setFixedSize(twipsSizeToPixels(QSize(DesignWidth, DesignHeight)));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colorFromValue(DialogBackground));
    setPalette(palette);
    setAutoFillBackground(true);

    // The dialog owns a disk and a set of runs on it; m_runs points at these until setRuns() hands
    // in others.
    m_ownDisk = std::make_unique<FolderDisk>();
    auto runs = std::make_unique<UserFilesRuns>(m_folder, m_seams, *m_ownDisk);
    // Each run builds a new catalogue series object around the run or restore it is given, so no
    // series state carries from one run to the next.
    runs->setCatalogueSeries([](BackupRun& run) { return BackupCatalogueSeries(run).run(); },
                             [](UserFilesRestore& restore) { return RestoreCatalogueSeries(restore).run(); });
    // Restores hand the files they replaced to the shared sweeper instead of removing them before
    // they return.
    runs->setSweeper(&FolderSweeper::shared());
    m_ownRuns = std::move(runs);
    m_runs = m_ownRuns.get();

    m_menuBar = new QMenuBar(this);
    m_client = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client, 1);

    Label6 = newLabel(m_client, QStringLiteral("Label6"));
    // Placed in design twips; Label6 is kept hidden.
    ElasticRescaler::place(Label6, QRect(6585, 416, 165, 549));
    Label6->hide();

    SSPanel1 = new SSPanel(m_client);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    ElasticRescaler::place(SSPanel1, QRect(195, 0, 7080, 6720));

    // Created bottom to top: the picture lies under everything on the panel.
    Image1 = newLabel(SSPanel1, QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setPixmap(QPixmap(m_folder.path() + BackupPicture));
    Image1->setAccessibleName(QStringLiteral("Backup picture"));
    ElasticRescaler::place(Image1, QRect(90, 90, 6900, 6560));

    Label1 = newLabel(SSPanel1, QStringLiteral("Label1"));
    Label1->setFont(sansSerif(9.75, true));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setTextFormat(Qt::PlainText);
    ElasticRescaler::place(Label1, QRect(390, 285, 6270, 2130));

    Label4 = newLabel(SSPanel1, QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Path:"));
    Label4->setFont(sansSerif(8.25, true));
    ElasticRescaler::place(Label4, QRect(2105, 2460, 510, 240));

    Label5 = newLabel(SSPanel1, QStringLiteral("Label5"));
    Label5->setFont(sansSerif(8.25, true));
    Label5->setTextFormat(Qt::PlainText);

    // Two captions, one for each list, at tops 2831 and 3200, both right-aligned in the same
    // column.
    const char* folderCaptions[] = {"Drives:", "Folders:"};
    const int folderTops[] = {2831, 3200};
    for (int i = 0; i < 2; ++i) {
        Label2[i] = newLabel(SSPanel1, QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setText(QLatin1String(folderCaptions[i]));
        Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        ElasticRescaler::place(Label2[i], QRect(1130, folderTops[i], 1400, 255));
    }

    // The drive list starts on the program folder's drive, and the folder list on that drive's
    // current folder.
    Drive1 = new DriveListBox(*m_seams.volumes, m_folder.path(), SSPanel1);
    ElasticRescaler::place(Drive1, QRect(2630, 2785, 2850, 315));
    Dir1 = new DirListBox(Drive1->currentFolder(), SSPanel1);
    ElasticRescaler::place(Dir1, QRect(2630, 3180, 2850, 1440));
    // Each caption is tied to its list for focus and accessibility.
    Label2[0]->setBuddy(Drive1);
    Label2[1]->setBuddy(Dir1);

    Label7 = newLabel(SSPanel1, QStringLiteral("Label7"));
    Label7->setFont(sansSerif(9.75, false));
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label7->setTextFormat(Qt::PlainText);
    Label7->setText(QStringLiteral("PLEASE NOTE: If you have a entered a large amount of data and you are backing up "
                                   "to Floppy Disks, a couple disks may be needed and the backup could take several "
                                   "minutes to complete!\""));
    ElasticRescaler::place(Label7, QRect(405, 4800, 6240, 990));
    // Hidden here; Form_Load shows it only when BackupKind is 0.
    Label7->hide();

    SSPanel2 = new SSPanel(SSPanel1);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    ElasticRescaler::place(SSPanel2, QRect(360, 4785, 6330, 465));
    // The status line stands over the picture and the floppy note: it is drawn solid,
    // so its text reads clean.
    SSPanel2->setBackColor(SystemColor::ButtonFace);
    // The status line stays hidden until a run shows it through setStatusVisible().
    SSPanel2->hide();

    ProgressBar1 = new QProgressBar(SSPanel1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Progress"));
    ProgressBar1->setTextVisible(false);
    // Runs reset the maximum through setProgressMaximum().
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setLocale(DateLanguage::chosen());
    ElasticRescaler::place(ProgressBar1, QRect(360, 5235, 6330, 525));
    ProgressBar1->hide();

    SSCommand2 = new SSCommand(QStringLiteral("&Make Backup"), SSPanel1);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    ElasticRescaler::place(SSCommand2, QRect(500, 5930, 2805, 510));

    SSCommand1 = new SSCommand(QStringLiteral("E&xit"), SSPanel1);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    ElasticRescaler::place(SSCommand1, QRect(3600, 5930, 2805, 510));

    mO = m_menuBar->addMenu(QStringLiteral("&Options"));
    mO->setObjectName(QStringLiteral("mO"));
    mOM = mO->addAction(QStringLiteral("&Make Backup Disk"));
    mOM->setObjectName(QStringLiteral("mOM"));
    mOR = mO->addAction(QStringLiteral("&Restore Files from Disk"));
    mOR->setObjectName(QStringLiteral("mOR"));
    mO->addSeparator();
    mOE = mO->addAction(QStringLiteral("E&xit"));
    mOE->setObjectName(QStringLiteral("mOE"));

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, SSCommand2);
    setTabOrder(SSCommand2, SSCommand1);

    connect(Dir1, &DirListBox::Change, this, &Backup1::Dir1_Change);
    connect(Dir1, &DirListBox::OpenFailed, this, &Backup1::Dir1_OpenFailed);
    connect(Drive1, &DriveListBox::Change, this, &Backup1::Drive1_Change);
    connect(SSCommand2, &SSCommand::Click, this, &Backup1::SSCommand2_Click);
    connect(SSCommand1, &SSCommand::Click, this, &Backup1::SSCommand1_Click);
    connect(mOM, &QAction::triggered, this, &Backup1::mOM_Click);
    connect(mOR, &QAction::triggered, this, &Backup1::mOR_Click);
    connect(mOE, &QAction::triggered, this, &Backup1::mOE_Click);
    // A right-button release on the Exit button opens the Options menu at the pointer, mapped from
    // the button's coordinates to the screen's.
    connect(SSCommand1, &SSCommand::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                if (button == Qt::RightButton)
                    OptionsPopup(SSCommand1->mapToGlobal(pos));
            });
}

Backup1::~Backup1() = default;

void Backup1::setRuns(BackupRuns* runs)
{
    // A null pointer goes back to the runs this dialog owns.
    m_runs = runs ? runs : m_ownRuns.get();
}

// ---------------------------------------------------------------- load, activation, unload

void Backup1::showEvent(QShowEvent* event)
{
    // Every opening is a load: the caller set the two values just before.
    if (!event->spontaneous()) {
        // Only a show the program asks for reloads the form; a spontaneous show, from the window
        // system, leaves its state as it was. The load comes before Qt's own handling and the
        // activation after it.
        Form_Load();
        QDialog::showEvent(event);
        Form_Activate();
        return;
    }
    QDialog::showEvent(event);
}

void Backup1::Form_Load()
{
    // A reopened dialog starts idle and with no target.
    m_unloaded = false;
    m_running = false;
    m_targetPath.clear();
    // The mode is taken once per opening: Form_Unload zeroes HINFO1, and startRun() reads these
    // copies.
    m_openedSignalFlag = HINFO1().SignalFlag;
    m_openedBackupKind = HINFO1().BackupKind;
    const bool restore = m_openedSignalFlag == 99;

    // Shows the drive first; applyTargetRule() below replaces it with the folder path.
    placeLabel5(Drive1->drive());
    setWindowTitle(QStringLiteral("Backup ") + KindText);
    QString instructions =
        QStringLiteral("This utility allows you to make a backup disk(s) of the ") + KindText +
        QStringLiteral(
            " contained within this program.  To make the backup, first select location for backup, "
            "then select Drive or location from the Drives and or Folders lists below, then Click the "
            "&Make Backup Button and follow directions as they appear.");
    // The floppy note is shown only for BackupKind 0.
    Label7->setVisible(m_openedBackupKind == 0);
    SSPanel2->setCaption(QString());
    SSPanel2->hide();
    ProgressBar1->hide();
    if (restore) {
        setWindowTitle(QStringLiteral("Restore ") + KindText + QStringLiteral(" from Backup Media"));
        instructions =
            QStringLiteral("Restore ") + KindText +
            QStringLiteral(" from backup media to Kestrune. CAUTION: RESTORE FUNCTION WILL FIRST ERASE "
                           "ALL EXISTING ") +
            KindText.toUpper() +
            QStringLiteral(" IN THE PROGRAM AND THEN RESTORE FILES.  To restore, first place backup disk "
                           "in Drive a: or select backup files location, then select Drive and or "
                           "folder from the Drive/Folders lists below, then Click &Restore ") +
            KindText + QStringLiteral(" Button and follow directions as they appear.");
        SSCommand2->setCaption(QStringLiteral("&Restore ") + KindText);
        SSPanel2->setCaption(QStringLiteral("Restoring User Created Files"));
    } else {
        SSCommand2->setCaption(QStringLiteral("&Make Backup"));
    }
    // The instructions name the action button by its caption, access key and all; the
    // label shows it as the button does, without the "&".
    Label1->setText(Threed::stripMnemonic(instructions));
    // Only the menu item for the opened mode is visible.
    mOM->setVisible(!restore);
    mOR->setVisible(restore);
    Label1->setAccessibleName(Label1->text());
    Label7->setAccessibleName(Label7->text());
    SSPanel1->setBackColor(SystemColor::ButtonFace); // Label6's own back colour
    // The menu items start disabled; a drive change enables them.
    m_menuItemWanted = false;
    // Enables the action button only when the shown folder is not the program folder.
    applyTargetRule();
    placeOnStartScreen();
}

void Backup1::Form_Activate()
{
    // No pending events are let through here: the dialog is still being shown, and a
    // close queued for it would land before its own event loop starts.
    placeOnStartScreen();
    activateWindow();
    Drive1->setFocus();
}

void Backup1::placeOnStartScreen()
{
    // Without a start screen the dialog stays where Qt places it.
    if (!m_startScreen)
        return;
    // Centred on the start screen and a little below its middle; the start screen keeps
    // its geometry while hidden, so this holds whichever screen opened the dialog.
    const QRect start = pixelRectToTwips(m_startScreen->geometry());
    // Half the start screen's width plus its left, less half the design width; for a start screen
    // at left 0 and 15360 twips wide, the centre is at 7680 and the dialog's left edge half its
    // width before that. The top is lowered a further 415 twips.
    const double left = start.width() / 2.0 + start.left() - DesignWidth / 2.0;
    const double top = start.height() / 2.0 + start.top() - DesignHeight / 2.0 + 415;
    move(twipsToPixels(left), twipsToPixels(top));
}

void Backup1::done(int result)
{
    // Ignored during a run. Otherwise HINFO1 is reset before the dialog ends, so whoever opened it
    // sees the zeroed values when it returns.
    if (m_running)
        return;
    Form_Unload();
    QDialog::done(result);
}

void Backup1::reject()
{
    // Escape or any other reject is ignored during a run.
    if (m_running)
        return;
    QDialog::reject();
}

void Backup1::closeEvent(QCloseEvent* event)
{
    // A run half done would leave a set nobody can restore, or a restore half staged.
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Backup1::Form_Unload()
{
    // A second done() in the same opening writes nothing more; Form_Load clears the flag.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Zeroed so that the next opener must set the mode again.
    HINFO1().SignalFlag = 0;
    HINFO1().BackupKind = 0;
    // A backup or restore changes folders; the program opens its files by bare names.
    QDir::setCurrent(m_folder.path());
}

// ---------------------------------------------------------------- the lists and the target rule

void Backup1::placeLabel5(const QString& text)
{
    Label5->setText(text);
    Label5->setAccessibleName(text);
    // Label5 sits 30 twips right of Label4's design rectangle, as wide as its text needs, so a
    // long path widens it.
    const QRect label4 = ElasticRescaler::designRect(Label4);
    const int width = pixelsToTwips(Label5->sizeHint().width());
    ElasticRescaler::place(Label5, QRect(label4.left() + label4.width() + 30, 2460, width, 240));
}

bool Backup1::showsProgramFolder() const
{
    // Compared by what the folders are (their device and place on it), so the program
    // folder reached through a link, a bind mount or another mount of its volume is
    // refused too, and a folder whose name differs only in case is another folder.
    // One that is not there is compared by the name the system would give it.
    FolderDisk folders;
    const QString shown = folders.identityOf(Dir1->path());
    // An empty identity means the shown folder could not be identified, and the names are compared
    // instead.
    if (!shown.isEmpty())
        return shown == folders.identityOf(m_folder.path());
    return canonicalFolder(Dir1->path()) == canonicalFolder(m_folder.path());
}

void Backup1::applyTargetRule()
{
    placeLabel5(Dir1->path());
    // Neither a backup nor a restore may use the program folder itself as its target.
    m_actionWanted = !showsProgramFolder();
    applyActionStates();
}

void Backup1::Dir1_Change()
{
    applyTargetRule();
}

void Backup1::Dir1_OpenFailed()
{
    m_seams.prompts->message({PromptIcon::Critical, QStringLiteral("Device/Drive Error"),
                              QStringLiteral("Device/Drive is Unavailable!"), PromptButtons::Ok, 1});
}

void Backup1::Drive1_Change()
{
    // When the new drive's folder cannot be opened, the error is shown and the list goes back to
    // drive C:, tried in upper case and then in lower.
    if (!Dir1->setPath(Drive1->currentFolder())) {
        m_seams.prompts->message({PromptIcon::Critical, QStringLiteral("Device/Drive Error"),
                                  QStringLiteral("Device/Drive is Unavailable!"), PromptButtons::Ok, 1});
        if (!Drive1->setDrive(QStringLiteral("C:")))
            Drive1->setDrive(QStringLiteral("c:"));
        // The action stays off until the next folder change applies the target rule again.
        m_actionWanted = false;
    } else {
        applyTargetRule();
    }
    // The label shows whichever folder the list ended on.
    placeLabel5(Dir1->path());
    // A drive change enables the menu items without the target rule; startRun() checks the folder
    // again for that reason.
    m_menuItemWanted = true;
    applyActionStates();
}

void Backup1::applyActionStates()
{
    // Each control is enabled only when it is wanted and no run is under way.
    SSCommand2->setEnabled(m_actionWanted && !m_running);
    const bool item = m_menuItemWanted && !m_running;
    // Only the item for the opened mode can be enabled.
    mOM->setEnabled(item && !restoring());
    mOR->setEnabled(item && restoring());
    SSCommand1->setEnabled(!m_running);
    mOE->setEnabled(!m_running);
}

// ---------------------------------------------------------------- the runs

void Backup1::SSCommand2_Click()
{
    startRun();
}

void Backup1::mOM_Click()
{
    startRun();
}

void Backup1::mOR_Click()
{
    startRun();
}

void Backup1::startRun()
{
    // The menu items are enabled by a drive change without the target rule.
    if (m_running || showsProgramFolder())
        return;
    m_targetPath = Dir1->path();
    // "D:/Backups" becomes "D:/Backups/"; a root such as "D:/" is left as it is.
    if (!m_targetPath.endsWith(u'/'))
        m_targetPath += u'/';
    // Set before the run starts, so that close, done and reject refuse while the run lets events
    // through.
    m_running = true;
    applyActionStates();
    if (m_openedSignalFlag == 99) {
        // A restore runs only for BackupKind 1; for any other kind nothing runs and the flag is
        // simply cleared.
        if (m_openedBackupKind == 1) {
            m_runs->runRestore(m_targetPath, *this);
            // However it ended, the screens read the folder again rather than trust what
            // they read before it.
            RestoreNotice::instance().announce(m_folder.path());
        }
        m_running = false;
    } else {
        // A backup runs only for BackupKind 0.
        if (m_openedBackupKind == 0)
            m_runs->runBackup(m_targetPath, *this);
        m_running = false;
        // After a backup the busy cursor is turned off and the progress bar hidden here; the
        // restore branch leaves both as the run left them.
        BusyCursorOff();
        ProgressBar1->hide();
    }
    applyActionStates();
}

void Backup1::SSCommand1_Click()
{
    // Goes through closeEvent(), which refuses while a run is under way.
    close();
}

void Backup1::mOE_Click()
{
    close();
}

void Backup1::OptionsPopup(const QPoint& globalPos)
{
    mO->popup(globalPos);
}

void Backup1::mouseReleaseEvent(QMouseEvent* event)
{
    // A right-button release anywhere on the dialog opens the Options menu; releases of every
    // button are accepted.
    if (event->button() == Qt::RightButton)
        OptionsPopup(event->globalPosition().toPoint());
    event->accept();
}

// ---------------------------------------------------------------- what the runs use

void Backup1::setStatus(const QString& text)
{
    // The status line's caption is what the runs show as their status.
    SSPanel2->setCaption(text);
}

QString Backup1::status() const
{
    return SSPanel2->caption();
}

void Backup1::setStatusVisible(bool visible)
{
    SSPanel2->setVisible(visible);
}

void Backup1::setProgressMaximum(int maximum)
{
    // Runs set the maximum to their own step count before setting values.
    ProgressBar1->setMaximum(maximum);
}

void Backup1::setProgressValue(int value)
{
    ProgressBar1->setValue(value);
}

void Backup1::setProgressVisible(bool visible)
{
    ProgressBar1->setVisible(visible);
}

void Backup1::hideFloppyNote()
{
    Label7->hide();
}

void Backup1::setActionEnabled(bool enabled)
{
    // A run can turn the action off or on; its choice holds until the next folder change applies
    // the target rule.
    m_actionWanted = enabled;
    applyActionStates();
}

void Backup1::setMenuItemEnabled(bool enabled)
{
    m_menuItemWanted = enabled;
    // A run's choice holds until the next drive change enables the items again.
    applyActionStates();
}

void Backup1::selectProgramDrive()
{
    // The same fallback as a failed drive change: C:, then c:.
    if (!Drive1->setDrive(QStringLiteral("C:")))
        Drive1->setDrive(QStringLiteral("c:"));
}

QString Backup1::pathText() const
{
    // The folder path as the label shows it.
    return Label5->text();
}

void Backup1::letEventsRun()
{
    // Lets queued events through during a run; m_running keeps close, done and reject from ending
    // the dialog meanwhile.
    letPendingEventsRun();
}
