// A flood fill's commonest step: a stretch of a row checked for border
// pixels and painted. It is done in one of two ways, which paint the same
// pixels: checked first and painted after, or both in one pass where the
// processor has 64-byte vectors. The faster one the processor has is in use
// from the start.
#pragma once

#include <cstdint>

namespace kestrel {

enum class StretchPainting { CheckThenPaint, OnePass };

bool StretchPaintingSupported(StretchPainting way);
// For trying both ways in turn; `way` must be supported.
void UseStretchPainting(StretchPainting way);

namespace gfx {

// Whether no pixel of row[left..right] has the colour `border`. The pixels
// are painted `paint` as they are checked, so a false answer may leave a
// first part of them painted.
bool CheckAndPaint(std::uint8_t* row, int left, int right, std::uint8_t border, std::uint8_t paint);

}  // namespace gfx

}  // namespace kestrel
