// The reports for scripts: JSON objects, and the route's hops as a GeoJSON
// feature collection (RFC 7946), texts in UTF-8.
#include "digidb/digifile.h"
#include "digidb/weakchains.h"
#include "tools/common/texts.h"
#include "tools/route/reports.h"
#include "tools/route/shown.h"

namespace kestrel {

namespace {

// Only trailing blanks are cut, so a leading one stays. The result is a complete JSON value,
// quotes included, which callers put straight after a colon or a comma.
std::string Call(const Network& net, int n) {
  return JsonText(TrimTrailingBlanks(net.Digis[n].Call));
}

// The comma goes before each call but the first, so an empty list gives a valid empty array.
std::string CallArray(const Network& net, const std::vector<int>& digis) {
  std::string out = "[";
  for (std::size_t i = 0; i < digis.size(); ++i) out += (i == 0 ? "" : ",") + Call(net, digis[i]);
  return out + "]";
}

// Members without the surrounding braces, so that RouteObject can put the position before them and
// the hop's own values after them. `lines` is indexed by digipeater number, as net.Digis is, and
// must reach n.
std::string DigiFields(const Network& net, int n, const std::vector<std::string>& lines) {
  const Digipeater& d = net.Digis[n];
  return "\"number\":" + std::to_string(n) + ",\"call\":" + Call(net, n) +
         ",\"locator\":" + JsonText(Trimmed(d.Locator)) + ",\"kind\":" + JsonText(Trimmed(d.Kind)) +
         ",\"class\":" + JsonText(ShownClass(net, n)) +
         ",\"frequency\":" + JsonText(Trimmed(d.Frequency)) +
         ",\"description\":" + JsonText(TrimTrailingBlanks(LineDescription(lines[n])));
}

// Stops are numbered from 1. hop_km and bearing_deg belong to the way from the previous stop, so
// the first stop has null for both.
std::string RouteObject(const Network& net, const PlannedRoute& route,
                        const std::vector<std::string>& lines) {
  std::string out = "{\"hops\":" + std::to_string(route.HopCount()) +
                    ",\"distance_km\":" + JsonNumber(route.TotalKm, 1) + ",\"digipeaters\":[";
  for (std::size_t i = 0; i < route.Hops.size(); ++i) {
    const RouteHop& hop = route.Hops[i];
    // The std::string is needed because the text that follows is a plain literal too, and two
    // literals cannot be added.
    out += std::string(i == 0 ? "\n" : ",\n") + "{\"position\":" + std::to_string(i + 1) + "," +
           DigiFields(net, hop.Digi, lines) +
           ",\"hop_km\":" + (i == 0 ? "null" : JsonNumber(hop.Km, 1)) +
           ",\"bearing_deg\":" + (i == 0 ? "null" : JsonNumber(hop.BearingDeg, 0)) + "}";
  }
  return out + "]}";
}

// Longitude comes first, the order GeoJSON fixes; swapped, the points would land elsewhere on a
// map. AddHopFeatures tests IsLocated before it calls this.
std::string Position(const Network& net, int n) {
  return "[" + JsonNumber(static_cast<double>(net.Digis[n].Lon), 6) + "," +
         JsonNumber(static_cast<double>(net.Digis[n].Lat), 6) + "]";
}

// The limits themselves count as located. A coordinate that is not a number fails its comparisons
// and is turned away like one out of range.
bool IsLocated(const Network& net, int n) {
  const Digipeater& d = net.Digis[n];
  return d.Lon >= -180 && d.Lon <= 180 && d.Lat >= -90 && d.Lat <= 90;
}

// Writes one feature per pair of neighbouring stops, hence the start at 1: four stops give hops 1
// to 3, a single stop or none gives nothing. `separator` is passed by reference and kept between
// calls, so that the first feature of a later route still gets its comma.
void AddHopFeatures(const Network& net, const PlannedRoute& route, int route_number,
                    std::string& out, const char*& separator) {
  for (std::size_t i = 1; i < route.Hops.size(); ++i) {
    const int a = route.Hops[i - 1].Digi, b = route.Hops[i].Digi;
    // A line needs both ends. Where either lacks a usable position the geometry is null, which
    // GeoJSON allows, and the hop keeps its properties.
    const std::string geometry = IsLocated(net, a) && IsLocated(net, b)
                                     ? "{\"type\":\"LineString\",\"coordinates\":[" +
                                           Position(net, a) + "," + Position(net, b) + "]}"
                                     : "null";
    out += separator;
    separator = ",\n";
    out += "{\"type\":\"Feature\",\"geometry\":" + geometry +
           ",\"properties\":{\"route\":" + std::to_string(route_number) +
           ",\"hop\":" + std::to_string(i) + ",\"from\":" + Call(net, a) +
           ",\"to\":" + Call(net, b) + ",\"from_number\":" + std::to_string(a) +
           ",\"to_number\":" + std::to_string(b) + ",\"km\":" + JsonNumber(route.Hops[i].Km, 1) +
           ",\"bearing_deg\":" + JsonNumber(route.Hops[i].BearingDeg, 0) + "}}";
  }
}

// A weak point's loss and how many it cuts off, the object left open.
std::string LossObject(const Network& net, const WeakPoint& point) {
  // Number 0 means that the point is no digipeater but a link, given by its two ends and whether
  // it runs both ways.
  const std::string loss = point.Digi != 0
                               ? "{\"digipeater\":" + Call(net, point.Digi)
                               : "{\"link\":{\"from\":" + Call(net, point.From) +
                                     ",\"to\":" + Call(net, point.To) +
                                     ",\"both_ways\":" + (point.BothWays ? "true" : "false") + "}";
  return loss + ",\"cut_off_count\":" + std::to_string(point.CutOff.Size());
}

}  // namespace

std::string RouteJson(const Network& net, const RouteAnswer& answer,
                      const std::vector<std::string>& lines) {
  std::string out = "{\"from\":" + Call(net, answer.From) + ",\"to\":" + Call(net, answer.To) +
                    ",\"avoid\":" + CallArray(net, answer.Avoided) + ",\"route\":";
  out += answer.Route.Found() ? RouteObject(net, answer.Route, lines) : "null";
  out += ",\n\"alternatives_asked\":" + std::to_string(answer.AlternativesAsked) +
         ",\"alternatives\":[";
  for (std::size_t i = 0; i < answer.Alternatives.size(); ++i) {
    out += (i == 0 ? "\n" : ",\n") + RouteObject(net, answer.Alternatives[i], lines);
  }
  out += "]";
  // The bottleneck is left out when no alternatives were asked for, and null when they were but
  // the answer holds no limit, so a script can tell the two apart.
  if (answer.AlternativesAsked > 0) {
    out += ",\n\"bottleneck\":";
    out += answer.Limit
               ? "{\"ways\":" + std::to_string(answer.Limit->Ways) +
                     ",\"digipeaters\":" + CallArray(net, answer.Limit->Digis) +
                     ",\"direct_link\":" + (answer.Limit->DirectLink ? "true" : "false") + "}"
               : "null";
  }
  return out + "}\n";
}

// Route 0 is the fewest-hop route, 1.. its alternatives.
std::string RouteGeoJson(const Network& net, const RouteAnswer& answer) {
  std::string out = "{\"type\":\"FeatureCollection\",\"features\":[";
  // The first feature follows a bare line break; AddHopFeatures then switches to a comma. Without
  // features only blank space is left between the brackets, which is still valid JSON.
  const char* separator = "\n";
  AddHopFeatures(net, answer.Route, 0, out, separator);
  for (std::size_t i = 0; i < answer.Alternatives.size(); ++i) {
    AddHopFeatures(net, answer.Alternatives[i], static_cast<int>(i + 1), out, separator);
  }
  return out + "\n]}\n";
}

// A negative hop count marks a digipeater that is not reached: hops and next are null, and
// row.Next is not looked up.
std::string ReachJson(const Network& net, int from, const std::vector<int>& avoided,
                      const std::vector<ReachRow>& rows) {
  std::string out = "{\"from\":" + Call(net, from) + ",\"avoid\":" + CallArray(net, avoided) +
                    ",\"digipeaters\":[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ReachRow& row = rows[i];
    out += std::string(i == 0 ? "\n" : ",\n") + "{\"number\":" + std::to_string(row.Digi) +
           ",\"call\":" + Call(net, row.Digi) +
           ",\"hops\":" + (row.Hops < 0 ? "null" : std::to_string(row.Hops)) +
           ",\"next\":" + (row.Hops < 0 ? "null" : Call(net, row.Next)) + "}";
  }
  return out + "]}\n";
}

