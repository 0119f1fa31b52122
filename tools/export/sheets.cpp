// The digipeaters and the links as CSV tables.
#include "tools/export/sheets.h"

#include <iterator>

#include "digidb/digifile.h"
#include "digidb/gridlocator.h"
#include "digidb/kinds.h"
#include "digidb/listline.h"
#include "geo/greatcircle.h"
#include "runtime/console.h"
#include "runtime/csv.h"
#include "tools/common/texts.h"
#include "tools/export/listedlinks.h"

namespace kestrel {

namespace {

double Lat(const Network& net, int n) {
  return static_cast<double>(net.Digis[n].Lat);
}
double Lon(const Network& net, int n) {
  return static_cast<double>(net.Digis[n].Lon);
}

}  // namespace

// The cells must keep the order of DigipeaterColumns, which gives the header. Texts are taken from
// the line as written, but position and class from the loaded entry, so lines[n] and Digis[n] must
// be the same digipeater.
std::string DigipeatersCsv(const Network& net, const std::vector<std::string>& lines) {
  std::string out = CsvLine({std::begin(DigipeaterColumns), std::end(DigipeaterColumns)});
  for (int n = 1; n <= net.DigiCount; ++n) {
    const ListEntry e = EntryOfLine(lines[n]);
    // Without this test an entry with no usable locator would show whatever numbers its position
    // fields hold as if they were a real place.
    const bool placed = IsValidLocator(net.Digis[n].Locator);
    out +=
        CsvLine({SheetTextCell(Cp437ToUtf8(e.Call)), SheetTextCell(Cp437ToUtf8(e.Locator)),
                 placed ? JsonNumber(Lat(net, n), 6) : "", placed ? JsonNumber(Lon(net, n), 6) : "",
                 SheetTextCell(Cp437ToUtf8(e.Kind)),
                 std::string(KindClassName(ClassOfKind(net.Digis[n].Kind))),
                 SheetTextCell(Cp437ToUtf8(e.Frequency)), SheetTextCell(Cp437ToUtf8(e.Links)),
                 SheetTextCell(Cp437ToUtf8(e.Description)), SheetTextCell(Cp437ToUtf8(e.Extra))});
  }
  return out;
}

// Writes a row per entry of the link table, not per pair: when 3 and 8 list each other, there is a
// row from 3 to 8 and another from 8 to 3, both with both_ways true. LinkPairs would give that
// pair once.
std::string LinksCsv(const Network& net) {
  std::string out = CsvLine({"from", "to", "from_number", "to_number", "both_ways", "km"});
  for (const ListedLink& link : ListedLinks(net)) {
    // A distance needs both ends, so one digipeater without a position leaves the km cell empty
    // while the row itself stays.
    const bool located = IsLocated(net, link.From) && IsLocated(net, link.To);
    // Calls are stored with their padding blanks, which would otherwise end up in the cells and
    // spoil comparisons in a spreadsheet.
    out += CsvLine({SheetTextCell(Cp437ToUtf8(TrimTrailingBlanks(net.Digis[link.From].Call))),
                    SheetTextCell(Cp437ToUtf8(TrimTrailingBlanks(net.Digis[link.To].Call))),
                    std::to_string(link.From), std::to_string(link.To),
                    link.BothWays ? "true" : "false",
                    located ? JsonNumber(GreatCircleKm(Lat(net, link.From), Lon(net, link.From),
                                                       Lat(net, link.To), Lon(net, link.To)),
                                         1)
                            : ""});
  }
  return out;
}

}  // namespace kestrel
