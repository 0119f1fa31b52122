// The route the last Autorouting request showed, for the route list and the
// chart.
#pragma once

#include <cstdint>
#include <vector>

namespace kestrel {

// Digipeater numbers from source to destination; empty when the last request
// showed no route, or before the first. Written only by Autorouting; read by
// the route list (F8) and the chart (F9).
extern std::vector<std::int16_t> LastRoute;

}  // namespace kestrel
