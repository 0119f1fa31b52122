// kestrel-heard: the links a network's NET/ROM routing broadcasts tell of,
// held against a digipeater list; see `kestrel-heard --help`.
#include <string>
#include <vector>

#include "runtime/console.h"
#include "tools/heard/tool.h"

int main(int argc, char** argv) {
  using namespace kestrel;
  GuardStandardStreams();
  const ToolRun run = RunHeardTool(std::vector<std::string>(argv + 1, argv + argc));
  WriteToolRun(run);
  return FinishStandardStreams(run.Status);
}
