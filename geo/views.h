// The six fixed views of the map: the geographic window of each and the seed
// points from which its sea is filled.
#pragma once

#include <array>
#include <cstdint>

#include "geo/projection.h"

namespace kestrel {

// A seed coordinate is an offset from one of these edges of the map
// rectangle; HalfMapRight is MapRight divided by 2 and cut toward zero.
enum class SeedAnchor { Zero, MapRight, HalfMapRight, MapBottom };

struct SeedExpr {
  SeedAnchor AnchorX;
  std::int16_t OffsetX;
  SeedAnchor AnchorY;
  std::int16_t OffsetY;
};

struct SeedPoint {
  std::int16_t x, y;
};

struct ViewRow {
  char Key;  // the digit key that chooses the view
  long double LonMin, LonMax, LatMin, LatMax;
  std::int16_t SeedCount;
  std::array<SeedExpr, 5> Seeds;  // the first SeedCount are used
};

// The digit keys of the views, in the order of the table.
inline constexpr std::array<char, 6> ViewKeys = {'0', '1', '2', '3', '4', '5'};

// The row of key '0' to '5'; any other key gives the Europe row (key '0').
const ViewRow& ViewRowForKey(char key);
// The row's window, each bound stored as a Real.
GeoWindow WindowOf(const ViewRow& row);
// A seed's pixel in the map rectangle `r`.
SeedPoint SeedPosition(const SeedExpr& seed, const MapRect& r);

}  // namespace kestrel
