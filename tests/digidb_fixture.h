// A scratch folder as the current directory and empty digipeater, link and
// route tables, all put back after the test; and a network of the test's own
// for the readers that take one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "digidb/network.h"
#include "program_fixture.h"
#include "test_support.h"

namespace kestrel::test {

class DigiDbTest : public ProgramFixture {
 protected:
  DigiDbTest() : ProgramFixture({Module::Tables, Module::Folder}) {}

  // Writes digimap.dat in the scratch folder exactly as given.
  void WriteDigimap(const std::string& bytes) {
    ASSERT_TRUE(WriteFileBytes(dir_.File("digimap.dat"), bytes));
  }

  // A line in the file's column layout: call padded to 7, a fixed locator,
  // kind and frequency, then `rest` from column 33 on.
  static std::string Line(const std::string& call, const std::string& rest) {
    std::string line = call;
    line.resize(7, ' ');
    return line + " JO62QM   3  438.300   1 " + rest;
  }

  // Joins lines with CR LF after each.
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  }

  // The test's own network, empty until a reader fills it.
  Network& Net() { return *net_; }

  const TempDir& dir_ = Folder();

 private:
  std::unique_ptr<Network> net_ = std::make_unique<Network>();
};

}  // namespace kestrel::test
