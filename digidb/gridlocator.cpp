// Grid locators as text: the form check and the locator of a position.
#include "digidb/gridlocator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kestrel {

namespace {

bool InRange(char c, char first, char last) { return c >= first && c <= last; }

// The index of `value` among `count` steps of `step` from 0, the last step
// taking its upper edge too.
int Step(double value, double step, int count) {
  return std::clamp(static_cast<int>(std::floor(value / step)), 0, count - 1);
}

}  // namespace

bool IsValidLocator(const std::string& locator) {
  if (locator.size() < 6) return false;
  const auto up = [&](int i) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(locator[i])));
  };
  return InRange(up(0), 'A', 'R') && InRange(up(1), 'A', 'R') && InRange(locator[2], '0', '9') &&
         InRange(locator[3], '0', '9') && InRange(up(4), 'A', 'X') && InRange(up(5), 'A', 'X');
}

std::string LocatorOfPosition(double lon, double lat) {
  if (!(lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90)) return "";
  // Whole sub-squares from the south-west corner: 1/12 degree of longitude,
  // 1/24 degree of latitude, so that field, square and sub-square come from
  // one rounding each way.
  const int x = Step(lon + 180, 1 / 12.0, 18 * 10 * 24);
  const int y = Step(lat + 90, 1 / 24.0, 18 * 10 * 24);
  std::string out(6, ' ');
  out[0] = static_cast<char>('A' + x / 240);
  out[1] = static_cast<char>('A' + y / 240);
  out[2] = static_cast<char>('0' + x / 24 % 10);
  out[3] = static_cast<char>('0' + y / 24 % 10);
  out[4] = static_cast<char>('A' + x % 24);
  out[5] = static_cast<char>('A' + y % 24);
  return out;
}

}  // namespace kestrel
