// The amateur bands a frequency of the list falls in, for grouping the
// digipeaters of a network by band.
#pragma once

#include <span>
#include <string>

namespace kestrel {

// One band of the plan: its edges in MHz, both inside, and its name ("2 m").
struct BandRange {
  double LowMhz, HighMhz;
  const char* Name;
};

// The bands from the lowest up.
std::span<const BandRange> AmateurBands();

struct Band {
  int Rank;          // bands from the lowest up; then other frequencies, then none
  std::string Name;  // "2 m", "70 cm", "23 cm", ...
};

// The band of a frequency written in MHz ("438.150", blanks around it
// allowed); "other frequencies" for a number in none of the bands, "no
// frequency" for an empty field or one that is not a number.
Band BandOf(const std::string& frequency);

}  // namespace kestrel
