// The status line below the map, and the strip eraser that it and the panel's
// number field share.
#pragma once

#include <cstdint>

namespace kestrel {

// Erases `count` 9x15 cells from (x, y) by tiling the block at the screen's
// top-left corner; neighbouring cells overlap by one column.
void ClearStrip(std::int16_t x, std::int16_t y, std::int16_t count);

// The status message of a command: ColText, ClearStrip(1, StatusY, 80), the
// text at (1, StatusY).
void ShowStatus(const char* text);

}  // namespace kestrel
