// Weak points: the candidates from the dominators of each group, seen from
// one of its digipeaters along the links and against them; each candidate's
// group then split again by Tarjan's strongly connected components.
#include "digidb/weakpoints.h"

#include <algorithm>
#include <set>
#include <utility>

#include "digidb/dominators.h"

namespace kestrel {

namespace {

using Adjacency = std::vector<std::vector<int>>;

// The distinct links of the table between two different digipeaters.
Adjacency ListedLinks(const Network& net) {
  std::set<std::pair<int, int>> pairs;
  for (int k = 1; k <= net.LinkCount; ++k) {
    const int a = net.LinkFrom[k], b = net.LinkTo[k];
    if (a != b && a >= 1 && a <= net.DigiCount && b >= 1 && b <= net.DigiCount) pairs.emplace(a, b);
  }
  Adjacency out(net.DigiCount + 1);
  for (const auto& [a, b] : pairs) out[a].push_back(b);
  return out;
}

// Strongly connected components of the digipeaters whose `allowed` mark
// equals `group`, without `lost` and without the links between `cut_a` and
// `cut_b`. The buffers are kept from one run to the next.
class Components {
 public:
  explicit Components(const Adjacency& links)
      : links_(links), index_(links.size(), -1), low_(links.size()), part_(links.size()),
        on_stack_(links.size(), false) {}

  // Fills Part(n) for the members (part numbers from 0) and returns the
  // number of digipeaters in each part.
  std::vector<int> Split(const std::vector<int>& members, const std::vector<int>& group_of, int group,
                         int lost, int cut_a, int cut_b) {
    for (int n : members) index_[n] = -1;
    sizes_.clear();
    next_index_ = 0;
    for (int n : members) {
      if (n != lost && index_[n] < 0) Visit(n, group_of, group, lost, cut_a, cut_b);
    }
    return sizes_;
  }

  int Part(int n) const { return part_[n]; }

 private:
  struct Frame {
    int Digi;
    std::size_t NextLink;
  };

  bool Usable(int a, int b, const std::vector<int>& group_of, int group, int lost, int cut_a, int cut_b) const {
    if (b == lost || group_of[b] != group) return false;
    return !((a == cut_a && b == cut_b) || (a == cut_b && b == cut_a));
  }

  void Visit(int root, const std::vector<int>& group_of, int group, int lost, int cut_a, int cut_b) {
    Enter(root);
    frames_.push_back({root, 0});
    while (!frames_.empty()) {
      Frame& frame = frames_.back();
      const int a = frame.Digi;
      if (frame.NextLink < links_[a].size()) {
        const int b = links_[a][frame.NextLink++];
        if (!Usable(a, b, group_of, group, lost, cut_a, cut_b)) continue;
        if (index_[b] < 0) {
          Enter(b);
          frames_.push_back({b, 0});
        } else if (on_stack_[b]) {
          low_[a] = std::min(low_[a], index_[b]);
        }
        continue;
      }
      frames_.pop_back();
      if (!frames_.empty()) low_[frames_.back().Digi] = std::min(low_[frames_.back().Digi], low_[a]);
      if (low_[a] != index_[a]) continue;
      const int part = static_cast<int>(sizes_.size());
      sizes_.push_back(0);
      for (;;) {
        const int m = stack_.back();
        stack_.pop_back();
        on_stack_[m] = false;
        part_[m] = part;
        ++sizes_[part];
        if (m == a) break;
      }
    }
  }

  void Enter(int n) {
    index_[n] = low_[n] = next_index_++;
    stack_.push_back(n);
    on_stack_[n] = true;
  }

