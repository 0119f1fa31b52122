// The links with their direction, and which digipeaters have a position.
#include "tools/export/listedlinks.h"

#include <set>
#include <utility>

namespace kestrel {

std::vector<ListedLink> ListedLinks(const Network& net) {
  std::set<std::pair<int, int>> listed;
  for (int k = 1; k <= net.LinkCount; ++k) listed.emplace(net.LinkFrom[k], net.LinkTo[k]);
  std::vector<ListedLink> links;
  for (int k = 1; k <= net.LinkCount; ++k) {
    links.push_back(
        {net.LinkFrom[k], net.LinkTo[k], listed.count({net.LinkTo[k], net.LinkFrom[k]}) != 0});
  }
  return links;
}

bool IsLocated(const Network& net, int n) {
  const Digipeater& d = net.Digis[n];
  return d.Lon >= -180 && d.Lon <= 180 && d.Lat >= -90 && d.Lat <= 90;
}

}  // namespace kestrel
