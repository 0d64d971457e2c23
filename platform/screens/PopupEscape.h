#pragma once

class QWidget;

// Esc on an open drop-down list or menu closes that popup and does nothing else, as on
// the platform the screens were designed for: a window's own Esc step (the exit
// question, closing a panel, a dialog's Cancel) starts from a closed list.
//
// Left to itself, a drop-down list shuts as the key is first offered to it, before the
// shortcuts are looked up; the look-up then finds no popup open and hands the same Esc
// to the window's own Esc shortcut. Once for the whole application, before the first
// window.
void installPopupEscape();

// A control a screen shows over itself and hides again once a choice is made (the date
// picker over the timeline) is that window's open drop-down while it shows, though the
// focus may stand elsewhere: Esc anywhere in its window hides it, chooses nothing, and
// goes no further. Installs the rule above too.
void dropsDownInPlace(QWidget* control);
