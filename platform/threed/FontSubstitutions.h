#pragma once

// Maps the Windows font families that screens and documents name onto the metric-
// compatible Liberation families, so that text keeps the width it was laid out for:
// Times New Roman to Liberation Serif; Arial and MS Sans Serif to Liberation Sans;
// Courier New and Courier to Liberation Mono. Each Windows name becomes another name of
// its Liberation family in Qt's own list of families, so it is found at the first look,
// as the family itself is, and the font database knows it (QFontDatabase::hasFamily).
// Called once at start-up, before the first window; a second call adds nothing. Where a
// Liberation family is not installed its Windows name is left to fontconfig's own choice.
void installFontSubstitutions();

#include <QStringList>

// The Windows names above, the names under which the program shows its own faces.
QStringList programFontNames();

#include <QFont>

// The font of every window, control, grid, menu, tool tip, message box and dialog that is
// given none of its own: 8.25-point "MS Sans Serif", regular, as the screens were laid out
// in.
QFont programDefaultFont();

// Every glyph drawn as Debian draws it by default, whatever the machine's or the user's
// font rendering choice: slight hinting, greyscale antialiasing, no sub-pixel colours,
// the fonts' own hinting rather than the autohinter. Before the first text is drawn; a
// second call adds nothing.
void installGlyphRendering();

// The glyph rendering and the substitutions above, then the program's default font for the whole application in
// place of the desktop's and the platform theme's, including the fonts a theme gives
// particular kinds of widget (menus, message boxes, tool tips, item views), so that every
// machine draws the screens alike. Called once the application object exists, before the
// first window.
void installProgramFonts();
