// The column of the text lines under the title (the list note, the progress
// lines, the report of a list that cannot be read) and how many characters of
// the 8x8 font fit from it to the screen's right edge.
#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/graphics.h"

namespace kestrel {

inline constexpr std::int16_t TextColumnX = 100;
inline constexpr std::size_t TextColumnWidth = (ScreenPixelsX - TextColumnX) / 8;

}  // namespace kestrel
