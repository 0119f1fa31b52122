// The bands a chart can be limited to: the band plan of the list's readers,
// named as users type them ("2m", "70cm").
#include "chart/bands.h"

#include <cctype>
#include <cstdio>

#include "digidb/bands.h"

namespace kestrel {

namespace {

// A band's name without its blank: "2 m" -> "2m".
std::string TypedName(const BandRange& band) {
  std::string name;
  for (const char* c = band.Name; *c != '\0'; ++c) {
    if (*c != ' ') name += *c;
  }
  return name;
}

}  // namespace

std::optional<FrequencySelection> BandNamed(const std::string& name) {
  std::string key;
  for (char c : name) {
    if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const BandRange& band : AmateurBands()) {
    if (key == TypedName(band)) return FrequencySelection{std::string(band.Name) + " band", band.LowMhz, band.HighMhz};
  }
  return std::nullopt;
}

std::string KnownBandNames() {
  std::string names;
  for (const BandRange& band : AmateurBands()) names += (names.empty() ? "" : ", ") + TypedName(band);
  return names;
}
FrequencySelection SingleFrequency(double mhz) {
  char name[48];
  std::snprintf(name, sizeof name, "%.3f MHz", mhz);
  return {name, mhz - 0.0005, mhz + 0.0005};
}

}  // namespace kestrel
