#include "SSCommand.h"

#include "ThreedAccessible.h"
#include "ThreedSupport.h"

#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>

SSCommand::SSCommand(QWidget* parent) : SSCommand(QString(), parent) {}

SSCommand::SSCommand(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    Threed::registerAccessibleControls();
    // Enter presses the button that has the focus, on every screen and not only in
    // dialogs, as users of the desktop expect.
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, &SSCommand::runClick);
}

void SSCommand::setCaption(const QString& caption)
{
    setText(caption);
}

void SSCommand::setForeColor(quint32 value)
{
    if (Threed::applyForeColor(this, value))
        m_foreColor = value;
}

void SSCommand::setBackColor(quint32 value)
{
    if (Threed::applyBackColor(this, value))
        m_backColor = value;
}

void SSCommand::setValue(bool pressed)
{
    if (pressed)
        runClick();
}

void SSCommand::setButtonStyle(int style)
{
    m_buttonStyle = style;
    setFlat(style == SelectedStyle);
}

void SSCommand::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // What the caption shows: "&&" is one ampersand, a single "&" marks the access key.
    QString shown = option.text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    if (!shown.contains(u' ') || fontMetrics().horizontalAdvance(shown) <= room.width()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    painter.drawItemText(room, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

void SSCommand::runClick()
{
    // A handler that presses its own button again would recurse without end.
    if (m_clicking)
        return;
    const QPointer<SSCommand> self(this);
    m_clicking = true;
    emit Click();
    if (self)
        m_clicking = false;
}

void SSCommand::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    // Qt passes presses of the other buttons on to the parent; they belong to this
    // control, as its release does.
    event->accept();
}

void SSCommand::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
    QPushButton::mouseReleaseEvent(event);
    event->accept();
}
