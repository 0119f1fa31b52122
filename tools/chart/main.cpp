// kestrel-chart: a printable chart of a digipeater list; see
// `kestrel-chart --help`.
#include <string>
#include <vector>

#include "runtime/console.h"
#include "tools/chart/tool.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  GuardStandardStreams();
  const ToolRun run = RunChartTool(std::vector<std::string>(argv + 1, argv + argc));
  WriteToolRun(run);
  return FinishStandardStreams(run.Status);
}
