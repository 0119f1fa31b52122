// Immediate dominators by iterating to the fixed point in reverse postorder.
#include "digidb/dominators.h"

#include <cstddef>
#include <utility>

namespace kestrel {

std::vector<int> ImmediateDominators(const FlowGraph& successors, int root) {
  const std::size_t size = successors.size();
  std::vector<int> postorder;  // nodes in the order their depth-first visit ends
  std::vector<int> number(size, -1);
  std::vector<bool> seen(size, false);
  std::vector<std::pair<int, std::size_t>> path{{root, 0}};
  seen[root] = true;
  while (!path.empty()) {
    const int node = path.back().first;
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

  std::vector<std::vector<int>> predecessors(size);
  for (int node : postorder) {
    for (int child : successors[node]) predecessors[child].push_back(node);
  }
  std::vector<int> idom(size, -1);
  idom[root] = root;
  auto intersect = [&](int a, int b) {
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
      for (int p : predecessors[node]) {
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
