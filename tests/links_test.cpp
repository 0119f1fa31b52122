// The link table built from the link lists of the list file.
#include "digidb/links.h"
#include "runtime/runtime.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "digidb/digis.h"
#include "digidb_fixture.h"

namespace kestrel {
namespace {

using Links = std::vector<std::pair<int, int>>;

class BuildLinksTest : public test::DigiDbTest {
 protected:
  // LoadDigis has to run before BuildLinks, as the listed names are matched against the loaded
  // calls and the links hold entry numbers. Repeated calls within one test also require each build
  // to start its count afresh, or links of the previous list would come first.
  Links Build(const std::vector<std::string>& lines) {
    WriteDigimap(Lines(lines));
    LoadDigis(Net(), "digimap.dat");
    BuildLinks(Net(), "digimap.dat");
    Links links;
    // The link table counts from 1 while the returned vector counts from 0, so link k is found at
    // links[k - 1].
    for (int k = 1; k <= Net().LinkCount; ++k) {
      EXPECT_EQ(Net().LinkCost[k], 1);
      links.emplace_back(Net().LinkFrom[k], Net().LinkTo[k]);
    }
    return links;
  }
};

TEST_F(BuildLinksTest, MatchesListedNamesAgainstCalls) {
  const std::string a = "DB0AAA", b = "DB0BBB", c = "DB0CCC";
  const struct {
    const char* name;
    // Six characters decide a match, regardless of case. DB0XYZ therefore links to both DB0XYZA
    // and DB0XYZB, and an empty name matches a blank call, but the unpadded call of a line holding
    // just "DB0B" matches nothing. A blank after a comma counts as part of the name and spoils the
    // match.
    std::vector<std::string> lines;
    // An empty vector means that no list was recognised or no name matched. A ")" ahead of the "("
    // rules out the list even if another ")" follows it.
    Links links;
  } cases[] = {
      {"empty list", {Line(a, "(),x"), Line(b, "(),x")}, {}},
      {"order: line, place in list",
       {Line(a, "(DB0CCC,DB0BBB),x"), Line(b, "(DB0AAA),x"), Line(c, "(),x")},
       {{1, 3}, {1, 2}, {2, 1}}},
      {"lower-case entry, upper-case call", {Line(a, "(db0bbb),x"), Line(b, "()")}, {{1, 2}}},
      {"upper-case entry, lower-case call",
       {Line(a, "(DB0BBB),x"), Line("db0bbb", "()")},
       {{1, 2}}},
      {"blank after the comma",
       {Line(a, "(DB0BBB, DB0CCC),x"), Line(b, "()"), Line(c, "()")},
       {{1, 2}}},
      {"long entries compared by six characters",
       {Line(a, "(DB0BBBXXXXXXXXXXXXXXXX,DB0CCC-12),x"), Line(b, "()"), Line(c, "()")},
       {{1, 2}, {1, 3}}},
      {"short entry matches a padded call", {Line(a, "(DB0B),x"), Line("DB0B", "()")}, {{1, 2}}},
      {"call of a short line never matches", {Line(a, "(DB0B),x"), "DB0B"}, {}},
      {"name listed twice", {Line(a, "(DB0BBB,DB0BBB),x"), Line(b, "()")}, {{1, 2}, {1, 2}}},
      {"own call", {Line(a, "(DB0AAA),x")}, {{1, 1}}},
      {"empty entry after (",
       {Line(a, "(,DB0BBB),x"), Line(b, "()"), Line("", "()")},
       {{1, 3}, {1, 2}}},
      {"empty entry between commas",
       {Line(a, "(DB0BBB,,DB0CCC),x"), Line(b, "()"), Line(c, "()")},
       {{1, 2}, {1, 3}}},
      {"comma before ) adds no entry",
       {Line(a, "(DB0BBB,),x"), Line(b, "()"), Line("", "()")},
       {{1, 2}}},
      {"calls differing in the seventh character",
       {Line(a, "(DB0XYZ),x"), Line("DB0XYZA", "()"), Line("DB0XYZB", "()")},
       {{1, 2}, {1, 3}}},
      {"name matching no call", {Line(a, "(DB0ZZZ,DB0BBB),x"), Line(b, "()")}, {{1, 2}}},
      {"no (", {Line(a, "DB0BBB),x"), Line(b, "()")}, {}},
      {"no )", {Line(a, "(DB0BBB,x"), Line(b, "()")}, {}},
      {") before ( and none after", {Line(a, "x) (DB0BBB"), Line(b, "()")}, {}},
      {") before ( and one after", {Line(a, "x) (DB0BBB)"), Line(b, "()")}, {}},
      {") before ( in the list column",
       {"DB0AAA  JO62QM   1  438.300 xxx)x(DB0BBB),first", Line(b, "()")},
       {}},
      {"only the first list counts",
       {Line(a, "(DB0BBB),x (DB0CCC)"), Line(b, "()"), Line(c, "()")},
       {{1, 2}}},
      {"list beyond the 255th character",
       {Line(a, std::string(230, ' ') + "(DB0BBB),x"), Line(b, "()")},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Build(c.lines), c.links);
  }
}

// Zero padding makes six-character calls, 7 giving DC0007 and 1000 giving DC1000, so that a name
// matches exactly one entry. The subtraction is unsigned: n must not exceed four digits.
std::string Call(int n) {
  std::string digits = std::to_string(n);
  return "DC" + std::string(4 - digits.size(), '0') + digits;
}

TEST_F(BuildLinksTest, FillsTheTableAndIgnoresFurtherLinks) {
  // Digipeater n lists its two neighbours on a ring: exactly 2000 links.
  std::vector<std::string> lines;
  for (int n = 1; n <= MaxDigis; ++n) {
    // The ends wrap round: entry 1 lists 1000 and 2, entry 1000 lists 999 and 1.
    const int prev = n == 1 ? MaxDigis : n - 1, next = n == MaxDigis ? 1 : n + 1;
    lines.push_back(Line(Call(n), "(" + Call(prev) + "," + Call(next) + "),x"));
  }
  Links links = Build(lines);
  ASSERT_EQ(Net().LinkCount, MaxLinks);
  // With two links per entry, those of entry n stand at 2n - 2 and 2n - 1, which is 1998 and 1999
  // for entry 1000.
  EXPECT_EQ(links[1998], std::make_pair(1000, 999));
  EXPECT_EQ(links[1999], std::make_pair(1000, 1));

  // One more name on the first line pushes the last link out.
  lines[0] = Line(Call(1), "(" + Call(1000) + "," + Call(2) + "," + Call(500) + "),x");
  links = Build(lines);
  ASSERT_EQ(Net().LinkCount, MaxLinks);
  // The first line now fills places 0 to 2 and moves every later link up by one. Link {1000, 999}
  // goes from 1998 to 1999, and {1000, 1} no longer fits.
  EXPECT_EQ(links[2], std::make_pair(1, 500));
  EXPECT_EQ(links[1999], std::make_pair(1000, 999));
}

TEST_F(BuildLinksTest, MissingFileFailsWithTheReportsNumberAndPlace) {
  WriteDigimap(Lines({Line("DB0AAA", "()")}));
  LoadDigis(Net(), "digimap.dat");
  // The file is removed only after LoadDigis has succeeded, so the failure must come from
  // BuildLinks opening the file again by itself.
  ASSERT_EQ(std::remove("digimap.dat"), 0);
  try {
    BuildLinks(Net(), "digimap.dat");
    // Without this line the test would pass if nothing were thrown.
    ADD_FAILURE() << "BuildLinks returned";
  } catch (const FileError& failure) {
    EXPECT_EQ(RunErrorText(failure.Code, failure.Place),
              "Runtime error 002 at BuildLinks (opening digimap.dat).");
  }
}

}  // namespace
}  // namespace kestrel
