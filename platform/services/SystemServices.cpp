/*
 * Binds the clock, screen, web-opening and exit seams to Qt and the C library. The clock reads
 * local time and sleeps the calling thread. The screen answers from the primary screen, with
 * fallbacks when there is none. The end of the program releases the folder locks, then leaves the
 * process without running destructors.
 */
#include "SystemServices.h"

#include "common/ProgramFolderLock.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::sleepMs(int ms)
{
    // Zero or negative waits return at once rather than being converted to an unsigned count.
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

QSize DesktopScreen::sizePixels() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

QSize DesktopScreen::availableSizePixels() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableSize() : QSize();
}

int DesktopScreen::dpi() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 96 is returned when there is no screen or it reports no positive density.
    const int d = screen ? qRound(screen->logicalDotsPerInch()) : 96;
    return d > 0 ? d : 96;
}

QMargins DesktopScreen::frameMargins() const
{
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || window->type() != Qt::Window)
            continue;
        const QMargins frame = window->frameMargins();
        // A window not yet framed reports null margins and is skipped; the first non-null frame is
        // kept in m_lastFrame for when no window shows.
        if (!frame.isNull()) {
            m_lastFrame = frame;
            break;
        }
    }
    return m_lastFrame;
}

bool DesktopWebOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void ProcessEnd::endProgram()
{
    // The folder's lock would go with the process anyway; its file goes too.
    ProgramFolderLock::releaseAll();
    // _Exit runs no atexit handlers or static destructors, so C streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}
