// The network as GeoJSON: texts converted from code page 437 to UTF-8,
// positions the loader's sub-square centres, longitude first, six decimals.
// A position outside the longitude and latitude ranges is no GeoJSON
// position; such a digipeater gets a null geometry.
#include "tools/export/geojson.h"

#include <cstdio>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/kinds.h"
#include "tools/common/texts.h"
#include "tools/export/listedlinks.h"

namespace kestrel {

namespace {

std::string Position(int n) {
  char text[64];
  std::snprintf(text, sizeof text, "[%.6Lf,%.6Lf]", static_cast<long double>(Digis[n].Lon),
                static_cast<long double>(Digis[n].Lat));
  return text;
}

std::string DigiFeature(int n, const std::string& line) {
  const Digipeater& d = Digis[n];
  const std::string geometry =
      IsLocated(n) ? "{\"type\":\"Point\",\"coordinates\":" + Position(n) + "}" : "null";
  return "{\"type\":\"Feature\",\"geometry\":" + geometry + ",\"properties\":{" +
         "\"number\":" + std::to_string(n) + ",\"call\":" + JsonText(TrimTrailingBlanks(d.Call)) +
         ",\"locator\":" + JsonText(TrimTrailingBlanks(d.Locator)) + ",\"kind\":" + JsonText(Trimmed(d.Kind)) +
         ",\"class\":" + JsonText(std::string(KindClassName(ClassOfKind(d.Kind)))) +
         ",\"frequency\":" + JsonText(Trimmed(d.Frequency)) +
         ",\"description\":" + JsonText(TrimTrailingBlanks(LineDescription(line))) + "}}";
}

std::string LinkFeature(int from, int to, bool both_ways) {
  const std::string geometry = IsLocated(from) && IsLocated(to)
                                   ? "{\"type\":\"LineString\",\"coordinates\":[" + Position(from) +
                                         "," + Position(to) + "]}"
                                   : "null";
  return "{\"type\":\"Feature\",\"geometry\":" + geometry + ",\"properties\":{" +
         "\"from\":" + JsonText(TrimTrailingBlanks(Digis[from].Call)) +
         ",\"to\":" + JsonText(TrimTrailingBlanks(Digis[to].Call)) + ",\"from_number\":" + std::to_string(from) +
         ",\"to_number\":" + std::to_string(to) + ",\"both_ways\":" + (both_ways ? "true" : "false") +
         "}}";
}

}  // namespace

std::string NetworkGeoJson(const std::vector<std::string>& lines, bool with_links) {
  std::string out = "{\"type\":\"FeatureCollection\",\"features\":[";
  const char* separator = "\n";
  for (int n = 1; n <= DigiCount; ++n) {
    out += separator + DigiFeature(n, lines[n]);
    separator = ",\n";
  }
  if (with_links) {
    for (const ListedLink& link : ListedLinks()) out += separator + LinkFeature(link.From, link.To, link.BothWays);
  }
  return out + "\n]}\n";
}

}  // namespace kestrel
