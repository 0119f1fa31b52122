// The digipeaters the user has taken out of service in this session (F7 with
// --extras): the route search of F6 keeps off them and the map crosses out
// their markers. Empty unless the user takes one out.
#pragma once

#include <cstdint>
#include <vector>

#include "digidb/outofservice.h"

namespace kestrel {

// The screen's one set, numbered as the program's tables. Written only by the
// functions below (F7); read by the markers, the map redraw, Autorouting and
// the printed chart (F9). It stands on this floor, not with F7, because the
// map's markers read it.
extern OutOfService UserOutOfService;

bool IsOutOfService(std::int16_t n);
void SetOutOfService(std::int16_t n, bool out);
void PutAllInService();
// The numbers of the program's digipeaters out of service, ascending.
std::vector<std::int16_t> DigisOutOfService();

}  // namespace kestrel
