/*
 * Paints the held picture either stretched over the whole control or unscaled at its top-left
 * corner. With stretch off, setting a picture or turning stretch off resizes the control to the
 * picture's natural twips through ElasticRescaler. Click fires for a left press released inside
 * the control, or for Space or Enter.
 */
#include "ImageControl.h"

#include "platform/threed/ElasticRescaler.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    // Not opaque: when there is no picture, or an unstretched picture is smaller than the control,
    // the undrawn parts show what lies beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageControl::setStretch(bool on)
{
    m_stretch = on;
    if (!on)
        takeNaturalSize();
    update();
}

void ImageControl::setPicture(const QImage& picture, const QSizeF& naturalTwips)
{
    m_picture = picture;
    // A null picture gets an empty natural size, so takeNaturalSize then leaves the control's size
    // as it is.
    m_natural = picture.isNull() ? QSizeF() : naturalTwips;
    if (!m_stretch)
        takeNaturalSize();
    update();
}

void ImageControl::clearPicture()
{
    setPicture({}, {});
}

void ImageControl::takeNaturalSize()
{
    if (m_natural.isEmpty())
        return;
    // Keeps the position and replaces only the size, rounded: 1500.4 by 900.6 twips becomes 1500
    // by 901.
    QRect place = ElasticRescaler::currentTwips(this);
    place.setSize(QSize(qRound(m_natural.width()), qRound(m_natural.height())));
    ElasticRescaler::setCurrentTwips(this, place);
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_stretch)
        painter.drawImage(rect(), m_picture);
    else
        painter.drawImage(QPoint(0, 0), m_picture);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the control, or one with no left press before it, gives no click.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit Click();
}

void ImageControl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        emit Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
