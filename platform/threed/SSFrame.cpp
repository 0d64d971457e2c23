#include "SSFrame.h"

#include "ThreedSupport.h"

#include <QMouseEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

SSFrame::SSFrame(QWidget* parent) : SSFrame(QString(), parent) {}

SSFrame::SSFrame(const QString& caption, QWidget* parent) : QGroupBox(parent)
{
    setCaption(caption);
}

void SSFrame::setCaption(const QString& caption)
{
    setTitle(caption);
    // Qt would read the title out as it stands, blanks and all.
    setAccessibleName(Threed::spokenName(caption));
}

void SSFrame::setForeColor(quint32 value)
{
    // Kept out of the palette, which the controls in the frame would inherit: the
    // colour is the title's alone and is given to the style only when painting.
    const QColor color = Threed::colorFor(this, value);
    if (!color.isValid())
        return;
    m_foreColor = value;
    m_titleColor = color;
    update();
}

void SSFrame::setBackColor(quint32 value)
{
    // Window only: a Button colour would pass to the buttons in the frame.
    if (!Threed::applyColor(this, value, {QPalette::Window}))
        return;
    setAutoFillBackground(true);
    m_backColor = value;
}

void SSFrame::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (m_titleColor.isValid()) {
        option.palette.setColor(QPalette::Active, QPalette::WindowText, m_titleColor);
        option.palette.setColor(QPalette::Inactive, QPalette::WindowText, m_titleColor);
        if (option.state & QStyle::State_Enabled)
            option.textColor = m_titleColor;
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

void SSFrame::mousePressEvent(QMouseEvent* event)
{
    QGroupBox::mousePressEvent(event);
    event->accept();
}

void SSFrame::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
    QGroupBox::mouseReleaseEvent(event);
    event->accept();
}
