/*
 * Wraps QRadioButton so that Click reports each selection of the option, whether from clicked() or
 * from setValue(true). Both go through runClick, whose m_clicking flag and QPointer guard against
 * nested calls and against deletion inside a handler. setValue(false) clears the option with no
 * Click at all. Mouse presses and releases are accepted here, so they stop at the control.
 */
#include "SSOption.h"

#include "ThreedAccessible.h"
#include "ThreedSupport.h"

#include <QMouseEvent>
#include <QPointer>

SSOption::SSOption(QWidget* parent) : SSOption(QString(), parent) {}

SSOption::SSOption(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    Threed::registerAccessibleControls();
    connect(this, &QAbstractButton::clicked, this, &SSOption::runClick);
}

void SSOption::setCaption(const QString& caption)
{
    setText(caption);
}

void SSOption::setForeColor(quint32 value)
{
    if (Threed::applyForeColor(this, value))
        m_foreColor = value;
}

void SSOption::setBackColor(quint32 value)
{
    if (Threed::applyBackColor(this, value))
        m_backColor = value;
}

void SSOption::setValue(bool selected)
{
    if (selected) {
        // Inside its own Click, setValue(true) returns before setChecked, so the option's state is
        // not touched at all.
        if (m_clicking)
            return;
        // This runs even when the option is already checked. Qt unchecks the auto-exclusive
        // siblings without emitting clicked() for them, so they get no Click.
        setChecked(true);
        runClick();
        return;
    }
    if (!isChecked())
        return;
    // Qt refuses to clear the checked button of an exclusive group.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    // Restoring the flag makes later selections exclusive again. The siblings are left as they
    // were, so the group may end up with none checked.
    setAutoExclusive(exclusive);
}

void SSOption::runClick()
{
    if (m_clicking)
        return;
    const QPointer<SSOption> self(this);
    m_clicking = true;
    emit Click();
    if (self)
        m_clicking = false;
}

bool SSOption::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void SSOption::mousePressEvent(QMouseEvent* event)
{
    QRadioButton::mousePressEvent(event);
    event->accept();
}

void SSOption::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
    QRadioButton::mouseReleaseEvent(event);
    event->accept();
}
