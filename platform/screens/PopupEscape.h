#pragma once

// Esc on an open drop-down list or menu closes that popup and does nothing else, as on
// the platform the screens were designed for: a window's own Esc step (the exit
// question, closing a panel, a dialog's Cancel) starts from a closed list.
//
// Left to itself, a drop-down list shuts as the key is first offered to it, before the
// shortcuts are looked up; the look-up then finds no popup open and hands the same Esc
// to the window's own Esc shortcut. Once for the whole application, before the first
// window.
void installPopupEscape();
