// The network as KML: folders by node kind, then by band, then the links.
#include "tools/export/kml.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "digidb/bands.h"
#include "digidb/digifile.h"
#include "digidb/kinds.h"
#include "digidb/listline.h"
#include "machine/palette.h"
#include "tools/common/texts.h"
#include "tools/export/listedlinks.h"

namespace kestrel {

namespace {

// The map's colour numbers of the marker classes and of the lines drawn in
// Google Earth over its imagery: yellow, where the map's black would vanish.
int ColourOfClass(KindClass c) {
  switch (c) {
    case KindClass::TheNet:
    case KindClass::FlexNet: return 12;
    case KindClass::BBS: return 10;
    case KindClass::Other: break;
  }
  return 11;
}
constexpr int LinkColour = 14;

// KML colours are aabbggrr.
std::string KmlColour(int colour) {
  const PaletteRgb& rgb = StandardPalette[colour];
  char text[16];
  std::snprintf(text, sizeof text, "ff%02x%02x%02x", rgb.b, rgb.g, rgb.r);
  return text;
}

std::string Coordinates(const Network& net, int n) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f,%.6f", static_cast<double>(net.Digis[n].Lon),
                static_cast<double>(net.Digis[n].Lat));
  return text;
}

// A kind's style: one per code of KindTable, one for all other kinds.
std::string StyleId(const std::string& kind) {
  return IsKnownKind(kind) ? "kind-" + kind.substr(1) : "kind-other";
}

std::string MarkerStyle(const std::string& id, const std::string& colour) {
  return "<Style id=\"" + id + "\"><IconStyle><color>" + colour +
         "</color><scale>0.8</scale></IconStyle><LabelStyle><scale>0.7</scale></LabelStyle></Style>\n";
}

std::string Styles() {
  std::string out;
  for (const KindEntry& entry : KindTable) {
    out += MarkerStyle(StyleId(std::string(entry.Kind)), KmlColour(ColourOfClass(entry.Class)));
  }
  out += MarkerStyle("kind-other", KmlColour(ColourOfClass(KindClass::Other)));
  return out + "<Style id=\"link\"><LineStyle><color>" + KmlColour(LinkColour) +
         "</color><width>2</width></LineStyle></Style>\n";
}

std::string Data(const std::string& name, const std::string& cp437_value) {
  return "<Data name=\"" + name + "\"><value>" + XmlText(cp437_value) + "</value></Data>";
}

std::string DigiPlacemark(const Network& net, int n, const std::string& line) {
  const ListEntry e = EntryOfLine(line);
  const std::string kind_class(KindClassName(ClassOfKind(net.Digis[n].Kind)));
  std::string out = "<Placemark><name>" + XmlText(e.Call) + "</name><description>" +
                    XmlText(e.Description) + "</description><styleUrl>#" +
                    StyleId(net.Digis[n].Kind) + "</styleUrl><ExtendedData>" +
                    Data("number", std::to_string(n)) + Data("locator", e.Locator) +
                    Data("kind", e.Kind) + Data("class", kind_class) +
                    Data("frequency", e.Frequency) + Data("links", e.Links) + "</ExtendedData>";
  if (IsLocated(net, n))
    out += "<Point><coordinates>" + Coordinates(net, n) + "</coordinates></Point>";
  return out + "</Placemark>\n";
}

// The kinds in the order of KindTable, then the others by their text; an
// empty kind last.
using KindKey = std::tuple<int, bool, std::string>;
KindKey KeyOfKind(const std::string& kind) {
  for (std::size_t k = 0; k < KindTable.size(); ++k) {
    if (KindTable[k].Kind == kind) return {static_cast<int>(k), false, kind};
  }
  const std::string text = Trimmed(kind);
  return {static_cast<int>(KindTable.size()), text.empty(), text};
}

std::string KindFolderName(const std::string& kind) {
  const std::string text = Trimmed(kind);
  const std::string kind_class(KindClassName(ClassOfKind(kind)));
  return text.empty() ? "No kind (" + kind_class + ")" : "Kind " + text + " (" + kind_class + ")";
}

// The band with its kind, so that the folder is told from the other kinds'
// folders of the band where the folders are shown side by side (QGIS layers).
std::string BandFolderName(const Band& band, const std::string& kind) {
  const std::string text = Trimmed(kind);
  return band.Name + (text.empty() ? ", no kind" : ", kind " + text);
}

std::string LinkPlacemark(const Network& net, int from, int to, bool both_ways) {
  const std::string a = XmlText(Trimmed(net.Digis[from].Call));
  const std::string b = XmlText(Trimmed(net.Digis[to].Call));
  return "<Placemark><name>" + a + " \xE2\x80\x93 " + b + "</name><description>" +
         (both_ways ? std::string("both ways") : "listed by " + a + " only") +
         "</description><styleUrl>#link</styleUrl><LineString><tessellate>1</"
         "tessellate><coordinates>" +
         Coordinates(net, from) + " " + Coordinates(net, to) +
         "</coordinates></LineString></Placemark>\n";
}

// One line per pair of digipeaters, in the order of the first link between
// them; a link from a digipeater to itself draws no line.
std::string LinksFolder(const Network& net) {
  std::string out = "<Folder><name>Links</name>\n";
  std::set<std::pair<int, int>> drawn;
  for (const ListedLink& link : ListedLinks(net)) {
    if (link.From == link.To || !IsLocated(net, link.From) || !IsLocated(net, link.To)) continue;
    if (!drawn.insert(std::minmax(link.From, link.To)).second) continue;
    out += LinkPlacemark(net, link.From, link.To, link.BothWays);
  }
  return out + "</Folder>\n";
}

}  // namespace

std::string NetworkKml(const Network& net, const std::vector<std::string>& lines) {
  // kind -> band -> placemarks, each folder in its order.
  std::map<KindKey, std::pair<std::string, std::map<std::pair<int, std::string>, std::string>>> folders;
  for (int n = 1; n <= net.DigiCount; ++n) {
    auto& [kind_name, bands] = folders[KeyOfKind(net.Digis[n].Kind)];
    kind_name = KindFolderName(net.Digis[n].Kind);
    const Band band = BandOf(net.Digis[n].Frequency);
    bands[{band.Rank, BandFolderName(band, net.Digis[n].Kind)}] += DigiPlacemark(net, n, lines[n]);
  }
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
      "<Document><name>Digipeaters</name><open>1</open>\n" +
      Styles();
  for (const auto& [key, folder] : folders) {
    out += "<Folder><name>" + XmlText(folder.first) + "</name>\n";
    for (const auto& [band, placemarks] : folder.second) {
      out += "<Folder><name>" + XmlText(band.second) + "</name>\n" + placemarks + "</Folder>\n";
    }
    out += "</Folder>\n";
  }
  return out + LinksFolder(net) + "</Document>\n</kml>\n";
}

}  // namespace kestrel
