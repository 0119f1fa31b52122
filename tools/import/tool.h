// kestrel-import as a procedure: the arguments in, the list written, the
// texts for standard output and standard error and the exit status out, so
// that tests run it without a process of its own.
#pragma once

#include <string>
#include <vector>

#include "tools/common/toolrun.h"

namespace kestrel {

// Exit statuses: the list written and no errors found in it; written, and
// the checks found errors or could not read it back; BadRequest when nothing
// was written.
inline constexpr int ImportedWithoutErrors = 0;
inline constexpr int ImportedWithErrors = 1;

// `args` without the program name; a sheet "-" is read from standard input.
// The list is written, whole, before the checks read it back: Out holds the
// line that says so and then the checks' report. A failure to read it back
// is ErrAfterOut.
ToolRun RunImportTool(const std::vector<std::string>& args);

}  // namespace kestrel
