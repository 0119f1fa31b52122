// The bottleneck between two digipeaters: the greatest number of ways that
// share no digipeater, as a maximum flow with every intermediate digipeater
// split into an entry and an exit joined by one unit, and the digipeaters
// every way passes as the dominators of the destination.
#include "digidb/bottleneck.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "digidb/dominators.h"

namespace kestrel {

namespace {

bool IsMarked(const std::vector<bool>& marks, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < marks.size() && marks[index];
}

// The distinct usable links between two different digipeaters, as the
// route search may take them from `from` to `to`.
std::set<std::pair<int, int>> UsableLinks(const Network& net, int from, int to,
                                          const OutOfService& out) {
  auto usable = [&](int n) { return n == from || n == to || !IsMarked(out.Digis, n); };
  std::set<std::pair<int, int>> links;
  for (int k = 1; k <= net.LinkCount; ++k) {
    const int a = net.LinkFrom[k], b = net.LinkTo[k];
    if (a == b || a < 1 || b < 1 || a > net.DigiCount || b > net.DigiCount) continue;
    if (IsMarked(out.Links, k) || !usable(a) || !usable(b) || a == to || b == from) continue;
    links.emplace(a, b);
  }
  return links;
}

// A flow network of unit and unbounded capacities with its residual search.
class FlowNetwork {
 public:
  explicit FlowNetwork(int nodes) : edges_of_(nodes) {}

  void Add(int a, int b, int capacity) {
    edges_of_[a].push_back(static_cast<int>(edges_.size()));
    edges_.push_back({b, capacity});
    edges_of_[b].push_back(static_cast<int>(edges_.size()));
    edges_.push_back({a, 0});
  }

  // Sends one more unit from `source` to `sink` along a shortest residual
  // path; false when none is left.
  bool Augment(int source, int sink) {
    std::vector<int> via(edges_of_.size(), -1);
    std::vector<bool> seen = Reached(source, &via);
    if (!seen[sink]) return false;
    for (int node = sink; node != source;) {
      const int e = via[node];
      --edges_[e].Capacity;
      ++edges_[e ^ 1].Capacity;
      node = edges_[e ^ 1].To;
    }
    return true;
  }

  // The nodes a residual path from `source` reaches; `via` takes the edge
  // each was first reached by.
  std::vector<bool> Reached(int source, std::vector<int>* via = nullptr) const {
    std::vector<bool> seen(edges_of_.size(), false);
    std::deque<int> todo{source};
    seen[source] = true;
    while (!todo.empty()) {
      const int node = todo.front();
      todo.pop_front();
      for (int e : edges_of_[node]) {
        const int next = edges_[e].To;
        if (edges_[e].Capacity <= 0 || seen[next]) continue;
        seen[next] = true;
        if (via != nullptr) (*via)[next] = e;
        todo.push_back(next);
      }
    }
    return seen;
  }

 private:
  struct Edge {
    int To;
    int Capacity;
  };
  std::vector<std::vector<int>> edges_of_;
  std::vector<Edge> edges_;  // each edge at an even index, its reverse behind it
};

int Entry(int n) {
  return 2 * n;
}
int Exit(int n) {
  return 2 * n + 1;
}

// The intermediate digipeaters on every route from `from` to `to`, in route
// order.
std::vector<int> DigisEveryWayPasses(const Network& net, int from, int to,
                                     const std::set<std::pair<int, int>>& links) {
  FlowGraph graph(net.DigiCount + 1);
  for (const auto& [a, b] : links) graph[a].push_back(b);
  const std::vector<int> idom = ImmediateDominators(graph, from);
  std::vector<int> digis;
  if (idom[to] < 0) return digis;
  for (int n = idom[to]; n != from; n = idom[n]) digis.push_back(n);
  std::reverse(digis.begin(), digis.end());
  return digis;
}

}  // namespace

Bottleneck FindBottleneck(const Network& net, int from, int to,
                          const OutOfService& out_of_service) {
  const std::set<std::pair<int, int>> links = UsableLinks(net, from, to, out_of_service);
  const int unbounded = static_cast<int>(links.size()) + 1;
  FlowNetwork flow(2 * (net.DigiCount + 1));
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (n != from && n != to && !IsMarked(out_of_service.Digis, n)) flow.Add(Entry(n), Exit(n), 1);
  }
  bool direct = false;
  for (const auto& [a, b] : links) {
    const bool is_direct = a == from && b == to;
    direct = direct || is_direct;
    flow.Add(Exit(a), Entry(b), is_direct ? 1 : unbounded);
  }
  Bottleneck found;
  while (flow.Augment(Exit(from), Entry(to))) ++found.Ways;
  if (found.Ways == 0) return found;
  found.DirectLink = direct;
  if (found.Ways == 1) {
    found.Digis = DigisEveryWayPasses(net, from, to, links);
    return found;
  }
  const std::vector<bool> reached = flow.Reached(Exit(from));
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (n != from && n != to && reached[Entry(n)] && !reached[Exit(n)]) found.Digis.push_back(n);
  }
  return found;
}

}  // namespace kestrel
