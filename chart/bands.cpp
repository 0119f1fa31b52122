// The band plan's edges, in MHz.
#include "chart/bands.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace kestrel {

namespace {

struct Band {
  const char* Name;
  double Low, High;
};

constexpr std::array<Band, 10> Bands = {{
    {"10m", 28.0, 29.7},
    {"6m", 50.0, 54.0},
    {"4m", 70.0, 70.5},
    {"2m", 144.0, 146.0},
    {"70cm", 430.0, 440.0},
    {"23cm", 1240.0, 1300.0},
    {"13cm", 2300.0, 2450.0},
    {"9cm", 3400.0, 3475.0},
    {"6cm", 5650.0, 5850.0},
    {"3cm", 10000.0, 10500.0},
}};

}  // namespace

std::optional<FrequencySelection> BandNamed(const std::string& name) {
  std::string key;
  for (char c : name) {
    if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const Band& band : Bands) {
    if (key == band.Name) {
      std::string shown = band.Name;
      shown.insert(shown.find_first_not_of("0123456789"), " ");
      return FrequencySelection{shown + " band", band.Low, band.High};
    }
  }
  return std::nullopt;
}

std::string KnownBandNames() {
  std::string names;
  for (const Band& band : Bands) names += (names.empty() ? "" : ", ") + std::string(band.Name);
  return names;
}

FrequencySelection SingleFrequency(double mhz) {
  char name[48];
  std::snprintf(name, sizeof name, "%.3f MHz", mhz);
  return {name, mhz - 0.0005, mhz + 0.0005};
}

}  // namespace kestrel
