#pragma once

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

// What a screen draws, for tests that look at it rather than at what its widgets hold.

// Where a control is drawn in the window.
inline QRect shownRect(const QWidget* control, const QWidget* window)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The pixels of two pictures of one size that differ; more than either has when their
// sizes differ.
inline int differingPixels(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return x.width() * x.height() + 1;
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col)
            differing += x.pixel(col, row) != y.pixel(col, row);
    }
    return differing;
}

// The pixels of two pictures of one size that differ outside the rectangle left out.
inline int differingPixelsOutside(const QImage& a, const QImage& b, const QRect& leftOut)
{
    QImage x = a.convertToFormat(QImage::Format_ARGB32);
    QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (QImage* picture : {&x, &y})
        QPainter(picture).fillRect(leftOut, Qt::black);
    return differingPixels(x, y);
}

// Whether the control, or what it stands in up to its window, was given a font of its own.
inline bool givenAFont(const QWidget* control)
{
    for (const QWidget* p = control; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (p->testAttribute(Qt::WA_SetFont))
            return true;
    }
    return false;
}

// Empty when the control draws in the program's own font (Liberation Sans, 11 px,
// regular); else what it is drawn in.
inline QString programFontFault(const QWidget* control)
{
    const QFontInfo info(control->font());
    if (info.family() == QLatin1String("Liberation Sans") && info.pixelSize() == 11 && !info.bold() &&
        !info.italic())
        return {};
    return QStringLiteral("%1 (%2) is drawn in %3 %4 px")
        .arg(control->objectName(), QLatin1String(control->metaObject()->className()), info.family())
        .arg(info.pixelSize());
}
