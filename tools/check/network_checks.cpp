// Checks of the network as a whole: digipeaters that no view of the map
// shows, and groups of digipeaters that no route can join.
#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

#include "geo/views.h"
#include "tools/check/checks.h"

namespace kestrel {

namespace {

// Judges entries by their place in the whole network. CheckNetwork first reports as errors the
// positions that fall outside every view window, then joins entries through the link table into
// groups and warns about each group other than the largest. Both steps pass over blank lines, and
// neither depends on the findings of the other.
constexpr std::size_t ShownMembers = 6;

// All four edges belong to the window.
bool InWindow(const GeoWindow& w, const Digipeater& d) {
  return d.Lon >= w.LonMin && d.Lon <= w.LonMax && d.Lat >= w.LatMin && d.Lat <= w.LatMax;
}

void CheckPositions(const CheckInput& in, Findings& out) {
  std::array<GeoWindow, ViewKeys.size()> windows;
  for (std::size_t v = 0; v < windows.size(); ++v) windows[v] = WindowOf(ViewRowForKey(ViewKeys[v]));
  for (int n = 1; n <= in.Net.DigiCount; ++n) {
    const Digipeater& d = in.Net.Digis[n];
    // An invalid locator already has its own error from the column checks, and its position would
    // say nothing reliable here.
    if (IsEmptyEntry(in, n) || !IsValidLocator(d.Locator)) continue;
    if (std::any_of(windows.begin(), windows.end(), [&](const GeoWindow& w) { return InWindow(w, d); })) {
      continue;
    }
    char where[64];
    std::snprintf(where, sizeof where, "lon %.3f, lat %.3f", static_cast<double>(d.Lon),
                  static_cast<double>(d.Lat));
    out.push_back({n, true,
                   "locator " + d.Locator.substr(0, 6) + " (" + where +
                       ") lies outside every view of the map: the digipeater is never shown"});
  }
}

// Follows parents up to the entry that is its own parent. Each step also points the entry at its
// grandparent, which shortens later searches: with 7 under 5 and 5 under 2, Root(7) puts 7
// directly under 2 and returns 2.
int Root(std::vector<int>& parent, int n) {
  while (parent[n] != n) n = parent[n] = parent[parent[n]];
  return n;
}

// Groups joined by links in either direction; links that only one side lists
// are reported on their own.
void CheckIslands(const CheckInput& in, Findings& out) {
  const Network& net = in.Net;
  const int count = net.DigiCount;
  std::vector<int> parent(count + 1);
  // Every entry starts as a group of its own.
  std::iota(parent.begin(), parent.end(), 0);
  for (int k = 1; k <= net.LinkCount; ++k) {
    const int a = Root(parent, net.LinkFrom[k]), b = Root(parent, net.LinkTo[k]);
    // When both ends already share a root this assigns the root to itself, so repeated links and
    // loops change nothing.
    parent[std::max(a, b)] = std::min(a, b);  // a group's root is its first line
  }
  std::vector<std::vector<int>> groups(count + 1);
  for (int n = 1; n <= count; ++n) {
    if (!IsEmptyEntry(in, n)) groups[Root(parent, n)].push_back(n);
  }
  // groups[0] is never filled, so it serves as the empty start value. The strict comparison lets
  // the group with the lowest first line win a tie: with two groups of 4 rooted at 1 and 9, the
  // one at 1 is the main network.
  int main_root = 0;
  for (int r = 1; r <= count; ++r) {
    if (groups[r].size() > groups[main_root].size()) main_root = r;
  }
  const std::string network = "the network of " + Counted(static_cast<int>(groups[main_root].size()), "digipeater");
  for (int r = 1; r <= count; ++r) {
    const std::vector<int>& group = groups[r];
    if (r == main_root || group.empty()) continue;
    if (group.size() == 1) {
      out.push_back(
          {r, false, MessageCall(net, r) + " is an island: no route joins it to " + network});
      continue;
    }
    std::string members;
    // Members are in line order, so the group's first line leads the list; a seventh member shows
    // only as ", ...".
    for (std::size_t i = 0; i < group.size() && i < ShownMembers; ++i) {
      members += (i == 0 ? "" : ", ") + MessageCall(net, group[i]);
    }
    if (group.size() > ShownMembers) members += ", ...";
    out.push_back({r, false,
                   "island of " + Counted(static_cast<int>(group.size()), "digipeater") + " (" + members +
                       "): no route joins it to " + network});
  }
}

}  // namespace

void CheckNetwork(const CheckInput& in, Findings& out) {
  CheckPositions(in, out);
  CheckIslands(in, out);
}

}  // namespace kestrel
