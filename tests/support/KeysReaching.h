#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The key presses that reach a control, so that a test sees which keys it was given, each
// with its modifiers (QKeyCombination::toCombined); the presses of the modifier keys
// themselves are left out.
class KeysReaching : public QObject
{
public:
    explicit KeysReaching(QWidget* control) : m_control(control) { control->installEventFilter(this); }
    ~KeysReaching() override
    {
        if (m_control)
            m_control->removeEventFilter(this);
    }

    QList<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        static const QList<int> modifierKeys{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta};
        if (!modifierKeys.contains(key->key()))
            keys.append(key->keyCombination().toCombined());
        return false;
    }

private:
    QPointer<QWidget> m_control;
};
