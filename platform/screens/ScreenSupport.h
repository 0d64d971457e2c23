#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;
class ScreenInfo;
class SSCommand;

// Hands control to the event loop once, so windows repaint between the steps of a long
// handler. The user's clicks and keys wait until the handler has returned, so a click
// cannot start a second hand-over inside a running one.
void letPendingEventsRun();

// The window of a main screen: a fixed border without a maximise button. Only the
// program sizes it: while it is a normal window its size is fixed at the size the
// program gave it, so the window manager offers the user no way to resize it. Its
// drawing buffer is let go while it is hidden (releaseBufferWhileHidden).
void setMainScreenWindowFlags(QWidget* window);

// A top-level window the program hides, rather than closes, between uses: each time the
// program hides it, the buffer it is drawn into (three megabytes for a 1024 x 768 screen)
// is let go, and it is drawn again whole when it is next shown, as every window is on
// show. A window the user minimises keeps it.
void releaseBufferWhileHidden(QWidget* window);

// ---- Whole windows
//
// The sizes the program keeps (the start screen's records) and hands from screen to
// screen are those of the whole window, frame included. A window's frame is known once
// it is on screen; before that the screen seam says what frame to expect. A window the
// program placed whose real frame turns out to differ is placed again, once, so that
// the whole window keeps the place and size it was given.

// The frame round a top-level window: its own once the window system has given it one,
// else the frame the screen seam expects (none without a seam).
QMargins windowFrame(const QWidget* window, const ScreenInfo* screen);

// The whole window's place and size, frame included; for a maximised or minimised
// window, those it has as a normal window.
QRect wholeWindowGeometry(const QWidget* window, const ScreenInfo* screen);

// Places and sizes a top-level window so that the whole window, frame included, covers
// the rectangle; a main screen's size stays fixed at the new size.
void setWholeWindowGeometry(QWidget* window, const QRect& whole, const ScreenInfo* screen);

// Moves the whole window's top left corner to the point, keeping its size.
void moveWholeWindow(QWidget* window, const QPoint& topLeft, const ScreenInfo* screen);

// Gives a window the screen's free area less its frame. Where no window manager
// maximises a window, this is what makes a maximised one fill the screen.
void fillFreeArea(QWidget* window, const ScreenInfo* screen);

// Places a main screen as the display mode says: 0 maximised, any other value a normal
// window covering the given whole-window rectangle. The window's layout is settled and
// its controls rescaled at once, so that a hidden window already has the size and
// layout it will show with.
void placeMainScreen(QWidget* window, int windowMode, const QRect& whole, const ScreenInfo* screen);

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
