// Lines of a list in the fixed columns, for the kestrel-check tests.
#pragma once

#include <string>

namespace kestrel::test {

// A line in the fixed columns; `rest` starts at column 33.
inline std::string Entry(const std::string& call, const std::string& locator,
                         const std::string& rest, const std::string& kind = " 3",
                         const std::string& frequency = " 438.300") {
  std::string line = call;
  line.resize(7, ' ');
  return line + " " + locator + " " + kind + " " + frequency + "   1 " + rest;
}

}  // namespace kestrel::test
