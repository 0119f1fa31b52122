// The heard links held against a list: which links of the list the network
// confirmed, which it did not tell of, which it told of that the list lacks,
// the calls heard that the list does not hold, and its digipeaters never
// heard. Links are compared as pairs of digipeaters, in either direction:
// a pair is heard when a link was heard from either end to the other, and
// listed when either end's line lists the other.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "digidb/network.h"
#include "heard/heardfile.h"

namespace kestrel {

// The digipeater of `net` that the heard call `call` stands for, 0 for none:
// the list's call itself or, where the list has the call without an SSID,
// the heard call with its SSID set aside (DB0FLE for DB0FLE-7), as
// HeardCallMatches says. Of two entries with one call, the first.
class ListCalls {
 public:
  explicit ListCalls(const Network& net);
  int Find(const std::string& call) const;

 private:
  std::vector<std::pair<std::string, int>> sorted_;  // upper-cased call, digipeater; by call
};

using DigiPair = std::pair<int, int>;  // digipeater numbers, first < second

struct HeardAgainstList {
  std::vector<int> FromDigi, ToDigi;  // per heard link, 0 when its end is not in the list
  std::vector<DigiPair> Confirmed;    // listed and heard
  std::vector<DigiPair> NotHeard;     // listed, not heard
  std::vector<DigiPair>
      NotListed;  // heard between two digipeaters of the list that list neither other
  std::vector<std::string> UnknownCalls;  // ends of heard links that match no digipeater, sorted
  std::vector<int> NeverHeard;            // digipeaters at no end of a heard link
};

HeardAgainstList CompareWithList(const Network& net, const std::vector<HeardLink>& heard);

}  // namespace kestrel
