#include "Application.h"

#include "app/ui/Startfrm.h"
#include "app/ui/WorkArea1.h"
#include "common/ProgramFolder.h"
#include "platform/filelists/SystemVolumes.h"
#include "platform/printing/SystemPrintService.h"
#include "platform/services/DialogChoosers.h"
#include "platform/services/HelpWindow.h"
#include "platform/services/MessageBoxPrompts.h"
#include "platform/services/SystemServices.h"
#include "platform/threed/FontSubstitutions.h"

#include <QApplication>
#include <QDir>

namespace Kestrune {

int run(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    installFontSubstitutions();

    // The program folder is the executable's folder, never anything from outside.
    const ProgramFolder folder(QCoreApplication::applicationDirPath());
    QDir::setCurrent(folder.path());

    MessageBoxPrompts prompts;
    DialogChoosers choosers;
    SystemClock clock;
    DesktopScreen screen;
    HelpWindow help(folder);
    DesktopWebOpener web;
    ProcessEnd end;
    SystemPrintService printer;
    SystemVolumes volumes;
    const Seams seams{&prompts, &choosers, &choosers, &choosers, &clock,   &screen,
                      &help,    &web,      &end,      &printer,  &volumes};

    // The Action Area is made after the start screen so that it goes first at the end.
    Startfrm start(folder, seams);
    WorkArea1 workArea(folder, seams, &start, [&start] { start.Form_Activate(); });
    start.setShowActionArea([&workArea] { workArea.Show(); });

    if (!start.start())
        return 0;
    return app.exec();
}

} // namespace Kestrune
