// kestrel-chart as a procedure: the arguments in, the texts for standard
// output and standard error and the exit status out, so that tests run it
// without a process of its own.
#pragma once

#include <string>
#include <vector>

#include "tools/common/toolrun.h"

namespace kestrel {

// Exit statuses: the chart written; no route between the two calls;
// BadRequest for a bad option, call, area or file.
inline constexpr int ChartWritten = 0;
inline constexpr int ChartNoRoute = 1;

// `args` without the program name. Reads the list into a network of its own.
ToolRun RunChartTool(const std::vector<std::string>& args);

}  // namespace kestrel
