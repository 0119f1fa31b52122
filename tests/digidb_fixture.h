// A scratch folder as the current directory, with the digipeater, link and
// route tables saved before a test and put back after it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/route.h"
#include "test_support.h"

namespace kestrel::test {

class DigiDbTest : public ::testing::Test {
 protected:
  DigiDbTest()
      : cwd_(dir_.Path()),
        digis_(Digis),
        digi_count_(DigiCount),
        link_from_(LinkFrom),
        link_to_(LinkTo),
        link_cost_(LinkCost),
        link_count_(LinkCount),
        route_list_(RouteList),
        route_length_(RouteLength) {}

  ~DigiDbTest() override {
    Digis = digis_;
    DigiCount = digi_count_;
    LinkFrom = link_from_;
    LinkTo = link_to_;
    LinkCost = link_cost_;
    LinkCount = link_count_;
    RouteList = route_list_;
    RouteLength = route_length_;
  }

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

  TempDir dir_;

 private:
  ScopedCurrentDir cwd_;
  decltype(Digis) digis_;
  std::int16_t digi_count_;
  decltype(LinkFrom) link_from_;
  decltype(LinkTo) link_to_;
  decltype(LinkCost) link_cost_;
  std::int16_t link_count_;
  decltype(RouteList) route_list_;
  std::int16_t route_length_;
};

}  // namespace kestrel::test
