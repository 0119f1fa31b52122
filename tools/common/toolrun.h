// What a tool run as a procedure gives back, so that the tests run it
// without a process of its own, and how an executable passes it on.
#pragma once

#include <string>

namespace kestrel {

// The exit status of a bad request: a bad option, call or file.
inline constexpr int BadRequest = 2;

struct ToolRun {
  int Status = BadRequest;  // the exit status, until the tool says
  std::string Out;          // standard output, UTF-8
  std::string Err;          // standard error, UTF-8, written before Out
  std::string ErrAfterOut;  // standard error written after Out: a failure once the output has begun
};

// A run with `out` alone on standard output and `status`: --help, --version
// or an answer without a message.
ToolRun Printed(int status, std::string out);
// A refused request: `err` alone on standard error, status BadRequest.
ToolRun Refused(std::string err);

// `err` with every control byte but the line feed escaped ("\x1b"), as a
// message on a terminal must be: names and calls in messages come from the
// command line and the list.
std::string MessageShown(const std::string& err);

// Writes Err and ErrAfterOut as MessageShown gives them, and Out, in this order, to the process's
// standard streams, as a tool that wrote them itself would have: a message that comes before the
// output or after it stands there on a terminal too.
void WriteToolRun(const ToolRun& run);

}  // namespace kestrel
