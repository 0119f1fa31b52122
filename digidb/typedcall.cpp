// Matching typed calls against the list, and the closest calls when nothing
// matches.
#include "digidb/typedcall.h"

#include <algorithm>

#include "digidb/digifile.h"
#include "digidb/locator.h"
#include "runtime/console.h"

namespace kestrel {

namespace {

constexpr std::size_t SuggestedCalls = 3;
// Beyond this many edits a call is no longer a likely typing mistake.
constexpr std::size_t FarthestSuggestion = 3;
// The highest SSID a packet-radio station may carry.
constexpr int HighestSsid = 15;

// Edits from `a` to `b`: a character typed in, left out, typed wrong, or two
// neighbours typed the wrong way round, each one edit.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// Code page 437 text with every lower-case letter that has an upper-case
// form in the code page (a-z, ç ü é ä å æ ö ñ) replaced by it.
std::string CaseFolded(const std::string& cp437) {
  static constexpr unsigned char Lower[] = {0x87, 0x81, 0x82, 0x84, 0x86, 0x91, 0x94, 0xA4};
  static constexpr unsigned char Upper[] = {0x80, 0x9A, 0x90, 0x8E, 0x8F, 0x92, 0x99, 0xA5};
  std::string folded = cp437;
  for (char& ch : folded) {
    const auto code = static_cast<unsigned char>(ch);
    if (code >= 'a' && code <= 'z') ch = static_cast<char>(code - 'a' + 'A');
    for (std::size_t i = 0; i < sizeof Lower; ++i) {
      if (code == Lower[i]) ch = static_cast<char>(Upper[i]);
    }
  }
  return folded;
}

// The last line whose call equals `key` (padded to the field) by the map's
// rule, else with case left aside; 0 when none does.
int MatchingLine(const Network& net, const std::string& key) {
  std::string upper = key;
  for (char& ch : upper) UpCaseChar(ch);
  upper.resize(CallLength, ' ');
  int found = 0;
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (net.Digis[n].Call == upper) found = n;
  }
  if (found != 0) return found;
  std::string folded = CaseFolded(key);
  folded.resize(CallLength, ' ');
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (CaseFolded(net.Digis[n].Call) == folded) found = n;
  }
  return found;
}

// The length of `key` without a trailing SSID ("-7", "-15"), or 0 when it
// ends in none or nothing stands before it.
std::size_t CallWithoutSsid(const std::string& key) {
  const std::size_t dash = key.rfind('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == key.size() || key.size() - dash > 3)
    return 0;
  const std::string digits = key.substr(dash + 1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  if (digits.size() == 2 && digits[0] == '0') return 0;
  return std::stoi(digits) <= HighestSsid ? dash : 0;
}

}  // namespace

std::vector<std::string> ClosestCalls(const Network& net, const std::string& key) {
  const std::string folded_key = CaseFolded(TrimTrailingBlanks(key));
  std::vector<std::string> calls;
  std::size_t fewest = FarthestSuggestion + 1;
  for (int n = 1; n <= net.DigiCount; ++n) {
    const std::string call = TrimTrailingBlanks(net.Digis[n].Call);
    if (call.empty()) continue;
    const std::size_t distance = EditDistance(folded_key, CaseFolded(call));
    if (distance == 0 || distance > fewest) continue;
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

namespace {

// "; did you mean A, B" for the closest calls of `key` in UTF-8, or empty.
std::string DidYouMean(const Network& net, const std::string& key) {
  std::string text;
  for (const std::string& call : ClosestCalls(net, key)) {
    text += (text.empty() ? "; did you mean " : ", ") + Cp437ToUtf8(call);
  }
  return text;
}

}  // namespace

CallLookup LookUpCall(const Network& net, const std::string& typed) {
  CallLookup lookup;
  const std::string key = Utf8ToCp437(typed);
  if (TrimTrailingBlanks(key).empty()) {
    lookup.Error = "an empty call names no digipeater";
    return lookup;
  }
  if (key.size() <= CallLength) lookup.Digi = MatchingLine(net, key);
  if (lookup.Digi != 0) return lookup;

  const std::size_t without_ssid = CallWithoutSsid(key);
  const std::string call = without_ssid == 0 ? key : key.substr(0, without_ssid);
  if (call.size() > CallLength) {
    lookup.Error = typed + ": longer than a call (" + std::to_string(CallLength) + " characters)";
    return lookup;
  }
  if (without_ssid != 0) {
    lookup.Digi = MatchingLine(net, call);
    if (lookup.Digi != 0) {
      lookup.Note = typed + " taken as " +
                    Cp437ToUtf8(TrimTrailingBlanks(net.Digis[lookup.Digi].Call)) +
                    ", the call without its SSID";
      return lookup;
    }
  }
  lookup.Error = typed + "? no digipeater has this call" + DidYouMean(net, call);
  return lookup;
}

}  // namespace kestrel
