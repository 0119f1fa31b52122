// The amateur bands a chart can be limited to, by the names users give them.
#pragma once

#include <optional>
#include <string>

#include "chart/chart.h"

namespace kestrel {

// "2m", "70cm", "23cm" ... (any case, "2 m" too); nothing for an unknown name.
std::optional<FrequencySelection> BandNamed(const std::string& name);
// The names BandNamed knows, for a message: "10m, 6m, ...".
std::string KnownBandNames();
// One frequency in MHz, as the list writes it with three decimals: the
// frequencies that round to the same kHz.
FrequencySelection SingleFrequency(double mhz);

}  // namespace kestrel
