#include "SSPanel.h"

#include "ThreedSupport.h"

#include <QLabel>
#include <QMouseEvent>

SSPanel::SSPanel(QWidget* parent) : SSPanel(QString(), parent) {}

SSPanel::SSPanel(const QString& caption, QWidget* parent) : QFrame(parent), m_label(new QLabel(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    // Clicks on the caption are clicks on the panel.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setGeometry(contentsRect());
    setCaption(caption);
}

void SSPanel::setCaption(const QString& caption)
{
    m_caption = caption;
    const QString shown = Threed::stripMnemonic(caption);
    m_label->setText(shown);
    setAccessibleName(Threed::spokenName(caption));
}

Qt::Alignment SSPanel::captionAlignment() const
{
    return m_label->alignment();
}

void SSPanel::setCaptionAlignment(Qt::Alignment alignment)
{
    m_label->setAlignment(alignment);
}

void SSPanel::setForeColor(quint32 value)
{
    // On the label alone: controls on the panel keep their own caption colours.
    if (Threed::applyColor(m_label, value, {QPalette::WindowText}))
        m_foreColor = value;
}

void SSPanel::setBackColor(quint32 value)
{
    // Window only: a Button colour would pass to the buttons on the panel.
    if (!Threed::applyColor(this, value, {QPalette::Window}))
        return;
    setAutoFillBackground(true);
    m_backColor = value;
}

void SSPanel::mousePressEvent(QMouseEvent* event)
{
    // Keeps the press from reaching the window, so only the panel reports it.
    event->accept();
}

void SSPanel::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void SSPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_label->setGeometry(contentsRect());
}

bool SSPanel::event(QEvent* event)
{
    // A changed bevel moves the contents rectangle without a resize.
    if (event->type() == QEvent::ContentsRectChange)
        m_label->setGeometry(contentsRect());
    return QFrame::event(event);
}
