// The map background: panel, green land, outline and sea.
#pragma once

namespace kestrel {

// Leaves the viewport at the map rectangle without clipping.
void DrawMap();

}  // namespace kestrel
