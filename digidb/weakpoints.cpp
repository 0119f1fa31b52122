// Weak points: the candidates from the dominators of each group, seen from a
// central digipeater of it along the links and against them; what each
// candidate cuts off read from the two dominator trees, and the group split
// again by Tarjan's strongly connected components only where the root's part
// is not plainly the largest.
#include "digidb/weakpoints.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>

#include "digidb/dominators.h"

namespace kestrel {

namespace {

using Adjacency = std::vector<std::vector<int>>;

// The distinct links of the table between two different digipeaters, each
// digipeater's ascending.
Adjacency ListedLinks(const Network& net) {
  std::vector<std::pair<int, int>> pairs;
  pairs.reserve(net.LinkCount);
  for (int k = 1; k <= net.LinkCount; ++k) {
    const int a = net.LinkFrom[k], b = net.LinkTo[k];
    if (a != b && a >= 1 && a <= net.DigiCount && b >= 1 && b <= net.DigiCount)
      pairs.emplace_back(a, b);
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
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
      : links_(links),
        index_(links.size(), -1),
        low_(links.size()),
        part_(links.size()),
        on_stack_(links.size(), false) {}

  // Fills Part(n) for the members (part numbers from 0) and returns the
  // number of digipeaters in each part.
  std::vector<int> Split(const std::vector<int>& members, const std::vector<int>& group_of,
                         int group, int lost, int cut_a, int cut_b) {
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

  bool Usable(int a, int b, const std::vector<int>& group_of, int group, int lost, int cut_a,
              int cut_b) const {
    if (b == lost || group_of[b] != group) return false;
    return !((a == cut_a && b == cut_b) || (a == cut_b && b == cut_a));
  }

  void Visit(int root, const std::vector<int>& group_of, int group, int lost, int cut_a,
             int cut_b) {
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
      if (!frames_.empty())
        low_[frames_.back().Digi] = std::min(low_[frames_.back().Digi], low_[a]);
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
DigiSet CutOffMembers(const Components& split, const std::vector<int>& sizes,
                      const std::vector<int>& members, int lost, int digi_count) {
  const int largest = *std::max_element(sizes.begin(), sizes.end());
  int kept = -1;
  for (int n : members) {
    if (n != lost && sizes[split.Part(n)] == largest) {
      kept = split.Part(n);
      break;
    }
  }
  DigiSet cut(digi_count);
  for (int n : members) {
    if (n != lost && split.Part(n) != kept) cut.Add(n);
  }
  return cut;
}

bool Lists(const Adjacency& links, int a, int b) {
  return std::binary_search(links[a].begin(), links[a].end(), b);
}

// A group as two flow graphs, along the links and against them: its
// digipeaters are nodes 0..size-1 by position in the group, and each link
// between two of them, edges[j], is node size + j of its own, so that
// dominators name links as well as digipeaters. The edges come sorted.
struct GroupFlow {
  int Size = 0;
  std::vector<std::pair<int, int>> Edges;  // positions
  FlowGraph Along, Against;

  int EdgeNode(int from, int to) const {
    const auto it = std::lower_bound(Edges.begin(), Edges.end(), std::make_pair(from, to));
    return Size + static_cast<int>(it - Edges.begin());
  }
};

GroupFlow MakeFlow(const Adjacency& links, const std::vector<int>& members,
                   const std::vector<int>& group_of, int group, std::vector<int>& position) {
  GroupFlow flow;
  flow.Size = static_cast<int>(members.size());
  for (int i = 0; i < flow.Size; ++i) position[members[i]] = i;
  for (int a : members) {
    for (int b : links[a]) {
      if (group_of[b] == group) flow.Edges.emplace_back(position[a], position[b]);
    }
  }
  const int nodes = flow.Size + static_cast<int>(flow.Edges.size());
  flow.Along.assign(nodes, {});
  flow.Against.assign(nodes, {});
  for (std::size_t j = 0; j < flow.Edges.size(); ++j) {
    const int e = flow.Size + static_cast<int>(j);
    const auto [a, b] = flow.Edges[j];
    flow.Along[a].push_back(e);
    flow.Along[e].push_back(b);
    flow.Against[b].push_back(e);
    flow.Against[e].push_back(a);
  }
  return flow;
}

// A dominator tree (every node reachable from the root) with, for each node,
// a row of the digipeaters strictly below it: those that lose their route
// from the root, or to it in the tree against the links, when that node is
// lost. Rows are DigiSet words, by digipeater number.
class DominatorTree {
 public:
  DominatorTree(const FlowGraph& graph, int root, int size, int digi_count)
      : idom_(ImmediateDominators(graph, root)),
        root_(root),
        size_(size),
        words_(DigiSet::Words(digi_count)) {
    // Children in one array, then the nodes from the root down.
    const int nodes = static_cast<int>(idom_.size());
    std::vector<int> first(nodes + 1, 0);
    for (int x = 0; x < nodes; ++x) {
      if (x != root) ++first[idom_[x] + 1];
    }
    for (int x = 0; x < nodes; ++x) first[x + 1] += first[x];
    std::vector<int> children(nodes > 0 ? nodes - 1 : 0), fill(first.begin(), first.end() - 1);
    for (int x = 0; x < nodes; ++x) {
      if (x != root) children[fill[idom_[x]]++] = x;
    }
    order_.reserve(nodes);
    order_.push_back(root);
    for (std::size_t i = 0; i < order_.size(); ++i) {
      const int x = order_[i];
      order_.insert(order_.end(), children.begin() + first[x], children.begin() + first[x + 1]);
    }
  }

  // Fills the rows, which AddBelow reads.
  void FillRows(const std::vector<int>& members) {
    below_.assign(idom_.size() * words_, 0);
    for (std::size_t i = order_.size(); i-- > 1;) {
      const int x = order_[i];
      std::uint64_t* up = Row(idom_[x]);
      const std::uint64_t* own = Row(x);
      for (std::size_t w = 0; w < words_; ++w) up[w] |= own[w];
      if (x < size_) up[members[x] / 64] |= std::uint64_t{1} << (members[x] % 64);
    }
  }

  int Dominator(int node) const { return idom_[node]; }

  // How many digipeaters lie at or below each node: the tree's weight.
  std::vector<int> Weights() const {
    std::vector<int> weight(idom_.size(), 0);
    for (std::size_t i = order_.size(); i-- > 0;) {
      const int x = order_[i];
      weight[x] += x < size_ ? 1 : 0;
      if (x != root_) weight[idom_[x]] += weight[x];
    }
    return weight;
  }

  // ORs the row of `node` into `words`.
  void AddBelow(int node, std::vector<std::uint64_t>& words) const {
    const std::uint64_t* row = Row(node);
    for (std::size_t w = 0; w < words_; ++w) words[w] |= row[w];
  }

 private:
  std::uint64_t* Row(int node) { return below_.data() + static_cast<std::size_t>(node) * words_; }
  const std::uint64_t* Row(int node) const {
    return below_.data() + static_cast<std::size_t>(node) * words_;
  }

  std::vector<int> idom_;
  int root_;
  int size_;
  std::size_t words_;
  std::vector<int> order_;
  std::vector<std::uint64_t> below_;
};

// The digipeater (position) where a walk down the dominator tree from its
// root, always into the one subtree holding more than half of the group's
// digipeaters, last passes a digipeater. Seen from it, most losses leave the
// root's part the largest.
int CentralPosition(const DominatorTree& tree, const FlowGraph& graph, int root, int size) {
  const std::vector<int> weight = tree.Weights();
  std::vector<std::vector<int>> children(graph.size());
  for (int x = 0; x < static_cast<int>(graph.size()); ++x) {
    if (x != root) children[tree.Dominator(x)].push_back(x);
  }
  int central = root;
  for (int x = root;;) {
    int heavy = -1;
    for (int y : children[x]) {
      if (2 * weight[y] > size) heavy = y;
    }
    if (heavy < 0) return central;
    x = heavy;
    if (x < size) central = x;
  }
}

// Which losses can split a group at all: a digipeater other than the root
// exactly when it dominates another digipeater from the root, along the
// links or against them; a link exactly when it dominates its far end
// (Italiano, Laura and Santaroni). The root itself is left to the caller.
struct Candidates {
  std::vector<bool> Digis;              // by position in the group
  std::set<std::pair<int, int>> Links;  // listed (from, to) pairs, by number
};

Candidates FindCandidates(const GroupFlow& flow, const DominatorTree& along,
                          const DominatorTree& against, int root, const std::vector<int>& members) {
  Candidates found;
  found.Digis.assign(flow.Size, false);
  for (const DominatorTree* tree : {&along, &against}) {
    for (int y = 0; y < flow.Size; ++y) {
      if (y == root) continue;
      int dominator = tree->Dominator(y);
      if (dominator >= flow.Size) {
        const auto& [a, b] = flow.Edges[dominator - flow.Size];
        found.Links.emplace(members[a], members[b]);
        dominator = tree->Dominator(dominator);
      }
      if (dominator != root) found.Digis[dominator] = true;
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
  std::vector<int> position(digi_count + 1, -1);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::vector<int>& members = groups[g];
    if (members.size() < 2) continue;
    const int group = static_cast<int>(g);
    const int size = static_cast<int>(members.size());
    const GroupFlow flow = MakeFlow(links, members, group_of, group, position);
    // Seen from the first digipeater, then, when something can split the
    // group, again from a central one.
    int root = 0;
    DominatorTree along(flow.Along, root, size, digi_count);
    DominatorTree against(flow.Against, root, size, digi_count);
    Candidates candidates = FindCandidates(flow, along, against, root, members);
    const bool any =
        !candidates.Links.empty() ||
        std::find(candidates.Digis.begin(), candidates.Digis.end(), true) != candidates.Digis.end();
    if (any && (root = CentralPosition(along, flow.Along, 0, size)) != 0) {
      along = DominatorTree(flow.Along, root, size, digi_count);
      against = DominatorTree(flow.Against, root, size, digi_count);
      candidates = FindCandidates(flow, along, against, root, members);
    }
    if (any) {
      along.FillRows(members);
      against.FillRows(members);
    }

    // What a loss cuts off: the digipeaters below the lost nodes in either
    // tree, when the root's part that is left has more digipeaters than
    // those together; else the group split again.
    auto cut_off = [&](std::initializer_list<int> nodes, int lost, int cut_a, int cut_b) {
      std::vector<std::uint64_t> words(DigiSet::Words(digi_count), 0);
      for (int node : nodes) {
        along.AddBelow(node, words);
        against.AddBelow(node, words);
      }
      DigiSet below(std::move(words));
      const std::size_t rest = members.size() - below.Size() - (lost != 0 ? 1 : 0);
      if (rest > below.Size()) return below;
      const std::vector<int> sizes = components.Split(members, group_of, group, lost, cut_a, cut_b);
      return sizes.size() < 2 ? DigiSet(digi_count)
                              : CutOffMembers(components, sizes, members, lost, digi_count);
    };

    for (int i = 0; i < size; ++i) {
      const int lost = members[i];
      DigiSet cut(digi_count);
      if (i == root) {
        const std::vector<int> sizes = components.Split(members, group_of, group, lost, 0, 0);
        if (sizes.size() > 1) cut = CutOffMembers(components, sizes, members, lost, digi_count);
      } else if (candidates.Digis[i]) {
        cut = cut_off({i}, lost, 0, 0);
      }
      if (!cut.Empty()) found.push_back({lost, 0, 0, false, std::move(cut)});
    }
    // A link lost both ways splits the group only when one of its directions
    // alone does: a way round one direction never uses the other, so what
    // both cut off together is what each cuts off alone, joined.
    std::set<std::pair<int, int>> pairs;
    for (const auto& [a, b] : candidates.Links) {
      const bool both_ways = Lists(links, b, a);
      pairs.insert(both_ways ? std::make_pair(std::min(a, b), std::max(a, b))
                             : std::make_pair(a, b));
    }
    for (const auto& [a, b] : pairs) {
      const bool both_ways = Lists(links, b, a);
      const int forth = flow.EdgeNode(position[a], position[b]);
      DigiSet cut = both_ways ? cut_off({forth, flow.EdgeNode(position[b], position[a])}, 0, a, b)
                              : cut_off({forth}, 0, a, b);
      if (!cut.Empty()) found.push_back({0, a, b, both_ways, std::move(cut)});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const WeakPoint& x, const WeakPoint& y) {
    if (x.CutOff.Size() != y.CutOff.Size()) return x.CutOff.Size() > y.CutOff.Size();
    if ((x.Digi != 0) != (y.Digi != 0)) return x.Digi != 0;
    if (x.Digi != y.Digi) return x.Digi < y.Digi;
    return std::make_pair(x.From, x.To) < std::make_pair(y.From, y.To);
  });
  return found;
}

}  // namespace kestrel
