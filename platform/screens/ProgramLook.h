#pragma once

#include <QByteArray>
#include <QList>
#include <QPalette>

#include <vector>

// The program draws the same pixels on every desktop: its own platform theme, widget
// style, palette, fonts and glyph rendering, whatever the desktop's colour scheme, theme
// plug-in, style override or font rendering choice says.

// The command line the application object is made with: the program's own arguments,
// then the plain platform theme, which reads no desktop's colours, fonts, icons or
// dialog button order (a theme asked for by the environment or by a desktop's plug-in
// would). Kept alive as long as the application object, which holds on to it.
class ProgramArguments
{
public:
    ProgramArguments(int argc, char* argv[]);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int& argc() { return m_argc; }
    char** argv() { return m_argv.data(); }

private:
    QList<QByteArray> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
};

// What must be settled before the application object is made: no desktop's settings
// (theme, palette, icon theme) are taken, and no desktop's native dialogs are used.
void prepareProgramLook();

// The palette of every window: the classic light grey face, black text and white boxes
// the screens were designed with, every role of every colour group set, so that nothing
// of a desktop's colour scheme shows through.
QPalette programPalette();

// Once the application object exists, before the first window: the program's style,
// palette, fonts and glyph rendering, and Esc on an open popup closing only the popup.
void installProgramLook();
