#pragma once

#include "common/Seams.h"

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    void sleepMs(int ms) override;
};

class DesktopScreen : public ScreenInfo
{
public:
    QSize sizePixels() const override;
    QSize availableSizePixels() const override;
    int dpi() const override;
    // The frame of a main window of the program that is on screen; once none shows, the
    // last one seen.
    QMargins frameMargins() const override;

private:
    mutable QMargins m_lastFrame;
};

class DesktopWebOpener : public WebOpener
{
public:
    bool open(const QUrl& url) override;
};

// Ends the process at once, as the program's exit always has: every file is closed
// after each use and every write is committed before it returns, so nothing is pending.
class ProcessEnd : public ProgramEnd
{
public:
    void endProgram() override;
};
