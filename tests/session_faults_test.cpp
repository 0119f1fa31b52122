// Faults of digimap.dat around a session of the built program: missing,
// unreadable or a folder at start-up; removed, shortened or lengthened while
// the program runs (the script's `file` lines change it between two steps).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/host_headless.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

// A small network of its own, so the cells and lines below stay put: DB0CCC
// lies in the cell that ClickDb0ccc hits in the start-up view.
const std::vector<std::string> NetworkLines = {
    "DB0AAA  JO62QM   3  438.300   1 (DB0BBB),Berlin\r\n",
    "DB0BBB  JN58SD   1  438.225   1 (DB0AAA,DB0CCC),Muenchen\r\n",
    "DB0CCC  JN57QG   2  145.275   2 (DB0BBB),Innsbruck\r\n",
    "DB0DDD  JO40IC   3  439.975 R02 (),Frankfurt\r\n",
};
constexpr const char* ClickDb0ccc = "click 410 272\n";

std::string Join(const std::vector<std::string>& lines, std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) bytes += lines[i];
  return bytes;
}

bool WriteNetwork(const TempDir& dir) {
  return WriteFileBytes(dir.File("digimap.dat"), Join(NetworkLines, NetworkLines.size()));
}

void ExpectRunError(const RunResult& run, int code, const std::string& what) {
  EXPECT_EQ(run.status, code) << what << ": " << run.out << run.err;
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "Runtime error %03d at ", code);
  EXPECT_NE(run.out.find(prefix), std::string::npos) << what << ": " << run.out;
  EXPECT_EQ(run.out.find("Programmende"), std::string::npos) << what;
}

TEST(SessionFaults, DigimapMissingOrAFolderAtStartUp) {
  {
    TempDir dir;
    ExpectRunError(RunHeadless(dir.Path(), "key Enter\nkey F10\n"), 2, "missing");
  }
  {
    TempDir dir;
    std::filesystem::create_directory(dir.File("digimap.dat"));
    ExpectRunError(RunHeadless(dir.Path(), "key Enter\nkey F10\n"), 21, "a folder");
  }
}

// Root reads a file of mode 000 anyway, so as root the program runs as
// `nobody`; the folder, script and program must then be open to that user.
TEST(SessionFaults, DigimapUnreadableAtStartUp) {
  TempDir dir;
  ASSERT_TRUE(WriteNetwork(dir));
  const std::string script = dir.File("session.script");
  ASSERT_TRUE(WriteFileBytes(script, "key Enter\nkey F10\n"));
  namespace fs = std::filesystem;
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir.File("digimap.dat"), fs::perms::none);
  RunResult run;
  if (geteuid() != 0) {
    run = RunProgram(KESTREL_HEADLESS_EXE, {script}, dir.Path());
  } else {
    const std::vector<std::string> as_nobody = {"--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    std::vector<std::string> probe = as_nobody;
    probe.push_back("true");
    if (RunProgram("/usr/bin/setpriv", probe, dir.Path()).status != 0) {
      GTEST_SKIP() << "cannot run as nobody here";
    }
    std::vector<std::string> args = as_nobody;
    args.insert(args.end(), {KESTREL_HEADLESS_EXE, script});
    run = RunProgram("/usr/bin/setpriv", args, dir.Path());
  }
  ExpectRunError(run, 13, "unreadable");
}

TEST(SessionFaults, RemovedBeforeAQueryEndsWithTheReport) {
  struct Case {
    const char* name;
    std::string query;
  } cases[] = {
      {"F4", "key F4\ntype DB0AGS\nkey Enter\n"},
      {"F5", "key F5\ntype 438.300\nkey Enter\n"},
      {"click", ClickDb0ccc},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_TRUE(WriteNetwork(dir));
    const RunResult run =
        RunHeadless(dir.Path(), "key Enter\nfile remove digimap.dat\n" + c.query + "key F10\n");
    ExpectRunError(run, 2, c.name);
  }
  // Autorouting works on the tables alone.
  TempDir dir;
  ASSERT_TRUE(WriteNetwork(dir));
  const RunResult run = RunHeadless(
      dir.Path(),
      "key Enter\nfile remove digimap.dat\nkey F6\ntype DB0AAA\nkey Enter\ntype DB0CCC\nkey Enter\n"
      "key F10\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Programmende"), std::string::npos);
}

