// The reach table from one run of the route search to its end.
#include "digidb/reach.h"

#include <algorithm>

namespace kestrel {

// Takes hops from the search tree, finds each route's first step by walking back from its end, and
// sorts stably to keep list order among equals.
std::vector<ReachRow> ReachTable(const Network& net, int from, const OutOfService& out_of_service) {
  const RouteTree tree = SearchAllFrom(net, static_cast<std::int16_t>(from), &out_of_service);
  std::vector<ReachRow> rows;
  for (int n = 1; n <= net.DigiCount; ++n) {
    const bool avoided = static_cast<std::size_t>(n) < out_of_service.Digis.size() && out_of_service.Digis[n];
    if (n == from || avoided) continue;
    ReachRow row{n, tree.Hops[n], 0};
    if (row.Hops > 0) {
      // On the route 1, 4, 7, 9 from 1, Next goes 9, 7, 4 and stops.
      row.Next = n;
      while (tree.Previous[row.Next] != from) row.Next = tree.Previous[row.Next];
    }
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const ReachRow& a, const ReachRow& b) {
    // Without this test -1 would sort first.
    if ((a.Hops < 0) != (b.Hops < 0)) return b.Hops < 0;
    return a.Hops < b.Hops;
  });
  return rows;
}

}  // namespace kestrel
