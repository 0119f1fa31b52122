// kestrel-route: routes, reach and weak points of a digipeater list; see
// `kestrel-route --help`.
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "tools/route/tool.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  GuardStandardStreams();
  const ToolRun run = RunRouteTool(std::vector<std::string>(argv + 1, argv + argc));
  std::fwrite(run.Err.data(), 1, run.Err.size(), stderr);
  std::fwrite(run.Out.data(), 1, run.Out.size(), stdout);
  return FinishStandardStreams(run.Status);
}
