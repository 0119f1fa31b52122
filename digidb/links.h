// The directed link table, grouped by LinkFrom in ascending order.
#pragma once

#include <array>
#include <cstdint>

#include "digidb/capacities.h"

namespace kestrel {

// Three parallel 1-based columns; entry 0 is never used. LinkCost is always 1.
// Written only by BuildLinks (once at start-up); read by the route search, the
// link drawing, the panel's statistics and the list tools.
extern std::array<std::int16_t, MaxLinks + 1> LinkFrom;
extern std::array<std::int16_t, MaxLinks + 1> LinkTo;
extern std::array<std::int16_t, MaxLinks + 1> LinkCost;
extern std::int16_t LinkCount;

// Reads every line's link list from the list file and matches each name
// against the calls of Digis. Links beyond MaxLinks are ignored; a line
// without "(", without ")", or whose first ")" stands before its first "("
// gives no links.
void BuildLinks();

}  // namespace kestrel
