// UTC times as ISO 8601 text (`2026-12-24T18:03:11Z`), without the C
// library's time zone state.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// Seconds since 1970-01-01T00:00:00Z as `YYYY-MM-DDTHH:MM:SSZ`; years 0000-9999.
std::string UtcIsoText(std::int64_t seconds);

// The inverse of UtcIsoText: false unless `text` is exactly that form with a
// real date and a time of day below 24:00:00.
bool ParseUtcIso(const std::string& text, std::int64_t& seconds);

// `YYYY-MM-DD` of the day that holds `seconds`.
std::string UtcDateText(std::int64_t seconds);

}  // namespace kestrel
