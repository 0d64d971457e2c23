#include "Application.h"

#include "common/ProgramFolder.h"
#include "platform/services/DialogChoosers.h"
#include "platform/services/HelpWindow.h"
#include "platform/services/MessageBoxPrompts.h"
#include "platform/services/SystemServices.h"
#include "platform/threed/FontSubstitutions.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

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
    const Seams seams{&prompts, &choosers, &choosers, &choosers, &clock, &screen, &help, &web, &end};
    Q_UNUSED(seams);

    QLabel first(QStringLiteral("Kestrune"));
    first.setObjectName(QStringLiteral("Startfrm"));
    first.setWindowTitle(QStringLiteral("Kestrune"));
    first.setAlignment(Qt::AlignCenter);
    first.resize(640, 480);
    first.show();
    return app.exec();
}

} // namespace Kestrune
