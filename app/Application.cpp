#include "Application.h"

#include "app/ui/Pictures.h"
#include "app/ui/Startfrm.h"
#include "app/ui/WorkArea1.h"
#include "common/ProgramFolder.h"
#include "platform/filelists/SystemVolumes.h"
#include "platform/printing/SystemPrintService.h"
#include "platform/services/DialogChoosers.h"
#include "platform/services/HelpWindow.h"
#include "platform/services/MessageBoxPrompts.h"
#include "platform/screens/ProgramLook.h"
#include "platform/services/SystemServices.h"

#include <QApplication>
#include <QDir>

namespace Kestrune {

int run(int argc, char* argv[])
{
    return run(argc, argv, Harness());
}

int run(int argc, char* argv[], const Harness& harness)
{
    prepareProgramLook();
    ProgramArguments arguments(argc, argv);
    QApplication app(arguments.argc(), arguments.argv());
    QApplication::setApplicationName(QStringLiteral("Kestrune"));

    // The program folder is the executable's folder, never anything from outside.
    const ProgramFolder folder(harness.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                               : harness.programFolder);
    QDir::setCurrent(folder.path());
    // The start screen's pictures are decoded while the font list is read.
    Pictures::prefetchStartPictures(folder);
    installProgramLook();

    MessageBoxPrompts messageBoxes;
    DialogChoosers choosers;
    SystemClock systemClock;
    DesktopScreen screen;
    HelpWindow help(folder);
    DesktopWebOpener web;
    ProcessEnd end;
    SystemPrintService printer;
    SystemVolumes volumes;
    PromptService* prompts = harness.prompts ? harness.prompts : &messageBoxes;
    Clock* clock = harness.clock ? harness.clock : &systemClock;
    const Seams seams{prompts, &choosers, &choosers, &choosers, clock,   &screen,
                      &help,   &web,      &end,      &printer,  &volumes};

    // The Action Area is made after the start screen so that it goes first at the end.
    Startfrm start(folder, seams);
    WorkArea1 workArea(folder, seams, &start, [&start] { start.Form_Activate(); });
    start.setShowActionArea([&workArea] { workArea.Show(); });

    if (!start.start())
        return 0;
    if (harness.started)
        harness.started();
    return app.exec();
}

} // namespace Kestrune
