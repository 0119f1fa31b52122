// A digimap.dat that is not a regular file: a link to /dev/zero, a FIFO with
// no writer, a device or a folder. Each is refused when it is opened, before
// any read could block or run on forever: at start-up and in every query that
// reads the file again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "runtime/runtime.h"
#include "runtime/textfile.h"
#include "queries/findcall.h"
#include "queries/findfrequency.h"
#include "queries/identify.h"
#include "query_fixture.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

struct SpecialFile {
  const char* name;
  std::function<bool(const std::string& path)> make;
  int code;  // the error number the report shows
};

const SpecialFile SpecialFiles[] = {
    {"link to /dev/zero", [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; }, EINVAL},
    {"FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }, EINVAL},
    {"device", [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; }, EINVAL},
    {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0755) == 0; }, EISDIR},
};

std::string Report(int code, const std::string& reader) {
  return RunErrorText(code, reader + " (opening digimap.dat)");
}

TEST(SpecialFiles, RefusedAtStartUpWithTheReport) {
  for (const SpecialFile& special : SpecialFiles) {
    TempDir dir;
    ASSERT_TRUE(special.make(dir.File("digimap.dat"))) << special.name;
    const RunResult run = RunHeadless(dir.Path(), "key Enter\nkey F10\n");
    EXPECT_EQ(run.status, special.code) << special.name << ": " << run.err;
    EXPECT_EQ(run.out, Report(special.code, "LoadDigis") + "\n") << special.name;
  }
}

TEST(SpecialFiles, OpeningALinkToARegularFileStillWorks) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("list.dat"), "DB0AAA\r\n"));
  ASSERT_EQ(symlink("list.dat", dir.File("digimap.dat").c_str()), 0);
  ScopedCurrentDir cwd(dir.Path());
  TextFile file;
  file.Open("digimap.dat", "LoadDigis");
  EXPECT_EQ(file.ReadLine(), "DB0AAA");
}

using SwappedInTest = QueryScreen;

// The file swapped for a special one while the program runs: the next query
// that reads it stops at the open.
TEST_F(SwappedInTest, EveryQueryRefusesItAtTheOpen) {
  const std::string network = DigiLine("DB0AAA", "JO62QM", "DB0BBB") + DigiLine("DB0BBB", "JN58SD", "DB0AAA");
  struct Query {
    const char* name;
    std::function<void()> run;
    std::string reader;
  } queries[] = {
      {"F4", [] { Type("DB0AAA"); FindDigiByCall(); }, "FindDigiByCall"},
      {"F5", [] { Type("438.300"); FindDigisByFrequency(); }, "FindDigisByFrequency"},
      {"click", [] { IdentifyDigiByClick(X(1), Y(1)); }, "IdentifyDigiByClick"},
  };
  LoadNetwork(network);
  for (const SpecialFile& special : SpecialFiles) {
    for (const Query& query : queries) {
      RemoveFile();
      ASSERT_TRUE(special.make("digimap.dat")) << special.name;
      try {
        query.run();
        ADD_FAILURE() << query.name << " read " << special.name;
      } catch (const FileError& failure) {
        EXPECT_EQ(failure.Code, special.code) << query.name << ", " << special.name;
        EXPECT_EQ(RunErrorText(failure.Code, failure.Place), Report(special.code, query.reader));
      }
      ::rmdir("digimap.dat");
      ::unlink("digimap.dat");
      ReplaceFile(network);
    }
  }
}

}  // namespace
}  // namespace kestrel::test
