// One digipeater list as read: its digipeaters and its directed link table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "digidb/capacities.h"
#include "runtime/real.h"

namespace kestrel {

struct Digipeater {
  std::string Call;       // columns 1-7 as read, trailing blanks included
  std::string Locator;    // columns 9-15
  std::string Kind;       // columns 17-18
  std::string Frequency;  // columns 20-27
  Real Lon;               // degrees east of the locator's sub-square centre
  Real Lat;               // degrees north
};

// All tables 1-based; entry 0 is never used. Digis[n] is line n of the list
// file. The links are three parallel columns grouped by LinkFrom in ascending
// order; LinkCost is always 1. Filled by LoadDigis and then BuildLinks from
// the same file. About 150 KB: hold one on the heap or where it is made, and
// pass it on by reference.
struct Network {
  std::array<Digipeater, MaxDigis + 1> Digis;
  std::int16_t DigiCount = 0;
  std::array<std::int16_t, MaxLinks + 1> LinkFrom{};
  std::array<std::int16_t, MaxLinks + 1> LinkTo{};
  std::array<std::int16_t, MaxLinks + 1> LinkCost{};
  std::int16_t LinkCount = 0;
};

}  // namespace kestrel
