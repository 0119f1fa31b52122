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

}  // namespace kestrel
