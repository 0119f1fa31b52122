// The panel with --extras: the lines of the free keys and their hit
// rectangles, which fire their commands like the other lines do.
#include <gtest/gtest.h>

#include <filesystem>

#include "reference_image.h"
#include "small_network.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

TEST(ExtrasPanel, LinesOfTheFreeKeysAreClickedLikeTheOthers) {
  TempDir dir;
  ASSERT_TRUE(WriteSmallNetwork(dir.Path()));
  // Row 119 lies between the F7 and F8 rectangles; 113 is F7's line, 133 F9's.
  const RunResult run = RunHeadless(dir.Path(),
                                    "key Enter\nshot map.png\nclick 520 119\nshot between.png\n"
                                    "click 520 113\ntype hb9hhh\nkey Enter\nshot f7.png\n"
                                    "click 520 133\nshot f9.png\nkey F10\n",
                                    {"--extras"});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_TRUE(MatchesReferenceImage("extras_panel", ReadIndexedPng(dir.File("map.png"))));
  EXPECT_EQ(ReadIndexedPng(dir.File("map.png")).pixels,
            ReadIndexedPng(dir.File("between.png")).pixels);
  EXPECT_TRUE(MatchesReferenceImage("extras_out_of_service", ReadIndexedPng(dir.File("f7.png"))));
  int charts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    charts += entry.path().filename().string().starts_with("kestrel-") ? 1 : 0;
  }
  EXPECT_EQ(1, charts);
}

}  // namespace
}  // namespace kestrel::test
