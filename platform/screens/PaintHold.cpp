/*
 * Keeps a list of windows whose painting live PaintHold objects have switched off, and one
 * application event filter that exists only while that list is non-empty. When a window not in the
 * list is shown, releaseAll empties the list, removes the filter and turns painting back on. A
 * hold destroyed afterwards finds its window gone from the list and does nothing, as does a hold
 * that never took its window.
 */
#include "PaintHold.h"

#include <QApplication>
#include <QList>
#include <QWidget>

namespace {

QList<QPointer<QWidget>>& heldWindows()
{
    static QList<QPointer<QWidget>> held;
    return held;
}

// Watches, while any hold lasts, for another window coming up.
class OtherWindowWatch : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !heldWindows().contains(widget))
                PaintHold::releaseAll();
        }
        return false;
    }
};

OtherWindowWatch*& watch()
{
    static OtherWindowWatch* w = nullptr;
    return w;
}

void stopWatching()
{
    if (watch()) {
        if (qApp)
            qApp->removeEventFilter(watch());
        delete watch();
        watch() = nullptr;
    }
}

} // namespace

PaintHold::PaintHold(QWidget* window)
{
    // A window already held (a nested hold) or already not painting is left as it is.
    if (!window || !window->updatesEnabled() || heldWindows().contains(window))
        return;
    m_window = window;
    heldWindows().append(window);
    if (!watch() && qApp) {
        watch() = new OtherWindowWatch;
        qApp->installEventFilter(watch());
    }
    window->setUpdatesEnabled(false);
}

PaintHold::~PaintHold()
{
    if (!m_window || !heldWindows().contains(m_window))
        return;
    heldWindows().removeAll(m_window);
    m_window->setUpdatesEnabled(true);
    if (heldWindows().isEmpty())
        stopWatching();
}

void PaintHold::releaseAll()
{
    // The list is copied and cleared and the filter removed before any window is re-enabled, so
    // the release runs once and leaves nothing behind.
    const QList<QPointer<QWidget>> held = heldWindows();
    heldWindows().clear();
    stopWatching();
    for (const QPointer<QWidget>& window : held) {
        if (window)
            window->setUpdatesEnabled(true);
    }
}
