// Finding the entries of a list not heard lately.
#include "heard/stale.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "digidb/digifile.h"
#include "heard/callmatch.h"

namespace kestrel {

namespace {

// The list's digipeaters by base call, so that a heard call is looked up
// without walking the list.
class ListCalls {
 public:
  // Trailing blanks come off before the split, so that padding does not become part of the key.
  // Entries that differ only in SSID share one key, in list order.
  explicit ListCalls(const Network& net) : net_(net) {
    for (int d = 1; d <= net.DigiCount; ++d) {
      by_base_[SplitHeardCall(TrimTrailingBlanks(net.Digis[d].Call)).Base].push_back(d);
    }
  }

  // The base call only narrows the choice; HeardCallMatches decides. Several entries can match one
  // heard call, such as DB0FLE and DB0FLE-7 for DB0FLE-7, and all are returned.
  std::vector<int> Matching(const std::string& heard) const {
    std::vector<int> found;
    const auto at = by_base_.find(SplitHeardCall(heard).Base);
    if (at == by_base_.end()) return found;
    for (int d : at->second) {
      if (HeardCallMatches(net_.Digis[d].Call, heard)) found.push_back(d);
    }
    return found;
  }

 private:
  // Held by reference, so the network must outlive this object and keep its calls unchanged.
  const Network& net_;
  std::map<std::string, std::vector<int>> by_base_;
};

}  // namespace

StaleEntries FindStale(const Network& net, const std::vector<HeardLink>& heard, int days) {
  StaleEntries stale;
  stale.Digis.assign(net.DigiCount + 1, false);
  stale.Links.assign(net.LinkCount + 1, false);
  if (heard.empty()) return stale;
  for (const HeardLink& link : heard) stale.Newest = std::max(stale.Newest, link.LastHeard);
  // Widened before the product: 36500 days are 3153600000 seconds, more than a 32-bit int holds.
  stale.Cutoff = stale.Newest - static_cast<std::int64_t>(days) * 86400;

  const ListCalls calls(net);
  std::vector<bool> heard_digi(net.DigiCount + 1, false);
  std::set<std::pair<int, int>> heard_pairs;  // lower number first
  for (const HeardLink& link : heard) {
    // A link heard exactly at the cutoff still counts, so with 0 days the links of the newest time
    // remain.
    if (link.LastHeard < stale.Cutoff) continue;
    const std::vector<int> from = calls.Matching(link.From);
    const std::vector<int> to = calls.Matching(link.To);
    for (int d : from) heard_digi[d] = true;
    for (int d : to) heard_digi[d] = true;
    for (int a : from) {
      // Each match of one end is paired with each of the other, so no listed link between them is
      // called stale.
      for (int b : to) heard_pairs.emplace(std::min(a, b), std::max(a, b));
    }
  }
  for (int d = 1; d <= net.DigiCount; ++d) {
    stale.Digis[d] = !heard_digi[d];
    stale.StaleDigiCount += stale.Digis[d] ? 1 : 0;
  }
  for (int i = 1; i <= net.LinkCount; ++i) {
    const int a = net.LinkFrom[i], b = net.LinkTo[i];
    stale.Links[i] = heard_pairs.count({std::min(a, b), std::max(a, b)}) == 0;
    stale.StaleLinkCount += stale.Links[i] ? 1 : 0;
  }
  return stale;
}

bool ParseStaleDays(const std::string& text, int& days) {
  // Five digits at most keep the sum below 100000, clear of overflow. "00030" passes as 30,
  // "000030" does not. After a false result `days` may hold a partial or too large value.
  if (text.empty() || text.size() > 5) return false;
  days = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    days = days * 10 + (c - '0');
  }
  return days <= 36500;
}

}  // namespace kestrel
