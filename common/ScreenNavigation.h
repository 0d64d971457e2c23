#pragma once

#include "Hinfo1.h"
#include "Seams.h"

#include <QPoint>
#include <QRect>

class QWidget;

// What the other main screens need of the Action Area, the hub every hand-over between
// screens passes through. The Action Area implements it; the information screens, the
// catalogue screen and the dialogs they open reach it only through this.
class ScreenNavigation
{
public:
    virtual ~ScreenNavigation() = default;

    // The Action Area's window: the place and size of the whole window, frame included
    // (of a maximised window, those it has when normal), whether it shows, whether it is
    // maximised.
    virtual QRect actionAreaGeometry() const = 0;
    virtual bool actionAreaVisible() const = 0;
    virtual bool actionAreaMaximised() const = 0;

    virtual void hideActionArea() = 0;

    // A screen hands back: the Action Area moves the top left corner of its whole window
    // to topLeft (a maximised window stays where it is), is shown and brought to the front, and its
    // activation runs, opening whatever ScreenIndex asks for.
    virtual void returnToActionArea(const QPoint& topLeft) = 0;

    // The backup dialog, modal over the owner, as the Utilities menus open it after
    // setting SignalFlag and BackupKind; returns when it has closed.
    virtual void runBackupDialog(QWidget* owner) = 0;
    // The about box, modal over the owner; returns when it has closed.
    virtual void runAboutBox(QWidget* owner) = 0;
};

// The question of every screen's "E&xit Program": "Exit Kestrune?", title "Exit", Yes,
// No and Cancel. Turns the busy pointer off first and leaves the answer in ScratchNumber
// (6 Yes, 7 No, 2 Cancel).
PromptAnswer askExitQuestion(PromptService& prompts, Hinfo1& hinfo = HINFO1());
