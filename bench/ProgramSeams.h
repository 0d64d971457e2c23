#pragma once

// The program's own services for a benchmark that drives its screens in this process:
// the machine's dialogs, screen, help, browser, printer and volumes, with every prompt
// answered at once and the splash's pauses skipped.

#include "BenchSupport.h"

#include "common/ProgramFolder.h"
#include "common/Seams.h"
#include "platform/filelists/SystemVolumes.h"
#include "platform/printing/SystemPrintService.h"
#include "platform/services/DialogChoosers.h"
#include "platform/services/HelpWindow.h"
#include "platform/services/SystemServices.h"

namespace Bench {

struct ProgramSeams
{
    explicit ProgramSeams(const ProgramFolder& folder) : help(folder) {}
    ProgramSeams(const ProgramSeams&) = delete;
    ProgramSeams& operator=(const ProgramSeams&) = delete;

    Seams seams()
    {
        return Seams{&prompts, &choosers, &choosers, &choosers, &clock,   &screen,
                     &help,    &web,      &end,      &printer,  &volumes};
    }

    AnsweringPrompts prompts;
    DialogChoosers choosers;
    SkippingClock clock;
    DesktopScreen screen;
    HelpWindow help;
    DesktopWebOpener web;
    ProcessEnd end;
    SystemPrintService printer;
    SystemVolumes volumes;
};

} // namespace Bench
