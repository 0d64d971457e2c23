/*
 * Turns two stacked arrow buttons into one widget: a click on either becomes its UpClick or
 * DownClick signal, and resizing splits the height between them.
 */
#include "UpDown.h"

#include <QToolButton>

UpDown::UpDown(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("Up"));
    m_down->setObjectName(QStringLiteral("Down"));
    m_up->setAccessibleName(QStringLiteral("Up"));
    m_down->setAccessibleName(QStringLiteral("Down"));
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setFocusPolicy(Qt::StrongFocus);
        // A held arrow keeps clicking, so the screen gets repeated UpClick or DownClick signals.
        arrow->setAutoRepeat(true);
    }
    connect(m_up, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(m_down, &QToolButton::clicked, this, &UpDown::DownClick);
}

void UpDown::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The down arrow takes the rest of the height, so an odd height gives it the extra pixel: at
    // 21, up is 10 high and down is 11 high from y 10.
    m_down->setGeometry(0, half, width(), height() - half);
}