  const Adjacency& links_;
  std::vector<int> index_, low_, part_;
  std::vector<bool> on_stack_;
  std::vector<int> stack_;
  std::vector<Frame> frames_;
  std::vector<int> sizes_;
  int next_index_ = 0;
};

// The members outside the largest part, the lost digipeater left out.
std::vector<int> CutOffMembers(const Components& split, const std::vector<int>& sizes,
                               const std::vector<int>& members, int lost) {
  const int largest = *std::max_element(sizes.begin(), sizes.end());
  int kept = -1;
  for (int n : members) {
    if (n != lost && sizes[split.Part(n)] == largest) {
      kept = split.Part(n);
      break;
    }
  }
  std::vector<int> cut;
  for (int n : members) {
    if (n != lost && split.Part(n) != kept) cut.push_back(n);
  }
  return cut;
}

bool Lists(const Adjacency& links, int a, int b) {
  return std::binary_search(links[a].begin(), links[a].end(), b);
}

// Which losses can split a group at all. A digipeater other than the root
// splits it exactly when it dominates another digipeater from the root, along
// the links or against them; a link exactly when it dominates its far end
// (Italiano, Laura and Santaroni). Links are made nodes of their own so that
// one flow graph gives both. The root itself is left to the caller.
struct Candidates {
  std::vector<bool> Digis;                 // by position in the group
  std::set<std::pair<int, int>> Links;     // listed (from, to) pairs
};

Candidates FindCandidates(const Adjacency& links, const std::vector<int>& members, const std::vector<int>& group_of,
                          int group) {
  const int size = static_cast<int>(members.size());
  std::vector<int> position(group_of.size(), -1);
  for (int i = 0; i < size; ++i) position[members[i]] = i;
  std::vector<std::pair<int, int>> edges;  // positions
  for (int a : members) {
    for (int b : links[a]) {
      if (group_of[b] == group) edges.emplace_back(position[a], position[b]);
    }
  }
  const int nodes = size + static_cast<int>(edges.size());
  FlowGraph along(nodes), against(nodes);
  for (std::size_t j = 0; j < edges.size(); ++j) {
    const int e = size + static_cast<int>(j);
    along[edges[j].first].push_back(e);
    along[e].push_back(edges[j].second);
    against[edges[j].second].push_back(e);
    against[e].push_back(edges[j].first);
  }
  Candidates found;
  found.Digis.assign(size, false);
  for (const FlowGraph* graph : {&along, &against}) {
    const std::vector<int> idom = ImmediateDominators(*graph, 0);
    for (int y = 1; y < size; ++y) {
      int dominator = idom[y];
      if (dominator >= size) {
        const auto& [a, b] = edges[dominator - size];
        found.Links.emplace(members[a], members[b]);
        dominator = idom[dominator];
      }
      if (dominator != 0) found.Digis[dominator] = true;
    }
  }
  return found;
}

}  // namespace

std::vector<WeakPoint> FindWeakPoints(const Network& net) {
  const int digi_count = net.DigiCount;
  const Adjacency links = ListedLinks(net);
  std::vector<int> everyone;
  for (int n = 1; n <= digi_count; ++n) everyone.push_back(n);
  const std::vector<int> no_group(digi_count + 1, 0);

  Components components(links);
  const std::vector<int> group_sizes = components.Split(everyone, no_group, 0, 0, 0, 0);
  std::vector<int> group_of(digi_count + 1, -1);
  std::vector<std::vector<int>> groups(group_sizes.size());
  for (int n = 1; n <= digi_count; ++n) {
    group_of[n] = components.Part(n);
    groups[group_of[n]].push_back(n);
  }

  std::vector<WeakPoint> found;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::vector<int>& members = groups[g];
    if (members.size() < 2) continue;
    const int group = static_cast<int>(g);
    Candidates candidates = FindCandidates(links, members, group_of, group);
    candidates.Digis[0] = true;  // the root: tried by splitting
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (!candidates.Digis[i]) continue;
      const int lost = members[i];
      const std::vector<int> sizes = components.Split(members, group_of, group, lost, 0, 0);
      if (sizes.size() < 2) continue;
      found.push_back({lost, 0, 0, false, CutOffMembers(components, sizes, members, lost)});
    }
    // A link lost both ways splits the group only when one of its directions
    // alone does: a way round one direction never uses the other.
    std::set<std::pair<int, int>> pairs;
    for (const auto& [a, b] : candidates.Links) {
      const bool both_ways = Lists(links, b, a);
      pairs.insert(both_ways ? std::make_pair(std::min(a, b), std::max(a, b)) : std::make_pair(a, b));
    }
    for (const auto& [a, b] : pairs) {
      const bool both_ways = Lists(links, b, a);
      const std::vector<int> sizes = components.Split(members, group_of, group, 0, a, b);
      if (sizes.size() < 2) continue;
      found.push_back({0, a, b, both_ways, CutOffMembers(components, sizes, members, 0)});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const WeakPoint& x, const WeakPoint& y) {
    if (x.CutOff.size() != y.CutOff.size()) return x.CutOff.size() > y.CutOff.size();
    if ((x.Digi != 0) != (y.Digi != 0)) return x.Digi != 0;
    if (x.Digi != y.Digi) return x.Digi < y.Digi;
    return std::make_pair(x.From, x.To) < std::make_pair(y.From, y.To);
  });
  return found;
}

}  // namespace kestrel
