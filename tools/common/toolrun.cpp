// Making a tool's ToolRun, and passing it on to the process's standard streams.
#include "tools/common/toolrun.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "runtime/console.h"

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

// The text is cut at its line feeds and each piece escaped alone, so the line feeds stay out of
// ControlsEscaped and are put back by hand.
std::string MessageShown(const std::string& err) {
  std::string out;
  std::size_t begin = 0;
  while (begin < err.size()) {
    // A last line without a line feed ends at the end of the text; `begin` then moves one past it,
    // which ends the loop without adding a line feed.
    const std::size_t end = std::min(err.find('\n', begin), err.size());
    out += ControlsEscaped(err.substr(begin, end - begin));
    if (end < err.size()) out += '\n';
    begin = end + 1;
  }
  return out;
}

void WriteToolRun(const ToolRun& run) {
  const std::string err = MessageShown(run.Err);
  const std::string err_after_out = MessageShown(run.ErrAfterOut);
  std::fwrite(err.data(), 1, err.size(), stderr);
  WriteStandardOutput(run.Out);
  std::fwrite(err_after_out.data(), 1, err_after_out.size(), stderr);
}

}  // namespace kestrel
