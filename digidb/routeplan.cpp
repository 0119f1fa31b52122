// Measuring FindRoute's routes and searching again without what the routes
// before used.
#include "digidb/routeplan.h"

#include "digidb/digis.h"
#include "digidb/links.h"
#include "geo/greatcircle.h"

namespace kestrel {

namespace {

void Mark(std::vector<bool>& marks, int index) {
  if (marks.size() <= static_cast<std::size_t>(index)) marks.resize(index + 1, false);
  marks[index] = true;
}

// Keeps the next search off what `route` used: its intermediates, or its
// link when it is a direct one.
void TakeOutOfService(const PlannedRoute& route, OutOfService& out) {
  for (std::size_t i = 1; i + 1 < route.Hops.size(); ++i) Mark(out.Digis, route.Hops[i].Digi);
  if (route.Hops.size() == 2) {
    for (int k = 1; k <= LinkCount; ++k) {
      if (LinkFrom[k] == route.Hops[0].Digi && LinkTo[k] == route.Hops[1].Digi) Mark(out.Links, k);
    }
  }
}

}  // namespace

PlannedRoute PlanRoute(int from, int to, const OutOfService& out_of_service) {
  PlannedRoute route;
  if (!FindRoute(static_cast<std::int16_t>(from), static_cast<std::int16_t>(to), &out_of_service)) return route;
  for (int i = 1; i <= RouteLength; ++i) {
    const int n = RouteList[i];
    RouteHop hop{n, 0, 0};
    if (i > 1) {
      const Digipeater& a = Digis[RouteList[i - 1]];
      const Digipeater& b = Digis[n];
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

std::vector<PlannedRoute> PlanAlternatives(const PlannedRoute& first, int count,
                                           OutOfService out_of_service) {
  std::vector<PlannedRoute> found;
  if (!first.Found()) return found;
  const int from = first.Hops.front().Digi;
  const int to = first.Hops.back().Digi;
  TakeOutOfService(first, out_of_service);
  while (static_cast<int>(found.size()) < count) {
    PlannedRoute next = PlanRoute(from, to, out_of_service);
    if (!next.Found()) break;
    TakeOutOfService(next, out_of_service);
    found.push_back(std::move(next));
  }
  return found;
}

}  // namespace kestrel
