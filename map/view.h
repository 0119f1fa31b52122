// The program's current view: its geographic window and sea-fill seeds, and
// the projection between degrees and map pixels in that view.
#pragma once

#include <array>
#include <cstdint>

#include "geo/projection.h"
#include "geo/views.h"
#include "runtime/real.h"

namespace kestrel {

struct SeedSet {
  std::int16_t SeedCount;          // seeds in use, 1 to 5
  std::array<SeedPoint, 6> Seeds;  // 1-based; entries above SeedCount are stale
};

// The current view. Written only by SetView (start-up and the zoom presets);
// read by the projection below and by DrawMap's sea fill.
extern GeoWindow ViewWindow;
extern SeedSet FillSeeds;

// Map x of a longitude / map y of a latitude in the current window, rounded
// halves to even. A value beyond the 16-bit range is held at a point far off
// the map rectangle, never wrapped round onto it.
std::int16_t ProjectX(Real lon);
std::int16_t ProjectY(Real lat);
// The current view's scales, for projecting many points with ProjectLon and
// ProjectLat exactly as ProjectX and ProjectY would.
ProjectionScales ViewScales();
// Geographic position of a map pixel; no clamping.
void PixelToLonLat(std::int16_t x, std::int16_t y, Real& lon, Real& lat);

// Makes the row the current view; its seeds are evaluated from ScreenLayout's
// map rectangle.
void SetView(const ViewRow& row);

}  // namespace kestrel
