// Holding heard links against a list.
#include "heard/listmatch.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "heard/callmatch.h"

namespace kestrel {

namespace {

// Resolves both ends of each heard link to digipeater numbers, then compares the heard pairs with
// the listed ones. ListCalls sorts normalised calls once, so that each lookup is a binary search;
// CompareWithList gathers both sides in ordered sets and splits them into the result lists.
// Digipeaters count from 1, which leaves 0 free to mean no match throughout.
std::string ListKey(const std::string& call) {
  std::string key = call;
  while (!key.empty() && key.back() == ' ') key.pop_back();
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

DigiPair PairOf(int a, int b) {
  return a < b ? DigiPair{a, b} : DigiPair{b, a};
}

}  // namespace

ListCalls::ListCalls(const Network& net) {
  for (int n = 1; n <= net.DigiCount; ++n) sorted_.emplace_back(ListKey(net.Digis[n].Call), n);
  // Stable, so equal calls keep list order and lower_bound in Find lands on the lowest number.
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

int ListCalls::Find(const std::string& call) const {
  const auto find = [&](const std::string& key) {
    const auto at =
        std::lower_bound(sorted_.begin(), sorted_.end(), key,
                         [](const auto& entry, const std::string& k) { return entry.first < k; });
    return at != sorted_.end() && at->first == key ? at->second : 0;
  };
  const std::string key = ListKey(call);
  // The exact call goes first: with DB0FLE and DB0FLE-7 both listed, a heard DB0FLE-7 gives the
  // latter, and DB0FLE-3 falls back to the former.
  if (const int exact = find(key)) return exact;
  const HeardCall split = SplitHeardCall(key);
  return split.Base != key ? find(split.Base) : 0;
}

HeardAgainstList CompareWithList(const Network& net, const std::vector<HeardLink>& heard) {
  HeardAgainstList out;
  const ListCalls calls(net);
  std::set<DigiPair> heard_pairs;
  std::set<std::string> unknown;
  std::vector<bool> heard_digi(net.DigiCount + 1, false);
  for (const HeardLink& link : heard) {
    const int from = calls.Find(link.From), to = calls.Find(link.To);
    out.FromDigi.push_back(from);
    out.ToDigi.push_back(to);
    if (from == 0) unknown.insert(link.From);
    if (to == 0) unknown.insert(link.To);
    // Slot 0 takes the unmatched ends and is not read later, so no test is needed here.
    heard_digi[from] = heard_digi[to] = true;
    if (from != 0 && to != 0 && from != to) heard_pairs.insert(PairOf(from, to));
  }
  std::set<DigiPair> listed;
  for (int l = 1; l <= net.LinkCount; ++l) {
    // A link listed from both ends, 5 to 2 and 2 to 5, becomes the one pair {2, 5}.
    if (net.LinkFrom[l] != net.LinkTo[l]) listed.insert(PairOf(net.LinkFrom[l], net.LinkTo[l]));
  }
  for (const DigiPair& pair : listed)
    (heard_pairs.count(pair) ? out.Confirmed : out.NotHeard).push_back(pair);
  for (const DigiPair& pair : heard_pairs) {
    if (!listed.count(pair)) out.NotListed.push_back(pair);
  }
  out.UnknownCalls.assign(unknown.begin(), unknown.end());
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (!heard_digi[n]) out.NeverHeard.push_back(n);
  }
  return out;
}

}  // namespace kestrel
