// Making a tool's ToolRun, and passing it on to the process's standard streams.
#include "tools/common/toolrun.h"

#include <cstdio>
#include <utility>

namespace kestrel {

ToolRun Printed(int status, std::string out) {
  ToolRun run;
  run.Status = status;
  run.Out = std::move(out);
  return run;
}

ToolRun Refused(std::string err) {
  ToolRun run;
  run.Status = BadRequest;
  run.Err = std::move(err);
  return run;
}

void WriteToolRun(const ToolRun& run) {
  std::fwrite(run.Err.data(), 1, run.Err.size(), stderr);
  std::fwrite(run.Out.data(), 1, run.Out.size(), stdout);
  std::fwrite(run.ErrAfterOut.data(), 1, run.ErrAfterOut.size(), stderr);
}

}  // namespace kestrel
