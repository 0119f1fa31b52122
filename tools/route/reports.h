// What kestrel-route prints: for people (aligned columns), as JSON, and a
// route as GeoJSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "digidb/bottleneck.h"
#include "digidb/reach.h"
#include "digidb/routeplan.h"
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
  // When fewer alternatives than asked were found because no more exist:
  // what every way must pass (its Ways is the routes found).
  std::optional<Bottleneck> Limit;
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

// The weak points gathered into chains (ChainWeakPoints), one line or object
// each; with `each_point`, one line or object per weak point.
std::string WeakPointsText(const Network& net, const std::vector<WeakPoint>& points,
                           bool each_point);
std::string WeakPointsJson(const Network& net, const std::vector<WeakPoint>& points,
                           bool each_point);

}  // namespace kestrel
