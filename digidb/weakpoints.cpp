// Weak points by splitting each group again without one digipeater or one
// link: Tarjan's strongly connected components over the link table.
#include "digidb/weakpoints.h"

#include <algorithm>
#include <set>
#include <utility>

#include "digidb/digis.h"
#include "digidb/links.h"

namespace kestrel {

namespace {

using Adjacency = std::vector<std::vector<int>>;

// The distinct links of the table between two different digipeaters.
Adjacency ListedLinks() {
  std::set<std::pair<int, int>> pairs;
  for (int k = 1; k <= LinkCount; ++k) {
    const int a = LinkFrom[k], b = LinkTo[k];
    if (a != b && a >= 1 && a <= DigiCount && b >= 1 && b <= DigiCount) pairs.emplace(a, b);
  }
  Adjacency out(DigiCount + 1);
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

}  // namespace

std::vector<WeakPoint> FindWeakPoints() {
  const Adjacency links = ListedLinks();
  std::vector<int> everyone;
  for (int n = 1; n <= DigiCount; ++n) everyone.push_back(n);
  const std::vector<int> no_group(DigiCount + 1, 0);

  Components components(links);
  const std::vector<int> group_sizes = components.Split(everyone, no_group, 0, 0, 0, 0);
  std::vector<int> group_of(DigiCount + 1, -1);
  std::vector<std::vector<int>> groups(group_sizes.size());
  for (int n = 1; n <= DigiCount; ++n) {
    group_of[n] = components.Part(n);
    groups[group_of[n]].push_back(n);
  }

  std::vector<WeakPoint> found;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::vector<int>& members = groups[g];
    if (members.size() < 2) continue;
    const int group = static_cast<int>(g);
    for (int lost : members) {
      const std::vector<int> sizes = components.Split(members, group_of, group, lost, 0, 0);
      if (sizes.size() < 2) continue;
      found.push_back({lost, 0, 0, false, CutOffMembers(components, sizes, members, lost)});
    }
    for (int a : members) {
      for (int b : links[a]) {
        if (group_of[b] != group) continue;
        const bool both_ways = Lists(links, b, a);
        if (both_ways && b < a) continue;  // the pair once, from its lower line
        const std::vector<int> sizes = components.Split(members, group_of, group, 0, a, b);
        if (sizes.size() < 2) continue;
        found.push_back({0, a, b, both_ways, CutOffMembers(components, sizes, members, 0)});
      }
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
