#pragma once

#include "common/Twips.h"

#include <QCheckBox>

// The 3-D check box. Its Click means "the tick changed", whoever changed it.
class SSCheck : public QCheckBox
{
    Q_OBJECT
public:
    explicit SSCheck(QWidget* parent = nullptr);
    explicit SSCheck(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 value);

    // Setting a different value ticks or unticks the box and emits Click; setting the
    // value it already has does nothing. Inside the box's own Click a change is made
    // but not reported again.
    bool value() const { return isChecked(); }
    void setValue(bool ticked);

signals:
    // Once for every change of the tick: by the mouse, Space, the & mnemonic, or
    // setValue. value() already holds the new state.
    void Click();
    // As SSCommand::MouseUp.
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);

protected:
    // The whole rectangle answers a click, as the control does on Windows, not only its
    // mark and caption: a control laid out wider than its caption has no dead end.
    bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void runClick();

    quint32 m_foreColor = SystemColor::ButtonText;
    quint32 m_backColor = SystemColor::ButtonFace;
    bool m_clicking = false;
};
