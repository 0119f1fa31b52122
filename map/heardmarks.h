// What the heard file of the command line (--extras --heard) says of the
// program's list: F2 and F3 draw the digipeaters and links not heard lately
// in dark grey.
#pragma once

#include <optional>
#include <vector>

#include "heard/heardfile.h"
#include "heard/stale.h"

namespace kestrel {

// Written once, by main() from the command line, before the program starts;
// without a call nothing is stale and F2 and F3 draw as always.
void SetHeardLinks(std::vector<HeardLink> links, int stale_days);

// The entries of the program's tables as they stand now that the heard
// links did not hear within the days; nullopt without a heard file.
std::optional<StaleEntries> StaleOfProgramList();

}  // namespace kestrel
