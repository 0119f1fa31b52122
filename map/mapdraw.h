// The map background: panel, green land, outline and sea.
#pragma once

namespace kestrel {

// Then the crossed-out markers of the digipeaters out of service. Leaves the
// viewport at the map rectangle without clipping.
void DrawMap();
// Drops the backgrounds DrawMap remembers, so the next one is drawn afresh.
void ForgetDrawnMaps();

// Clears the map rectangle (the current viewport) and draws the map of the
// current view.
void DrawMapAfresh();

// A zoom key ('0' to '5'): SetView with the key's row, clear the map
// rectangle (the current viewport), DrawMap.
void ApplyZoomPreset(char key);

}  // namespace kestrel
