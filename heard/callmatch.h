// How a call heard on the air is matched with a call of the list.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// A heard call ("DB0FLE-7") split into its base call and SSID (0 when none).
struct HeardCall {
  std::string Base;
  int Ssid = 0;
};
HeardCall SplitHeardCall(std::string_view call);

// True when `heard` is `list_call` (a Call of the list, trailing blanks
// allowed): a list call without SSID stands for its base call with any SSID,
// so DB0FLE matches DB0FLE, DB0FLE-0 and DB0FLE-7; a list call with an SSID
// matches that SSID only (DB0FLE-7 matches DB0FLE-7, not DB0FLE). Letters
// are compared without regard to case.
bool HeardCallMatches(std::string_view list_call, std::string_view heard);

}  // namespace kestrel
