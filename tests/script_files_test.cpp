// The script's `file` and `shot` lines on hostile folders: links and hard
// links that point out of the current folder, names with control bytes,
// folders, and the three awkward sources of `file write`.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "test_support.h"

namespace kestrel::test {
namespace {

// Feeds one-line scripts to the headless program and compares exit status, error text and folder
// contents with a table. Each case gets a new pair of folders: one becomes the program's current
// folder and holds this list as digimap.dat, the other holds victim.txt. The case's setup plants
// the obstacle, the script runs, then the case's check looks at what is left. The second test
// passes script paths themselves, among them a device, a FIFO and a folder.
const std::string List = "DB0AAA  JO62QM   3  438.300   1 (),Berlin\r\n";
const std::string Victim = "outside, never to be changed\n";

struct Case {
  const char* name;
  std::function<void(const TempDir& inside, const TempDir& outside)> setup;
  // A std::string with a given length where the script holds a NUL, since construction from a bare
  // literal would stop there: "file remove ..\0x\n" is 17 bytes, of which 14 come before the NUL.
  std::string script;
  int status;
  // What must hold afterwards, inside the session's folder and outside it.
  std::function<void(const TempDir& inside, const TempDir& outside)> check;
};

void ExpectUnchanged(const TempDir& dir, const std::string& name, const std::string& bytes) {
  EXPECT_EQ(ReadFileBytes(dir.File(name)), bytes) << name;
}

TEST(ScriptFiles, EscapesAndBadSourcesFailWithoutTouchingAnything) {
  namespace fs = std::filesystem;
  const auto nothing = [](const TempDir&, const TempDir&) {};
  // The escape-byte script is split into two literals because a hex escape takes in all hex digits
  // that follow: written in one piece, \x1b and the b after it would be read as a single escape.
  const Case cases[] = {
      {"write through a symbolic link",
       [](const TempDir& in, const TempDir& out) {
         ASSERT_EQ(symlink(out.File("victim.txt").c_str(), in.File("link_out").c_str()), 0);
       },
       "file write link_out digimap.dat\n", 2,
       [](const TempDir&, const TempDir& out) { ExpectUnchanged(out, "victim.txt", Victim); }},
      {"read through a symbolic link",
       [](const TempDir& in, const TempDir& out) {
         // The link is the source here, so the check is that the destination was not even created.
         ASSERT_EQ(symlink(out.File("victim.txt").c_str(), in.File("link_in").c_str()), 0);
       },
       "file write copy link_in\n", 2,
       [](const TempDir& in, const TempDir&) { EXPECT_FALSE(fs::exists(in.File("copy"))); }},
      {"write a hard link",
       [](const TempDir& in, const TempDir& out) {
         // A hard link is a regular file sharing its data with victim.txt, so following symbolic
         // links would not reveal it, yet bytes written through it would show outside. link()
         // needs both temporary folders on one file system.
         ASSERT_EQ(link(out.File("victim.txt").c_str(), in.File("hard").c_str()), 0);
       },
       "file write hard digimap.dat\n", 2,
       [](const TempDir&, const TempDir& out) { ExpectUnchanged(out, "victim.txt", Victim); }},
      {"remove a symbolic link",
       [](const TempDir& in, const TempDir& out) {
         ASSERT_EQ(symlink(out.File("victim.txt").c_str(), in.File("link_out").c_str()), 0);
       },
       "file remove link_out\n", 2,
       [](const TempDir& in, const TempDir& out) {
         // is_symlink looks at the link itself, so this fails if the link was removed, while the
         // next line covers the file it points to.
         EXPECT_TRUE(fs::is_symlink(in.File("link_out")));
         ExpectUnchanged(out, "victim.txt", Victim);
       }},
      {"remove a folder", [](const TempDir& in, const TempDir&) { fs::create_directory(in.File("sub")); },
       "file remove sub\n", 2, [](const TempDir& in, const TempDir&) { EXPECT_TRUE(fs::is_directory(in.File("sub"))); }},
      {"NUL in a name", nothing, std::string("file remove ..\0x\n", 17), 2, nothing},
      {"escape byte in a name", nothing, "file write digimap.dat a\x1b" "b\n", 2,
       [](const TempDir& in, const TempDir&) { ExpectUnchanged(in, "digimap.dat", List); }},
      {"write from an empty file",
       [](const TempDir& in, const TempDir&) { ASSERT_TRUE(WriteFileBytes(in.File("empty"), "")); },
       "file write digimap.dat empty\n", 0,
       [](const TempDir& in, const TempDir&) {
         // An empty source is valid, the one case here with status 0. Existence is checked
         // separately so that an emptied file is told from a removed one.
         EXPECT_TRUE(fs::exists(in.File("digimap.dat")));
         ExpectUnchanged(in, "digimap.dat", "");
       }},
      {"write from itself", nothing, "file write digimap.dat digimap.dat\n", 2,
       [](const TempDir& in, const TempDir&) { ExpectUnchanged(in, "digimap.dat", List); }},
      {"write from a folder", [](const TempDir& in, const TempDir&) { fs::create_directory(in.File("sub")); },
       "file write digimap.dat sub\n", 2,
       [](const TempDir& in, const TempDir&) { ExpectUnchanged(in, "digimap.dat", List); }},
      {"write from a missing file", nothing, "file write digimap.dat missing\n", 2,
       [](const TempDir& in, const TempDir&) { ExpectUnchanged(in, "digimap.dat", List); }},
      {"write from a FIFO", [](const TempDir& in, const TempDir&) { ASSERT_EQ(mkfifo(in.File("fifo").c_str(), 0644), 0); },
       "file write digimap.dat fifo\n", 2,
       [](const TempDir& in, const TempDir&) { ExpectUnchanged(in, "digimap.dat", List); }},
      {"shot with a NUL in its name", nothing, std::string("shot a\0.png\n", 12), 2,
       [](const TempDir& in, const TempDir&) { EXPECT_FALSE(fs::exists(in.File("a"))); }},
      {"shot onto a folder", [](const TempDir& in, const TempDir&) { fs::create_directory(in.File("sub")); },
       "shot sub\n", 2, nothing},
      {"shot into a missing folder", nothing, "shot missing/a.png\n", 2, nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir inside, outside;
    ASSERT_TRUE(WriteFileBytes(inside.File("digimap.dat"), List));
    ASSERT_TRUE(WriteFileBytes(outside.File("victim.txt"), Victim));
    c.setup(inside, outside);
    const RunResult run = RunHeadless(inside.Path(), c.script);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    if (c.status != 0) {
      // A refusal must also be explained on standard error under the program's name, not just by
      // the status.
      EXPECT_NE(run.err.find("kestrel-headless: "), std::string::npos) << run.err;
    }
    c.check(inside, outside);
  }
}

// The script itself: only a regular file of at most MaxScriptBytes is read.
TEST(ScriptFiles, ScriptsThatNeverEndAreRefused) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), List));
  // Nobody opens this FIFO for writing, so a plain blocking open for reading would hang.
  ASSERT_EQ(mkfifo(dir.File("fifo.script").c_str(), 0644), 0);
  // The two sizes straddle the limit of 4194304 bytes: this one is a single byte over, the next
  // exactly at it. Newlines alone make a script with no steps to run.
  ASSERT_TRUE(WriteFileBytes(dir.File("long.script"), std::string(4 * 1024 * 1024 + 1, '\n')));
  ASSERT_TRUE(WriteFileBytes(dir.File("limit.script"), std::string(4 * 1024 * 1024, '\n')));
  const struct {
    std::string script;
    int status;
    // Text sought on standard error, also on success: limit.script never presses F10, so it
    // finishes by running out of lines.
    const char* reason;
  } cases[] = {
      {"/dev/zero", 2, "not a regular file"},
      {dir.File("fifo.script"), 2, "not a regular file"},
      {dir.Path(), 2, "a folder"},
      {dir.File("long.script"), 2, "longer than 4194304 bytes"},
      {dir.File("limit.script"), 0, "script ended"},
  };
  for (const auto& c : cases) {
    const RunResult run = RunProgram(KESTREL_HEADLESS_EXE, {c.script}, dir.Path(), 20);
    EXPECT_EQ(run.status, c.status) << c.script << ": " << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.script << ": " << run.err;
  }
}

}  // namespace
}  // namespace kestrel::test
