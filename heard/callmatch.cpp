// Matching heard calls with the list's calls.
#include "heard/callmatch.h"

#include <cctype>

namespace kestrel {

namespace {

// Compares calls by splitting them into an upper-case base and a numeric SSID. The list's call
// decides how strict the match is: the SSID counts only when the list's call has a dash.
std::string Upper(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

HeardCall SplitHeardCall(std::string_view call) {
  const std::size_t dash = call.find('-');
  if (dash == std::string_view::npos) return {Upper(call), 0};
  int ssid = 0;
  for (char c : call.substr(dash + 1)) {
    // A suffix with a non-digit is no SSID, so "db0fle-x" stays whole as base "DB0FLE-X". Testing
    // the number before each further digit keeps it from overflowing.
    if (c < '0' || c > '9' || ssid > 15) return {Upper(call), 0};
    ssid = ssid * 10 + (c - '0');
  }
  return {Upper(call.substr(0, dash)), ssid};
}

bool HeardCallMatches(std::string_view list_call, std::string_view heard) {
  list_call = WithoutTrailingBlanks(list_call);
  const HeardCall on_air = SplitHeardCall(heard);
  if (list_call.find('-') == std::string_view::npos) return Upper(list_call) == on_air.Base;
  const HeardCall listed = SplitHeardCall(list_call);
  return listed.Base == on_air.Base && listed.Ssid == on_air.Ssid;
}

}  // namespace kestrel
