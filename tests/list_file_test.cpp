// kestrel-headless SCRIPT FILE: FILE is the list of the start-up and of every
// query that reads the list again, not digimap.dat of the current folder.
#include <gtest/gtest.h>

#include <string>

#include "small_network.h"
#include "test_support.h"

namespace kestrel {
namespace {

// The small network with other frequencies and descriptions on the same
// lines: a query that read it in place of the list would answer differently.
std::string Decoy() {
  std::string decoy;
  const std::string network = test::SmallNetwork();
  std::size_t start = 0;
  while (start < network.size()) {
    const std::size_t end = network.find("\r\n", start);
    std::string line = network.substr(start, end - start);
    line.replace(19, 8, " 999.999");
    decoy += line.substr(0, line.find("),") + 2) + "Decoy\r\n";
    start = end + 2;
  }
  return decoy;
}

constexpr const char* Session =
    "key Enter\n"
    "key F4\ntype db0ccc\nkey Enter\nshot SHOTS/f4.png\n"
    "key 0\nkey F5\ntype 438.300\nkey Enter\nshot SHOTS/f5.png\n"
    "key 0\nclick 410 272\nshot SHOTS/click.png\n"
    "key F10\n";

struct Shots {
  std::string f4, f5, click;
};

Shots RunSession(const std::string& dir, const std::vector<std::string>& list_file) {
  test::TempDir shots;
  std::string script = Session;
  for (std::size_t at; (at = script.find("SHOTS")) != std::string::npos;) script.replace(at, 5, shots.Path());
  const test::RunResult run = test::RunHeadless(dir, script, {}, list_file);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Programmende\n");
  return {test::ReadFileBytes(shots.File("f4.png")), test::ReadFileBytes(shots.File("f5.png")),
          test::ReadFileBytes(shots.File("click.png"))};
}

TEST(ListFile, StartUpAndEveryQueryReadTheListGiven) {
  test::TempDir plain, elsewhere;
  ASSERT_TRUE(test::WriteSmallNetwork(plain.Path()));
  ASSERT_TRUE(test::WriteFileBytes(elsewhere.File("digimap.dat"), Decoy()));
  ASSERT_TRUE(test::WriteFileBytes(elsewhere.File("net.dat"), test::SmallNetwork()));

  const Shots expected = RunSession(plain.Path(), {});
  ASSERT_FALSE(expected.f4.empty());
  const Shots given = RunSession(elsewhere.Path(), {"net.dat"});
  EXPECT_TRUE(given.f4 == expected.f4);
  EXPECT_TRUE(given.f5 == expected.f5);
  EXPECT_TRUE(given.click == expected.click);
  const Shots absolute = RunSession(plain.Path(), {elsewhere.File("net.dat")});
  EXPECT_TRUE(absolute.f4 == expected.f4 && absolute.f5 == expected.f5 && absolute.click == expected.click);

  // Without FILE the decoy is read, and every query shows it.
  const Shots decoy = RunSession(elsewhere.Path(), {});
  EXPECT_FALSE(decoy.f4 == expected.f4);
  EXPECT_FALSE(decoy.f5 == expected.f5);
  EXPECT_FALSE(decoy.click == expected.click);
}

}  // namespace
}  // namespace kestrel
