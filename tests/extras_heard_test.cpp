// kestrel --extras --heard: F2 and F3 draw the digipeaters and links the
// heard file did not hear lately in dark grey; reference screens of the
// small network, and the options refused.
#include <gtest/gtest.h>

#include <string>

#include "reference_image.h"
#include "small_network.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

// Heard on 2026-12-24: DB0AAA-DB0BBB, DB0BBB-DB0CCC and -HB9HHH, DB0CCC-OE1GGG,
// DB0CCD-DB0BBB, F5KKK-G4LLL. HB9HHH-F5KKK and PI1FFF-ON0JJJ were last heard in
// October; DB0EEE and F5III never. So DB0EEE, PI1FFF, ON0JJJ and F5III are
// stale, and the links of the first three and HB9HHH-F5KKK.
const std::string Heard =
    "from,to,quality,first_heard,last_heard,broadcasts\r\n"
    "DB0AAA,DB0BBB,200,2026-12-01T00:00:00Z,2026-12-24T18:00:00Z,40\r\n"
    "DB0BBB-2,DB0CCC,180,2026-12-01T00:00:00Z,2026-12-24T17:00:00Z,40\r\n"
    "HB9HHH,DB0BBB,150,2026-12-01T00:00:00Z,2026-12-24T16:00:00Z,40\r\n"
    "OE1GGG,DB0CCC,150,2026-12-01T00:00:00Z,2026-12-24T16:00:00Z,40\r\n"
    "DB0CCD,DB0BBB,150,2026-12-01T00:00:00Z,2026-12-24T16:00:00Z,40\r\n"
    "G4LLL,F5KKK,150,2026-12-01T00:00:00Z,2026-12-24T16:00:00Z,40\r\n"
    "HB9HHH,F5KKK,120,2026-09-01T00:00:00Z,2026-10-01T00:00:00Z,20\r\n"
    "ON0JJJ,PI1FFF,120,2026-09-01T00:00:00Z,2026-10-01T00:00:00Z,20\r\n";

TEST(ExtrasHeard, F2AndF3DrawWhatWasNotHeardInDarkGrey) {
  TempDir dir;
  ASSERT_TRUE(WriteSmallNetwork(dir.Path()));
  ASSERT_TRUE(WriteFileBytes(dir.File("heard.csv"), Heard));
  const RunResult run =
      RunHeadless(dir.Path(), "key Enter\nkey F2\nshot f2.png\nkey F3\nshot f3.png\nkey F10\n",
                  {"--extras", "--heard", "heard.csv"});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_TRUE(MatchesReferenceImage("extras_heard_f2", ReadIndexedPng(dir.File("f2.png"))));
  EXPECT_TRUE(MatchesReferenceImage("extras_heard_f3", ReadIndexedPng(dir.File("f3.png"))));

  // With more days than lie between October and December nothing but the
  // never heard DB0EEE and F5III stays grey: the screen differs.
  const RunResult months =
      RunHeadless(dir.Path(), "key Enter\nkey F2\nshot f2-months.png\nkey F10\n",
                  {"--extras", "--heard", "heard.csv", "--stale-days", "90"});
  ASSERT_EQ(0, months.status) << months.err;
  EXPECT_NE(ReadIndexedPng(dir.File("f2.png")).pixels,
            ReadIndexedPng(dir.File("f2-months.png")).pixels);
}

TEST(ExtrasHeard, TheHeardOptionsAreRefusedWhereTheyDoNotBelong) {
  TempDir dir;
  ASSERT_TRUE(WriteSmallNetwork(dir.Path()));
  ASSERT_TRUE(WriteFileBytes(dir.File("heard.csv"), Heard));
  ASSERT_TRUE(WriteFileBytes(dir.File("bad.csv"), Heard + "DB0AAA,DB0AAA,1,x,y,1\r\n"));
  const struct {
    std::vector<std::string> args;
    std::string first_line;
  } cases[] = {
      {{"--heard", "heard.csv"}, "kestrel-headless: --heard goes with --extras"},
      {{"--extras", "--stale-days", "7"}, "kestrel-headless: --stale-days goes with --heard"},
      {{"--extras", "--heard", "heard.csv", "--stale-days", "x"},
       "kestrel-headless: --stale-days is a whole number of days from 0 to 36500, not \"x\""},
      {{"--extras", "--heard", "bad.csv"},
       "kestrel-headless: bad.csv: row 10: a link from DB0AAA to itself"},
      {{"--extras", "--heard", "missing.csv"},
       "kestrel-headless: missing.csv: No such file or directory"},
  };
  for (const auto& c : cases) {
    const RunResult run = RunHeadless(dir.Path(), "key Enter\nkey F10\n", c.args);
    EXPECT_EQ(2, run.status) << c.first_line;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.first_line);
  }
}

}  // namespace
}  // namespace kestrel::test
