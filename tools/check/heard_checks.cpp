// Warnings about digipeaters and links the network's broadcasts no longer told of.
#include "tools/check/heard_checks.h"

#include <algorithm>
#include <set>
#include <utility>

#include "heard/stale.h"
#include "heard/utctime.h"

namespace kestrel {

void CheckHeard(const CheckInput& in, const std::vector<HeardLink>& heard, int days,
                Findings& out) {
  const Network& net = in.Net;
  const StaleEntries stale = FindStale(net, heard, days);
  const std::string since = " not heard since " + UtcIsoText(stale.Cutoff) +
                            ": no broadcast in the heard file names it since then";
  for (int d = 1; d <= net.DigiCount; ++d) {
    if (stale.Digis[d] && !IsEmptyEntry(in, d))
      out.push_back({d, false, MessageCall(net, d) + since});
  }
  // The table is grouped by LinkFrom in ascending order, so a pair is met
  // first at the first line that lists it.
  std::set<std::pair<int, int>> reported;
  for (int i = 1; i <= net.LinkCount; ++i) {
    const int from = net.LinkFrom[i], to = net.LinkTo[i];
    if (!stale.Links[i] || stale.Digis[from] || stale.Digis[to]) continue;
    if (!reported.emplace(std::min(from, to), std::max(from, to)).second) continue;
    out.push_back({from, false, "link to " + MessageCall(net, to) + since});
  }
}

}  // namespace kestrel
