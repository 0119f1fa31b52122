// kestrel-route as a procedure: the arguments in, the texts for standard
// output and standard error and the exit status out, so that tests run it
// without a process of its own.
#pragma once

#include <string>
#include <vector>

#include "tools/common/toolrun.h"

namespace kestrel {

// Exit statuses: a route, table or answer printed; no route; BadRequest for
// a bad call, a bad option or a list that cannot be read.
inline constexpr int RoutePrinted = 0;
inline constexpr int NoRouteFound = 1;

// `args` without the program name. Reads the list into a network of its own.
ToolRun RunRouteTool(const std::vector<std::string>& args);

}  // namespace kestrel
