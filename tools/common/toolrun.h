// What a tool run as a procedure gives back, so that tests and fuzz targets
// run it without a process of its own.
#pragma once

#include <string>

namespace kestrel {

struct ToolRun {
  int Status = 2;   // the exit status; 2, a bad request, until the tool says
  std::string Out;  // standard output, UTF-8
  std::string Err;  // standard error, UTF-8
};

}  // namespace kestrel
