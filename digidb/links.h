// The directed link table, grouped by LinkFrom in ascending order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "digidb/capacities.h"
#include "digidb/network.h"
#include "digidb/programnetwork.h"

namespace kestrel {

// The program's table, three parallel 1-based columns (entry 0 never used;
// LinkCost always 1): references to the link columns and LinkCount of
// ProgramNetwork, bound at constant initialisation. Written only by the
// no-argument BuildLinks (once at start-up); read by the route search, the
// link drawing and the panel's statistics.
extern std::array<std::int16_t, MaxLinks + 1>& LinkFrom;
extern std::array<std::int16_t, MaxLinks + 1>& LinkTo;
extern std::array<std::int16_t, MaxLinks + 1>& LinkCost;
extern std::int16_t& LinkCount;

// Reads every line's link list from `file`, the file net.Digis was loaded
// from, and matches each name against the calls of net.Digis. Links beyond
// MaxLinks are ignored; a line without "(", without ")", or whose first ")"
// stands before its first "(" gives no links.
void BuildLinks(Network& net, const std::string& file);

// BuildLinks(ProgramNetwork, DigiFileName).
void BuildLinks();

}  // namespace kestrel
