#include "ProgramStyle.h"

#include <QFile>
#include <QGuiApplication>
#include <QGroupBox>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleFactory>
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

// The stock icon's pictures, read as PNG files the first time the icon is drawn or
// measured: the date picker and the preview are made at the Action Area's load, hidden,
// and their arrows cost more than the rest of them. Until then nothing is decoded; from
// then on the icon is the one the pictures make, as if they had been added at once.
class StockIconEngine : public QIconEngine
{
public:
    explicit StockIconEngine(QStringList paths) : m_paths(std::move(paths)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // As an icon of added pictures paints: its picture for the device's pixels.
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pictures().pixmap(rect.size() * ratio, 1.0, mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pictures().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pictures().pixmap(size, 1.0, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        pictures().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        pictures().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return pictures().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new StockIconEngine(*this); }

private:
    StockIconEngine(const StockIconEngine&) = default;

    QIcon& pictures()
    {
        if (!m_read) {
            m_read = true;
            for (const QString& path : std::as_const(m_paths)) {
                const QImage image = readPng(path);
                if (!image.isNull())
                    m_pictures.addPixmap(QPixmap::fromImage(image));
            }
        }
        return m_pictures;
    }

    QStringList m_paths;
    bool m_read = false;
    QIcon m_pictures;
};

// The stock icon's pictures, in the sizes the stock icon has; null for the others, or
// when the desktop has an icon theme, whose icons come first.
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
    QStringList paths;
    for (int size : found->sizes) {
        const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                 .arg(QLatin1String(found->name))
                                 .arg(size);
        // The pictures are built into the widgets library; should one be missing, the
        // desktop style's own icon stands.
        if (!QFile::exists(path))
            return {};
        paths.append(path);
    }
    return QIcon(new StockIconEngine(std::move(paths)));
}

} // namespace

// Fusion by name: a proxy without a base takes QT_STYLE_OVERRIDE's style, or the
// desktop's.
ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QPalette ProgramStyle::sharedPalette(const QPalette& palette) const
{
    // Few sets of colours are ever drawn with, but palettes come and go with every
    // recolouring: both lists are bounded, and forgetting costs no more than a face
    // drawn again.
    constexpr qsizetype MaxPalettes = 64;
    constexpr qsizetype MaxIdentities = 1024;
    const auto known = m_paletteOf.constFind(palette.cacheKey());
    if (known != m_paletteOf.constEnd())
        return *known;
    QPalette shared = palette;
    const auto alike = std::find(m_palettes.cbegin(), m_palettes.cend(), palette);
    if (alike != m_palettes.cend()) {
        shared = *alike;
    } else {
        if (m_palettes.size() >= MaxPalettes)
            m_palettes.removeFirst();
        m_palettes.append(palette);
    }
    if (m_paletteOf.size() >= MaxIdentities)
        m_paletteOf.clear();
    m_paletteOf.insert(palette.cacheKey(), shared);
    return shared;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // A palette of the same colours in every group draws the same face.
    if (element == PE_PanelButtonCommand && option) {
        QPalette shared = sharedPalette(option->palette);
        if (!shared.isCopyOf(option->palette)) {
            shared.setCurrentColorGroup(option->palette.currentColorGroup());
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton alike(*button);
                alike.palette = shared;
                QProxyStyle::drawPrimitive(element, &alike, painter, widget);
                return;
            }
            if (option->type == QStyleOption::SO_Default) {
                QStyleOption alike(*option);
                alike.palette = shared;
                QProxyStyle::drawPrimitive(element, &alike, painter, widget);
                return;
            }
        }
    }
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
