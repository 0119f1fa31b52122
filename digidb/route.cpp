// Fewest-hop route search: breadth-first by levels, each level taken in the
// reverse of the order its digipeaters were first reached.
#include "digidb/route.h"

#include "digidb/programnetwork.h"

namespace kestrel {

std::array<std::int16_t, MaxRouteNodes + 1> RouteList;
std::int16_t RouteLength = 0;

namespace {

constexpr std::int16_t Unreached = 9999;
constexpr std::int16_t NoLink = 0;

using WorkArray = std::array<std::int16_t, MaxRouteNodes + 1>;

bool IsDigi(const Network& net, int n) {
  return n >= 1 && n <= net.DigiCount;
}

bool IsMarked(const std::vector<bool>& marks, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < marks.size() && marks[index];
}

// Settles digipeaters from `source` until `destination` is settled (true) or
// no digipeater is left to settle (false); destination 0 runs on to the end.
// Leaves in previous[n] the digipeater before n and in dist[n] its hops for
// every digipeater reached. Every link counts one hop. A digipeater's
// predecessor is the first settled digipeater that reaches it, its links
// tried in table order, and each level is settled last reached first: that
// decides which of several equally short routes is returned.
bool Settle(const Network& net, int source, int destination, const OutOfService* out_of_service,
            WorkArray& previous, WorkArray& dist) {
  const auto& link_from = net.LinkFrom;
  const auto& link_to = net.LinkTo;
  const int link_count = net.LinkCount;
  WorkArray first_link{};  // NoLink throughout
  int previous_from = 0;
  for (int k = 1; k <= link_count; ++k) {
    const int from = link_from[k];
    if (from != previous_from && IsDigi(net, from)) first_link[from] = static_cast<std::int16_t>(k);
    previous_from = from;
  }
  for (int n = 1; n <= net.DigiCount; ++n) dist[n] = Unreached;
  dist[source] = 0;

  WorkArray reached;  // [0, reached_count): digipeaters in the order first reached
  int reached_count = 0;
  auto expand = [&](int current) {
    const int next_dist = dist[current] + 1;
    for (int k = first_link[current]; k != NoLink && k <= link_count && link_from[k] == current;
         ++k) {
      const int t = link_to[k];
      if (!IsDigi(net, t) || dist[t] != Unreached) continue;
      if (out_of_service != nullptr && (IsMarked(out_of_service->Links, k) ||
                                        (t != destination && IsMarked(out_of_service->Digis, t)))) {
        continue;
      }
      dist[t] = static_cast<std::int16_t>(next_dist);
      previous[t] = static_cast<std::int16_t>(current);
      reached[reached_count++] = static_cast<std::int16_t>(t);
    }
  };
  expand(source);
  for (int level_begin = 0; level_begin < reached_count;) {
    const int level_end = reached_count;
    for (int i = level_end; i-- > level_begin;) {
      const int n = reached[i];
      if (n == destination) return true;
      expand(n);
    }
    level_begin = level_end;
  }
  return false;
}

// The route Settle left in `previous`, source first.
template <typename Visit>
void WalkBack(const WorkArray& previous, int source, int destination, Visit visit) {
  WorkArray backwards{};
  int length = 0;
  for (int n = destination;; n = previous[n]) {
    backwards[++length] = static_cast<std::int16_t>(n);
    if (n == source) break;
  }
  for (int i = 1; i <= length; ++i) visit(i, backwards[length + 1 - i]);
}

}  // namespace

std::vector<std::int16_t> FindRoute(const Network& net, std::int16_t source,
                                    std::int16_t destination, const OutOfService* out_of_service) {
  std::vector<std::int16_t> route;
  if (!IsDigi(net, source) || !IsDigi(net, destination)) return route;
  WorkArray previous{};
  WorkArray dist{};
  if (!Settle(net, source, destination, out_of_service, previous, dist)) return route;
  WalkBack(previous, source, destination, [&](int, std::int16_t n) { route.push_back(n); });
  return route;
}

bool FindRoute(std::int16_t source, std::int16_t destination, const OutOfService* out_of_service) {
  const Network& net = ProgramNetwork;
  RouteLength = NoRouteLength;
  if (!IsDigi(net, source) || !IsDigi(net, destination)) return false;
  WorkArray dist{};
  if (!Settle(net, source, destination, out_of_service, RouteList, dist)) return false;
  int length = 0;
  WalkBack(RouteList, source, destination, [&](int i, std::int16_t n) {
    RouteList[i] = n;
    length = i;
  });
  RouteLength = static_cast<std::int16_t>(length);
  return true;
}

RouteTree SearchAllFrom(const Network& net, std::int16_t source,
                        const OutOfService* out_of_service) {
  RouteTree tree;
  tree.Hops.assign(net.DigiCount + 1, -1);
  tree.Previous.assign(net.DigiCount + 1, 0);
  if (!IsDigi(net, source)) return tree;
  WorkArray previous{};
  WorkArray dist{};
  Settle(net, source, 0, out_of_service, previous, dist);
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (n == source || dist[n] == Unreached) continue;
    tree.Hops[n] = dist[n];
    tree.Previous[n] = previous[n];
  }
  tree.Hops[source] = 0;
  return tree;
}

}  // namespace kestrel
