// The projection between degrees and the pixels of a map rectangle: a plain
// linear mapping of a geographic window onto the rectangle, north up.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "runtime/real.h"

namespace kestrel {

struct GeoWindow {
  Real LonMin, LonMax, LatMin, LatMax;
};

// A rectangle of pixels, edges inclusive, y growing downwards.
struct MapRect {
  std::int16_t Left, Right, Top, Bottom;
};

// A projected value as a 16-bit coordinate, rounded halves to even. Beyond
// the range it is held at the nearest end, far off the map, so it can never
// wrap round onto it.
inline std::int16_t ToCoordinate(long double v) {
  constexpr long double lo = std::numeric_limits<std::int16_t>::min();
  constexpr long double hi = std::numeric_limits<std::int16_t>::max();
  // rint gives what nearbyint gives; it may raise the inexact flag, which
  // nothing reads, and so spares saving and restoring the floating-point
  // environment on every point.
  const long double r = std::rint(v);
  if (!(r >= lo)) return std::numeric_limits<std::int16_t>::min();
  if (r > hi) return std::numeric_limits<std::int16_t>::max();
  // r is a whole number in range, so going through double and int is exact;
  // a direct long double to int16 conversion switches the x87 rounding mode
  // around every point, whose cost depends on where the code lands.
  return static_cast<std::int16_t>(static_cast<int>(static_cast<double>(r)));
}

// What projecting through a window onto a rectangle needs, worked out once
// for many points: the scales are the rectangle's width (height) in pixels
// over the window's width (height) in degrees, in extended precision.
struct ProjectionScales {
  long double LonMin, LatMin, XScale, YScale, Bottom;
};

inline ProjectionScales ScalesOf(const GeoWindow& w, const MapRect& r) {
  const long double width = r.Right - r.Left;
  const long double height = r.Bottom - r.Top;
  return {w.LonMin, w.LatMin, width / (static_cast<long double>(w.LonMax) - w.LonMin),
          height / (static_cast<long double>(w.LatMax) - w.LatMin), static_cast<long double>(r.Bottom)};
}

// Pixel x of a longitude / pixel y of a latitude, the degrees being a Real's
// value (or any other long double).
inline std::int16_t ProjectLon(const ProjectionScales& s, long double lon) {
  return ToCoordinate(s.XScale * (lon - s.LonMin));
}

inline std::int16_t ProjectLat(const ProjectionScales& s, long double lat) {
  return ToCoordinate(s.Bottom - s.YScale * (lat - s.LatMin));
}

// x[i] = ProjectLon(s, lon[i]) and y[i] = ProjectLat(s, lat[i]) for every i,
// pixel for pixel, mostly in double arithmetic; the four spans have one size.
void ProjectPoints(const ProjectionScales& s, std::span<const double> lon,
                   std::span<const double> lat, std::span<std::int16_t> x,
                   std::span<std::int16_t> y);

inline std::int16_t ProjectLon(const GeoWindow& w, const MapRect& r, Real lon) {
  return ProjectLon(ScalesOf(w, r), lon);
}

inline std::int16_t ProjectLat(const GeoWindow& w, const MapRect& r, Real lat) {
  return ProjectLat(ScalesOf(w, r), lat);
}

// The geographic position of a pixel, the inverse of the two above before
// their rounding; no clamping.
void UnprojectPixel(const GeoWindow& w, const MapRect& r, std::int16_t x, std::int16_t y, Real& lon,
                    Real& lat);

}  // namespace kestrel
