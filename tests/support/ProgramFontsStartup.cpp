// Linked into every test that makes widgets: the test's application takes the program's
// own fonts as the program's start does, before the test's first window, so a screen is
// measured in the fonts it is drawn in. A test's own call of the substitutions adds nothing.
#include "platform/threed/FontSubstitutions.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

void takeProgramFonts()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        installProgramFonts();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(takeProgramFonts)
