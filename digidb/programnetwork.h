// The program's own list: the one Network instance behind the tables the
// screen reads by name (Digis, DigiCount in digis.h; LinkFrom, LinkTo,
// LinkCost, LinkCount in links.h).
#pragma once

#include "digidb/network.h"

namespace kestrel {

// Written only by the no-argument LoadDigis and BuildLinks, which the shell
// calls at start-up for the list DigiFileName names; read by the map, the
// queries and the panel, and handed by F9 to the chart. The list tools never
// use it: each reads its list into a Network of its own.
extern Network ProgramNetwork;

}  // namespace kestrel
