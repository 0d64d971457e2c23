#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps a window's controls where its design put them when the window is resized:
// every control placed through place() keeps its design rectangle in twips, and while
// the rescaler is on, the rectangle is drawn scaled by the window's size over its
// design size (width and height each by their own factor). Fonts keep their size.
//
// Screens place every control through place(), whether or not their window has a
// rescaler; without one (or with it off) the design rectangle is used as it is.
class ElasticRescaler : public QObject
{
    Q_OBJECT
public:
    // Attaches to the window and is owned by it. designTwips is the size, in twips, of
    // the window's client area that the design rectangles were laid out in. Starts on.
    ElasticRescaler(QWidget* window, const QSize& designTwips);

    QWidget* window() const { return m_window; }
    QSize designSize() const { return m_designTwips; }

    // Switching on scales every placed control to the window's present size at once.
    // Switching off leaves the controls where they are until they are placed again.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);

    // Scales every placed control of the window to its present size.
    void rescale();

    // The rescaler attached to the window of the widget (the widget itself or one
    // of its ancestors), or nullptr.
    static ElasticRescaler* of(const QWidget* widget);

    // Places a control at its design rectangle in twips, relative to its parent;
    // scaled when its window has a rescaler that is on. The control must already have
    // its parent.
    static void place(QWidget* control, const QRect& designTwips);

    // Moves a control at run time to a rectangle in twips as the window is now (what
    // currentTwips() reads back), for code that lays controls out relative to each
    // other. The design rectangle follows, so the next resize keeps the new place.
    static void setCurrentTwips(QWidget* control, const QRect& twips);
    static QRect currentTwips(const QWidget* control);

    // The design rectangle that place() or setCurrentTwips() last gave the control;
    // a null rectangle when it was never placed.
    static QRect designRect(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Factors from design to the window's present size; 1 while off.
    double scaleX() const;
    double scaleY() const;
    QRect scaled(const QRect& designTwips) const;
    QRect unscaled(const QRect& currentTwips) const;

    QWidget* m_window;
    QSize m_designTwips;
    bool m_enabled = true;
};