// Runs `queries` on the network after digimap.dat has been replaced by
// `replacement`; each query is followed by a shot q<i>.png, and shot base.png
// comes first, after a call search that matches nothing.
std::vector<IndexedImage> QueriesAfterReplacing(const std::string& replacement,
                                                const std::vector<std::string>& queries) {
  TempDir dir;
  EXPECT_TRUE(WriteNetwork(dir));
  EXPECT_TRUE(WriteFileBytes(dir.File("new.dat"), replacement));
  std::string script = "key Enter\nfile write digimap.dat new.dat\n"
                       "key F4\ntype NOCALL\nkey Enter\nshot base.png\n";
  for (std::size_t i = 0; i < queries.size(); ++i) {
    script += queries[i] + "shot q" + std::to_string(i) + ".png\n";
  }
  const RunResult run = RunHeadless(dir.Path(), script + "key F10\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Programmende"), std::string::npos);
  std::vector<IndexedImage> shots = {ReadIndexedPng(dir.File("base.png"))};
  for (std::size_t i = 0; i < queries.size(); ++i) {
    shots.push_back(ReadIndexedPng(dir.File("q" + std::to_string(i) + ".png")));
  }
  for (const IndexedImage& shot : shots) EXPECT_TRUE(shot.ok);
  return shots;
}

bool SameArea(const IndexedImage& a, const IndexedImage& b, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (a.At(x, y) != b.At(x, y)) return false;
    }
  }
  return true;
}

TEST(SessionFaults, ShortenedFileReadsEmptyPastItsEnd) {
  // Two lines left of four: the readers still read four, the last two empty,
  // so the call and frequency searches find nothing of lines 3 and 4.
  const auto shots = QueriesAfterReplacing(Join(NetworkLines, 2),
                                           {"key F4\ntype DB0CCC\nkey Enter\n",
                                            "key F5\ntype 145.275\nkey Enter\n", ClickDb0ccc,
                                            "key F4\ntype DB0BBB\nkey Enter\n"});
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_TRUE(shots[1].pixels == shots[0].pixels) << "F4 of a line that is gone";
  EXPECT_TRUE(shots[2].pixels == shots[0].pixels) << "F5 of a line that is gone";
  // A click matches by the table's positions, so DB0CCC is marked and
  // announced, but its call part and description, read past the end, are
  // empty: the status line right of "Digipeater:" stays cleared.
  EXPECT_FALSE(SameArea(shots[3], shots[0], 0, 0, 499, 460)) << "no marker on the click";
  EXPECT_FALSE(SameArea(shots[3], shots[0], 0, 470, 89, 479)) << "no \"Digipeater:\"";
  EXPECT_TRUE(SameArea(shots[3], shots[0], 90, 470, 639, 479)) << "text of a line that is gone";
  EXPECT_FALSE(shots[4].pixels == shots[0].pixels) << "F4 of a line still there";
}

TEST(SessionFaults, LengthenedFileIsReadOnlyToDigiCount) {
  std::vector<std::string> lines = NetworkLines;
  for (int n = 1; n <= 20; ++n) {
    lines.push_back("DB0X" + std::to_string(10 + n) + "  JN57QG   3  145.975   1 (DB0CCC),extra\r\n");
  }
  const std::vector<std::string> queries = {
      "key F4\ntype DB0X11\nkey Enter\n", "key F5\ntype 145.975\nkey Enter\n",
      "key F4\ntype DB0DDD\nkey Enter\n", ClickDb0ccc};
  // The added lines lie in DB0CCC's cell and carry a frequency of their own:
  // a reader that went past line 4 would mark or name them.
  const auto unchanged = QueriesAfterReplacing(Join(lines, NetworkLines.size()), queries);
  const auto lengthened = QueriesAfterReplacing(Join(lines, lines.size()), queries);
  ASSERT_EQ(unchanged.size(), 5u);
  ASSERT_EQ(lengthened.size(), 5u);
  for (std::size_t i = 0; i < unchanged.size(); ++i) {
    EXPECT_TRUE(lengthened[i].pixels == unchanged[i].pixels) << "shot " << i;
  }
  EXPECT_FALSE(unchanged[3].pixels == unchanged[0].pixels) << "F4 of the last loaded line";
  EXPECT_FALSE(unchanged[4].pixels == unchanged[3].pixels) << "click on a loaded line";
}

// A file line names a file of the current directory and, for `write`, the
// file to copy; the lines refused are in the headless script's bad-line table.
TEST(SessionFaults, ScriptFileWriteLineNamesBothFiles) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseScriptLine("file write digimap.dat short.dat", steps, error)) << error;
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::FileWrite);
  EXPECT_EQ(steps[0].file, "digimap.dat");
  EXPECT_EQ(steps[0].from, "short.dat");
}

}  // namespace
}  // namespace kestrel::test
