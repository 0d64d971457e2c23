/*
 * Shows a frameless modal splash centred on the screen seam, with two pictures and two captions,
 * and closes it after two PauseTwoSeconds calls on the clock seam. The pauses start at the first
 * paint or 500 ms after showing, whichever comes first, and m_started keeps them to one run. Until
 * m_finished is set, Esc and close requests are ignored, so only startPauses' accept ends the
 * splash.
 */
#include "Splash1.h"

#include "Pictures.h"

#include "common/Helpers.h"
#include "common/Twips.h"
#include "platform/pictures/StretchedPicture.h"
#include "platform/threed/ElasticRescaler.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

constexpr quint32 DarkBlue = 0x800000;

void letEventsRun()
{
    // Leaving out user input lets the window draw and position itself while clicks and keys stay
    // queued until later.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QLabel* picture(QWidget* parent, const char* name, const QPixmap& pixmap)
{
    auto* label = new StretchedPicture(parent);
    label->setObjectName(QLatin1String(name));
    label->setScaledContents(true);
    label->setPixmap(pixmap);
    return label;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, double points, bool italic)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(italic);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colorFromValue(DarkBlue));
    label->setPalette(palette);
    return label;
}

} // namespace

Splash1::Splash1(const ProgramFolder& folder, const Seams& seams, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_folder(folder), m_seams(seams)
{
    setObjectName(QStringLiteral("Splash1"));
    setModal(true);
    setFixedSize(twipsSizeToPixels(QSize(DesignWidth, DesignHeight)));

    Image1 = picture(this, "Image1", Pictures::load(folder, Pictures::StartPanel));
    ElasticRescaler::place(Image1, QRect(0, 0, DesignWidth, DesignHeight));
    Image2 = picture(this, "Image2", Pictures::load(folder, Pictures::StartSide));
    Image2->setFrameShape(QFrame::Box);
    ElasticRescaler::place(Image2, QRect(5100, 240, 2595, 3450));
    Label1 = caption(this, "Label1", QStringLiteral("Kestrune"), 36, true);
    ElasticRescaler::place(Label1, QRect(240, 840, 4700, 1200));
    Label2 = caption(this, "Label2", QStringLiteral("Version 11.5"), 15.75, false);
    ElasticRescaler::place(Label2, QRect(240, 2280, 4700, 500));

    Form_Load();
}

void Splash1::Form_Load()
{
    // Events run before the move so the window system can handle the new window before the screen
    // size is read.
    letEventsRun();
    letEventsRun();
    const QSize screen = pixelSizeToTwips(m_seams.screen->sizePixels());
    move(twipsToPixels(screen.width() / 2.0 - DesignWidth / 2.0),
         twipsToPixels(screen.height() / 2.0 - DesignHeight / 2.0));
    letEventsRun();
}

void Splash1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The pauses start once the splash has been drawn, so it is seen while they block;
    // should the window system never ask for a drawing, they start anyway.
    QTimer::singleShot(500, this, &Splash1::startPauses);
}

void Splash1::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // A 0 ms timer means the blocking pauses start after this paint returns, not inside it.
    if (!m_started)
        QTimer::singleShot(0, this, &Splash1::startPauses);
}

void Splash1::startPauses()
{
    if (m_started)
        return;
    // Set before the events run, so a paint handled during the pauses cannot start them a second
    // time.
    m_started = true;
    letEventsRun();
    PauseTwoSeconds(*m_seams.clock);
    PauseTwoSeconds(*m_seams.clock);
    letEventsRun();
    // Set just before accept, so the close that accept triggers is no longer refused.
    m_finished = true;
    accept();
}

void Splash1::reject()
{
    // Esc does not cut the splash short.
    if (m_finished)
        QDialog::reject();
}

void Splash1::closeEvent(QCloseEvent* event)
{
    if (m_finished)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
