// Python readers on scratch files.
#include "python_rows.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_support.h"

namespace kestrel::test {

// Hands the bytes to Python through a scratch file and cuts what it prints into rows; a failed run
// is recorded, yet its output is still split.
std::vector<Row> PythonRows(const std::string& reader, const std::string& bytes) {
  TempDir dir;
  EXPECT_TRUE(WriteFileBytes(dir.File("output"), bytes));
  const RunResult parsed = RunProgram("/usr/bin/env", {"python3", "-c", reader, dir.File("output")}, dir.Path());
  EXPECT_EQ(parsed.status, 0) << parsed.err << bytes.substr(0, 2000);
  std::vector<Row> rows;
  std::istringstream in(parsed.out);
  for (std::string line; std::getline(in, line);) {
    Row row;
    std::size_t begin = 0;
    // Empty fields are kept: a line with two tabs in a row gives an empty string between them, and
    // an empty line gives one empty field.
    for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1) {
      row.push_back(line.substr(begin, tab - begin));
    }
    row.push_back(line.substr(begin));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace kestrel::test
