// Capacities of the program-wide tables and the name of the list file.
#pragma once

#include <cstdint>

namespace kestrel {

inline constexpr std::int16_t MaxDigis = 1000;
inline constexpr std::int16_t MaxLinks = 2000;
inline constexpr std::int16_t MaxRouteNodes = 2000;  // size of RouteList and the search arrays
inline constexpr const char* DigiFileName = "digimap.dat";

}  // namespace kestrel
