// Fewest-hop route search over the link table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "digidb/capacities.h"

namespace kestrel {

// After a successful search RouteList[1..RouteLength] holds the route from
// source to destination, both ends included. Written only by FindRoute; read
// by Autorouting, which prints and draws the route, and by PlanRoute, which
// measures it for the route tool.
extern std::array<std::int16_t, MaxRouteNodes + 1> RouteList;
extern std::int16_t RouteLength;

// RouteLength after a search that found no route: far above any length a
// caller could take for a route.
inline constexpr std::int16_t NoRouteLength = 32767;

// Digipeaters and links a search passes by: Digis[n] is out of service when
// entry n is true, link k of the link table when Links[k] is; entries beyond
// the end of either vector are in service.
struct OutOfService {
  std::vector<bool> Digis;
  std::vector<bool> Links;
};

// Searches from `source` to `destination` (both 1..DigiCount). Returns true
// and leaves the route in RouteList/RouteLength when the destination can be
// reached; otherwise returns false with RouteLength = NoRouteLength. With
// `out_of_service` the route keeps off those digipeaters and links; the two
// ends count as in service.
bool FindRoute(std::int16_t source, std::int16_t destination,
               const OutOfService* out_of_service = nullptr);

// What the search from one source settles when it runs on to the end: for
// every digipeater n (1..DigiCount), Hops[n] and Previous[n], the digipeater
// before it on the route FindRoute returns for (source, n). Unreached
// digipeaters, and the source itself, have Hops -1 and Previous 0 (the
// source's Hops is 0).
struct RouteTree {
  std::vector<std::int16_t> Hops;
  std::vector<std::int16_t> Previous;
};

RouteTree SearchAllFrom(std::int16_t source, const OutOfService* out_of_service = nullptr);

}  // namespace kestrel
