// The map background: panel, green land, outline and sea.
#pragma once

namespace kestrel {

// Then the crossed-out markers of the digipeaters out of service. Leaves the
// viewport at the map rectangle without clipping.
void DrawMap();

// Clears the map rectangle (the current viewport) and draws the map of the
// current view.
void DrawMapAfresh();

// The steps of the map after the panel, for the map viewport with clipping:
// the outline of the current view in the current colour, then the sea filled
// from the view's seeds up to white.
void DrawCoastOutline();
void FillSea();

// A zoom key ('0' to '5'): SetView with the key's row, clear the map
// rectangle (the current viewport), DrawMap.
void ApplyZoomPreset(char key);

}  // namespace kestrel
