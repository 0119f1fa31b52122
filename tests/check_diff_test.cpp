// kestrel-check --diff: two small lists that differ in one way each, and a
// list compared with itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_fixture.h"
#include "test_support.h"
#include "tools/check/tool.h"

namespace kestrel {
namespace {

using test::Entry;

// Drives the --diff mode of RunCheckTool in-process on lists built from fixed-column lines and
// compares status and output exactly. Entry makes a line without an ending, Join adds CR LF to
// each, and Diff writes both lists into a temporary folder and runs the tool there under relative
// names. The tests share the constants A, B and C as the starting network. They expect status 0
// for equal networks, 1 for differences and 2 for a wrong command line or an unreadable list.
std::string Join(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Munich and Augsburg list each other; Landshut lists Munich, which does not
// list it back.
const std::string A = Entry("DB0AAA", "JN58SD ", "(DB0BBB),Munich");
// Kind " 3" and frequency " 438.300" come from the defaults of Entry, which is why the expected
// reports show kind 3 and 438.300 for lines that do not set them.
const std::string B = Entry("DB0BBB", "JN58KI ", "(DB0AAA),Augsburg");
// This one-sided listing gives the cases a link that can become two-way, as well as one that can
// be lost from one side.
const std::string C = Entry("DB0CCC", "JN68AM ", "(DB0AAA),Landshut");

// Returns a value, so it can use EXPECT_TRUE but not ASSERT_TRUE, which needs a void function;
// after a failed write the tool still runs. Callers that reuse a dir rely on the new lists
// replacing the old ones.
test::RunResult Diff(const test::TempDir& dir, const std::vector<std::string>& old_lines,
                     const std::vector<std::string>& new_lines, bool json = false) {
  EXPECT_TRUE(test::WriteFileBytes(dir.File("old.dat"), Join(old_lines)));
  EXPECT_TRUE(test::WriteFileBytes(dir.File("new.dat"), Join(new_lines)));
  // Relative names, resolved in the folder passed below, keep the temporary path out of the
  // report, so the summary can be compared as "old.dat -> new.dat".
  std::vector<std::string> args = {"--diff", "old.dat", "new.dat"};
  if (json) args.push_back("--json");
  return test::RunToolInProcess(RunCheckTool, args, dir.Path());
}

TEST(CheckDiffTest, EachKindOfChangeGetsItsLine) {
  // The old side stays the same throughout the table, so each expected text follows from new_list
  // alone: A and B list each other, and C lists A.
  const std::vector<std::string> old_list = {A, B, C};
  const struct {
    const char* name;
    // Example: dropping C and emptying the list of DB0BBB loses the link DB0AAA - DB0CCC and
    // leaves DB0AAA - DB0BBB listed by one side. That gives 1 lost and 1 listed by other sides,
    // but 0 changed, because a changed link does not count as a changed digipeater.
    std::vector<std::string> new_list;
    // The whole output, summary included. JN58KI to JN58KJ is one step north, 1/24 degree of
    // latitude or about 4.6 km; ZZ58KJ has letters beyond R and so no position, and its line ends
    // without a distance.
    std::string expected;
  } cases[] = {
      {"added",
       {A, B, C, Entry("DB0DDD", "JN59NK ", "(),Nuremberg", " 2", " 144.975")},
       "added DB0DDD: JN59NK, kind 2, 144.975, \"Nuremberg\"\n"
       "old.dat -> new.dat: 1 digipeater added, 0 removed, 0 changed; 0 links gained, 0 lost, 0 "
       "listed by other sides\n"},
      {"removed with its link, one no longer listed back",
       {A, Entry("DB0BBB", "JN58KI ", "(),Augsburg")},
       "removed DB0CCC: JN68AM, kind 3, 438.300, \"Landshut\"\n"
       "link changed DB0AAA - DB0BBB: both ways -> listed by DB0AAA only\n"
       "link lost DB0AAA - DB0CCC: listed by DB0CCC only\n"
       "old.dat -> new.dat: 0 digipeaters added, 1 removed, 0 changed; 0 links gained, 1 lost, 1 "
       "listed by other sides\n"},
      {"moved",
       {A, Entry("DB0BBB", "JN58KJ ", "(DB0AAA),Augsburg"), C},
       "moved DB0BBB: JN58KI -> JN58KJ, 4.6 km\n"
       "old.dat -> new.dat: 0 digipeaters added, 0 removed, 1 changed; 0 links gained, 0 lost, 0 "
       "listed by other sides\n"},
      {"moved off the earth",
       {A, Entry("DB0BBB", "ZZ58KJ ", "(DB0AAA),Augsburg"), C},
       "moved DB0BBB: JN58KI -> ZZ58KJ\n"
       "old.dat -> new.dat: 0 digipeaters added, 0 removed, 1 changed; 0 links gained, 0 lost, 0 "
       "listed by other sides\n"},
      {"kind, frequency and description",
       {A, Entry("DB0BBB", "JN58KI ", "(DB0AAA),Augsburg, Dom", " 6", " 439.950"), C},
       "kind DB0BBB: 3 -> 6\n"
       "frequency DB0BBB: 438.300 -> 439.950\n"
       "description DB0BBB: \"Augsburg\" -> \"Augsburg, Dom\"\n"
       "old.dat -> new.dat: 0 digipeaters added, 0 removed, 1 changed; 0 links gained, 0 lost, 0 "
       "listed by other sides\n"},
      {"a call on a second line",
       {A, B, C, Entry("DB0AAA", "JN58SD ", "(),Munich 2")},
       "added DB0AAA: JN58SD, kind 3, 438.300, \"Munich 2\"\n"
       "old.dat -> new.dat: 1 digipeater added, 0 removed, 0 changed; 0 links gained, 0 lost, 0 "
       "listed by other sides\n"},
      {"link gained both ways",
       {A, Entry("DB0BBB", "JN58KI ", "(DB0AAA,DB0CCC),Augsburg"),
        Entry("DB0CCC", "JN68AM ", "(DB0AAA,DB0BBB),Landshut")},
       "link gained DB0BBB - DB0CCC: both ways\n"
       "old.dat -> new.dat: 0 digipeaters added, 0 removed, 0 changed; 1 link gained, 0 lost, 0 "
       "listed by other sides\n"},
      {"link gained one-sided",
       {A, Entry("DB0BBB", "JN58KI ", "(DB0AAA,DB0CCC),Augsburg"), C},
       "link gained DB0BBB - DB0CCC: listed by DB0BBB only\n"
       "old.dat -> new.dat: 0 digipeaters added, 0 removed, 0 changed; 1 link gained, 0 lost, 0 "
       "listed by other sides\n"},
      {"link lost both ways",
       {Entry("DB0AAA", "JN58SD ", "(),Munich"), Entry("DB0BBB", "JN58KI ", "(),Augsburg"), C},
       "link lost DB0AAA - DB0BBB: both ways\n"
       "old.dat -> new.dat: 0 digipeaters added, 0 removed, 0 changed; 0 links gained, 1 lost, 0 "
       "listed by other sides\n"},
      {"one-sided link lost",
       {A, B, Entry("DB0CCC", "JN68AM ", "(),Landshut")},
       "link lost DB0AAA - DB0CCC: listed by DB0CCC only\n"
       "old.dat -> new.dat: 0 digipeaters added, 0 removed, 0 changed; 0 links gained, 1 lost, 0 "
       "listed by other sides\n"},
      {"one-sided becomes both ways, both ways one-sided",
       {Entry("DB0AAA", "JN58SD ", "(DB0CCC),Munich"), B, C},
       "link changed DB0AAA - DB0BBB: both ways -> listed by DB0BBB only\n"
       "link changed DB0AAA - DB0CCC: listed by DB0CCC only -> both ways\n"
       "old.dat -> new.dat: 0 digipeaters added, 0 removed, 0 changed; 0 links gained, 0 lost, 2 "
       "listed by other sides\n"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const test::RunResult r = Diff(dir, old_list, c.new_list);
    // Differences give status 1, as with diff itself. The case name is streamed because the loop
    // goes on after a failed EXPECT.
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, c.expected) << c.name;
    // Even the impossible locator ZZ58KJ is reported as a change on standard output and not as an
    // error.
    EXPECT_EQ(r.err, "") << c.name;
  }
}

TEST(CheckDiffTest, TheSameNetworkPrintsNothingWhateverTheLineOrderAndSpelling) {
  test::TempDir dir;
  // Both formats must stay silent for equal networks: neither a summary of zeros nor an empty JSON
  // object may appear.
  for (bool json : {false, true}) {
    const test::RunResult itself = Diff(dir, {A, B, C}, {A, B, C}, json);
    EXPECT_EQ(itself.status, 0);
    // Joining both streams lets one comparison prove that nothing was written to either.
    EXPECT_EQ(itself.out + itself.err, "");
    // Other line order, a repeated link name and another columns 29-31 field.
    std::string c_again = Entry("DB0CCC", "JN68AM ", "(DB0AAA,DB0AAA),Landshut");
    // Offset 28 is column 29. Entry puts "  1" there, and a replacement of the same length leaves
    // the link list starting at column 33.
    c_again.replace(28, 3, " 77");
    // C comes first and A last, so lines must be paired by call and not by position; DB0AAA named
    // twice by DB0CCC counts as one listing.
    const test::RunResult reordered = Diff(dir, {A, B, C}, {c_again, B, A}, json);
    EXPECT_EQ(reordered.status, 0);
    EXPECT_EQ(reordered.out + reordered.err, "");
  }
}

TEST(CheckDiffTest, JsonTellsTheSameChanges) {
  test::TempDir dir;
  // DB0AAA changes locator, kind and description and lists DB0CCC in place of DB0BBB, DB0BBB
  // disappears and DB0DDD is new. One run thus fills the four arrays of the JSON output, with both
  // a lost and a changed link.
  const test::RunResult r = Diff(dir, {A, B, C},
                                 {Entry("DB0AAA", "JN58SE ", "(DB0CCC),Munich, \"Olympia\"", " 1"),
                                  Entry("DB0DDD", "JN59NK ", "(),Nuremberg"), C},
                                 true);
  EXPECT_EQ(r.status, 1);
  // The exact text fixes key order and line breaks too. The unchanged frequency of DB0AAA is
  // absent from its entry, kind is given without its padding blank, and the quotes in the
  // description are escaped.
  EXPECT_EQ(
      r.out,
      "{\"added\":[\n"
      "{\"call\":\"DB0DDD\",\"locator\":\"JN59NK\",\"kind\":\"3\",\"frequency\":\"438.300\","
      "\"description\":\"Nuremberg\"}],\n"
      "\"removed\":[\n"
      "{\"call\":\"DB0BBB\",\"locator\":\"JN58KI\",\"kind\":\"3\",\"frequency\":\"438.300\","
      "\"description\":\"Augsburg\"}],\n"
      "\"changed\":[\n"
      "{\"call\":\"DB0AAA\",\"locator\":{\"old\":\"JN58SD\",\"new\":\"JN58SE\",\"km\":4.6},"
      "\"kind\":{\"old\":\"3\",\"new\":\"1\"},\"description\":{\"old\":\"Munich\",\"new\":"
      "\"Munich, \\\"Olympia\\\"\"}}],\n"
      "\"links\":[\n"
      "{\"a\":\"DB0AAA\",\"b\":\"DB0BBB\",\"change\":\"lost\",\"old_listed_by\":[\"DB0AAA\","
      "\"DB0BBB\"],\"new_listed_by\":[]},\n"
      "{\"a\":\"DB0AAA\",\"b\":\"DB0CCC\",\"change\":\"changed\",\"old_listed_by\":[\"DB0CCC\"],"
      "\"new_listed_by\":[\"DB0AAA\",\"DB0CCC\"]}]}\n");
}

TEST(CheckDiffTest, MistakesOnTheCommandLineAndUnreadableListsAreStatusTwo) {
  test::TempDir dir;
  // old.dat must be readable, so that the last case fails on missing.dat alone and the others on
  // their arguments.
  ASSERT_TRUE(test::WriteFileBytes(dir.File("old.dat"), Join({A, B})));
  const struct {
    std::vector<std::string> args;
    std::string first_err_line;
  } cases[] = {
      {{"--diff", "old.dat"}, "kestrel-check: --diff needs the lists OLD and NEW"},
      {{"--json", "old.dat"}, "kestrel-check: --json goes with --diff"},
      {{"--diff", "old.dat", "old.dat", "old.dat"},
       "kestrel-check: --diff compares OLD and NEW; it takes no other list and no --heard"},
      {{"--diff", "old.dat", "missing.dat"},
       "kestrel-check: missing.dat cannot be read: No such file or directory (error 2)"},
  };
  for (const auto& c : cases) {
    const test::RunResult r = test::RunToolInProcess(RunCheckTool, c.args, dir.Path());
    EXPECT_EQ(r.status, 2) << c.args.back();
    // The readable old.dat must not lead to a partial report before the failure.
    EXPECT_EQ(r.out, "");
    // Compares the first line alone, so more text may follow it. Without a newline find gives
    // npos, and substr then takes the whole text.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_err_line);
  }
}

}  // namespace
}  // namespace kestrel
