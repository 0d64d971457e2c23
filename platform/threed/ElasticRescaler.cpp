#include "ElasticRescaler.h"

#include "common/Twips.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace {

// The design rectangle lives on the control itself, so controls placed before the
// rescaler exists, or moved into the window later, are scaled all the same, and a
// deleted control leaves nothing behind.
constexpr char DesignProperty[] = "kestruneDesignTwips";

void storeDesign(QWidget* control, const QRect& designTwips)
{
    control->setProperty(DesignProperty, designTwips);
}

QRect roundedRect(double left, double top, double width, double height)
{
    return QRect(int(std::lround(left)), int(std::lround(top)), int(std::lround(width)),
                 int(std::lround(height)));
}

} // namespace

ElasticRescaler::ElasticRescaler(QWidget* window, const QSize& designTwips)
    : QObject(window), m_window(window), m_designTwips(designTwips)
{
    window->installEventFilter(this);
}

void ElasticRescaler::setEnabled(bool on)
{
    m_enabled = on;
    if (on)
        rescale();
}

double ElasticRescaler::scaleX() const
{
    if (!m_enabled || m_designTwips.width() <= 0)
        return 1.0;
    return double(pixelsToTwips(m_window->width())) / m_designTwips.width();
}

double ElasticRescaler::scaleY() const
{
    if (!m_enabled || m_designTwips.height() <= 0)
        return 1.0;
    return double(pixelsToTwips(m_window->height())) / m_designTwips.height();
}

// Each edge is rounded where it falls, and the size is what lies between the edges:
// rounding a left and a width on their own can push a control one pixel into the next,
// so buttons that stand side by side in the design would overlap at some window sizes.
// Rounded edges keep the design's order: controls apart stay apart, controls that touch
// still touch. Only a control too thin to span a pixel edge keeps a pixel.
QRect ElasticRescaler::scaled(const QRect& designTwips) const
{
    const double sx = scaleX();
    const double sy = scaleY();
    auto span = [](double from, double length, double scale, int& start, int& size) {
        start = twipsToPixels(from * scale);
        size = twipsToPixels((from + length) * scale) - start;
        if (length > 0 && size < 1)
            size = 1;
    };
    int left = 0, top = 0, width = 0, height = 0;
    span(designTwips.x(), designTwips.width(), sx, left, width);
    span(designTwips.y(), designTwips.height(), sy, top, height);
    return QRect(left, top, width, height);
}

QRect ElasticRescaler::unscaled(const QRect& currentTwips) const
{
    const double sx = scaleX();
    const double sy = scaleY();
    return roundedRect(currentTwips.x() / sx, currentTwips.y() / sy, currentTwips.width() / sx,
                       currentTwips.height() / sy);
}

void ElasticRescaler::rescale()
{
    if (!m_enabled)
        return;
    const QWidget* top = m_window->window();
    for (QWidget* control : m_window->findChildren<QWidget*>()) {
        // Dialogs owned by the window have a size of their own.
        if (control->window() != top)
            continue;
        const QVariant design = control->property(DesignProperty);
        if (design.isValid())
            control->setGeometry(scaled(design.toRect()));
    }
}

ElasticRescaler* ElasticRescaler::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto* rescaler = w->findChild<ElasticRescaler*>(QString(), Qt::FindDirectChildrenOnly))
            return rescaler;
    }
    return nullptr;
}

void ElasticRescaler::place(QWidget* control, const QRect& designTwips)
{
    storeDesign(control, designTwips);
    const ElasticRescaler* rescaler = control->parentWidget() ? of(control->parentWidget()) : nullptr;
    control->setGeometry(rescaler ? rescaler->scaled(designTwips) : twipsRectToPixels(designTwips));
}

void ElasticRescaler::setCurrentTwips(QWidget* control, const QRect& twips)
{
    const ElasticRescaler* rescaler = control->parentWidget() ? of(control->parentWidget()) : nullptr;
    storeDesign(control, rescaler ? rescaler->unscaled(twips) : twips);
    control->setGeometry(twipsRectToPixels(twips));
}

QRect ElasticRescaler::currentTwips(const QWidget* control)
{
    return pixelRectToTwips(control->geometry());
}

QRect ElasticRescaler::designRect(const QWidget* control)
{
    return control->property(DesignProperty).toRect();
}

bool ElasticRescaler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        rescale();
    return QObject::eventFilter(watched, event);
}
