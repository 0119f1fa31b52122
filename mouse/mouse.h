// The mouse module: driver access, click polling, start and end.
#pragma once

#include <cstdint>

#include "mouse/mousestate.h"

namespace kestrel {

// Registers the cleanup step that hides the cursor at the end, then resets.
void MouseInit();
// Hides the cursor, forgets the buttons and any pending click, and asks for
// the driver again; the pointer is where the driver has it, or at the
// screen's centre without one.
void MouseReset();
// Reads the driver's pointer and buttons; a change to a non-zero button word
// is a click at the pointer, kept pending in MouseState.
void MousePoll();
// Whether a click is pending, and clears it: a second call without a
// MousePoll between gives false.
bool MouseClicked();
// Inclusive on all four edges; false for every point of an inverted rectangle.
bool InRect(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t x2,
            std::int16_t y2);
void MouseExit();

}  // namespace kestrel
