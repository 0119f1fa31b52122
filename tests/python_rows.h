// Parsing a tool's output with Python's own readers (json, csv, XML), which
// judge the format independently of the code that wrote it.
#pragma once

#include <string>
#include <vector>

namespace kestrel::test {

using Row = std::vector<std::string>;

// Writes `bytes` to a scratch file, runs the Python program `reader` with
// the file's path as its argument and gives its output, one row per line,
// split at tabs. A reader that fails (an assertion, a parse error) fails
// the test.
std::vector<Row> PythonRows(const std::string& reader, const std::string& bytes);

}  // namespace kestrel::test
