// The current view and the projection through it onto ScreenLayout's map
// rectangle.
#include "map/view.h"

#include "screen/layout.h"

namespace kestrel {

// Projects through one shared window, which SetView must fill before the first projection.
GeoWindow ViewWindow;
SeedSet FillSeeds;

namespace {

// Read afresh at each call, so projections follow a changed ScreenLayout while the seeds keep the
// positions SetView gave them.
MapRect MapRectangle() {
  const ScreenSettings& s = ScreenLayout;
  return {s.MapLeft, s.MapRight, s.MapTop, s.MapBottom};
}

}  // namespace

std::int16_t ProjectX(Real lon) { return ProjectLon(ViewWindow, MapRectangle(), lon); }

std::int16_t ProjectY(Real lat) { return ProjectLat(ViewWindow, MapRectangle(), lat); }

ProjectionScales ViewScales() { return ScalesOf(ViewWindow, MapRectangle()); }

void PixelToLonLat(std::int16_t x, std::int16_t y, Real& lon, Real& lat) {
  UnprojectPixel(ViewWindow, MapRectangle(), x, y, lon, lat);
}

void SetView(const ViewRow& row) {
  ViewWindow = WindowOf(row);
  FillSeeds.SeedCount = row.SeedCount;
  for (int j = 1; j <= row.SeedCount; ++j) {
    // Row seeds count from 0, these from 1: row.Seeds[0] lands in Seeds[1].
    FillSeeds.Seeds[j] = SeedPosition(row.Seeds[j - 1], MapRectangle());
  }
}

}  // namespace kestrel
