// The view table.
#include "geo/views.h"

#include <cmath>

namespace kestrel {

namespace {

// Keeps a constant table of map windows and seed points, and turns its rows into values for a
// concrete map. A caller picks a row by key, takes its window, then has the seeds in use placed on
// a rectangle. Seeds are stored as an edge plus an offset, so one table serves maps of different
// sizes.
constexpr SeedAnchor Z = SeedAnchor::Zero;
constexpr SeedAnchor R = SeedAnchor::MapRight;
constexpr SeedAnchor H = SeedAnchor::HalfMapRight;
constexpr SeedAnchor B = SeedAnchor::MapBottom;

// clang-format off
constexpr std::array<ViewRow, ViewKeys.size()> ViewTable = {{
    // Europe, also the start-up view.
    {'0', -5.0L, 15.0L, 42.0L, 55.0L, 5,
     {{{Z, 1, Z, 1}, {H, 0, Z, 1}, {H, 0, B, -2}, {R, -2, B, -20}, {Z, 1, Z, 130}}}},
    // Germany.
    {'1', 5.5L, 15.0L, 47.0L, 55.0L, 1, {{{Z, 1, Z, 1}}}},
    // Swiss/Austria.
    {'2', 6.0L, 15.0L, 42.0L, 48.0L, 2, {{{Z, 1, B, -2}, {R, -2, B, -10}}}},
    // France/Spain.
    {'3', -5.0L, 8.0L, 42.0L, 51.0L, 3, {{{Z, 1, Z, 1}, {R, -2, B, -10}, {Z, 1, Z, 300}}}},
    // Benelux.
    {'4', 2.0L, 8.0L, 49.0L, 54.0L, 1, {{{Z, 1, Z, 1}}}},
    // England.
    {'5', -5.0L, 3.0L, 49.0L, 55.0L, 3, {{{Z, 1, Z, 1}, {R, -2, Z, 1}, {Z, 1, Z, 300}}}},
}};
// clang-format on

std::int16_t Evaluate(SeedAnchor anchor, std::int16_t offset, const MapRect& r) {
  // With Right 639 and Bottom 479, the seed {R, -2, B, -20} lands on (637, 459), and half of 639
  // is cut to 319 before its offset is added. Left and Top play no part.
  switch (anchor) {
    case SeedAnchor::MapRight:
      return static_cast<std::int16_t>(r.Right + offset);
    case SeedAnchor::HalfMapRight:
      // A real division by 2 cut toward zero.
      return static_cast<std::int16_t>(std::trunc(r.Right / 2.0L) + offset);
    case SeedAnchor::MapBottom:
      return static_cast<std::int16_t>(r.Bottom + offset);
    case SeedAnchor::Zero:
      break;
  }
  return offset;
}

}  // namespace

const ViewRow& ViewRowForKey(char key) {
  for (const ViewRow& row : ViewTable) {
    if (row.Key == key) return row;
  }
  // The fallback relies on the '0' row standing first in the table.
  return ViewTable[0];
}

GeoWindow WindowOf(const ViewRow& row) {
  GeoWindow w;
  w.LonMin = row.LonMin;
  w.LonMax = row.LonMax;
  w.LatMin = row.LatMin;
  w.LatMax = row.LatMax;
  return w;
}

SeedPoint SeedPosition(const SeedExpr& seed, const MapRect& r) {
  return {Evaluate(seed.AnchorX, seed.OffsetX, r), Evaluate(seed.AnchorY, seed.OffsetY, r)};
}

}  // namespace kestrel
