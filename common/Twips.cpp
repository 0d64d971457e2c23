#include "Twips.h"

#include <QGuiApplication>

#include <cmath>
#include <iterator>

int twipsToPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

QRect twipsRectToPixels(double left, double top, double width, double height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QRect twipsRectToPixels(const QRect& twips)
{
    return twipsRectToPixels(twips.x(), twips.y(), twips.width(), twips.height());
}

QRect pixelRectToTwips(const QRect& pixels)
{
    return QRect(pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()), pixelsToTwips(pixels.width()),
                 pixelsToTwips(pixels.height()));
}

QSize twipsSizeToPixels(const QSize& twips)
{
    return QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height()));
}

QSize pixelSizeToTwips(const QSize& pixels)
{
    return QSize(pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height()));
}

bool isSystemColorValue(quint32 value)
{
    return (value >> 24) == 0x80;
}

namespace {

struct PaletteEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexed by the number of a system colour: its value without the high byte.
constexpr PaletteEntry SystemPalette[] = {
    {QPalette::Active, QPalette::Midlight},          // scroll bar
    {QPalette::Active, QPalette::Dark},              // desktop
    {QPalette::Active, QPalette::Highlight},         // active caption
    {QPalette::Inactive, QPalette::Highlight},       // inactive caption
    {QPalette::Active, QPalette::Window},            // menu
    {QPalette::Active, QPalette::Base},              // window
    {QPalette::Active, QPalette::Shadow},            // window frame
    {QPalette::Active, QPalette::WindowText},        // menu text
    {QPalette::Active, QPalette::Text},              // window text
    {QPalette::Active, QPalette::HighlightedText},   // caption text
    {QPalette::Active, QPalette::Button},            // active border
    {QPalette::Active, QPalette::Button},            // inactive border
    {QPalette::Active, QPalette::Dark},              // application workspace
    {QPalette::Active, QPalette::Highlight},         // highlight
    {QPalette::Active, QPalette::HighlightedText},   // highlight text
    {QPalette::Active, QPalette::Button},            // button face
    {QPalette::Active, QPalette::Dark},              // button shadow
    {QPalette::Disabled, QPalette::Text},            // grey text
    {QPalette::Active, QPalette::ButtonText},        // button text
    {QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
    {QPalette::Active, QPalette::Light},             // button highlight
    {QPalette::Active, QPalette::Shadow},            // 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 3-D light
    {QPalette::Active, QPalette::ToolTipText},       // tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // tooltip background
};

QColor systemColor(quint32 index, const QPalette& palette)
{
    if (index >= std::size(SystemPalette))
        return QColor();
    const PaletteEntry& entry = SystemPalette[index];
    return palette.color(entry.group, entry.role);
}

} // namespace

QColor colorFromValue(quint32 value, const QPalette& palette)
{
    switch (value >> 24) {
    case 0x00:
    case 0x02: // a palette-relative RGB value is still an RGB value
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    case 0x80:
        return systemColor(value & 0x00FFFFFF, palette);
    default:
        return QColor();
    }
}

QColor colorFromValue(quint32 value)
{
    return colorFromValue(value, QGuiApplication::palette());
}

quint32 colorToValue(const QColor& color)
{
    if (!color.isValid())
        return 0;
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}
