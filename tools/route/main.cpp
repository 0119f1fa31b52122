// kestrel-route: routes, reach and weak points of a digipeater list; see
// `kestrel-route --help`.
#include <string>
#include <vector>

#include "runtime/console.h"
#include "tools/route/tool.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  GuardStandardStreams();
  const ToolRun run = RunRouteTool(std::vector<std::string>(argv + 1, argv + argc));
  WriteToolRun(run);
  return FinishStandardStreams(run.Status);
}
