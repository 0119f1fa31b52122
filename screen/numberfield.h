// The number field at the bottom of the side panel: the number of the
// digipeater drawn last.
#pragma once

#include <cstdint>

namespace kestrel {

// "Nummer: " at (500, MapBottom - 16) in ColText.
void DrawNumberLabel();
// `n` in four cells from x 560, cleared first so that no digit of a longer
// number stays.
void DrawNumber(std::int16_t n);

}  // namespace kestrel
