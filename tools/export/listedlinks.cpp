// The links with their direction, the pairs they join, and which
// digipeaters have a position.
#include "tools/export/listedlinks.h"

#include <algorithm>
#include <set>
#include <utility>

namespace kestrel {

std::vector<ListedLink> ListedLinks(const Network& net) {
  std::set<std::pair<int, int>> listed;
  // All directions are gathered first, since the reverse of a link may stand later in the table.
  for (int k = 1; k <= net.LinkCount; ++k) listed.emplace(net.LinkFrom[k], net.LinkTo[k]);
  std::vector<ListedLink> links;
  for (int k = 1; k <= net.LinkCount; ++k) {
    links.push_back(
        {net.LinkFrom[k], net.LinkTo[k], listed.count({net.LinkTo[k], net.LinkFrom[k]}) != 0});
  }
  return links;
}

std::vector<ListedLink> LinkPairs(const Network& net) {
  std::set<std::pair<int, int>> seen;
  std::vector<ListedLink> pairs;
  for (const ListedLink& link : ListedLinks(net)) {
    // The ordered pair makes 5 to 2 and 2 to 5 the same key, (2, 5), so the one listed first is
    // kept with its direction and its BothWays. A link from a digipeater to itself is dropped.
    if (link.From != link.To && seen.insert(std::minmax(link.From, link.To)).second)
      pairs.push_back(link);
  }
  return pairs;
}

bool IsLocated(const Network& net, int n) {
  const Digipeater& d = net.Digis[n];
  // The limits themselves count as inside: longitude 180 is a position, 180.5 is not.
  return d.Lon >= -180 && d.Lon <= 180 && d.Lat >= -90 && d.Lat <= 90;
}

}  // namespace kestrel
