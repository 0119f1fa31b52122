// The whole program from start to the first map, through kestrel-headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "small_network.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Drives the program with key and shot scripts in a temporary folder, then judges the exit status,
// the output streams and the pixels of the saved pictures. Box collects the extent of one colour:
// it starts inside out, with minima of 9999 and maxima of -1, so the first Add sets all four
// sides. Adding (60, 62) and then (70, 65) gives 60 to 70 across and 62 to 65 down.
struct Box {
  int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
  void Add(int x, int y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
};

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::WriteSmallNetwork(dir.Path())); }
  test::TempDir dir;
};

TEST_F(StartUpTest, TitleScreenThenTheFirstMap) {
  const test::RunResult r =
      test::RunHeadless(dir.Path(), "shot " + dir.File("title.png") + "\nkey Enter\nshot " +
                                        dir.File("map.png") + "\nkey F10\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Programmende\n");

  const test::IndexedImage title = test::ReadIndexedPng(dir.File("title.png"));
  ASSERT_TRUE(title.ok);
  // Indexing creates an empty Box for a colour seen for the first time. The map keeps its keys
  // sorted, so the colours come out in ascending order and can be compared with a fixed list.
  std::map<int, Box> boxes;
  for (int y = 0; y < title.height; ++y) {
    for (int x = 0; x < title.width; ++x) {
      if (title.At(x, y) != 0) boxes[title.At(x, y)].Add(x, y);
    }
  }
  // Only the title's colours, each where its texts begin.
  std::vector<int> colours;
  for (const auto& [c, b] : boxes) colours.push_back(c);
  EXPECT_EQ(colours, (std::vector<int>{2, 7, 9, 11, 14, 15}));
  EXPECT_NEAR(boxes[9].x1, 60, 6);
  EXPECT_NEAR(boxes[9].y1, 60, 12);
  EXPECT_EQ(boxes[11].x1 - boxes[9].x1, 5);
  EXPECT_EQ(boxes[15].x1 - boxes[11].x1, 5);
  EXPECT_EQ(boxes[15].y1 - boxes[11].y1, 5);
  EXPECT_LT(boxes[15].x2, 640);
  EXPECT_NEAR(boxes[7].x1, 120, 6);
  EXPECT_GE(boxes[7].y1, 180);
  EXPECT_LE(boxes[7].y2, 227);  // the credit line's last row
  EXPECT_EQ(boxes[2].x1, 100);
  EXPECT_GE(boxes[2].y1, 340);
  EXPECT_LE(boxes[2].y2, 367);
  EXPECT_EQ(boxes[14].x1, 100);
  EXPECT_GE(boxes[14].y1, 400);
  EXPECT_LE(boxes[14].y2, 407);

  const test::IndexedImage map = test::ReadIndexedPng(dir.File("map.png"));
  ASSERT_TRUE(map.ok);
  EXPECT_EQ(map.At(1, 1), 9);
  EXPECT_EQ(map.At(500, 200), 15);
  // The title is gone everywhere, map and status line alike.
  for (int y = 461; y < 480; ++y) {
    // ASSERT stops at the first stray pixel; EXPECT could report up to 19 * 640 = 12160 of them.
    for (int x = 0; x < 640; ++x) ASSERT_EQ(map.At(x, y), 0) << x << "," << y;
  }
}

TEST_F(StartUpTest, AFunctionKeyAtThePromptRunsInTheFirstPass) {
  // The prompt takes the 0; the scan code waits for the main loop.
  test::RunResult r = test::RunHeadless(dir.Path(), "key F10\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Programmende\n");
  // Its absence shows that F10 itself ended the program: had the prompt swallowed the whole key,
  // the script would have run out instead.
  EXPECT_EQ(r.err.find("script ended"), std::string::npos);

  r = test::RunHeadless(dir.Path(), "key F2\nshot " + dir.File("f2.png") + "\n");
  EXPECT_EQ(r.status, 0);
  const test::IndexedImage shot = test::ReadIndexedPng(dir.File("f2.png"));
  ASSERT_TRUE(shot.ok);
  int marker = 0;
  for (int y = 0; y < 460; ++y) {
    // Each comparison adds 0 or 1, so this counts pixels of colour 12 within the map area. The
    // title does not use that colour, so leftovers of it cannot pass for a marker.
    for (int x = 0; x < 500; ++x) marker += shot.At(x, y) == 12;
  }
  EXPECT_GT(marker, 10);
}

TEST_F(StartUpTest, NoDisplayEndsAtTheFirstTitleCall) {
  const test::RunResult r = test::RunHeadless(dir.Path(), "key Enter\n", {"--no-display"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("BGI Error: Graphics not initialized (use InitGraph)"), std::string::npos)
      << r.out;
}

TEST(StartUpProgram, MissingListFileEndsWithTheRunTimeError) {
  test::TempDir empty;
  const test::RunResult r = test::RunHeadless(empty.Path(), "key Enter\n");
  EXPECT_EQ(r.status, 2);
  // rfind with position 0 can match only at the very start, so no other output may come before the
  // report.
  EXPECT_EQ(r.out.rfind("Runtime error 002 at ", 0), 0u) << r.out;
}

}  // namespace
}  // namespace kestrel
