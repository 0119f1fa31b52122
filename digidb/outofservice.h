// Digipeaters and links a route search passes by, and what can be asked of
// any such set.
#pragma once

#include <cstdint>
#include <vector>

#include "digidb/network.h"

namespace kestrel {

// Digis[n] is out of service when entry n is true, link k of the link table
// when Links[k] is; entries beyond the end of either vector are in service.
struct OutOfService {
  std::vector<bool> Digis;
  std::vector<bool> Links;
};

bool IsDigiOutOfService(const OutOfService& out, std::int16_t n);
// Digis grows to MaxDigis + 1 entries when n lies beyond it.
void SetDigiOutOfService(OutOfService& out, std::int16_t n, bool is_out);
// The numbers 1..net.DigiCount out of service, ascending.
std::vector<std::int16_t> DigisOutOfService(const Network& net, const OutOfService& out);

}  // namespace kestrel
