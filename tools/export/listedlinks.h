// The links of a network as the exports list them.
#pragma once

#include <vector>

#include "digidb/network.h"

namespace kestrel {

struct ListedLink {
  int From, To;   // digipeater numbers
  bool BothWays;  // the line of To lists From too
};

// Every link of net's link table, in its order.
std::vector<ListedLink> ListedLinks(const Network& net);

// One link per pair of different digipeaters that a link joins, in the
// order of the first link between them and as that link runs: when only one
// side lists the link, From is that side.
std::vector<ListedLink> LinkPairs(const Network& net);

// True when digipeater n of `net` has a position inside the longitude and latitude
// ranges; one outside them has no place in another map format.
bool IsLocated(const Network& net, int n);

}  // namespace kestrel
