// kestrel-check --heard: warnings about what the heard file did not hear
// lately, on a small list and heard file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "tools/check/tool.h"

namespace kestrel {
namespace {

// Runs RunCheckTool in-process with --heard on one fixed list and compares its warnings. This
// Entry ends its line with CR LF, so List is a finished file made by plain concatenation.
// CheckHeard writes List and a heard file into a new folder, appends the list's name to the
// options and runs the tool there. Stale findings are warnings and leave the status at 0, while a
// bad heard file or day count gives 2 and no report.
std::string Entry(const std::string& call, const std::string& locator, const std::string& rest) {
  std::string line = call;
  line.resize(7, ' ');
  return line + " " + locator + "  3  438.300   1 " + rest + "\r\n";
}

// Four neighbours near Munich, each link listed both ways: AAA-BBB, AAA-CCC,
// BBB-CCC and CCC-DB0DD-2.
const std::string List = Entry("DB0AAA", "JN58SD ", "(DB0BBB,DB0CCC),Munich") +
                         Entry("DB0BBB", "JN58KI ", "(DB0AAA,DB0CCC),Augsburg") +
                         Entry("DB0CCC", "JN68AM ", "(DB0AAA,DB0BBB,DB0DD-2),Landshut") +
                         Entry("DB0DD-2", "JN58TD ", "(DB0CCC),Erding");

// The newest time is 2026-12-24T18:00:00Z. AAA and BBB were heard with
// SSIDs the list leaves out; CCC-AAA last on 2026-12-10, stale after 7 days
// but not after 30; DB0DD-1 is not the listed DB0DD-2.
const std::string Heard =
    "from,to,quality,first_heard,last_heard,broadcasts\r\n"
    "DB0AAA-7,DB0BBB,200,2026-12-01T00:00:00Z,2026-12-24T18:00:00Z,40\r\n"
    "DB0CCC,DB0AAA-7,150,2026-12-01T00:00:00Z,2026-12-10T00:00:00Z,12\r\n"
    "DB0CCC,DB0BBB-1,150,2026-12-01T00:00:00Z,2026-12-23T00:00:00Z,30\r\n"
    "DB0DD-1,DB0CCC,90,2026-12-24T00:00:00Z,2026-12-24T00:00:00Z,1\r\n";

// heard.csv is written even when the options do not name it, so the tests with a missing file or
// without --heard differ from a good run in their options alone.
test::RunResult CheckHeard(const std::vector<std::string>& options,
                           const std::string& heard = Heard) {
  test::TempDir dir;
  EXPECT_TRUE(test::WriteFileBytes(dir.File("digimap.dat"), List));
  EXPECT_TRUE(test::WriteFileBytes(dir.File("heard.csv"), heard));
  std::vector<std::string> args = options;
  args.push_back("digimap.dat");
  return test::RunToolInProcess(RunCheckTool, args, dir.Path());
}

TEST(CheckHeardTest, StaleDigipeatersAndLinksBetweenHeardEndsAreWarnedAbout) {
  const test::RunResult week = CheckHeard({"--heard", "heard.csv", "--stale-days", "7"});
  EXPECT_EQ(week.status, 0);
  EXPECT_EQ(week.err, "");
  // The limit is counted back from the newest last_heard in the file, not from the clock: 24
  // December 18:00 less 7 days is 17 December 18:00. This keeps the expected text the same on any
  // day.
  const std::string since =
      " not heard since 2026-12-17T18:00:00Z: no broadcast in the heard file names it since then\n";
  // DB0AAA and DB0CCC were each heard lately in other rows, so their stale link is reported, once,
  // on the first line that lists it. The 8 links are listings: 2 + 2 + 3 + 1.
  EXPECT_EQ(week.out, "digimap.dat:1: warning: link to DB0CCC" + since +
                          "digimap.dat:4: warning: DB0DD-2" + since +
                          "digimap.dat: 4 digipeaters, 8 links, 2 warnings, 0 errors\n");

  // Within the default 30 days CCC-AAA still counts; the stale DB0DD-2 speaks
  // for its link.
  const test::RunResult month = CheckHeard({"--heard", "heard.csv"});
  EXPECT_EQ(month.status, 0);
  EXPECT_EQ(month.out,
            "digimap.dat:4: warning: DB0DD-2 not heard since 2026-11-24T18:00:00Z: no broadcast in "
            "the heard file names it since then\n"
            "digimap.dat: 4 digipeaters, 8 links, 1 warning, 0 errors\n");
}

TEST(CheckHeardTest, AnEmptyLineIsNoDigipeaterToHear) {
  test::TempDir dir;
  ASSERT_TRUE(test::WriteFileBytes(dir.File("digimap.dat"), List + "\r\n"));
  ASSERT_TRUE(test::WriteFileBytes(dir.File("heard.csv"), Heard));
  const test::RunResult r =
      test::RunToolInProcess(RunCheckTool, {"--heard", "heard.csv", "digimap.dat"}, dir.Path());
  // The fifth line does get a warning, but warnings leave the status at 0.
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("digimap.dat:5: warning: "), std::string::npos) << r.out;
  // An empty call would leave two blanks between "warning:" and "not heard", which is the text
  // that must be absent.
  EXPECT_EQ(r.out.find("digimap.dat:5: warning:  not heard"), std::string::npos) << r.out;
}

TEST(CheckHeardTest, ABadHeardFileOrDaysAreStatusTwo) {
  // The header is row 1 and the rows of Heard are 2 to 5, so the appended one is row 6. Its
  // quality of 300 is above the limit of 255.
  const test::RunResult bad_row =
      CheckHeard({"--heard", "heard.csv"},
                 Heard + "DB0AAA,DB0BBB,300,2026-12-01T00:00:00Z,2026-12-01T00:00:00Z,1\r\n");
  EXPECT_EQ(bad_row.status, 2);
  // One bad row stops the run before any finding is printed, although the list itself is readable.
  EXPECT_EQ(bad_row.out, "");
  EXPECT_EQ(bad_row.err,
            "kestrel-check: heard.csv: row 6: quality \"300\" is no whole number from 0 to 255\n");

  const test::RunResult missing = CheckHeard({"--heard", "nothing.csv"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "kestrel-check: nothing.csv: No such file or directory\n");

  // The three ways to be refused: days without a heard file, a negative number, and a number with
  // a letter after it.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--stale-days", "7"},
        std::vector<std::string>{"--heard", "heard.csv", "--stale-days", "-1"},
        std::vector<std::string>{"--heard", "heard.csv", "--stale-days", "7d"}}) {
    const test::RunResult r = CheckHeard(options);
    EXPECT_EQ(r.status, 2) << options.back();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--stale-days"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace kestrel
