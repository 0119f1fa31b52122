// Measuring FindRoute's routes and searching again without what the routes
// before used.
#include "digidb/routeplan.h"

#include "geo/greatcircle.h"

namespace kestrel {

namespace {

// Grows the vector on demand, so marks shorter than the index, even empty ones, are accepted;
// entries added on the way stay false.
void Mark(std::vector<bool>& marks, int index) {
  if (marks.size() <= static_cast<std::size_t>(index)) marks.resize(index + 1, false);
  marks[index] = true;
}

// Keeps the next search off what `route` used: its intermediates, or its
// link when it is a direct one.
void TakeOutOfService(const Network& net, const PlannedRoute& route, OutOfService& out) {
  // Both ends are skipped because the next route needs them again: of 5, 9, 2 only 9 is marked.
  // Writing i + 1 < size() also avoids unsigned wrap-around on an empty route.
  for (std::size_t i = 1; i + 1 < route.Hops.size(); ++i) Mark(out.Digis, route.Hops[i].Digi);
  if (route.Hops.size() == 2) {
    // Runs through the whole table without stopping, so a link listed twice is marked at both
    // entries. The opposite direction stays in service.
    for (int k = 1; k <= net.LinkCount; ++k) {
      if (net.LinkFrom[k] == route.Hops[0].Digi && net.LinkTo[k] == route.Hops[1].Digi)
        Mark(out.Links, k);
    }
  }
}

}  // namespace

PlannedRoute MeasureRoute(const Network& net, std::span<const std::int16_t> digis) {
  PlannedRoute route;
  for (std::size_t i = 0; i < digis.size(); ++i) {
    const int n = digis[i];
    RouteHop hop{n, 0, 0};
    // The first digipeater has none before it, so its zeros stand and add nothing to TotalKm.
    if (i > 0) {
      const Digipeater& a = net.Digis[digis[i - 1]];
      const Digipeater& b = net.Digis[n];
      const double lat1 = static_cast<double>(a.Lat), lon1 = static_cast<double>(a.Lon);
      const double lat2 = static_cast<double>(b.Lat), lon2 = static_cast<double>(b.Lon);
      hop.Km = GreatCircleKm(lat1, lon1, lat2, lon2);
      hop.BearingDeg = InitialBearingDeg(lat1, lon1, lat2, lon2);
    }
    route.TotalKm += hop.Km;
    route.Hops.push_back(hop);
  }
  return route;
}

// An unreachable destination gives an empty list, which MeasureRoute turns into a route whose
// Found() is false.
PlannedRoute PlanRoute(const Network& net, int from, int to, const OutOfService& out_of_service) {
  return MeasureRoute(net, FindRoute(net, static_cast<std::int16_t>(from),
                                     static_cast<std::int16_t>(to), &out_of_service));
}

std::vector<PlannedRoute> PlanAlternatives(const Network& net, const PlannedRoute& first, int count,
                                           OutOfService out_of_service) {
  std::vector<PlannedRoute> found;
  // front() and back() below need at least one hop.
  if (!first.Found()) return found;
  const int from = first.Hops.front().Digi;
  const int to = first.Hops.back().Digi;
  TakeOutOfService(net, first, out_of_service);
  while (static_cast<int>(found.size()) < count) {
    PlannedRoute next = PlanRoute(net, from, to, out_of_service);
    if (!next.Found()) break;
    // Must precede the move, which takes the hops out of `next`.
    TakeOutOfService(net, next, out_of_service);
    found.push_back(std::move(next));
  }
  return found;
}

}  // namespace kestrel
