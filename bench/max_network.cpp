// The maximum-size list: fixed columns, link lists written in several of the
// forms the link builder accepts, descriptions longer than the 60 shown.
#include "max_network.h"

#include <array>
#include <cctype>
#include <cmath>

#include "digidb/capacities.h"

namespace kestrel::bench {

namespace {

constexpr std::array<const char*, 8> Kinds = {" 0", " 1", " 2", " 3", " 4", " 6", " 7", " 8"};
constexpr std::array<const char*, 4> OtherFrequencies = {"144.800", "430.675", "439.975",
                                                         "1299.00"};

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The six-character locator of the sub-square holding (lon, lat).
std::string Locator(double lon, double lat) {
  const double x = lon + 180.0;
  const double y = lat + 90.0;
  const int field_x = static_cast<int>(x / 20.0);
  const int field_y = static_cast<int>(y / 10.0);
  const int square_x = static_cast<int>((x - 20.0 * field_x) / 2.0);
  const int square_y = static_cast<int>(y - 10.0 * field_y);
  const int sub_x = static_cast<int>((x - 20.0 * field_x - 2.0 * square_x) * 12.0);
  const int sub_y = static_cast<int>((y - 10.0 * field_y - square_y) * 24.0);
  return {static_cast<char>('A' + field_x), static_cast<char>('A' + field_y),
          static_cast<char>('0' + square_x), static_cast<char>('0' + square_y),
          static_cast<char>('A' + sub_x),   static_cast<char>('A' + sub_y)};
}

int GridNumber(int column, int row) { return row * GridColumns + column + 1; }

// A link entry naming line n: plain, in lower case, or with a suffix beyond
// the six compared characters.
std::string LinkEntry(int n, int form) {
  std::string call = MaxNetworkCall(n);
  switch (form % 3) {
    case 1:
      for (char& ch : call) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return call;
    case 2:
      return call + "-7";
    default:
      return call;
  }
}

}  // namespace

std::string MaxNetworkCall(int n) {
  const int k = n - 1;
  return {'D', 'B', static_cast<char>('0' + k % 10), static_cast<char>('A' + (k / 10) % 26),
          static_cast<char>('A' + k / 260), 'X'};
}

std::string MaxNetworkText() {
  std::string text;
  for (int n = 1; n <= MaxDigis; ++n) {
    const int column = (n - 1) % GridColumns;
    const int row = (n - 1) / GridColumns;
    // Cell centres of a grid over 5 W to 15 E and 42 N to 55 N.
    const double lon = -5.0 + (column + 0.5) * 20.0 / GridColumns;
    const double lat = 42.0 + (row + 0.5) * 13.0 / GridRows;
    const int east = GridNumber((column + 1) % GridColumns, row);
    const int north = GridNumber(column, (row + 1) % GridRows);
    const std::string frequency =
        n % 2 == 1 ? CommonFrequency : OtherFrequencies[(n / 2) % OtherFrequencies.size()];
    text += Padded(MaxNetworkCall(n), 7) + " " + Padded(Locator(lon, lat), 7) + " " +
            Kinds[n % Kinds.size()] + " " + Padded(" " + frequency, 8) + " " + "  1" + " (" +
            LinkEntry(east, n) + "," + LinkEntry(north, n + 1) + ")," + "Digipeater " +
            MaxNetworkCall(n) + " am Standort Feld " + std::to_string(column) + "/" +
            std::to_string(row) + ", Betreiber OV Musterstadt, Antenne 12 m ueber Grund\r\n";
  }
  return text;
}

}  // namespace kestrel::bench
