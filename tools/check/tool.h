// kestrel-check as a procedure: the arguments in, the texts for standard
// output and standard error and the exit status out, so that tests run it
// without a process of its own.
#pragma once

#include <string>
#include <vector>

#include "tools/common/toolrun.h"

namespace kestrel {

// Exit statuses: the report holds no error; it holds errors; BadRequest for a
// bad option or a list that cannot be read.
inline constexpr int ListWithoutErrors = 0;
inline constexpr int ListWithErrors = 1;
// With --diff, as diff(1) has them; BadRequest for an error.
inline constexpr int ListsTheSame = 0;
inline constexpr int ListsDiffer = 1;

// `args` without the program name. Reads the list into a network of its own;
// the findings and the summary go to Out. With --diff it reads both lists
// and the changes go to Out.
ToolRun RunCheckTool(const std::vector<std::string>& args);

}  // namespace kestrel
