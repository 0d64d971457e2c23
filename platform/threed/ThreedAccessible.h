#pragma once

// What an assistive client (a screen reader, a switch access tool) sees of the 3-D
// command, option and check controls, and what it can do with them.
//
// Qt's own interface for buttons toggles a check or option box without the click that
// a mouse gives it, so the control showed the new state while its Click never ran. Ours
// presses each of the three controls exactly as a mouse click does: the control's
// Click runs once, through the same signal a click emits.
namespace Threed {

// Registers the interface with Qt's accessibility once per run; the controls call it
// when they are created, so no screen needs to.
void registerAccessibleControls();

} // namespace Threed
