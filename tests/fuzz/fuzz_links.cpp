// Fuzz target: BuildLinks on arbitrary files, then one route search over the
// table it built. The table must stay within its capacity, grouped by
// LinkFrom in ascending order, with every end a loaded digipeater; a route
// found must run over links of the table.
#include <cstddef>
#include <cstdint>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/route.h"
#include "fuzz_support.h"
#include "runtime/textfile.h"

namespace {

using namespace kestrel;

bool InTable(std::int16_t n) { return n >= 1 && n <= DigiCount; }

void CheckLinks() {
  FUZZ_CHECK(LinkCount >= 0 && LinkCount <= MaxLinks);
  for (int k = 1; k <= LinkCount; ++k) {
    FUZZ_CHECK(InTable(LinkFrom[k]) && InTable(LinkTo[k]));
    FUZZ_CHECK(LinkCost[k] == 1);
    FUZZ_CHECK(k == 1 || LinkFrom[k - 1] <= LinkFrom[k]);
  }
}

bool HasLink(std::int16_t from, std::int16_t to) {
  for (int k = 1; k <= LinkCount; ++k) {
    if (LinkFrom[k] == from && LinkTo[k] == to) return true;
  }
  return false;
}

void CheckRoute(std::int16_t source, std::int16_t destination) {
  if (!FindRoute(source, destination)) {
    FUZZ_CHECK(RouteLength == NoRouteLength);
    return;
  }
  FUZZ_CHECK(RouteLength >= 2 && RouteLength <= DigiCount);
  FUZZ_CHECK(RouteList[1] == source && RouteList[RouteLength] == destination);
  for (int k = 2; k <= RouteLength; ++k) FUZZ_CHECK(HasLink(RouteList[k - 1], RouteList[k]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kestrel::fuzz::ScratchDir scratch;
  kestrel::fuzz::WriteDigimap(data, size);
  try {
    LoadDigis();
    BuildLinks();
    CheckLinks();
    CheckRoute(1, DigiCount);
    if (LinkCount > 0) CheckRoute(LinkFrom[1], LinkTo[LinkCount]);
  } catch (const FileError&) {
    // A failed access to the list is a documented way for a pass to end.
  }
  return 0;
}
