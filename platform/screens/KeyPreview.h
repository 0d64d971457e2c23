#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// Shows a window every key pressed in any of its controls before the control sees it. The
// handler returns true to swallow the key; otherwise the focused control gets it as usual.
// A key that a control passes on to its parent reaches the handler once more on its way up,
// so the handler's actions must be safe to repeat for one key.
class KeyPreview : public QObject
{
public:
    KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> keyDown);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::function<bool(QKeyEvent*)> m_keyDown;
};
