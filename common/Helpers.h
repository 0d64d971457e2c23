#pragma once

#include "Hinfo1.h"
#include "Seams.h"

// The hourglass pointer for a step that takes time. Safe in any order: Off without On,
// or On twice, leaves one override at most.
void BusyCursorOn();
void BusyCursorOff();
bool BusyCursorIsOn();

// Returns once two seconds of the clock have passed since the second the wait began
// (so it lasts between one and two seconds). It is a deadline: a clock read late, or
// one that jumps, ends the wait at once instead of waiting for the second to come round
// again. Handles no window events; gives the processor up between reads.
void PauseTwoSeconds(Clock& clock, Hinfo1& state = HINFO1());

// "Selected Color would cause a conflict with Text and Background Colors!"
void ShowColorConflict(PromptService& prompts);
