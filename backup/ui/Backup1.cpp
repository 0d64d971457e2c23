#include "Backup1.h"

#include "common/Helpers.h"
#include "common/Hinfo1.h"
#include "common/Twips.h"
#include "platform/threed/ElasticRescaler.h"
#include "platform/threed/SSCommand.h"

#include <QDir>
#include <QLabel>
#include <QShowEvent>

Backup1::Backup1(const ProgramFolder& folder, const Seams& seams, QWidget* startScreen, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_seams(seams), m_startScreen(startScreen)
{
    setObjectName(QStringLiteral("Backup1"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twipsSizeToPixels(QSize(DesignWidth, DesignHeight)));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    ElasticRescaler::place(Label1, QRect(300, 300, 5400, 1800));

    Command1 = new SSCommand(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    ElasticRescaler::place(Command1, QRect(2100, 2400, 1800, 500));
    connect(Command1, &SSCommand::Click, this, &QDialog::accept);
}

void Backup1::showEvent(QShowEvent* event)
{
    // Every opening is a load: the caller set the two values just before.
    if (!event->spontaneous())
        Form_Load();
    QDialog::showEvent(event);
}

void Backup1::Form_Load()
{
    m_unloaded = false;
    m_openedSignalFlag = HINFO1().SignalFlag;
    m_openedBackupKind = HINFO1().BackupKind;
    const bool restore = m_openedBackupKind == 1 || m_openedSignalFlag == 99;
    setWindowTitle(restore ? QStringLiteral("Restore User Created Files")
                           : QStringLiteral("Backup User Created Files"));
    Label1->setText(restore
                        ? QStringLiteral("Restoring user created files is not available in this version.")
                        : QStringLiteral("Backing up user created files is not available in this version."));
    placeOnStartScreen();
    BusyCursorOff();
}

void Backup1::placeOnStartScreen()
{
    if (!m_startScreen)
        return;
    // Centred on the start screen and a little below its middle; the start screen keeps
    // its geometry while hidden, so this holds whichever screen opened the dialog.
    const QRect start = pixelRectToTwips(m_startScreen->geometry());
    const double left = start.width() / 2.0 + start.left() - DesignWidth / 2.0;
    const double top = start.height() / 2.0 + start.top() - DesignHeight / 2.0 + 415;
    move(twipsToPixels(left), twipsToPixels(top));
}

void Backup1::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void Backup1::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    HINFO1().SignalFlag = 0;
    HINFO1().BackupKind = 0;
    // A backup or restore changes folders; the program opens its files by bare names.
    QDir::setCurrent(m_folder.path());
}
