// Which entries of a list the heard links no longer vouch for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "digidb/network.h"
#include "heard/heardfile.h"

namespace kestrel {

struct StaleEntries {
  std::int64_t Newest = 0;  // the latest last_heard of the heard links
  // Newest less the days asked for: what was last heard before it is stale.
  std::int64_t Cutoff = 0;
  std::vector<bool> Digis;  // 1-based over net.Digis: true when stale
  std::vector<bool> Links;  // 1-based over net's link table: true when stale
  int StaleDigiCount = 0, StaleLinkCount = 0;
};

// The digipeaters and links of `net` not heard within `days` days of the
// newest time in `heard`. A digipeater is heard when a heard link last heard
// at or after the cutoff has it at either end; a link of the list when such
// a heard link joins its two ends, in either direction. Calls match by
// HeardCallMatches (a list call without SSID takes any SSID). With no heard
// link at all nothing is known, and nothing is stale.
StaleEntries FindStale(const Network& net, const std::vector<HeardLink>& heard, int days);

// The days of a --stale-days option: a whole number from 0 to 36500 in
// decimal digits; false for anything else.
bool ParseStaleDays(const std::string& text, int& days);

// What --stale-days is when not given.
inline constexpr int DefaultStaleDays = 30;

}  // namespace kestrel
