// The digipeater table: entry n is line n of the list file.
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

// 1-based; entry 0 is never used. Written only by LoadDigis (once at
// start-up); read by the link builder, the route search, the drawing, the
// queries and the list tools.
extern std::array<Digipeater, MaxDigis + 1> Digis;
extern std::int16_t DigiCount;

// Fills Digis and DigiCount from the list file in the current directory.
// Reads at most MaxDigis lines; further lines are not read.
void LoadDigis();

}  // namespace kestrel
