// The warnings of kestrel-check --heard: what the heard file no longer vouches for.
#pragma once

#include <vector>

#include "heard/heardfile.h"
#include "tools/check/checks.h"

namespace kestrel {

// A warning for every digipeater not heard within `days` days of the heard
// file's newest time, and for every link not heard whose two ends were
// heard (a digipeater not heard speaks for its links). A link is reported
// once, at the first of its ends' lines that lists it.
void CheckHeard(const CheckInput& in, const std::vector<HeardLink>& heard, int days, Findings& out);

}  // namespace kestrel
