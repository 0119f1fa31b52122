// Loading a named list into the program's tables, for a caller that stands
// above the shell (the benchmarks) and starts the screen on a list of its own.
#pragma once

#include <string>

namespace kestrel {

// Points DigiFileName at `file` and fills the program's tables from it with
// the no-argument LoadDigis and BuildLinks, as start-up does. A file that
// cannot be read ends the program as at start-up.
void LoadProgramList(const std::string& file);

}  // namespace kestrel
