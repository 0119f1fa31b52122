// The network as KML: a folder per class of node kind and band, then the links.
#include "tools/export/kml.h"

#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "digidb/bands.h"
#include "digidb/digifile.h"
#include "digidb/kinds.h"
#include "digidb/listline.h"
#include "machine/palette.h"
#include "tools/common/texts.h"
#include "tools/export/classstyles.h"
#include "tools/export/listedlinks.h"

namespace kestrel {

namespace {

// The links in the map's yellow, which stands out over Google Earth's
// imagery where the map's black would vanish.
constexpr int LinkColour = 14;

// KML colours are aabbggrr.
std::string KmlColour(unsigned char r, unsigned char g, unsigned char b) {
  // Blue comes first and red last, behind ff for full opacity. The class "other" with 204, 121,
  // 167 gives ffa779cc.
  char text[16];
  std::snprintf(text, sizeof text, "ff%02x%02x%02x", b, g, r);
  return text;
}

// Longitude stands first, and no blank may follow the comma: blanks separate the positions of a
// line in KML.
std::string Coordinates(const Network& net, int n) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f,%.6f", static_cast<double>(net.Digis[n].Lon),
                static_cast<double>(net.Digis[n].Lat));
  return text;
}

std::string Styles() {
  std::string out;
  // The ids written here are what placemarks refer to. DigiPlacemark takes its id through StyleOf
  // from the same table, so a changed id stays matched.
  for (const ClassStyle& style : ClassStyles) {
    out += "<Style id=\"" + std::string(style.Id) + "\"><IconStyle><color>" +
           KmlColour(style.R, style.G, style.B) +
           "</color><scale>0.8</scale><Icon><href>http://maps.google.com/mapfiles/kml/shapes/" +
           style.Icon +
           ".png</href></Icon></IconStyle><LabelStyle><scale>0.7</scale></LabelStyle></Style>\n";
  }
  const PaletteRgb& yellow = StandardPalette[LinkColour];
  return out + "<Style id=\"link\"><LineStyle><color>" + KmlColour(yellow.r, yellow.g, yellow.b) +
         "</color><width>2</width></LineStyle></Style>\n";
}

// `name` goes in unescaped, so it must hold no markup characters; the callers pass plain literals.
// The value is converted and escaped by XmlText.
std::string Data(const std::string& name, const std::string& cp437_value) {
  return "<Data name=\"" + name + "\"><value>" + XmlText(cp437_value) + "</value></Data>";
}

// Call, description and the other listed fields are parsed anew from the whole line, while class
// and position come from `net`. Both must therefore belong to the same entry n.
std::string DigiPlacemark(const Network& net, int n, const std::string& line) {
  const ListEntry e = EntryOfLine(line);
  const std::string kind_class(KindClassName(ClassOfKind(net.Digis[n].Kind)));
  std::string out = "<Placemark><name>" + XmlText(e.Call) + "</name><description>" +
                    XmlText(e.Description) + "</description><styleUrl>#" +
                    StyleOf(ClassOfKind(net.Digis[n].Kind)).Id + "</styleUrl><ExtendedData>" +
                    Data("number", std::to_string(n)) + Data("locator", e.Locator) +
                    Data("kind", e.Kind) + Data("class", kind_class) +
                    Data("frequency", e.Frequency) + Data("links", e.Links) + "</ExtendedData>";
  if (IsLocated(net, n))
    out += "<Point><coordinates>" + Coordinates(net, n) + "</coordinates></Point>";
  return out + "</Placemark>\n";
}

// The dash between the calls is written as UTF-8 bytes and joined after XmlText, which would take
// those bytes for three code page 437 characters. For a link listed one way, `from` is the end
// that lists it, so its call stands in the description.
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

// One line per pair of digipeaters (LinkPairs) whose ends both have a
// position; no folder when there is none.
std::string LinksFolder(const Network& net) {
  // The lines are gathered before the folder is opened, because links may exist without one having
  // both ends located.
  std::string lines;
  for (const ListedLink& link : LinkPairs(net)) {
    if (IsLocated(net, link.From) && IsLocated(net, link.To))
      lines += LinkPlacemark(net, link.From, link.To, link.BothWays);
  }
  return lines.empty() ? "" : "<Folder><name>Links</name>\n" + lines + "</Folder>\n";
}

}  // namespace

std::string NetworkKml(const Network& net, const std::vector<std::string>& lines) {
  // (class, band rank, band name) -> placemarks; the classes in the order of
  // ClassStyles, which is KindClass's.
  std::map<std::tuple<KindClass, int, std::string>, std::string> folders;
  // The map sorts by class, then band rank, then band name, whatever the order in the list. Within
  // a folder the placemarks keep the list's order, since each is appended in turn. The first
  // placemark of a key creates its folder, so no folder is empty.
  for (int n = 1; n <= net.DigiCount; ++n) {
    const Band band = BandOf(net.Digis[n].Frequency);
    folders[{ClassOfKind(net.Digis[n].Kind), band.Rank, band.Name}] +=
        DigiPlacemark(net, n, lines[n]);
  }
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
      "<Document><name>Digipeaters</name><open>1</open>\n" +
      Styles();
  // Each key becomes one folder named from class and band, such as "FlexNet, 70 cm"; the rank
  // serves the sorting and is not written.
  for (const auto& [key, placemarks] : folders) {
    const std::string name = std::string(KindClassName(std::get<0>(key))) + ", " + std::get<2>(key);
    out += "<Folder><name>" + XmlText(name) + "</name>\n" + placemarks + "</Folder>\n";
  }
  return out + LinksFolder(net) + "</Document>\n</kml>\n";
}

}  // namespace kestrel
