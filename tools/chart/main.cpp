// kestrel-chart: a printable chart of a digipeater list; see
// `kestrel-chart --help`.
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "tools/chart/tool.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  GuardStandardStreams();
  const ToolRun run = RunChartTool(std::vector<std::string>(argv + 1, argv + argc));
  std::fwrite(run.Err.data(), 1, run.Err.size(), stderr);
  std::fwrite(run.Out.data(), 1, run.Out.size(), stdout);
  return FinishStandardStreams(run.Status);
}
