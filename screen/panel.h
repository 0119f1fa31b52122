// The side panel: rules, command list, statistics, colour legend.
#pragma once

#include <cstdint>

namespace kestrel {

// Rules, green land fill from (1, 1), every panel text. Leaves the colour at
// ColOther.
void DrawPanel();

}  // namespace kestrel
