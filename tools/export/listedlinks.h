// The links of LinkTable as the exports list them.
#pragma once

#include <vector>

namespace kestrel {

struct ListedLink {
  int From, To;   // digipeater numbers
  bool BothWays;  // the line of To lists From too
};

// Every link of LinkTable, in its order.
std::vector<ListedLink> ListedLinks();

// True when digipeater n has a position inside the longitude and latitude
// ranges; one outside them has no place in another map format.
bool IsLocated(int n);

}  // namespace kestrel
