#include "FontSubstitutions.h"

#include <QApplication>
#include <QFontDatabase>
#include <qpa/qplatformfontdatabase.h>

#include <fontconfig/fontconfig.h>

namespace {

const struct
{
    const char* windows;
    const char* installed;
} names[] = {
    {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

} // namespace

void installFontSubstitutions()
{
    // Not QFont::insertSubstitution: Qt looks a substituted name up first as it stands,
    // and for a family it does not know it asks fontconfig for a sorted list of fallbacks
    // (a few milliseconds for every family and style) before it tries the substitute.
    // The aliases are kept on the families of the populated list; an alias already
    // there is not added again.
    QFontDatabase::families();
    for (const auto& name : names)
        QPlatformFontDatabase::registerAliasToFontFamily(QLatin1String(name.installed),
                                                         QLatin1String(name.windows));
}

QStringList programFontNames()
{
    QStringList windows;
    for (const auto& name : names)
        windows << QLatin1String(name.windows);
    return windows;
}

QFont programDefaultFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

void installGlyphRendering()
{
    // Rules for the font found, added after the machine's own: they are applied last,
    // over anything a desktop or a user set for the pattern asked for or the font found.
    // Qt takes the hint style, antialiasing, sub-pixel order and autohinter from the font
    // found, and reads the desktop's Xft resources only where these are unset.
    static const char rules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
</fontconfig>
)";
    static bool installed = false;
    if (installed || !FcInit())
        return;
    installed = FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rules),
                                               FcTrue) == FcTrue;
}

void installProgramFonts()
{
    installGlyphRendering();
    installFontSubstitutions();
    // Setting the font for no class in particular also drops the fonts the theme gave
    // particular classes; an explicitly set application font is kept through later theme
    // changes.
    QApplication::setFont(programDefaultFont());
}
