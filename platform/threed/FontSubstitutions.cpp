#include "FontSubstitutions.h"

#include <QApplication>
#include <QFontDatabase>
#include <qpa/qplatformfontdatabase.h>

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

void installProgramFonts()
{
    installFontSubstitutions();
    // Setting the font for no class in particular also drops the fonts the theme gave
    // particular classes; an explicitly set application font is kept through later theme
    // changes.
    QApplication::setFont(programDefaultFont());
}
