// Capacities of a network's tables and of the route search.
#pragma once

#include <cstdint>

namespace kestrel {

inline constexpr std::int16_t MaxDigis = 1000;
inline constexpr std::int16_t MaxLinks = 2000;
inline constexpr std::int16_t MaxRouteNodes = 2000;  // size of RouteList and the search arrays

}  // namespace kestrel
