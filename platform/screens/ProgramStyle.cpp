#include "ProgramStyle.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace {

// Two chevrons pointing right, or down, in the style's text colour.
QIcon overflowArrows(bool down, const QColor& colour)
{
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(colour, size / 10.0);
        p.setPen(pen);
        const qreal s = size;
        for (qreal offset : {0.30, 0.55}) {
            QPainterPath path;
            if (down) {
                path.moveTo(0.25 * s, offset * s - 0.1 * s);
                path.lineTo(0.5 * s, offset * s + 0.1 * s);
                path.lineTo(0.75 * s, offset * s - 0.1 * s);
            } else {
                path.moveTo(offset * s - 0.1 * s, 0.25 * s);
                path.lineTo(offset * s + 0.1 * s, 0.5 * s);
                path.lineTo(offset * s - 0.1 * s, 0.75 * s);
            }
            p.drawPath(path);
        }
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QColor colour = option ? option->palette.color(QPalette::ButtonText)
                              : widget ? widget->palette().color(QPalette::ButtonText)
                                       : QColor(Qt::black);
        return overflowArrows(icon == SP_ToolBarVerticalExtensionButton, colour);
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
