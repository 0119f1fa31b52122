// What kestrel-route prints: for people (aligned columns), as JSON, and a
// route as GeoJSON.
#pragma once

#include <string>
#include <vector>

#include "digidb/routeplan.h"
#include "digidb/reach.h"
#include "digidb/weakpoints.h"

namespace kestrel {

// One route request and its answer. `lines` are the entries' whole lines,
// 1-based, for their descriptions.
struct RouteAnswer {
  int From = 0, To = 0;
  std::vector<int> Avoided;
  PlannedRoute Route;
  int AlternativesAsked = 0;
  std::vector<PlannedRoute> Alternatives;
};

std::string RouteText(const Network& net, const RouteAnswer& answer,
                      const std::vector<std::string>& lines);
std::string RouteJson(const Network& net, const RouteAnswer& answer,
                      const std::vector<std::string>& lines);
// Every hop of the route and its alternatives as a LineString feature.
std::string RouteGeoJson(const Network& net, const RouteAnswer& answer);

std::string ReachText(const Network& net, int from, const std::vector<int>& avoided,
                      const std::vector<ReachRow>& rows, const std::vector<std::string>& lines);
std::string ReachJson(const Network& net, int from, const std::vector<int>& avoided,
                      const std::vector<ReachRow>& rows);

std::string WeakPointsText(const Network& net, const std::vector<WeakPoint>& points);
std::string WeakPointsJson(const Network& net, const std::vector<WeakPoint>& points);

}  // namespace kestrel
