// kestrel-export: a digipeater list as GeoJSON, KML or CSV; see
// `kestrel-export --help`.
#include <string>
#include <vector>

#include "runtime/console.h"
#include "tools/export/tool.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  GuardStandardStreams();
  const ToolRun run = RunExportTool(std::vector<std::string>(argv + 1, argv + argc));
  WriteToolRun(run);
  return FinishStandardStreams(run.Status);
}
