// The map click.
#pragma once

#include <cstdint>

namespace kestrel {

// Marks and names the digipeaters in the tenth-of-a-degree cell of the map
// pixel (click_x, click_y).
void IdentifyDigiByClick(std::int16_t click_x, std::int16_t click_y);

}  // namespace kestrel
