// Linked into every test that makes widgets: the test's application takes the program's
// own look (style, palette, fonts, glyph rendering) as the program's start does, before
// the test's first window, so a screen is measured and drawn as the program draws it.
#include "platform/screens/ProgramLook.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

void takeProgramLook()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        installProgramLook();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(takeProgramLook)
