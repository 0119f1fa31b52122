// Every executable's standard streams: output lost to a full device or a
// closed standard output ends with a message and status 2, and the list tools
// refuse a list on a pipe, a FIFO or a device instead of answering wrongly.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace kestrel::test {
namespace {

// Runs `command` under sh in `dir`, with "$0" standing for `program`.
RunResult RunShell(const std::string& dir, const std::string& program, const std::string& command) {
  return RunProgram("/bin/sh", {"-c", command, program}, dir, 30);
}

struct Executable {
  const char* name;
  std::string path;
  std::string args;  // what makes it write to standard output
};

std::vector<Executable> Executables(const std::string& script) {
  std::vector<Executable> all = {{"kestrel-headless", KESTREL_HEADLESS_EXE, script}};
#ifdef KESTREL_CHECK_EXE
  all.push_back({"kestrel-check", KESTREL_CHECK_EXE, "digimap.dat"});
  all.push_back({"kestrel-export", KESTREL_EXPORT_EXE, "--links digimap.dat"});
#endif
  return all;
}

TEST(Streams, LostOutputEndsWithAMessageAndStatusTwo) {
  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  ASSERT_TRUE(WriteFileBytes(dir.File("end.script"), "key Enter\nkey F10\n"));
  for (const Executable& exe : Executables("end.script")) {
    const RunResult full =
        RunShell(dir.Path(), exe.path, "exec \"$0\" " + exe.args + " > /dev/full");
    EXPECT_EQ(full.status, 2) << exe.name << ": " << full.err;
    EXPECT_NE(full.err.find(std::string(exe.name) + ": standard output could not be written"),
              std::string::npos)
        << exe.name << ": " << full.err;
    EXPECT_NE(full.err.find(": No space left on device\n"), std::string::npos)
        << exe.name << ": " << full.err;

    // Nothing of the output lands on standard error instead.
    const RunResult closed = RunShell(dir.Path(), exe.path, "exec \"$0\" " + exe.args + " >&-");
    EXPECT_EQ(closed.status, 2) << exe.name << ": " << closed.err;
    const std::string message = std::string(exe.name) + ": standard output could not be written: ";
    EXPECT_EQ(closed.err.substr(0, message.size()), message) << exe.name;
    EXPECT_EQ(closed.err.find('\n'), closed.err.size() - 1) << exe.name << ": " << closed.err;

    const RunResult fine = RunShell(dir.Path(), exe.path, "exec \"$0\" " + exe.args + " > out");
    EXPECT_EQ(fine.status, 0) << exe.name << ": " << fine.err;
  }
}

TEST(Streams, LostMessagesOnStandardErrorEndWithStatusTwo) {
  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  ASSERT_TRUE(WriteFileBytes(dir.File("used-up.script"), "key Enter\n"));
  // "script ended" goes to standard error.
  EXPECT_EQ(
      RunShell(dir.Path(), KESTREL_HEADLESS_EXE, "exec \"$0\" used-up.script 2>/dev/full").status,
      2);
  EXPECT_EQ(RunShell(dir.Path(), KESTREL_HEADLESS_EXE, "exec \"$0\" used-up.script 2>&-").status,
            2);
  EXPECT_EQ(RunShell(dir.Path(), KESTREL_HEADLESS_EXE, "exec \"$0\" used-up.script").status, 0);
}

#ifdef KESTREL_CHECK_EXE
TEST(Streams, ToolsRefuseAListTheyCannotReadAgain) {
  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  for (const std::string tool : {KESTREL_CHECK_EXE, KESTREL_EXPORT_EXE}) {
    const std::string name = tool.substr(tool.rfind('/') + 1);
    const struct {
      const char* command;
      const char* file;
    } refused[] = {
        {"cat digimap.dat | \"$0\" /dev/stdin", "/dev/stdin"},
        {"exec \"$0\" fifo", "fifo"},
        {"exec \"$0\" /dev/zero", "/dev/zero"},
    };
    for (const auto& c : refused) {
      const RunResult run = RunShell(dir.Path(), tool, c.command);
      EXPECT_EQ(run.status, 2) << name << ": " << c.command;
      EXPECT_EQ(run.out, "") << name << ": " << c.command;
      EXPECT_EQ(run.err, name + ": " + c.file + " cannot be read: not a regular file (error 22)\n")
          << c.command;
    }
    // Standard input from a regular file is that file, read as often as needed.
    const RunResult direct = RunShell(dir.Path(), tool, "exec \"$0\" digimap.dat");
    const RunResult redirected = RunShell(dir.Path(), tool, "exec \"$0\" /dev/stdin < digimap.dat");
    EXPECT_EQ(redirected.status, direct.status) << name << ": " << redirected.err;
    if (name == "kestrel-export") {
      EXPECT_EQ(redirected.out, direct.out);
    } else {
      EXPECT_NE(redirected.out.find("/dev/stdin: 535 digipeaters, 1872 links"), std::string::npos)
          << redirected.out;
    }
  }
}
#endif

}  // namespace
}  // namespace kestrel::test
