// The heard links the program was started with, and what of its list they
// leave stale.
#include "map/heardmarks.h"

#include <utility>

#include "digidb/programnetwork.h"

namespace kestrel {

namespace {

std::optional<std::vector<HeardLink>> Heard;
int StaleDays = DefaultStaleDays;

}  // namespace

void SetHeardLinks(std::vector<HeardLink> links, int stale_days) {
  Heard = std::move(links);
  StaleDays = stale_days;
}

// Worked out at each call: the queries read the list again, and the tables
// may have changed since the last drawing.
std::optional<StaleEntries> StaleOfProgramList() {
  if (!Heard) return std::nullopt;
  return FindStale(ProgramNetwork, *Heard, StaleDays);
}

}  // namespace kestrel
