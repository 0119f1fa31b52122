// The side panel: rules, command list, statistics, colour legend.
#pragma once

#include <cstdint>

namespace kestrel {

// Rules, green land fill from (1, 1), every panel text. Leaves the colour at
// ColOther.
void DrawPanel();

// Whether the lines of the free keys F7 and F8 name the extra commands. Set by
// the shell with its extras switch before the first panel is drawn; read by
// DrawPanel and by the map, which remembers what it drew.
void SetPanelExtras(bool shown);
bool PanelShowsExtras();

}  // namespace kestrel
