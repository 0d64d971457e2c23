#pragma once

#include <QWidget>

class QToolButton;

// The up-down arrows: two buttons, one above the other, that report which was pressed.
// They hold no value of their own; the screen keeps whatever they move. Each arrow is a
// button of its own, so the keyboard reaches it (Space presses it) and a screen reader
// names it.
class UpDown : public QWidget
{
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
