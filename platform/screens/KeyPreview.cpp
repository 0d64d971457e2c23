/*
 * Puts one event filter on the application that hands each key press meant for a widget in the
 * given window to a callback, whose true return consumes the key. The filter is a child of the
 * window and takes itself off the application when destroyed.
 */
#include "KeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> keyDown)
    : QObject(window), m_window(window), m_keyDown(std::move(keyDown))
{
    // Only the application sees a key before the focused control's own filters do.
    QCoreApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !m_window)
        return false;
    // Keys for widgets in other windows pass on untouched.
    if (static_cast<QWidget*>(watched)->window() != m_window)
        return false;
    return m_keyDown(static_cast<QKeyEvent*>(event));
}