std::string WeakPointsJson(const Network& net, const std::vector<WeakPoint>& points,
                           bool each_point) {
  if (each_point) {
    // A point that cuts off most of what an earlier one does names that one
    // and the rest instead: the output grows with the points, not with the
    // sum of what they cut off.
    const std::vector<int> wider = NearestSupersets(points);
    std::string out = "{\"weak_points\":[";
    for (std::size_t i = 0; i < points.size(); ++i) {
      const DigiSet& own = points[i].CutOff;
      out += (i == 0 ? "\n" : ",\n") + LossObject(net, points[i]);
      const int like = wider[i];
      // The short form is taken only when fewer calls are left over than the point itself cuts
      // off. Against a wider set of 10, a point that cuts off 7 leaves 3 and is written as the
      // difference; one that cuts off 5 leaves 5 and is written in full.
      if (like >= 0 && points[like].CutOff.Size() - own.Size() < own.Size()) {
        // The number is a zero-based index into weak_points. The object it names may itself refer
        // to another one, so a reader has to resolve them in order.
        out += ",\"cut_off_like\":" + std::to_string(like) +
               ",\"except\":" + CallArray(net, points[like].CutOff.Without(own)) + "}";
      } else {
        out += ",\"cut_off\":" + CallArray(net, own.Members()) + "}";
      }
    }
    return out + "]}\n";
  }
  const std::vector<WeakChain> chains = ChainWeakPoints(points);
  std::string out = "{\"weak_point_chains\":[";
  for (std::size_t i = 0; i < chains.size(); ++i) {
    // A chain holds indexes into `points`, so they fit only the very list that was given to
    // ChainWeakPoints.
    const WeakPoint& first = points[chains[i].Points.front()];
    out += std::string(i == 0 ? "\n" : ",\n") +
           "{\"cut_off_count\":" + std::to_string(first.CutOff.Size()) +
           ",\"cut_off\":" + CallArray(net, first.CutOff.Members()) + ",\"chain\":[";
    // Each loss carries its own cut_off_count, since the calls are spelled out for the chain's
    // first point only. The brace added here closes the object that LossObject leaves open.
    for (std::size_t k = 0; k < chains[i].Points.size(); ++k) {
      out += (k == 0 ? "" : ",") + LossObject(net, points[chains[i].Points[k]]) + "}";
    }
    out += "]}";
  }
  return out + "]}\n";
}

}  // namespace kestrel
