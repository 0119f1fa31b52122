// The network as comma-separated values for spreadsheets: one table of the
// digipeaters, which kestrel-import reads back into a list, and one of the
// links.
#pragma once

#include <string>
#include <vector>

#include "digidb/network.h"

namespace kestrel {

// The header of the digipeater table, in its order.
inline constexpr const char* DigipeaterColumns[] = {"call",  "locator",   "latitude", "longitude",   "kind",
                                                    "class", "frequency", "links",    "description", "extra"};

// A header row, then one row per digipeater of `net`: the parts of its line (see
// EntryOfLine) in UTF-8, the class of its kind, and the loader's sub-square
// centre with six decimals where the locator is a valid one (empty cells
// where it is not, so that they read back to no position). `lines` are the
// entries' whole lines, 1-based.
std::string DigipeatersCsv(const Network& net, const std::vector<std::string>& lines);

// A header row, then one row per link of `net`: from, to (calls),
// from_number, to_number, both_ways (true or false) and km, the great-circle
// length between the sub-square centres with one decimal (empty where an end
// has no position).
std::string LinksCsv(const Network& net);

}  // namespace kestrel
