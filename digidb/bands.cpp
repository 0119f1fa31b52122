// Amateur bands by frequency in MHz: the IARU region 1 allocations from 10 m
// up, with the region 2 bands (1.25 m, 33 cm) a list may hold too.
#include "digidb/bands.h"

#include <cstdlib>
#include <iterator>

namespace kestrel {

namespace {

constexpr BandRange Bands[] = {
    {28.0, 29.7, "10 m"},      {50.0, 54.0, "6 m"},       {70.0, 70.5, "4 m"},
    {144.0, 148.0, "2 m"},     {222.0, 225.0, "1.25 m"},  {420.0, 450.0, "70 cm"},
    {902.0, 928.0, "33 cm"},   {1240.0, 1300.0, "23 cm"}, {2300.0, 2450.0, "13 cm"},
    {3300.0, 3500.0, "9 cm"},  {5650.0, 5925.0, "6 cm"},  {10000.0, 10500.0, "3 cm"},
};

}  // namespace

std::span<const BandRange> AmateurBands() { return Bands; }

Band BandOf(const std::string& frequency) {
  constexpr int Count = static_cast<int>(std::size(Bands));
  const Band none{Count + 1, "no frequency"};
  const std::size_t begin = frequency.find_first_not_of(' ');
  if (begin == std::string::npos) return none;
  const std::size_t end = frequency.find_last_not_of(' ') + 1;
  const std::string number = frequency.substr(begin, end - begin);
  char* rest = nullptr;
  const double mhz = std::strtod(number.c_str(), &rest);
  if (rest != number.c_str() + number.size() || number.find_first_not_of("0123456789.") != std::string::npos) {
    return none;
  }
  for (int k = 0; k < Count; ++k) {
    if (mhz >= Bands[k].LowMhz && mhz <= Bands[k].HighMhz) return {k, Bands[k].Name};
  }
  return {Count, "other frequencies"};
}

}  // namespace kestrel
