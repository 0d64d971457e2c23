#pragma once

#include "common/Twips.h"

#include <QPushButton>

// The 3-D command button. Code presses it by setting Value, which runs its Click just
// as a user's press does; ButtonStyle is the mark that tells the current button of a
// selector row from the others.
class SSCommand : public QPushButton
{
    Q_OBJECT
public:
    // The two ButtonStyle values that selector rows use.
    static constexpr int SelectedStyle = 0;   // drawn flat
    static constexpr int UnselectedStyle = 2; // drawn raised

    explicit SSCommand(QWidget* parent = nullptr);
    explicit SSCommand(const QString& caption, QWidget* parent = nullptr);

    // The caption with its & mnemonic; the accessible name is the caption without it.
    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    // What a screen reader calls the button while its caption is blank (a button whose
    // caption the user has yet to fill); the caption holds once it has one.
    QString blankCaptionName() const { return m_blankCaptionName; }
    void setBlankCaptionName(const QString& name) { m_blankCaptionName = name; }

    // Colour values as the program stores them (red in the low byte; high bit for a
    // system colour). A value that names no colour is ignored.
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 value);

    // True only while the button's Click runs. Setting true presses the button: Click
    // is emitted once, whether or not the button is enabled or visible. Setting false
    // does nothing, as the button springs back by itself.
    bool value() const { return m_clicking; }
    void setValue(bool pressed);

    // 0 (SelectedStyle) draws the button flat, any other value raised. Code finds the
    // current button of a row by reading this back, so the value is kept as given.
    int buttonStyle() const { return m_buttonStyle; }
    void setButtonStyle(int style);

signals:
    // Once per press: a mouse click, Space, the & mnemonic, or setValue(true). A press
    // that comes while the button's own Click is still running is dropped.
    void Click();
    // Every mouse button released after a press on the control, before any Click it
    // causes. The release stops here: the control's parent does not report it too.
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);

protected:
    // A caption too wide for one line wraps at its blanks onto more lines, as the 3-D
    // button's does, instead of running past the button's edges.
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void runClick();

    QString m_blankCaptionName;
    quint32 m_foreColor = SystemColor::ButtonText;
    quint32 m_backColor = SystemColor::ButtonFace;
    int m_buttonStyle = UnselectedStyle;
    bool m_clicking = false;
};
