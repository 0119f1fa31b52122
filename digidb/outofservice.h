// The digipeaters the user has taken out of service in this session (F7 with
// --extras): the route search keeps off them and the map crosses out their
// markers. Empty unless the user takes one out.
#pragma once

#include <cstdint>
#include <vector>

#include "digidb/route.h"

namespace kestrel {

// Written only by the functions below (F7); read by the markers, the map
// redraw, Autorouting and the chart.
extern OutOfService UserOutOfService;

bool IsOutOfService(std::int16_t n);
void SetOutOfService(std::int16_t n, bool out);
void PutAllInService();
// The numbers out of service, ascending.
std::vector<std::int16_t> DigisOutOfService();

}  // namespace kestrel
