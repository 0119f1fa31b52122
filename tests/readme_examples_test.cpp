// The README's command examples: every fenced block whose lines start with
// "$ " is run as it stands on the bundled sample, and what the commands
// print must be the block's other lines, so the examples cannot drift.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

#ifdef KESTREL_CHECK_EXE

namespace kestrel::test {
namespace {

struct Example {
  int line = 0;                       // of the block's first command in README.md
  std::vector<std::string> commands;  // without the "$ "
  std::string output;                 // the block's other lines
};

std::vector<Example> CommandExamples(const std::string& readme) {
  std::vector<Example> examples;
  std::istringstream in(readme);
  bool in_block = false;
  Example current;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.rfind("```", 0) == 0) {
      if (in_block && !current.commands.empty()) examples.push_back(current);
      in_block = !in_block;
      current = Example{};
      continue;
    }
    if (!in_block) continue;
    if (line.rfind("$ ", 0) == 0) {
      if (current.commands.empty()) current.line = number;
      current.commands.push_back(line.substr(2));
    } else if (!current.commands.empty()) {
      current.output += line + "\n";
    }
  }
  return examples;
}

std::string Directory(const std::string& path) { return path.substr(0, path.rfind('/')); }

TEST(ReadmeExamples, CommandBlocksShowWhatTheCommandsPrint) {
  const std::string readme = ReadFileBytes(std::string(KESTREL_SOURCE_DIR) + "/README.md");
  const std::vector<Example> examples = CommandExamples(readme);
  ASSERT_GE(examples.size(), 2u) << "the README's kestrel-check and kestrel-export examples";
  const std::string path = Directory(KESTREL_CHECK_EXE) + ":" + Directory(KESTREL_EXPORT_EXE) + ":/usr/bin:/bin";
  for (const Example& example : examples) {
    SCOPED_TRACE("README.md:" + std::to_string(example.line));
    TempDir dir;
    std::filesystem::create_directory(dir.File("sample"));
    ASSERT_TRUE(CopySampleDigimap(dir.File("sample")));
    std::string script = "PATH='" + path + "'\n";
    for (const std::string& command : example.commands) script += command + "\n";
    const RunResult run = RunProgram("/bin/sh", {"-c", script}, dir.Path(), 60);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, example.output);
  }
}

}  // namespace
}  // namespace kestrel::test

#endif
