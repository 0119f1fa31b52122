// Fewest-hop route search over the link table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "digidb/capacities.h"
#include "digidb/network.h"
#include "digidb/outofservice.h"

namespace kestrel {

// After a successful search of the program's tables RouteList[1..RouteLength]
// holds the route from source to destination, both ends included. Written
// only by the FindRoute without a Network; read by Autorouting, which prints
// and draws the route.
extern std::array<std::int16_t, MaxRouteNodes + 1> RouteList;
extern std::int16_t RouteLength;

// RouteLength after a search that found no route: far above any length a
// caller could take for a route.
inline constexpr std::int16_t NoRouteLength = 32767;

// The fewest-hop route over `net` from `source` to `destination` (both
// 1..net.DigiCount), source first and destination last; empty when the
// destination cannot be reached. With `out_of_service` the route keeps off
// those digipeaters and links; the two ends count as in service. Of equally
// short routes both forms of FindRoute return the same one: the search's
// order decides (Settle in route.cpp).
std::vector<std::int16_t> FindRoute(const Network& net, std::int16_t source,
                                    std::int16_t destination,
                                    const OutOfService* out_of_service = nullptr);

// The same search over the program's tables. Returns true and leaves the route
// in RouteList/RouteLength when the destination can be reached; otherwise
// returns false with RouteLength = NoRouteLength.
bool FindRoute(std::int16_t source, std::int16_t destination,
               const OutOfService* out_of_service = nullptr);

// What the search from one source settles when it runs on to the end: for
// every digipeater n (1..net.DigiCount), Hops[n] and Previous[n], the
// digipeater before it on the route FindRoute returns for (source, n).
// Unreached digipeaters, and the source itself, have Hops -1 and Previous 0
// (the source's Hops is 0).
struct RouteTree {
  std::vector<std::int16_t> Hops;
  std::vector<std::int16_t> Previous;
};

RouteTree SearchAllFrom(const Network& net, std::int16_t source,
                        const OutOfService* out_of_service = nullptr);

}  // namespace kestrel
