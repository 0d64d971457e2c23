#pragma once

#include "common/Twips.h"

#include <QRadioButton>

// The 3-D option button. Options with the same parent form one group: checking one
// unchecks the others.
class SSOption : public QRadioButton
{
    Q_OBJECT
public:
    explicit SSOption(QWidget* parent = nullptr);
    explicit SSOption(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 value);

    // Setting true selects the option (its siblings lose the selection without a
    // Click) and emits Click, also when it was selected already: selecting the stored
    // choice at load must still run its click. Setting false clears the option without
    // a Click and may leave the group with nothing selected.
    bool value() const { return isChecked(); }
    void setValue(bool selected);

signals:
    // Once for every selection of this option: by the mouse (also on an option that is
    // already selected), the arrow keys, the & mnemonic, or setValue(true). A
    // selection that comes while the option's own Click is still running is dropped.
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
