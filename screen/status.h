// The status line below the map, and the strip eraser that it and the panel's
// number field share.
#pragma once

#include <cstdint>

namespace kestrel {

// Erases `count` 9x15 cells from (x, y) by tiling the block at the screen's
// top-left corner; neighbouring cells overlap by one column.
void ClearStrip(std::int16_t x, std::int16_t y, std::int16_t count);

// Erases the whole status line: StatusLineCells cells from (1, StatusY).
inline constexpr std::int16_t StatusLineCells = 80;
void ClearStatusLine();

// The status message of a command: ColText, ClearStatusLine, the text at
// (1, StatusY).
void ShowStatus(const char* text);

}  // namespace kestrel
