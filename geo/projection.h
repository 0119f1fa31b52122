// The projection between degrees and the pixels of a map rectangle: a plain
// linear mapping of a geographic window onto the rectangle, north up.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/real.h"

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

// Pixel x of a longitude / pixel y of a latitude. The scale is the
// rectangle's width (height) in pixels over the window's width (height) in
// degrees, evaluated in extended precision.
inline std::int16_t ProjectLon(const GeoWindow& w, const MapRect& r, Real lon) {
  const long double width = r.Right - r.Left;
  const long double sx = width / (static_cast<long double>(w.LonMax) - w.LonMin);
  return ToCoordinate(sx * (static_cast<long double>(lon) - w.LonMin));
}

inline std::int16_t ProjectLat(const GeoWindow& w, const MapRect& r, Real lat) {
  const long double height = r.Bottom - r.Top;
  const long double sy = height / (static_cast<long double>(w.LatMax) - w.LatMin);
  return ToCoordinate(r.Bottom - sy * (static_cast<long double>(lat) - w.LatMin));
}

// The geographic position of a pixel, the inverse of the two above before
// their rounding; no clamping.
void UnprojectPixel(const GeoWindow& w, const MapRect& r, std::int16_t x, std::int16_t y, Real& lon,
                    Real& lat);

}  // namespace kestrel
