// A digipeater list of the largest size the tables hold: 1000 lines spread
// over the Europe view and 2000 links, with routes of many hops.
#pragma once

#include <string>

namespace kestrel::bench {

// Lines of the grid: 40 columns of longitude by 25 rows of latitude.
inline constexpr int GridColumns = 40;
inline constexpr int GridRows = 25;

// The frequency most lines share, as typed into the frequency search.
inline constexpr const char* CommonFrequency = "438.300";

// The call of line n (1..1000), six characters without padding.
std::string MaxNetworkCall(int n);

// The whole list file, CR LF line ends. Line n stands at grid column
// (n-1) mod 40, row (n-1) div 40, and lists its east and its north neighbour,
// both wrapping round, so every line reaches every other and the longest
// fewest-hop route has 39 + 24 = 63 hops.
std::string MaxNetworkText();

}  // namespace kestrel::bench
