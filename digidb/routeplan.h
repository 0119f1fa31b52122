// Routes with the length and direction of every hop, and the alternatives
// to a route.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "digidb/route.h"

namespace kestrel {

struct RouteHop {
  int Digi;
  double Km;          // great circle from the digipeater before; 0 for the first
  double BearingDeg;  // initial bearing from the digipeater before; 0 for the first
};

struct PlannedRoute {
  std::vector<RouteHop> Hops;  // source first, destination last; empty: no route
  double TotalKm = 0;

  bool Found() const { return !Hops.empty(); }
  int HopCount() const { return static_cast<int>(Hops.size()) - 1; }
};

// The digipeaters `digis` of `net` (source first) as a route, measured
// between the locator centres.
PlannedRoute MeasureRoute(const Network& net, std::span<const std::int16_t> digis);

// The route FindRoute gives over `net` from `from` to `to` with
// `out_of_service` passed by, measured between the locator centres.
PlannedRoute PlanRoute(const Network& net, int from, int to, const OutOfService& out_of_service);

// Up to `count` further routes after `first`: each the fewest-hop route that
// shares no intermediate digipeater with `first` or the routes before it and
// is not the direct link of a route before it. Fewer when no more exist.
std::vector<PlannedRoute> PlanAlternatives(const Network& net, const PlannedRoute& first, int count,
                                           OutOfService out_of_service);

}  // namespace kestrel
