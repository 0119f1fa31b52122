// The network's JSON for the web page.
#include "tools/export/pagedata.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "digidb/bands.h"
#include "digidb/digifile.h"
#include "digidb/kinds.h"
#include "tools/common/texts.h"
#include "tools/export/classstyles.h"
#include "tools/export/listedlinks.h"

namespace kestrel {

namespace {

// Enough digits that the page reads back the very double the route measures
// with; null for what JSON has no number for.
std::string ExactNumber(long double value) {
  // The test comes after narrowing to double, because a long double beyond double's range turns
  // infinite there. Printed as it is, it would read inf, which a JSON parser rejects.
  if (!std::isfinite(static_cast<double>(value))) return "null";
  char text[40];
  // Seventeen significant digits bring back any IEEE double unchanged; with sign, point and
  // exponent such a text stays well within the 40 bytes.
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
  return text;
}

// The values carry no keys, so the reader goes by position, and a change of order here must be
// made in the page's script too. Only the description comes from `line`; the rest comes from the
// loaded entry, so both must belong to the same n.
std::string DigiArray(const Network& net, int n, const std::string& line) {
  const Digipeater& d = net.Digis[n];
  const std::string position =
      ExactNumber(d.Lon) + "," + ExactNumber(d.Lat) + "," + (IsLocated(net, n) ? "1" : "0");
  return "[" + JsonText(d.Call) + "," + JsonText(TrimTrailingBlanks(d.Locator)) + "," +
         JsonText(Trimmed(d.Kind)) + "," + std::to_string(static_cast<int>(ClassOfKind(d.Kind))) +
         "," + JsonText(Trimmed(d.Frequency)) + "," + JsonText(BandOf(d.Frequency).Name) + "," +
         JsonText(TrimTrailingBlanks(LineDescription(line))) + "," + position + "]";
}

// Band names in rank order, each band of the list once.
std::string BandNames(const Network& net) {
  // Keyed by rank, so that walking the map gives the bands in order. emplace leaves an existing
  // key alone: the second digipeater of a band adds nothing.
  std::map<int, std::string> bands;
  for (int n = 1; n <= net.DigiCount; ++n) {
    const Band band = BandOf(net.Digis[n].Frequency);
    bands.emplace(band.Rank, band.Name);
  }
  std::string out;
  for (const auto& [rank, name] : bands) out += (out.empty() ? "" : ",") + JsonText(name);
  return "[" + out + "]";
}

// Each entry's place in this array is the class index that DigiArray writes, so the order must
// stay that of KindClass, and the bound of 4 must follow the classes there and in ClassStyles.
std::string Classes() {
  std::string out;
  for (int c = 0; c < 4; ++c) {
    const ClassStyle& style = ClassStyles[c];
    // "#" with six hex digits and the closing null fills these eight bytes exactly, which holds
    // while each colour part lies within 0 to 255.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", style.R, style.G, style.B);
    out += std::string(c == 0 ? "" : ",") + "[" +
           JsonText(std::string(KindClassName(static_cast<KindClass>(c)))) + ",\"" + colour + "\"]";
  }
  return "[" + out + "]";
}

// Character k of the string stands for byte 80h + k. The counter is an int because an eight-bit
// one could not pass FFh to end the loop.
std::string UpperHalfOfCodePage() {
  std::string bytes;
  for (int b = 0x80; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  return JsonText(bytes);
}

}  // namespace

// `lines` is indexed with the same 1-based n as the digipeaters, so it needs DigiCount + 1
// elements. Name and date are UTF-8 already and go through Utf8JsonText, unlike the texts of the
// list.
std::string PageNetworkJson(const Network& net, const std::vector<std::string>& lines,
                            const std::string& name, const std::string& date) {
  std::string out =
      "{\"name\":" + Utf8JsonText(name) + ",\"date\":" + Utf8JsonText(date) + ",\n\"digis\":[";
  for (int n = 1; n <= net.DigiCount; ++n)
    out += (n == 1 ? "\n" : ",\n") + DigiArray(net, n, lines[n]);
  out += "],\n\"links\":[";
  // The triples lie flat in one array: links 1 to 2 at cost 5 and 2 to 3 at cost 7 become
  // 1,2,5,2,3,7.
  for (int k = 1; k <= net.LinkCount; ++k) {
    out += (k == 1 ? "" : ",") + std::to_string(net.LinkFrom[k]) + "," +
           std::to_string(net.LinkTo[k]) + "," + std::to_string(net.LinkCost[k]);
  }
  out += "],\n\"pairs\":[";
  const char* separator = "";
  for (const ListedLink& pair : LinkPairs(net)) {
    out += separator + std::to_string(pair.From) + "," + std::to_string(pair.To) + "," +
           (pair.BothWays ? "1" : "0");
    separator = ",";
  }
  return out + "],\n\"bands\":" + BandNames(net) + ",\n\"classes\":" + Classes() +
         ",\n\"cp437\":" + UpperHalfOfCodePage() + "}";
}

}  // namespace kestrel
