#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// Positions and sizes are kept in twips, 1440 to the inch: 15 to a pixel on a 96 dpi
// screen. Widgets are laid out in Qt's device-independent pixels, which stand for
// 96 dpi pixels whatever the screen, so the ratio is fixed.
inline constexpr int TwipsPerPixel = 15;

// Rounds to the nearest pixel, halves away from zero, so that negative positions
// (a control pushed past its parent's left edge) mirror positive ones.
int twipsToPixels(double twips);
int pixelsToTwips(int pixels);

// Each member is converted on its own, so a control's pixel width depends on its
// twips width alone, not on where it stands.
QRect twipsRectToPixels(double left, double top, double width, double height);
QRect twipsRectToPixels(const QRect& twips);
QRect pixelRectToTwips(const QRect& pixels);
QSize twipsSizeToPixels(const QSize& twips);
QSize pixelSizeToTwips(const QSize& pixels);

// Colours are 32-bit values with red in the low byte, then green, then blue
// (blue is 16711680 = 0xFF0000). A value with the high bit set names a system colour
// by the index in its low byte (0x8000000F the button face) and takes that colour
// from the palette, so it follows the desktop's theme.
namespace SystemColor {
inline constexpr quint32 ScrollBar = 0x80000000;
inline constexpr quint32 Desktop = 0x80000001;
inline constexpr quint32 ActiveCaption = 0x80000002;
inline constexpr quint32 InactiveCaption = 0x80000003;
inline constexpr quint32 Menu = 0x80000004;
inline constexpr quint32 Window = 0x80000005;
inline constexpr quint32 WindowFrame = 0x80000006;
inline constexpr quint32 MenuText = 0x80000007;
inline constexpr quint32 WindowText = 0x80000008;
inline constexpr quint32 CaptionText = 0x80000009;
inline constexpr quint32 ActiveBorder = 0x8000000A;
inline constexpr quint32 InactiveBorder = 0x8000000B;
inline constexpr quint32 AppWorkspace = 0x8000000C;
inline constexpr quint32 Highlight = 0x8000000D;
inline constexpr quint32 HighlightText = 0x8000000E;
inline constexpr quint32 ButtonFace = 0x8000000F;
inline constexpr quint32 ButtonShadow = 0x80000010;
inline constexpr quint32 GrayText = 0x80000011;
inline constexpr quint32 ButtonText = 0x80000012;
inline constexpr quint32 InactiveCaptionText = 0x80000013;
inline constexpr quint32 ButtonHighlight = 0x80000014;
inline constexpr quint32 DarkShadow3D = 0x80000015;
inline constexpr quint32 Light3D = 0x80000016;
inline constexpr quint32 InfoText = 0x80000017;
inline constexpr quint32 InfoBackground = 0x80000018;
} // namespace SystemColor

bool isSystemColorValue(quint32 value);

// An invalid QColor for a value that names no colour (an unknown system index, or
// a high byte other than 0, 2 or 0x80), so the caller can keep the colour it had.
// The window colour (0x80000005) is QPalette::Base and window text (0x80000008)
// QPalette::Text: on Windows these are the background and text of text boxes and
// lists, which is Base and Text in Qt, not the dialog background QPalette::Window.
QColor colorFromValue(quint32 value, const QPalette& palette);
// The same against the application's palette.
QColor colorFromValue(quint32 value);

// The opaque RGB value of a colour: alpha is dropped; an invalid colour gives black.
quint32 colorToValue(const QColor& color);
