// Matching typed calls against the list, and the closest calls when nothing
// matches.
#include "digidb/typedcall.h"

#include <algorithm>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/locator.h"
#include "runtime/console.h"

namespace kestrel {

namespace {

constexpr std::size_t SuggestedCalls = 3;
// Beyond this many edits a call is no longer a likely typing mistake.
constexpr std::size_t FarthestSuggestion = 3;

std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The distinct calls fewest edits away from `key` (trimmed), in list order,
// at most SuggestedCalls of them; none when all are far off.
std::vector<std::string> ClosestCalls(const Network& net, const std::string& key) {
  std::vector<std::string> calls;
  std::size_t fewest = FarthestSuggestion + 1;
  for (int n = 1; n <= net.DigiCount; ++n) {
    const std::string call = TrimTrailingBlanks(net.Digis[n].Call);
    if (call.empty()) continue;
    std::string upper = call;
    for (char& ch : upper) UpCaseChar(ch);
    const std::size_t distance = EditDistance(key, upper);
    if (distance > fewest) continue;
    if (distance < fewest) {
      fewest = distance;
      calls.clear();
    }
    if (calls.size() < SuggestedCalls && std::find(calls.begin(), calls.end(), call) == calls.end()) {
      calls.push_back(call);
    }
  }
  return calls;
}

}  // namespace

CallLookup LookUpCall(const Network& net, const std::string& typed) {
  CallLookup lookup;
  std::string key = Utf8ToCp437(typed);
  if (TrimTrailingBlanks(key).empty()) {
    lookup.Error = "an empty call names no digipeater";
    return lookup;
  }
  if (key.size() > CallLength) {
    lookup.Error = typed + ": longer than a call (" + std::to_string(CallLength) + " characters)";
    return lookup;
  }
  for (char& ch : key) UpCaseChar(ch);
  key.resize(CallLength, ' ');
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (net.Digis[n].Call == key) lookup.Digi = n;
  }
  if (lookup.Digi != 0) return lookup;

  lookup.Error = typed + "? no digipeater has this call";
  const std::vector<std::string> closest = ClosestCalls(net, TrimTrailingBlanks(key));
  for (std::size_t i = 0; i < closest.size(); ++i) {
    lookup.Error += (i == 0 ? "; did you mean " : ", ") + Cp437ToUtf8(closest[i]);
  }
  return lookup;
}

}  // namespace kestrel
