// Fewest-hop route search over the link table.
#pragma once

#include <array>
#include <cstdint>

#include "digidb/capacities.h"

namespace kestrel {

// After a successful search RouteList[1..RouteLength] holds the route from
// source to destination, both ends included. Written only by FindRoute; read
// by Autorouting, which prints and draws the route.
extern std::array<std::int16_t, MaxRouteNodes + 1> RouteList;
extern std::int16_t RouteLength;

// RouteLength after a search that found no route: far above any length a
// caller could take for a route.
inline constexpr std::int16_t NoRouteLength = 32767;

// Searches from `source` to `destination` (both 1..DigiCount). Returns true
// and leaves the route in RouteList/RouteLength when the destination can be
// reached; otherwise returns false with RouteLength = NoRouteLength.
bool FindRoute(std::int16_t source, std::int16_t destination);

}  // namespace kestrel
