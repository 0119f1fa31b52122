// Capacities of the program-wide tables and the name of the list file.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

inline constexpr std::int16_t MaxDigis = 1000;
inline constexpr std::int16_t MaxLinks = 2000;
inline constexpr std::int16_t MaxRouteNodes = 2000;  // size of RouteList and the search arrays
// The list file every reader opens, relative to the current directory. The
// program never changes it; the list maintainers' tools point it at the file
// they are asked to read.
inline std::string DigiFileName = "digimap.dat";

}  // namespace kestrel
