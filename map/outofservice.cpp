// The screen's out-of-service set.
#include "map/outofservice.h"

#include "digidb/programnetwork.h"

namespace kestrel {

// Binds the set functions of digidb to one shared set, so callers pass only a digipeater number
// and the list follows the program's current tables.
OutOfService UserOutOfService;

bool IsOutOfService(std::int16_t n) {
  return IsDigiOutOfService(UserOutOfService, n);
}

void SetOutOfService(std::int16_t n, bool out) {
  SetDigiOutOfService(UserOutOfService, n, out);
}

void PutAllInService() {
  UserOutOfService = {};
}

std::vector<std::int16_t> DigisOutOfService() {
  return DigisOutOfService(ProgramNetwork, UserOutOfService);
}

}  // namespace kestrel
