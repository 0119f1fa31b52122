// kestrel-import: a sheet of digipeaters (CSV) into a list in the fixed
// columns, then the checks of kestrel-check on it; see
// `kestrel-import --help`.
#include <string>
#include <vector>

#include "runtime/console.h"
#include "tools/import/tool.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  GuardStandardStreams();
  const ToolRun run = RunImportTool(std::vector<std::string>(argv + 1, argv + argc));
  WriteToolRun(run);
  return FinishStandardStreams(run.Status);
}
