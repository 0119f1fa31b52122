// Grid locator to the centre of its sub-square, and the upper-casing rule of
// every call comparison.
#include "digidb/locator.h"

#include <array>
#include <cstdint>

namespace kestrel {

namespace {

constexpr std::array<std::uint8_t, 6> BaseChar = {'A', 'A', '0', '0', 'A', 'A'};
constexpr std::array<std::uint8_t, 6> Mask = {0xDF, 0xDF, 0xFF, 0xFF, 0xDF, 0xDF};

}  // namespace

void LocatorToLonLat(const std::string& locator, Real& lon, Real& lat) {
  std::array<int, 6> v{};
  for (std::size_t i = 0; i < 6; ++i) {
    const std::uint8_t c = i < locator.size() ? static_cast<std::uint8_t>(locator[i]) : BaseChar[i];
    // Unsigned 8-bit on purpose: a character below its base wraps to a large
    // value and so lands far off the map rather than at a negative offset.
    v[i] = static_cast<std::uint8_t>((c & Mask[i]) - BaseChar[i]);
  }
  const int lon_degrees = 20 * v[0] + 2 * v[2] - 180;
  const int lat_degrees = 10 * v[1] + v[3] - 90;
  lon = (lon_degrees + v[4] / 12.0L) + 1 / 24.0L;
  lat = (lat_degrees + v[5] / 24.0L) + 1 / 48.0L;
}

void UpCaseChar(char& ch) {
  const auto code = static_cast<unsigned char>(ch);
  if (code >= 97) ch = static_cast<char>(code - 32);
}

}  // namespace kestrel
