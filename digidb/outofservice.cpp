// Questions any out-of-service set answers.
#include "digidb/outofservice.h"

#include <algorithm>
#include <cstddef>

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

// The walk ends at the end of Digis, beyond which every digi is in service:
// a set nobody has touched costs nothing, however long the list.
std::vector<std::int16_t> DigisOutOfService(const Network& net, const OutOfService& out) {
  std::vector<std::int16_t> numbers;
  const std::size_t end =
      std::min(static_cast<std::size_t>(std::max<int>(net.DigiCount, 0)) + 1, out.Digis.size());
  for (std::size_t n = 1; n < end; ++n) {
    if (out.Digis[n]) numbers.push_back(static_cast<std::int16_t>(n));
  }
  return numbers;
}

}  // namespace kestrel
