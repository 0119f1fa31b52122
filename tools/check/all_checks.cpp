// Every check of the list in one run, for kestrel-check and for the tools
// that write a list.
#include "digidb/capacities.h"
#include "tools/check/checks.h"

namespace kestrel {

Findings RunAllChecks(const CheckInput& in) {
  Findings findings;
  if (in.LinesLeftOut > 0) {
    findings.push_back({MaxDigis + 1, true,
                        "more than " + std::to_string(MaxDigis) + " lines: the map reads only the first " +
                            std::to_string(MaxDigis) + ", so lines " + std::to_string(MaxDigis + 1) + " to " +
                            std::to_string(MaxDigis + in.LinesLeftOut) + " are left out"});
  }
  CheckEntries(in, findings);
  CheckLinks(in, findings);
  CheckNetwork(in, findings);
  return findings;
}

}  // namespace kestrel
