#pragma once

#include <QPointer>

class QWidget;

// Holds back a window's painting while a long handler rebuilds it step by step: the
// steps still let pending events run, but the window is drawn once, as it stands when
// the hold ends, instead of at every step. Any other window shown meanwhile (a
// message, a chooser) ends every hold first, so nothing is ever shown over a window
// left unpainted.
class PaintHold
{
public:
    explicit PaintHold(QWidget* window);
    ~PaintHold();
    PaintHold(const PaintHold&) = delete;
    PaintHold& operator=(const PaintHold&) = delete;

    // Ends every hold now; the windows paint at the next chance.
    static void releaseAll();

private:
    QPointer<QWidget> m_window;
};
