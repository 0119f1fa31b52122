// Reading the list for the maintainers' tools: the program's own loader, link
// builder and whole-line reader, run so that a file that cannot be read gives
// the tool an error number instead of ending it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kestrel {

// Points DigiFileName at `file` and runs `readers`. The run-time error report
// of a failed file access is written to standard error, not standard output.
// The result is the report's error number, or 0 when the readers finished.
int RunListReaders(const std::string& file, const std::function<void()>& readers);

// The lines of all DigiCount entries as the link builder reads them, 1-based
// like Digis (element 0 is empty). `lines_left_out` counts the lines behind
// the last entry that the loader would have read had the table not been full.
std::vector<std::string> ReadEntryLines(const std::string& place, int& lines_left_out);

}  // namespace kestrel
