// kestrel-check on small lists, one mistake each: in-process for the
// reports, as a child process where the process itself is looked at.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "test_support.h"
#include "tools/check/tool.h"

namespace kestrel {
namespace {

using test::Entry;

std::string WithColumn(std::string line, std::size_t column, char c) {
  line[column - 1] = c;
  return line;
}

// The last line gets its CR LF too, and an empty string becomes a line of its own, which the
// "empty line" case depends on.
std::string Join(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The newline that ends the report adds no empty element, so back() is the summary line. A report
// without output gives an empty vector, on which back() must not be called.
std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Two neighbours near Munich that list each other: a list without findings.
const std::string A = Entry("DB0AAA", "JN58SD ", "(DB0BBB),Munich");
const std::string B = Entry("DB0BBB", "JN58KI ", "(DB0AAA),Augsburg");

// Passes no arguments, so the file name here has to be the tool's default, digimap.dat, looked up
// in the given folder.
test::RunResult Check(const test::TempDir& dir, const std::vector<std::string>& lines) {
  EXPECT_TRUE(test::WriteFileBytes(dir.File("digimap.dat"), Join(lines)));
  return test::RunToolInProcess(RunCheckTool, {}, dir.Path());
}

TEST(CheckTest, CleanListGivesOnlyTheSummary) {
  test::TempDir dir;
  const test::RunResult r = Check(dir, {A, B});
  EXPECT_EQ(r.status, 0);
  // Links are counted per listing: A naming B and B naming A are 2 links, not one.
  EXPECT_EQ(r.out, "digimap.dat: 2 digipeaters, 2 links, 0 warnings, 0 errors\n");
}

TEST(CheckTest, EachMistakeGivesItsLine) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    // One whole line that must occur among the others. Positions are centres of the smallest
    // square: FN20SD is -80 + 4 + 1.5 degrees of longitude plus half of 1/12, giving -74.458, and
    // 40 + 0.125 plus half of 1/24 of latitude, giving 40.146. Control bytes are expected as
    // visible text such as \x1b, not as raw bytes.
    std::string expected;
    // Follows from the whole report and not from the expected line. The "short line" case expects
    // a warning but has status 1, because DB0C also lacks a locator and a link list, which are
    // errors. A shared call likewise turns the DB0XXX cases into 1.
    int status;
  } cases[] = {
      {"separator",
       {A, WithColumn(B, 8, 'x')},
       "digimap.dat:2: warning: column 8 should be blank: the fixed columns look shifted",
       0},
      {"bad locator",
       {A, Entry("DB0BBB", "JN5AKI ", "(DB0AAA),x")},
       "digimap.dat:2: error: locator \"JN5AKI\" is not a locator (two letters A-R, two digits, "
       "two letters A-X): the digipeater is put in the wrong place",
       1},
      {"unknown kind",
       {A, Entry("DB0BBB", "JN58KI ", "(DB0AAA),x", " 5")},
       "digimap.dat:2: warning: kind \" 5\" is not one of the codes 0, 1, 2, 3, 4, 6, 7, 8 (a "
       "blank "
       "and a digit in columns 17-18): the map shows it as \"other\"",
       0},
      {"frequency without blank",
       {A, Entry("DB0BBB", "JN58KI ", "(DB0AAA),x", " 3", "438.3000")},
       "digimap.dat:2: warning: frequency \"438.3000\" should start with a blank in column 20: the "
       "frequency search does not find it",
       0},
      {"lower-case call",
       {A, Entry("db0bbb", "JN58KI ", "(DB0AAA),x")},
       "digimap.dat:2: warning: call \"db0bbb\" has lower-case letters: the call and route "
       "searches "
       "never find it",
       0},
      {"short line",
       {A, B, "DB0C"},
       "digimap.dat:3: warning: call \"DB0C\" is shorter than six characters: no link can reach it",
       1},
      {"same call twice",
       {A, B, Entry("DB0AAA", "JN58SD ", "(DB0BBB),x")},
       "digimap.dat:3: error: call DB0AAA is used twice: also on line 1",
       1},
      {"first six equal",
       {Entry("DB0AAA1", "JN58SD ", "(DB0BBB),x"), Entry("DB0AAA2", "JN58SE ", "(DB0BBB),x"),
        Entry("DB0BBB", "JN58KI ", "(DB0AAA),x")},
       "digimap.dat:2: warning: DB0AAA2 and DB0AAA1 (line 1) are equal in their first six "
       "characters: links cannot tell them apart",
       0},
      {"name matching several",
       {Entry("DB0AAA1", "JN58SD ", "(DB0BBB),x"), Entry("DB0AAA2", "JN58SE ", "(DB0BBB),x"),
        Entry("DB0BBB", "JN58KI ", "(DB0AAA),x")},
       "digimap.dat:3: warning: link to DB0AAA matches 2 digipeaters (lines 1, 2): each of them "
       "gets a link",
       0},
      {"name matching nothing",
       {Entry("DB0AAA", "JN58SD ", "(DB0BBB,OK9XYZ),x"), B},
       "digimap.dat:1: warning: link to OK9XYZ: no digipeater has this call",
       0},
      {"name close to calls",
       {Entry("DB0AAA", "JN58SD ", "(DB0BBB,db0rne-7),x"), B, Entry("DB0REN", "JN58SE ", "(),x")},
       "digimap.dat:1: warning: link to db0rne-7: no digipeater has this call; did you mean DB0REN",
       0},
      {"blank in an entry",
       {Entry("DB0AAA", "JN58SD ", "(DB0BBB, DB0XYZ),x"), B},
       "digimap.dat:1: warning: link entry \" DB0XYZ\" contains a blank: it matches no call",
       0},
      {"empty entry",
       {Entry("DB0AAA", "JN58SD ", "(DB0BBB,,),x"), B},
       "digimap.dat:1: warning: empty entry in the link list (two commas in a row?)",
       0},
      {"lists itself",
       {Entry("DB0AAA", "JN58SD ", "(DB0BBB,DB0AAA),x"), B},
       "digimap.dat:1: warning: DB0AAA lists itself as a link",
       0},
      {"no link list",
       {A, B, Entry("DB0CCC", "JN58SF ", "DB0AAA,x")},
       "digimap.dat:3: error: no link list: \"(\" is missing (write \"()\" for a digipeater "
       "without "
       "links)",
       1},
      {"unclosed link list",
       {A, Entry("DB0BBB", "JN58KI ", "(DB0AAA,x")},
       "digimap.dat:2: error: link list not closed: \")\" is missing, so the line gives no links",
       1},
      {") before (",
       {A, Entry("DB0BBB", "JN58KI ", "x)x(DB0AAA),x")},
       "digimap.dat:2: error: link list broken: \")\" stands before \"(\", so the line gives no "
       "links",
       1},
      {"one side only",
       {A, Entry("DB0BBB", "JN58KI ", "(),x")},
       "digimap.dat:1: warning: DB0AAA links to DB0BBB (line 2), but DB0BBB does not list DB0AAA: "
       "routes use this link in one direction only",
       0},
      {"off every view",
       {A, B, Entry("DB0CCC", "FN20SD ", "(),New York")},
       "digimap.dat:3: error: locator FN20SD (lon -74.458, lat 40.146) lies outside every view of "
       "the map: the digipeater is never shown",
       1},
      {"hop too long",
       {Entry("DB0AAA", "JN58SD ", "(DB0BBB),x"), Entry("DB0BBB", "JO62QM ", "(DB0AAA),x")},
       "digimap.dat:1: warning: link DB0AAA - DB0BBB (line 2) is 504 km long, more than a radio "
       "hop "
       "of 150 km: is a locator wrong?",
       0},
      {"single island",
       {A, B, Entry("DB0CCC", "JN58SF ", "(),x")},
       "digimap.dat:3: warning: DB0CCC is an island: no route joins it to the network of 2 "
       "digipeaters",
       0},
      {"island of two",
       {A, B, Entry("DB0CCC", "JN58SF ", "(DB0DDD),x"), Entry("DB0DDD", "JN58SG ", "(DB0CCC),x")},
       "digimap.dat:3: warning: island of 2 digipeaters (DB0CCC, DB0DDD): no route joins it to the "
       "network of 2 digipeaters",
       0},
      {"control bytes in a link",
       {Entry("DB0AAA", "JN58SD ", "(DB0BBB,\x1b]2;owned\x07),x"), B},
       "digimap.dat:1: warning: link to \\x1b]2;owned\\x07: no digipeater has this call",
       0},
      {"same call on three lines",
       {A, B, Entry("DB0AAA", "JN58SD ", "(DB0BBB),x"), Entry("DB0AAA", "JN58SD ", "(),x")},
       "digimap.dat:3: error: call DB0AAA is used on 3 lines: also on lines 1, 4",
       1},
      {"entry repeated on a line",
       {Entry("DB0AAA", "JN58SD ", "(DB0BBB,DB0XYZ,DB0XYZ,DB0XYZ),x"), B},
       "digimap.dat:1: warning: link to DB0XYZ: no digipeater has this call (3 times in the list); "
       "did you "
       "mean DB0AAA, DB0BBB",
       0},
      {"one side only, to a shared call",
       {Entry("DB0AAA", "JN58SD ", "(DB0XXX),x"), Entry("DB0XXX", "JO62QM ", "(),x"),
        Entry("DB0XXX", "JO62QN ", "(),x")},
       "digimap.dat:1: warning: DB0AAA links to 2 digipeaters called DB0XXX (lines 2, 3), but none "
       "of them lists "
       "DB0AAA: routes use these links in one direction only",
       1},
      {"long hops, to a shared call",
       {Entry("DB0AAA", "JN58SD ", "(DB0XXX),x"), Entry("DB0XXX", "JO62QM ", "(),x"),
        Entry("DB0XXX", "JO62QN ", "(),x")},
       "digimap.dat:1: warning: 2 links of DB0AAA to digipeaters called DB0XXX (lines 2, 3) are up "
       "to 508 km long, "
       "more than a radio hop of 150 km: is a locator wrong?",
       1},
      {"empty line",
       {A, B, ""},
       "digimap.dat:3: warning: empty line: the map still counts it as digipeater 3, with no call "
       "and no position",
       0},
  };
  for (const auto& c : cases) {
    // Adds the case name to each failure inside this pass of the loop, including those from Check.
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const test::RunResult r = Check(dir, c.lines);
    EXPECT_EQ(r.status, c.status) << r.out;
    const std::vector<std::string> out = OutputLines(r.out);
    // Compares whole lines, so a finding with extra text at either end does not count. Other
    // findings may stand beside it, since many of these lists contain more than one.
    EXPECT_NE(std::find(out.begin(), out.end(), c.expected), out.end()) << r.out;
  }
}

// A short line is many mistakes at once; each is reported, in a fixed order.
TEST(CheckTest, FindingsOfOneLineAndTheSummary) {
  test::TempDir dir;
  const test::RunResult r = Check(dir, {A, B, "DB0C"});
  EXPECT_EQ(r.status, 1);
  // The column checks come first, then the call and the link list, and last the island, which
  // needs the links of the whole list. The summary adds up: locator and link list are the 2
  // errors; kind, frequency, call and island are the 4 warnings.
  EXPECT_EQ(
      r.out,
      "digimap.dat:3: error: no locator in columns 9-14: the digipeater is put in the wrong place\n"
      "digimap.dat:3: warning: no kind in columns 17-18: the map shows it as \"other\"\n"
      "digimap.dat:3: warning: no frequency in columns 20-27\n"
      "digimap.dat:3: warning: call \"DB0C\" is shorter than six characters: no link can reach it\n"
      "digimap.dat:3: error: no link list: \"(\" is missing (write \"()\" for a digipeater "
      "without links)\n"
      "digimap.dat:3: warning: DB0C is an island: no route joins it to the network of 2 "
      "digipeaters\n"
      "digimap.dat: 3 digipeaters, 2 links, 4 warnings, 2 errors\n");
}

TEST(CheckTest, LinesBeyondTheTableAreNamed) {
  std::vector<std::string> lines;
  // Three lines more than the table holds, so that the range "1001 to 1003" shows both ends.
  for (int i = 1; i <= 1003; ++i) {
    // Starting at 100001 keeps each call at seven characters, the full width of the call field.
    // Neighbours such as X100001 and X100002 share their first six characters, so the report holds
    // other findings as well.
    const std::string call = "X" + std::to_string(100000 + i);
    // Closes the lines into a ring: 1 names 2, and for 1003 the remainder is 0, so it names 1.
    const std::string next = "X" + std::to_string(100000 + (i % 1003) + 1);
    lines.push_back(Entry(call, "JN58SD ", "(" + next + "),x"));
  }
  test::TempDir dir;
  const test::RunResult r = Check(dir, lines);
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> out = OutputLines(r.out);
  EXPECT_NE(std::find(out.begin(), out.end(),
                      "digimap.dat:1001: error: more than 1000 lines: the map reads only the first "
                      "1000, so lines 1001 to 1003 are left out"),
            out.end());
  // rfind with position 0 tests for a prefix. The number of links is left open, because names that
  // agree in six characters can match several lines.
  EXPECT_EQ(out.back().rfind("digimap.dat: 1000 digipeaters, ", 0), 0u) << out.back();
}

// 2 links on the first two lines and 30 on each further line: the table
// fills up 18 links into line 69.
TEST(CheckTest, LinesWhoseLinksDoNotFitAreNamed) {
  std::string thirty = "(DB0AAA";
  // The string already holds one name, so 29 more make 30. Each repetition takes its own place in
  // the link table.
  for (int i = 1; i < 30; ++i) thirty += ",DB0AAA";
  thirty += "),x";
  std::vector<std::string> lines = {A, B};
  // Two lines are already there, so i is the number of the line being added; the calls run from
  // DB1003 to DB1080 and are all different.
  for (int i = 3; i <= 80; ++i)
    lines.push_back(Entry("DB" + std::to_string(1000 + i), "JN58SD ", thirty));
  test::TempDir dir;
  const test::RunResult r = Check(dir, lines);
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> out = OutputLines(r.out);
  for (const std::string expected : {"digimap.dat:69: error: link table full (2000 links): 12 "
                                     "links of this line are not on the map",
                                     "digimap.dat:80: error: link table full (2000 links): 30 "
                                     "links of this line are not on the map"}) {
    EXPECT_NE(std::find(out.begin(), out.end(), expected), out.end()) << expected;
  }
  EXPECT_EQ(r.out.find("digimap.dat:68: error"), std::string::npos);
  // The link count must follow directly after the count of digipeaters: 80 lines are still counted
  // while the links stop at 2000. If the text is absent, find gives npos and the check fails.
  EXPECT_EQ(out.back().find(" 2000 links,"), std::string("digimap.dat: 80 digipeaters,").size());
}

// Dense lists, where every line carries the same call and links to it: each
// repeated finding stands once, with its count and the first few lines, so
// the report grows with the list and not with the links it makes.
TEST(CheckTest, RepeatedFindingsAreReportedOnce) {
  std::string many_a = "(A";
  // One A is there already, so 109 more make 110 names on the line.
  for (int i = 1; i < 110; ++i) many_a += ",A";
  many_a += ")";
  const struct {
    const char* name;
    std::string line;
    std::vector<std::string> expected;
  } cases[] = {
      {"every line DB0AAA",
       Entry("DB0AAA", "JN58SD ", "(DB0AAA),x"),
       {"digimap.dat:1: warning: link to DB0AAA matches 1000 digipeaters (lines 1, 2, 3, 4, 5 and "
        "995 more): "
        "each of them gets a link; 999 more lines list it (2, 3, 4, 5, 6 and 994 more)",
        "digimap.dat:2: error: call DB0AAA is used on 1000 lines: also on lines 1, 3, 4, 5, 6 and "
        "994 more"}},
      {"A listing A 110 times",
       Entry("A", "JN58SD ", many_a),
       {"digimap.dat:1: warning: link to A matches 1000 digipeaters (lines 1, 2, 3, 4, 5 and 995 "
        "more): each "
        "of them gets a link; 999 more lines list it (2, 3, 4, 5, 6 and 994 more)",
        "digimap.dat:1: error: link table full (2000 links): 108000 links of this line are not on "
        "the map"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    // Exactly 1000 copies fill the line table without passing its limit, so the finding about too
    // many lines stays out of the report.
    const test::RunResult r = Check(dir, std::vector<std::string>(1000, c.line));
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> out = OutputLines(r.out);
    for (const std::string& expected : c.expected) {
      EXPECT_NE(std::find(out.begin(), out.end(), expected), out.end()) << expected;
    }
    // At most a few findings a line, none of them long.
    EXPECT_LT(out.size(), 4000u);
    for (const std::string& line : out) EXPECT_LT(line.size(), 300u) << line;
  }
}

TEST(CheckTest, UnreadableFileEndsWithStatusTwo) {
  test::TempDir dir;
  // Started as a separate process, so the exit status and both streams are those of the built
  // program and not of a call to RunCheckTool.
  const test::RunResult missing = test::RunProgram(KESTREL_CHECK_EXE, {"absent.dat"}, dir.Path());
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("kestrel-check: absent.dat cannot be read: No such file or directory "
                             "(error 2)"),
            std::string::npos)
      << missing.err;
  // On POSIX systems a folder can be opened like a file and fail only when it is read, which is a
  // different way to fail than a missing name.
  const test::RunResult folder = test::RunProgram(KESTREL_CHECK_EXE, {"."}, dir.Path());
  EXPECT_EQ(folder.status, 2);
  // Two plain names are one too many without --diff, so the usage text appears on the error
  // stream.
  const test::RunResult usage = test::RunProgram(KESTREL_CHECK_EXE, {"a", "b"}, dir.Path());
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("usage: kestrel-check [--heard HEARD [--stale-days N]] "
                           "[FILE | --file FILE]"),
            std::string::npos);
}

// Another name in another folder is read just like digimap.dat, and named so
// in the findings.
TEST(CheckTest, ReadsTheNamedFile) {
  test::TempDir dir;
  ASSERT_TRUE(
      test::WriteFileBytes(dir.File("list.txt"), Join({A, Entry("DB0BBB", "JN58KI ", "(),x")})));
  // Runs in the root folder with a full path, so the list cannot be found by looking in the
  // working folder.
  const test::RunResult r = test::RunProgram(KESTREL_CHECK_EXE, {dir.File("list.txt")}, "/");
  EXPECT_EQ(r.status, 0);
  // The report must begin with the path exactly as it was given, not shortened to list.txt.
  EXPECT_EQ(r.out.rfind(dir.File("list.txt") + ":1: warning: DB0AAA links to DB0BBB", 0), 0u)
      << r.out;
}

}  // namespace
}  // namespace kestrel
