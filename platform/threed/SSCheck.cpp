/*
 * Wraps QCheckBox so that one Click signal reports every change of the tick. A user's click
 * arrives through clicked(), and setValue changes the state itself and then calls the same
 * runClick. The m_clicking flag in runClick blocks nested reports. The colour setters store a
 * value only when the shared helpers accept it.
 */
#include "SSCheck.h"

#include "ThreedAccessible.h"
#include "ThreedSupport.h"

#include <QMouseEvent>
#include <QPointer>

SSCheck::SSCheck(QWidget* parent) : SSCheck(QString(), parent) {}

SSCheck::SSCheck(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    Threed::registerAccessibleControls();
    // A user's click toggles the box before clicked() comes, so it is always a change.
    connect(this, &QAbstractButton::clicked, this, &SSCheck::runClick);
}

void SSCheck::setCaption(const QString& caption)
{
    setText(caption);
}

void SSCheck::setForeColor(quint32 value)
{
    if (Threed::applyForeColor(this, value))
        m_foreColor = value;
}

void SSCheck::setBackColor(quint32 value)
{
    if (Threed::applyBackColor(this, value))
        m_backColor = value;
}

void SSCheck::setValue(bool ticked)
{
    if (ticked == isChecked())
        return;
    setChecked(ticked);
    // setChecked emits no clicked(), so Click is run here by hand. The early return above keeps an
    // unchanged value silent.
    runClick();
}

void SSCheck::runClick()
{
    if (m_clicking)
        return;
    // If a Click handler deletes the box, the QPointer goes null and the flag is not written into
    // freed memory.
    const QPointer<SSCheck> self(this);
    m_clicking = true;
    emit Click();
    if (self)
        m_clicking = false;
}

bool SSCheck::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void SSCheck::mousePressEvent(QMouseEvent* event)
{
    QCheckBox::mousePressEvent(event);
    event->accept();
}

void SSCheck::mouseReleaseEvent(QMouseEvent* event)
{
    // MouseUp is emitted before the base release handler, which is where clicked() and so Click
    // come from, so MouseUp always precedes Click.
    emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
    QCheckBox::mouseReleaseEvent(event);
    event->accept();
}
