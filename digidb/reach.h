// Who can be reached from one digipeater, and how.
#pragma once

#include <vector>

#include "digidb/route.h"

namespace kestrel {

struct ReachRow {
  int Digi;
  int Hops;  // -1: cannot be reached
  int Next;  // the first digipeater after the source on the route; 0 when unreached
};

// Every digipeater of `net` but `from` and those out of service, on the
// routes FindRoute gives: by hops, then in list order; those that cannot be
// reached last, in list order.
std::vector<ReachRow> ReachTable(const Network& net, int from, const OutOfService& out_of_service);

}  // namespace kestrel
