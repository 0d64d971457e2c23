#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>

// The Fusion style, whatever style the desktop or QT_STYLE_OVERRIDE asks for, with the
// menu bar's overflow arrows drawn here, and the stock pictures of the date picker, the
// preview's page buttons, the folder list and the group frames read as the PNG files
// they are. The style reads them as pictures whose
// format is found by content, which loads every image plugin of the system: a tenth of
// the start-up and one and a half megabytes.
//
// The desktop's style keeps the face it draws for a push button, keyed on the
// palette's identity; every button coloured on its own has a palette of its own, so
// buttons alike each kept their own copy of one picture. Buttons whose palettes hold
// the same colours share one.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // The palette that stands for all palettes of the same colours.
    QPalette sharedPalette(const QPalette& palette) const;

    mutable QPixmap m_groupFrame;
    // Each stock icon is made once and its pictures read once, when it is first drawn:
    // the date picker and the preview ask for the same arrows at the Action Area's load,
    // hidden, and the largest of them costs more than the rest of the picker.
    mutable QHash<int, QIcon> m_stockIcons;
    // The palettes met so far, one for each set of colours; and which of them each
    // palette drawn with stands for, by its identity.
    mutable QList<QPalette> m_palettes;
    mutable QHash<qint64, QPalette> m_paletteOf;
};
