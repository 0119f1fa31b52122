// The view window, its sea-fill seeds, the projection between degrees and
// map pixels, and the six fixed views the digit keys choose from.
#include "map/view.h"

#include <cmath>
#include <limits>

#include "app/layout.h"
#include "map/mapdraw.h"
#include "platform/graphics.h"

namespace kestrel {

GeoWindow ViewWindow;
SeedSet FillSeeds;

namespace {

// A seed coordinate is an offset from one of these, taken from ScreenLayout
// when the view is set.
enum class Anchor { Zero, MapRight, HalfMapRight, MapBottom };

struct SeedExpr {
  Anchor ax;
  std::int16_t dx;
  Anchor ay;
  std::int16_t dy;
};

std::int16_t Evaluate(Anchor anchor, std::int16_t offset) {
  switch (anchor) {
    case Anchor::MapRight:
      return static_cast<std::int16_t>(ScreenLayout.MapRight + offset);
    case Anchor::HalfMapRight:
      // A real division by 2 cut toward zero.
      return static_cast<std::int16_t>(std::trunc(ScreenLayout.MapRight / 2.0L) + offset);
    case Anchor::MapBottom:
      return static_cast<std::int16_t>(ScreenLayout.MapBottom + offset);
    case Anchor::Zero:
      break;
  }
  return offset;
}

// A projected value as a 16-bit coordinate. Beyond the range it is held at
// the nearest end, far off the map, so it can never wrap round onto it.
std::int16_t ToCoordinate(long double v) {
  constexpr long double lo = std::numeric_limits<std::int16_t>::min();
  constexpr long double hi = std::numeric_limits<std::int16_t>::max();
  // Default rounding: halves to even. rint gives what nearbyint gives; it may
  // raise the inexact flag, which nothing reads, and so spares saving and
  // restoring the floating-point environment on every point.
  const long double r = std::rint(v);
  if (!(r >= lo)) return std::numeric_limits<std::int16_t>::min();
  if (r > hi) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(r);
}

}  // namespace

struct ViewRow {
  char Key;
  long double LonMin, LonMax, LatMin, LatMax;
  std::int16_t SeedCount;
  std::array<SeedExpr, 5> Seeds;
};

namespace {

constexpr Anchor Z = Anchor::Zero;
constexpr Anchor R = Anchor::MapRight;
constexpr Anchor H = Anchor::HalfMapRight;
constexpr Anchor B = Anchor::MapBottom;

// clang-format off
constexpr std::array<ViewRow, 6> ViewTable = {{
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

}  // namespace

std::int16_t ProjectX(Real lon) {
  const long double w = ScreenLayout.MapRight - ScreenLayout.MapLeft;
  const long double sx = w / (static_cast<long double>(ViewWindow.LonMax) - ViewWindow.LonMin);
  return ToCoordinate(sx * (static_cast<long double>(lon) - ViewWindow.LonMin));
}

std::int16_t ProjectY(Real lat) {
  const long double h = ScreenLayout.MapBottom - ScreenLayout.MapTop;
  const long double sy = h / (static_cast<long double>(ViewWindow.LatMax) - ViewWindow.LatMin);
  return ToCoordinate(ScreenLayout.MapBottom -
                      sy * (static_cast<long double>(lat) - ViewWindow.LatMin));
}

void PixelToLonLat(std::int16_t x, std::int16_t y, Real& lon, Real& lat) {
  const long double w = ScreenLayout.MapRight - ScreenLayout.MapLeft;
  const long double h = ScreenLayout.MapBottom - ScreenLayout.MapTop;
  const GeoWindow& v = ViewWindow;
  lon = v.LonMin + ((static_cast<long double>(v.LonMax) - v.LonMin) * x) / w;
  lat = v.LatMin +
        ((static_cast<long double>(v.LatMax) - v.LatMin) * (ScreenLayout.MapBottom - y)) / h;
}

// Keys other than '1' to '5' give the Europe row.
const ViewRow& ViewRowForKey(char key) {
  for (const ViewRow& row : ViewTable) {
    if (row.Key == key) return row;
  }
  return ViewTable[0];
}

void SetView(const ViewRow& row) {
  ViewWindow.LonMin = row.LonMin;
  ViewWindow.LonMax = row.LonMax;
  ViewWindow.LatMin = row.LatMin;
  ViewWindow.LatMax = row.LatMax;
  FillSeeds.SeedCount = row.SeedCount;
  for (int j = 1; j <= row.SeedCount; ++j) {
    const SeedExpr& s = row.Seeds[j - 1];
    FillSeeds.Seeds[j] = {Evaluate(s.ax, s.dx), Evaluate(s.ay, s.dy)};
  }
}

void ApplyZoomPreset(char key) {
  SetView(ViewRowForKey(key));
  ClearViewPort();
  DrawMap();
}

}  // namespace kestrel
