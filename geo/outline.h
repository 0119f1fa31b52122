// The built-in outline of coasts and land borders.
#pragma once

#include <array>

#include "runtime/real.h"

namespace kestrel {

struct OutlinePoint {
  Real Lat;
  Real Lon;
};

inline constexpr int OutlineEntries = 330;
inline constexpr long double PenUpMarker = 9999.0L;

// 1-based; entry 0 is never used. An entry whose latitude is PenUpMarker starts
// a new polyline with the entry after it. Constant; read by DrawMap.
extern const std::array<OutlinePoint, OutlineEntries + 1> Outline;

// Outline's polylines in order, without the markers, each value a double
// equal to its Real (a Real's 40-bit significand and exponent fit a double):
// polyline k, from 0, is points First[k] to First[k + 1] - 1 of Lat and Lon,
// numbered from 0. Constant, made from Outline; read by DrawMap.
struct OutlinePolylines {
  std::array<double, OutlineEntries> Lat, Lon;
  std::array<int, OutlineEntries> First;
  int PolylineCount;  // First[PolylineCount] is the number of points
};
extern const OutlinePolylines OutlineInDoubles;

}  // namespace kestrel
