// F6: the fewest-hop route between two typed calls.
#pragma once

#include <cstdint>

namespace kestrel {

// Source and destination of the last request whose calls were both found.
// Written only by Autorouting, which keeps them from one request to the next.
extern std::int16_t RouteFrom, RouteTo;

// A route of this many digipeaters or more no longer fits on the status line;
// Autorouting then says that no connection is possible.
inline constexpr std::int16_t MaxShownRoute = 50;

void Autorouting();

}  // namespace kestrel
