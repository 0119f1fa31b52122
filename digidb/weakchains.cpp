// Gathering the weak points into chains: each point's nearest superset among
// those ranked before it makes a forest; a chain follows it outward while
// the next point touches the chain's far end.
#include "digidb/weakchains.h"

#include <algorithm>

namespace kestrel {

std::vector<int> NearestSupersets(const std::vector<WeakPoint>& points) {
  std::vector<int> parent(points.size(), -1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DigiSet& own = points[i].CutOff;
    const int first = own.First();
    for (std::size_t j = i; j-- > 0;) {
      const DigiSet& wider = points[j].CutOff;
      if (wider.Size() < own.Size() || !wider.Contains(first)) continue;
      if (wider.Includes(own)) {
        parent[i] = static_cast<int>(j);
        break;
      }
    }
  }
  return parent;
}

namespace {

bool CutsOff(const WeakPoint& point, int digi) {
  return point.CutOff.Contains(digi);
}

// The first stops of a chain that starts with `point`: a digipeater alone,
// or a link's ends, the one that stays with the network first.
std::vector<int> FirstStops(const WeakPoint& point) {
  if (point.Digi != 0) return {point.Digi};
  if (CutsOff(point, point.From) && !CutsOff(point, point.To)) return {point.To, point.From};
  return {point.From, point.To};
}

// Whether `next` continues a chain whose last point is `last` and whose
// stops are `stops`; a link that does gets its far end added.
bool Continues(const WeakPoint& last, const WeakPoint& next, std::vector<int>& stops) {
  const int end = stops.back();
  if (next.Digi != 0) return last.Digi == 0 && next.Digi == end;
  int far = 0;
  if (next.From == end) far = next.To;
  if (next.To == end) far = next.From;
  if (far == 0 || std::find(stops.begin(), stops.end(), far) != stops.end()) return false;
  stops.push_back(far);
  return true;
}

}  // namespace

std::vector<WeakChain> ChainWeakPoints(const std::vector<WeakPoint>& points) {
  const std::vector<int> parent = NearestSupersets(points);
  std::vector<std::vector<std::size_t>> children(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (parent[i] >= 0) children[parent[i]].push_back(i);
  }
  std::vector<bool> chained(points.size(), false);
  std::vector<WeakChain> chains;
  for (std::size_t first = 0; first < points.size(); ++first) {
    if (chained[first]) continue;
    WeakChain chain{{first}, FirstStops(points[first])};
    chained[first] = true;
    for (std::size_t last = first;;) {
      // The chain runs on only where its way outward is plain: to the one
      // child that cuts off more than every other (the ranking puts it
      // first), when it lies next to the chain's end.
      const std::vector<std::size_t>& next = children[last];
      if (next.empty() ||
          (next.size() > 1 && points[next[1]].CutOff.Size() == points[next[0]].CutOff.Size()) ||
          !Continues(points[last], points[next[0]], chain.Stops)) {
        break;
      }
      last = next[0];
      chained[last] = true;
      chain.Points.push_back(last);
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

}  // namespace kestrel
