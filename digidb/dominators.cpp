// Immediate dominators by iterating to the fixed point in reverse postorder.
#include "digidb/dominators.h"

#include <cstddef>
#include <utility>

namespace kestrel {

// Finds each node's immediate dominator, the last node before it that every path from the root
// passes. A depth-first walk numbers the nodes, their predecessors are packed into one array, and
// passes over them repeat until nothing changes. The root is its own dominator, and nodes it
// cannot reach stay -1.
std::vector<int> ImmediateDominators(const FlowGraph& successors, int root) {
  const std::size_t size = successors.size();
  std::vector<int> postorder;  // nodes in the order their depth-first visit ends
  std::vector<int> number(size, -1);
  std::vector<bool> seen(size, false);
  std::vector<std::pair<int, std::size_t>> path{{root, 0}};
  seen[root] = true;
  while (!path.empty()) {
    const int node = path.back().first;
    // The stored position moves on before a child is pushed, so the node later resumes at its next
    // successor.
    const std::size_t next = path.back().second++;
    if (next < successors[node].size()) {
      const int child = successors[node][next];
      if (!seen[child]) {
        seen[child] = true;
        path.emplace_back(child, 0);
      }
      continue;
    }
    number[node] = static_cast<int>(postorder.size());
    postorder.push_back(node);
    path.pop_back();
  }

  // Predecessors of node x: from[first[x]] to from[first[x + 1] - 1].
  std::vector<int> first(size + 1, 0);
  // Counts go one slot up, so the running sums become start offsets. Unreached nodes add no
  // predecessors.
  for (int node : postorder) {
    for (int child : successors[node]) ++first[child + 1];
  }
  for (std::size_t x = 0; x < size; ++x) first[x + 1] += first[x];
  std::vector<int> from(first[size]), fill(first.begin(), first.end() - 1);
  for (int node : postorder) {
    for (int child : successors[node]) from[fill[child]++] = node;
  }
  std::vector<int> idom(size, -1);
  idom[root] = root;
  auto intersect = [&](int a, int b) {
    // A dominator has a higher number than its node, so the lower side climbs until both meet, at
    // the root if nowhere earlier.
    while (a != b) {
      while (number[a] < number[b]) a = idom[a];
      while (number[b] < number[a]) b = idom[b];
    }
    return a;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = postorder.rbegin(); it != postorder.rend(); ++it) {
      const int node = *it;
      if (node == root) continue;
      int candidate = -1;
      for (int k = first[node]; k < first[node + 1]; ++k) {
        const int p = from[k];
        // Not yet visited in the first pass, as with the source of a back edge.
        if (idom[p] < 0) continue;
        candidate = candidate < 0 ? p : intersect(p, candidate);
      }
      if (idom[node] != candidate) {
        idom[node] = candidate;
        changed = true;
      }
    }
  }
  return idom;
}

}  // namespace kestrel
