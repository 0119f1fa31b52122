#include "digidb/outofservice.h"

#include "digidb/digis.h"

namespace kestrel {

OutOfService UserOutOfService;

bool IsOutOfService(std::int16_t n) {
  const auto at = static_cast<std::size_t>(n);
  return n > 0 && at < UserOutOfService.Digis.size() && UserOutOfService.Digis[at];
}

void SetOutOfService(std::int16_t n, bool out) {
  std::vector<bool>& digis = UserOutOfService.Digis;
  const auto at = static_cast<std::size_t>(n);
  if (at >= digis.size()) digis.resize(static_cast<std::size_t>(MaxDigis) + 1, false);
  digis[at] = out;
}

void PutAllInService() {
  UserOutOfService = {};
}

std::vector<std::int16_t> DigisOutOfService() {
  std::vector<std::int16_t> numbers;
  for (std::int16_t n = 1; n <= DigiCount; ++n) {
    if (IsOutOfService(n)) numbers.push_back(n);
  }
  return numbers;
}

}  // namespace kestrel
