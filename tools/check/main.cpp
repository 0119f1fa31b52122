// kestrel-check: what in a digipeater list would hide a digipeater or a link
// on the map; see `kestrel-check --help`.
#include <string>
#include <vector>

#include "runtime/console.h"
#include "tools/check/tool.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  GuardStandardStreams();
  const ToolRun run = RunCheckTool(std::vector<std::string>(argv + 1, argv + argc));
  WriteToolRun(run);
  return FinishStandardStreams(run.Status);
}
