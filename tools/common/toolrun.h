// What a tool run as a procedure gives back, so that the tests run it
// without a process of its own.
#pragma once

#include <string>

namespace kestrel {

// The exit status of a bad request: a bad option, call or file.
inline constexpr int BadRequest = 2;

struct ToolRun {
  int Status = BadRequest;  // the exit status, until the tool says
  std::string Out;          // standard output, UTF-8
  std::string Err;          // standard error, UTF-8
};

}  // namespace kestrel
