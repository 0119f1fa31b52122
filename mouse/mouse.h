// The mouse module: driver access, click polling, start and end.
#pragma once

#include <cstdint>

#include "mouse/mousestate.h"

namespace kestrel {

void MouseInit();
void MouseReset();
void MousePoll();
bool MouseClicked();
// Inclusive on all four edges; false for every point of an inverted rectangle.
bool InRect(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t x2,
            std::int16_t y2);
void MouseExit();

}  // namespace kestrel
