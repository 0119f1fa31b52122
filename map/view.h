// The geographic window on the map, its sea-fill seeds, the projection
// between degrees and map pixels, and the six fixed views.
#pragma once

#include <array>
#include <cstdint>

#include "platform/real.h"

namespace kestrel {

struct GeoWindow {
  Real LonMin, LonMax, LatMin, LatMax;
};

struct SeedPoint {
  std::int16_t x, y;
};

struct SeedSet {
  std::int16_t SeedCount;               // seeds in use, 1 to 5
  std::array<SeedPoint, 6> Seeds;       // 1-based; entries above SeedCount are stale
};

extern GeoWindow ViewWindow;
extern SeedSet FillSeeds;

// Map x of a longitude / map y of a latitude in the current window, rounded
// halves to even. A value beyond the 16-bit range is held at a point far off
// the map rectangle, never wrapped round onto it.
std::int16_t ProjectX(Real lon);
std::int16_t ProjectY(Real lat);
// Geographic position of a map pixel; no clamping.
void PixelToLonLat(std::int16_t x, std::int16_t y, Real& lon, Real& lat);

// One row of the view table. Seeds are evaluated from ScreenLayout when the
// view is set.
struct ViewRow;
// The row of key '0' to '5'.
const ViewRow& ViewRowForKey(char key);
void SetView(const ViewRow& row);
// SetView with the key's row, clear the map rectangle, DrawMap.
void ApplyZoomPreset(char key);

}  // namespace kestrel
