#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;
class SSCommand;

// Hands control to the event loop once, so windows repaint between the steps of a long
// handler. The user's clicks and keys wait until the handler has returned, so a click
// cannot start a second hand-over inside a running one.
void letPendingEventsRun();

// The window of a main screen: a fixed border without a maximise button.
void setMainScreenWindowFlags(QWidget* window);

// Places a main screen as the display mode says: 0 maximised, any other value a normal
// window with the given geometry (client area, as QWidget::geometry() reads). The
// window's layout is settled and its controls rescaled at once, so that a hidden window
// already has the size and layout it will show with.
void placeMainScreen(QWidget* window, int windowMode, const QRect& geometry);

// The row of seven tabs along the top of every main screen.
namespace ScreenTabBar {

struct Tab
{
    int screenIndex; // the ScreenIndex the tab asks for
    QString caption;
    int left;  // twips
    int width; // twips
};

constexpr int Height = 400; // twips
constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;

// The seven tabs from left to right.
const QList<Tab>& tabs();

// Creates the seven tabs on the parent. controlIndex gives the index of each tab in
// the screen's button array from the ScreenIndex it asks for; the buttons are named
// arrayName_index and returned by that index (gaps stay null).
QList<SSCommand*> create(QWidget* parent, const QString& arrayName,
                         const std::function<int(int screenIndex)>& controlIndex);

// Captions of the listed buttons black, then the pressed one blue (none when pressed
// is not among them).
void mark(const QList<SSCommand*>& buttons, const QList<int>& indexes, int pressed);

} // namespace ScreenTabBar
