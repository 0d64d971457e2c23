#include "ProgramStyle.h"

#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>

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

QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The stock icon's pictures, in the sizes the stock icon has, read as PNG; null for
// the others, or when the desktop has an icon theme, whose icons come first.
QIcon stockIcon(QStyle::StandardPixmap icon)
{
    static const struct
    {
        QStyle::StandardPixmap icon;
        const char* name;
        std::initializer_list<int> sizes;
    } stock[] = {
        {QStyle::SP_ArrowLeft, "left", {16, 32, 128}},
        {QStyle::SP_ArrowRight, "right", {16, 32, 128}},
        {QStyle::SP_MediaSkipBackward, "media-skip-backward", {16, 32}},
        {QStyle::SP_MediaSkipForward, "media-skip-forward", {16, 32}},
        {QStyle::SP_DirOpenIcon, "diropen", {16}},
        {QStyle::SP_DirClosedIcon, "dirclosed", {16}},
    };
    const auto* found =
        std::find_if(std::begin(stock), std::end(stock), [icon](const auto& s) { return s.icon == icon; });
    if (found == std::end(stock) || !QIcon::themeName().isEmpty())
        return {};
    QIcon pictures;
    for (int size : found->sizes) {
        const QImage image = readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                         .arg(QLatin1String(found->name))
                                         .arg(size));
        if (!image.isNull())
            pictures.addPixmap(QPixmap::fromImage(image));
    }
    return pictures;
}

} // namespace

ProgramStyle::ProgramStyle() = default;

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // The Fusion style's group frame, drawn as that style draws it, from its own picture.
    if (element == PE_FrameGroupBox && option && baseStyle()->name() == u"fusion") {
        if (m_groupFrame.isNull())
            m_groupFrame = QPixmap::fromImage(
                readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png")));
        if (!m_groupFrame.isNull()) {
            constexpr int FrameTopMargin = 3;
            int top = FrameTopMargin;
            const auto* box = qobject_cast<const QGroupBox*>(widget);
            if (!box || box->isCheckable() || !box->title().isEmpty())
                top += qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
            qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), m_groupFrame);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QColor colour = option ? option->palette.color(QPalette::ButtonText)
                              : widget ? widget->palette().color(QPalette::ButtonText)
                                       : QColor(Qt::black);
        return overflowArrows(icon == SP_ToolBarVerticalExtensionButton, colour);
    }
    if (QIcon::themeName().isEmpty()) {
        const auto cached = m_stockIcons.constFind(int(icon));
        if (cached != m_stockIcons.constEnd())
            return *cached;
    }
    const QIcon stock = stockIcon(icon);
    if (!stock.isNull()) {
        m_stockIcons.insert(int(icon), stock);
        return stock;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
