// The last route Autorouting showed.
#include "queries/lastroute.h"

namespace kestrel {

std::vector<std::int16_t> LastRoute;

}  // namespace kestrel
