// Questions any out-of-service set answers.
#include "digidb/outofservice.h"

namespace kestrel {

bool IsDigiOutOfService(const OutOfService& out, std::int16_t n) {
  const auto at = static_cast<std::size_t>(n);
  return n > 0 && at < out.Digis.size() && out.Digis[at];
}

void SetDigiOutOfService(OutOfService& out, std::int16_t n, bool is_out) {
  const auto at = static_cast<std::size_t>(n);
  if (at >= out.Digis.size()) out.Digis.resize(static_cast<std::size_t>(MaxDigis) + 1, false);
  out.Digis[at] = is_out;
}

std::vector<std::int16_t> DigisOutOfService(const Network& net, const OutOfService& out) {
  std::vector<std::int16_t> numbers;
  for (std::int16_t n = 1; n <= net.DigiCount; ++n) {
    if (IsDigiOutOfService(out, n)) numbers.push_back(n);
  }
  return numbers;
}

}  // namespace kestrel
