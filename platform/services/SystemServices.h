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
    int dpi() const override;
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
