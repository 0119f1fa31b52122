// The README's pictures and its example script: every script in docs/scripts/
// run on the bundled sample gives exactly the pictures in docs/, and the
// example the README prints is that script and shows a route.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "test_support.h"

namespace kestrel::test {
namespace {

namespace fs = std::filesystem;

const fs::path Docs = fs::path(KESTREL_SOURCE_DIR) / "docs";

// The script lines that are not comments, each ended by a line feed.
std::string ScriptLines(const std::string& text) {
  std::istringstream in(text);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') kept += line + "\n";
  }
  return kept;
}

TEST(ReadmePictures, EveryDocsScriptMakesThePicturesOfTheReadme) {
  int pictures = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(Docs / "scripts")) {
    SCOPED_TRACE(entry.path().filename().string());
    TempDir dir;
    ASSERT_TRUE(CopySampleDigimap(dir.Path()));
    const RunResult run = RunHeadless(dir.Path(), ReadFileBytes(entry.path().string()));
    EXPECT_EQ(0, run.status) << run.err;
    for (const fs::directory_entry& shot : fs::directory_iterator(dir.Path())) {
      if (shot.path().extension() != ".png") continue;
      SCOPED_TRACE(shot.path().filename().string());
      const IndexedImage made = ReadIndexedPng(shot.path().string());
      const IndexedImage shown = ReadIndexedPng((Docs / shot.path().filename()).string());
      ASSERT_TRUE(made.ok && shown.ok);
      EXPECT_TRUE(made.pixels == shown.pixels && made.palette == shown.palette)
          << "docs/make_pictures.sh makes a different picture";
      ++pictures;
    }
  }
  EXPECT_GT(pictures, 0);
}

TEST(ReadmePictures, TheExampleScriptIsTheAutoroutingScriptAndShowsARoute) {
  const std::string readme = ReadFileBytes(std::string(KESTREL_SOURCE_DIR) + "/README.md");
  const std::string intro = "Example (`docs/scripts/autorouting.script`";
  const std::size_t at = readme.find(intro);
  ASSERT_NE(std::string::npos, at);
  const std::size_t open = readme.find("```\n", at);
  const std::size_t close = readme.find("```", open + 4);
  ASSERT_TRUE(open != std::string::npos && close != std::string::npos);
  const std::string example = readme.substr(open + 4, close - open - 4);
  const std::string script = ReadFileBytes((Docs / "scripts" / "autorouting.script").string());
  EXPECT_EQ(ScriptLines(script), example);

  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  const RunResult run = RunHeadless(dir.Path(), example);
  EXPECT_EQ(0, run.status) << run.err;
  const IndexedImage shot = ReadIndexedPng(dir.File("autorouting.png"));
  ASSERT_TRUE(shot.ok);
  // Route hops are drawn in yellow (colour 14) on the map, left of the panel.
  int route_pixels = 0;
  for (int y = 0; y < 460; ++y)
    for (int x = 0; x < 500; ++x) route_pixels += shot.At(x, y) == 14;
  EXPECT_GT(route_pixels, 100);
}

}  // namespace
}  // namespace kestrel::test
