// The links with their direction, and which digipeaters have a position.
#include "tools/export/listedlinks.h"

#include <set>
#include <utility>

#include "digidb/digis.h"
#include "digidb/links.h"

namespace kestrel {

std::vector<ListedLink> ListedLinks() {
  std::set<std::pair<int, int>> listed;
  for (int k = 1; k <= LinkCount; ++k) listed.emplace(LinkFrom[k], LinkTo[k]);
  std::vector<ListedLink> links;
  for (int k = 1; k <= LinkCount; ++k) {
    links.push_back({LinkFrom[k], LinkTo[k], listed.count({LinkTo[k], LinkFrom[k]}) != 0});
  }
  return links;
}

bool IsLocated(int n) {
  const Digipeater& d = Digis[n];
  return d.Lon >= -180 && d.Lon <= 180 && d.Lat >= -90 && d.Lat <= 90;
}

}  // namespace kestrel
