// The reports for scripts: JSON objects, and the route's hops as a GeoJSON
// feature collection (RFC 7946), texts in UTF-8.
#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "tools/common/texts.h"
#include "tools/route/reports.h"
#include "tools/route/shown.h"

namespace kestrel {

namespace {

std::string Call(int n) { return JsonText(TrimTrailingBlanks(Digis[n].Call)); }

std::string CallArray(const std::vector<int>& digis) {
  std::string out = "[";
  for (std::size_t i = 0; i < digis.size(); ++i) out += (i == 0 ? "" : ",") + Call(digis[i]);
  return out + "]";
}

std::string DigiFields(int n, const std::vector<std::string>& lines) {
  const Digipeater& d = Digis[n];
  return "\"number\":" + std::to_string(n) + ",\"call\":" + Call(n) +
         ",\"locator\":" + JsonText(Trimmed(d.Locator)) + ",\"kind\":" + JsonText(Trimmed(d.Kind)) +
         ",\"class\":" + JsonText(ShownClass(n)) + ",\"frequency\":" + JsonText(Trimmed(d.Frequency)) +
         ",\"description\":" + JsonText(TrimTrailingBlanks(LineDescription(lines[n])));
}

std::string RouteObject(const PlannedRoute& route, const std::vector<std::string>& lines) {
  std::string out = "{\"hops\":" + std::to_string(route.HopCount()) +
                    ",\"distance_km\":" + JsonNumber(route.TotalKm, 1) + ",\"digipeaters\":[";
  for (std::size_t i = 0; i < route.Hops.size(); ++i) {
    const RouteHop& hop = route.Hops[i];
    out += std::string(i == 0 ? "\n" : ",\n") + "{\"position\":" + std::to_string(i + 1) + "," +
           DigiFields(hop.Digi, lines) + ",\"hop_km\":" + (i == 0 ? "null" : JsonNumber(hop.Km, 1)) +
           ",\"bearing_deg\":" + (i == 0 ? "null" : JsonNumber(hop.BearingDeg, 0)) + "}";
  }
  return out + "]}";
}

std::string Position(int n) {
  return "[" + JsonNumber(static_cast<double>(Digis[n].Lon), 6) + "," +
         JsonNumber(static_cast<double>(Digis[n].Lat), 6) + "]";
}

bool IsLocated(int n) {
  const Digipeater& d = Digis[n];
  return d.Lon >= -180 && d.Lon <= 180 && d.Lat >= -90 && d.Lat <= 90;
}

void AddHopFeatures(const PlannedRoute& route, int route_number, std::string& out, const char*& separator) {
  for (std::size_t i = 1; i < route.Hops.size(); ++i) {
    const int a = route.Hops[i - 1].Digi, b = route.Hops[i].Digi;
    const std::string geometry = IsLocated(a) && IsLocated(b) ? "{\"type\":\"LineString\",\"coordinates\":[" +
                                                                    Position(a) + "," + Position(b) + "]}"
                                                              : "null";
    out += separator;
    separator = ",\n";
    out += "{\"type\":\"Feature\",\"geometry\":" + geometry + ",\"properties\":{\"route\":" +
           std::to_string(route_number) + ",\"hop\":" + std::to_string(i) + ",\"from\":" + Call(a) +
           ",\"to\":" + Call(b) + ",\"from_number\":" + std::to_string(a) + ",\"to_number\":" + std::to_string(b) +
           ",\"km\":" + JsonNumber(route.Hops[i].Km, 1) + ",\"bearing_deg\":" +
           JsonNumber(route.Hops[i].BearingDeg, 0) + "}}";
  }
}

}  // namespace

std::string RouteJson(const RouteAnswer& answer, const std::vector<std::string>& lines) {
  std::string out = "{\"from\":" + Call(answer.From) + ",\"to\":" + Call(answer.To) +
                    ",\"avoid\":" + CallArray(answer.Avoided) + ",\"route\":";
  out += answer.Route.Found() ? RouteObject(answer.Route, lines) : "null";
  out += ",\n\"alternatives_asked\":" + std::to_string(answer.AlternativesAsked) + ",\"alternatives\":[";
  for (std::size_t i = 0; i < answer.Alternatives.size(); ++i) {
    out += (i == 0 ? "\n" : ",\n") + RouteObject(answer.Alternatives[i], lines);
  }
  return out + "]}\n";
}

// Route 0 is the fewest-hop route, 1.. its alternatives.
std::string RouteGeoJson(const RouteAnswer& answer) {
  std::string out = "{\"type\":\"FeatureCollection\",\"features\":[";
  const char* separator = "\n";
  AddHopFeatures(answer.Route, 0, out, separator);
  for (std::size_t i = 0; i < answer.Alternatives.size(); ++i) {
    AddHopFeatures(answer.Alternatives[i], static_cast<int>(i + 1), out, separator);
  }
  return out + "\n]}\n";
}

std::string ReachJson(int from, const std::vector<int>& avoided, const std::vector<ReachRow>& rows) {
  std::string out = "{\"from\":" + Call(from) + ",\"avoid\":" + CallArray(avoided) + ",\"digipeaters\":[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ReachRow& row = rows[i];
    out += std::string(i == 0 ? "\n" : ",\n") + "{\"number\":" + std::to_string(row.Digi) +
           ",\"call\":" + Call(row.Digi) + ",\"hops\":" + (row.Hops < 0 ? "null" : std::to_string(row.Hops)) +
           ",\"next\":" + (row.Hops < 0 ? "null" : Call(row.Next)) + "}";
  }
  return out + "]}\n";
}

std::string WeakPointsJson(const std::vector<WeakPoint>& points) {
  std::string out = "{\"weak_points\":[";
  for (std::size_t i = 0; i < points.size(); ++i) {
    const WeakPoint& point = points[i];
    out += i == 0 ? "\n" : ",\n";
    if (point.Digi != 0) {
      out += "{\"digipeater\":" + Call(point.Digi);
    } else {
      out += "{\"link\":{\"from\":" + Call(point.From) + ",\"to\":" + Call(point.To) +
             ",\"both_ways\":" + (point.BothWays ? "true" : "false") + "}";
    }
    out += ",\"cut_off_count\":" + std::to_string(point.CutOff.size()) + ",\"cut_off\":" + CallArray(point.CutOff) + "}";
  }
  return out + "]}\n";
}

}  // namespace kestrel
