// Sequential text files: line ends, Ctrl-Z, field reads and the error numbers
// of failed opens and reads.
#include "runtime/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "test_support.h"

namespace kestrel {
namespace {

using test::ScopedCurrentDir;
using test::TempDir;
using test::WriteFileBytes;

// The lines a reader sees, read the way the loader reads: the end test
// follows each read, so an empty file gives one empty line.
std::vector<std::string> ReadAllLines(const std::string& path, int max_length = 10000) {
  TextFile file;
  file.Open(path, "test");
  std::vector<std::string> lines;
  do {
    lines.push_back(file.ReadLine(max_length));
  } while (!file.Eof());
  file.Close();
  return lines;
}

TEST(TextFile, FieldsStopAtTheLineEndWithoutConsumingIt) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("f"), "ABCDEFGHIJ\r\nK"));
  TextFile file;
  file.Open(dir.File("f"), "test");
  EXPECT_EQ(file.ReadField(3), "ABC");
  EXPECT_EQ(file.ReadField(100), "DEFGHIJ");
  EXPECT_EQ(file.ReadField(3), "");  // at the line end
  EXPECT_FALSE(file.Eof());
  file.SkipLine();
  EXPECT_EQ(file.ReadField(5), "K");
  EXPECT_TRUE(file.Eof());
  file.SkipLine();  // nothing left to skip
  EXPECT_EQ(file.ReadField(2), "");
  EXPECT_EQ(file.ReadLine(), "");
  EXPECT_TRUE(file.Eof());
  file.Close();
}

// Fields are taken in stretches of the buffer: a field across the buffer's
// end, long fields stopped by a CR or a Ctrl-Z; SkipField passes over exactly
// what ReadField takes.
TEST(TextFile, FieldsAcrossTheBufferAndSkippedFields) {
  TempDir dir;
  const std::string head(4090, 'a');
  ASSERT_TRUE(WriteFileBytes(dir.File("f"), head + "BCDEFGHIJKLM\r\n" + std::string(40, 'n') + "\x1a" + "tail\r\n"));
  const std::vector<int> widths = {4088, 9, 100, 3, 30, 20, 5};
  const std::vector<std::string> fields = {std::string(4088, 'a'), "aaBCDEFGH", "IJKLM", "nnn", std::string(30, 'n'),
                                           std::string(7, 'n'), ""};
  for (std::size_t skipped = 0; skipped < widths.size(); ++skipped) {
    TextFile file;
    file.Open(dir.File("f"), "test");
    for (std::size_t k = 0; k < widths.size(); ++k) {
      if (k == 3) file.SkipLine();
      if (k == skipped) {
        file.SkipField(widths[k]);
      } else {
        EXPECT_EQ(file.ReadField(widths[k]), fields[k]) << "field " << k << ", field " << skipped << " skipped";
      }
    }
    EXPECT_TRUE(file.Eof());  // in front of the Ctrl-Z
    file.Close();
  }
}

TEST(TextFile, LongLinesAreCutAndTheRestSkipped) {
  TempDir dir;
  // 300 characters, then a line whose CR closes the first buffer and whose LF
  // opens the second.
  const std::string first(300, 'x');
  const std::string second(4096 - 302 - 1, 'y');
  ASSERT_TRUE(WriteFileBytes(dir.File("f"), first + "\r\n" + second + "\r\nZ\r\n"));
  EXPECT_EQ(ReadAllLines(dir.File("f"), 255),
            (std::vector<std::string>{std::string(255, 'x'), std::string(255, 'y'), "Z"}));
  EXPECT_EQ(ReadAllLines(dir.File("f")), (std::vector<std::string>{first, second, "Z"}));
}

// Runs `action` and gives the run-time error report of the failure it
// throws.
template <typename Action>
std::string FailureReport(Action action) {
  try {
    action();
  } catch (const FileError& failure) {
    return RunErrorText(failure.Code, failure.Place);
  }
  return "no failure";
}

TEST(TextFile, FailuresCarryTheSystemsErrorNumberAndThePlace) {
  TempDir dir;
  ScopedCurrentDir cwd(dir.Path());
  EXPECT_EQ(FailureReport([] {
              TextFile file;
              file.Open("digimap.dat", "LoadDigis");
            }),
            "Runtime error 002 at LoadDigis (opening digimap.dat).");

  // A directory is refused when it is opened.
  ASSERT_EQ(mkdir("digimap.dat", 0755), 0);
  EXPECT_EQ(FailureReport([] {
              TextFile file;
              file.Open("digimap.dat", "BuildLinks");
            }),
            "Runtime error 021 at BuildLinks (opening digimap.dat).");
}

TEST(TextFile, FailureReasonsReadAsAPersonReadsThem) {
  TempDir dir;
  const auto reason_of = [](const std::string& name) {
    try {
      TextFile file;
      file.Open(name, "LoadDigis");
    } catch (const FileError& failure) {
      return FileErrorReason(failure.Code);
    }
    return std::string("no failure");
  };
  EXPECT_EQ(reason_of("/dev/null"), "not a regular file");
  EXPECT_EQ(reason_of(dir.Path()), std::strerror(EISDIR));
  EXPECT_EQ(reason_of(dir.File("missing")), std::strerror(ENOENT));
}

// Run in a child process; as root the child first becomes nobody, since root
// reads files regardless of their mode.
TEST(TextFileDeathTest, UnreadableFileGivesError13) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), "A\r\n"));
  ASSERT_EQ(chmod(dir.File("digimap.dat").c_str(), 0), 0);
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::exit(99);
        try {
          TextFile file;
          file.Open(dir.File("digimap.dat"), "LoadDigis");
        } catch (const FileError& failure) {
          std::exit(failure.Code);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(13), "");
}

}  // namespace
}  // namespace kestrel
