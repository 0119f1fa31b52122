// kestrel-export as a procedure: the arguments in, the texts for standard
// output and standard error and the exit status out, so that tests run it
// without a process of its own.
#pragma once

#include <string>
#include <vector>

#include "tools/common/toolrun.h"

namespace kestrel {

// Exit statuses: the list written on standard output; BadRequest for a bad
// option or a list that cannot be read.
inline constexpr int ExportWritten = 0;

// `args` without the program name. Reads the list into a network of its own;
// the GeoJSON, KML or CSV is Out, whole.
ToolRun RunExportTool(const std::vector<std::string>& args);

}  // namespace kestrel
