// The network as GeoJSON: texts converted from code page 437 to UTF-8,
// positions the loader's sub-square centres, longitude first, six decimals.
// A position outside the longitude and latitude ranges is no GeoJSON
// position; such a digipeater gets a null geometry.
#include "tools/export/geojson.h"

#include <cstdio>

#include "digidb/digifile.h"
#include "digidb/kinds.h"
#include "tools/common/texts.h"
#include "tools/export/listedlinks.h"

namespace kestrel {

namespace {

// The casts match the L in %.6Lf, whatever type the coordinates have. Longitude 13.4 and latitude
// 52.5 give [13.400000,52.500000].
std::string Position(const Network& net, int n) {
  char text[64];
  std::snprintf(text, sizeof text, "[%.6Lf,%.6Lf]", static_cast<long double>(net.Digis[n].Lon),
                static_cast<long double>(net.Digis[n].Lat));
  return text;
}

// The description comes from the entry's whole line, the other properties from the record in
// `net`, so `line` must be the line of entry n. The number is the entry's index, the same one that
// link features give as from_number and to_number.
std::string DigiFeature(const Network& net, int n, const std::string& line) {
  const Digipeater& d = net.Digis[n];
  const std::string geometry =
      IsLocated(net, n) ? "{\"type\":\"Point\",\"coordinates\":" + Position(net, n) + "}" : "null";
  return "{\"type\":\"Feature\",\"geometry\":" + geometry + ",\"properties\":{" +
         "\"number\":" + std::to_string(n) + ",\"call\":" + JsonText(TrimTrailingBlanks(d.Call)) +
         ",\"locator\":" + JsonText(TrimTrailingBlanks(d.Locator)) + ",\"kind\":" + JsonText(Trimmed(d.Kind)) +
         ",\"class\":" + JsonText(std::string(KindClassName(ClassOfKind(d.Kind)))) +
         ",\"frequency\":" + JsonText(Trimmed(d.Frequency)) +
         ",\"description\":" + JsonText(TrimTrailingBlanks(LineDescription(line))) + "}}";
}

// One end without a position is enough for a null geometry. The feature is still written, so the
// link remains in the properties.
std::string LinkFeature(const Network& net, int from, int to, bool both_ways) {
  const std::string geometry = IsLocated(net, from) && IsLocated(net, to)
                                   ? "{\"type\":\"LineString\",\"coordinates\":[" +
                                         Position(net, from) + "," + Position(net, to) + "]}"
                                   : "null";
  return "{\"type\":\"Feature\",\"geometry\":" + geometry + ",\"properties\":{" +
         "\"from\":" + JsonText(TrimTrailingBlanks(net.Digis[from].Call)) +
         ",\"to\":" + JsonText(TrimTrailingBlanks(net.Digis[to].Call)) +
         ",\"from_number\":" + std::to_string(from) + ",\"to_number\":" + std::to_string(to) +
         ",\"both_ways\":" + (both_ways ? "true" : "false") + "}}";
}

}  // namespace

std::string NetworkGeoJson(const Network& net, const std::vector<std::string>& lines,
                           bool with_links) {
  std::string out = "{\"type\":\"FeatureCollection\",\"features\":[";
  // The first feature follows a bare line feed and each later one a comma and a line feed, so no
  // comma is left before the closing bracket. The links go on with the same separator.
  const char* separator = "\n";
  // Entry n goes with lines[n], so `lines` needs an unused element 0 and at least DigiCount
  // elements after it.
  for (int n = 1; n <= net.DigiCount; ++n) {
    out += separator + DigiFeature(net, n, lines[n]);
    separator = ",\n";
  }
  if (with_links) {
    for (const ListedLink& link : LinkPairs(net))
      out += separator + LinkFeature(net, link.From, link.To, link.BothWays);
  }
  return out + "\n]}\n";
}

}  // namespace kestrel
