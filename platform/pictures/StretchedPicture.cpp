/*
 * Paints a label whose contents are scaled by drawing its pixmap straight into the contents
 * rectangle; every other case is left to QLabel's own painting.
 */
#include "StretchedPicture.h"

#include <QPainter>

StretchedPicture::StretchedPicture(QWidget* parent) : QLabel(parent) {}

void StretchedPicture::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap();
    const QRect area = contentsRect();
    const QSize natural = picture.deviceIndependentSize().toSize();
    // A disabled label draws its picture greyed by the style: that stays QLabel's.
    if (!hasScaledContents() || picture.isNull() || !isEnabled() || area.isEmpty() ||
        area.width() * 2 < natural.width() || area.height() * 2 < natural.height()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel::paintEvent is skipped on this path, so the frame is drawn here first, under the
    // picture.
    drawFrame(&painter);
    // Filtering is needed only when the area differs from the picture's device-independent size;
    // at equal size the pixels are copied as they are.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, area.size() != natural);
    painter.drawPixmap(area, picture);
}
