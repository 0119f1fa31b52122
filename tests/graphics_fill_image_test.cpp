// Flood fill and saved image blocks on the memory screen.
#include <algorithm>
#include <ostream>
#include <queue>
#include <random>
#include <set>
#include <vector>

#include "graphics_fixture.h"
#include "machine/fill_stretch.h"

namespace kestrel {
// The way's name in the tests' names and messages.
void PrintTo(StretchPainting way, std::ostream* out) {
  *out << (way == StretchPainting::OnePass ? "OnePass" : "CheckThenPaint");
}
}  // namespace kestrel

namespace kestrel::test {
namespace {

using GraphicsFill = GraphicsTest;
using GraphicsImage = GraphicsTest;

void DrawBox(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

// The ways of checking and painting a stretch this processor has; every
// fill test below runs with each of them.
std::vector<StretchPainting> StretchWays() {
  std::vector<StretchPainting> ways;
  for (StretchPainting way : {StretchPainting::CheckThenPaint, StretchPainting::OnePass}) {
    if (StretchPaintingSupported(way)) ways.push_back(way);
  }
  return ways;
}

class GraphicsFillWays : public GraphicsTest,
                         public ::testing::WithParamInterface<StretchPainting> {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    UseStretchPainting(GetParam());
  }
  void TearDown() override {
    UseStretchPainting(StretchWays().back());
    GraphicsTest::TearDown();
  }
};

// A stretch of every length up to 200 at every offset from a 64-byte line,
// with no border pixel or one at each place: the answer, the pixels painted
// on a yes, and nothing outside the stretch touched either way.
TEST_P(GraphicsFillWays, ChecksAndPaintsAStretchExactly) {
  std::vector<std::uint8_t> row(512);
  for (int length = 1; length <= 200; ++length) {
    for (int left : {64, 65, 100, 127}) {
      const int right = left + length - 1;
      for (int at = left - 1; at <= right; ++at) {
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(i % 7);
        row[static_cast<std::size_t>(left - 1)] = 15;
        row[static_cast<std::size_t>(right + 1)] = 15;
        if (at >= left) row[static_cast<std::size_t>(at)] = 15;
        const std::vector<std::uint8_t> before = row;
        const bool open = gfx::CheckAndPaint(row.data(), left, right, 15, 9);
        ASSERT_EQ(open, at < left) << length << " from " << left << ", border at " << at;
        ASSERT_TRUE(std::equal(row.begin(), row.begin() + left, before.begin()));
        ASSERT_TRUE(std::equal(row.begin() + right + 1, row.end(), before.begin() + right + 1));
        for (int i = left; i <= right; ++i) {
          const auto k = static_cast<std::size_t>(i);
          if (open) {
            ASSERT_EQ(row[k], 9) << length << " from " << left << " at " << i;
          } else if (i >= at) {
            ASSERT_EQ(row[k], before[k]) << length << " from " << left << " at " << i;
          } else {
            ASSERT_TRUE(row[k] == 9 || row[k] == before[k]) << length << " from " << left;
          }
        }
      }
    }
  }
}

TEST_F(GraphicsFill, DoesNotLeakThroughTheDiagonalStepsOfALine) {
  // A box cut in two by its diagonal, whose pixels touch only at corners.
  SetColor(15);
  DrawBox(10, 10, 40, 40);
  Line(10, 10, 40, 40);
  SetFillStyle(SolidFill, 9);
  FloodFill(30, 15, 15);
  for (int y = 11; y < 40; ++y) {
    for (int x = 11; x < 40; ++x) {
      if (x == y) continue;
      ASSERT_EQ(At(x, y), x > y ? 9 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(At(9, 9), 0);
}

TEST_F(GraphicsFill, RepaintsEveryColourButTheBorderIncludingItsOwn) {
  SetColor(15);
  DrawBox(100, 100, 120, 110);
  PutPixel(105, 105, 9);  // already the fill colour
  PutPixel(106, 105, 4);
  Line(101, 108, 115, 108);  // border pixels inside, with a way round them
  SetColor(9);
  Line(101, 103, 119, 103);  // a whole row of the fill colour
  SetFillStyle(SolidFill, 9);
  FloodFill(110, 105, 15);
  for (int y = 101; y < 110; ++y) {
    for (int x = 101; x < 120; ++x) {
      ASSERT_EQ(At(x, y), y == 108 && x <= 115 ? 15 : 9) << x << "," << y;
    }
  }
  EXPECT_EQ(At(100, 105), 15);
  EXPECT_EQ(At(99, 105), 0);
}

TEST_F(GraphicsFill, SeedOnTheBorderOrOutsideTheBoundsPaintsNothing) {
  SetColor(15);
  Line(0, 5, 639, 5);
  SetFillStyle(SolidFill, 2);
  FloodFill(20, 5, 15);
  SetViewPort(100, 100, 199, 199, true);
  FloodFill(100, 0, 15);
  FloodFill(-1, 0, 15);
  EXPECT_EQ(LitPixels().size(), 640u);
}

// The bounds of the fill: the viewport when clipping is on, the screen when
// it is off; the seed is relative to the viewport either way.
TEST_F(GraphicsFill, IsBoundedByTheViewportOnlyWhenClipping) {
  for (const bool clip : {true, false}) {
    ClearScreen();
    SetViewPort(100, 100, 199, 149, clip);
    SetFillStyle(SolidFill, 9);
    FloodFill(10, 10, 15);
    int inside = 0;
    int outside = 0;
    for (const Pixel& p : LitPixels()) {
      const bool in = p.first >= 100 && p.first <= 199 && p.second >= 100 && p.second <= 149;
      (in ? inside : outside) += 1;
    }
    EXPECT_EQ(inside, 100 * 50) << clip;
    EXPECT_EQ(outside, clip ? 0 : ScreenPixelsX * ScreenPixelsY - 100 * 50) << clip;
  }
}

TEST_F(GraphicsFill, FillsAWindingRegionCompletely) {
  // A comb of walls open at alternating ends forces the fill to turn back on
  // itself through every gap.
  SetViewPort(0, 0, 200, 100, true);
  SetColor(15);
  for (int x = 10; x < 200; x += 10) {
    if ((x / 10) % 2 == 1) {
      Line(x, 0, x, 90);
    } else {
      Line(x, 10, x, 100);
    }
  }
  SetFillStyle(SolidFill, 3);
  FloodFill(5, 50, 15);
  int unfilled = 0;
  for (int y = 0; y <= 100; ++y) {
    for (int x = 0; x <= 200; ++x) unfilled += At(x, y) == 0;
  }
  EXPECT_EQ(unfilled, 0);
}

// A run that reaches past the one it was marched from is looked back on
// beyond that one's end, however far (1 to 20 pixels), on either side, up and
// down: a pocket above or below the far end of the reach, or in its middle,
// which the fill can enter only from there, is painted too.
TEST_P(GraphicsFillWays, LooksBackOverTheWholeReachOfAWiderRun) {
  SetViewPort(0, 0, 200, 100, true);
  for (int reach = 1; reach <= 20; ++reach) {
    for (bool right : {false, true}) {
      for (int step : {+1, -1}) {
        for (bool far_end : {true, false}) {
          // With a reach of one the pixel beside the run must stay a border.
          if (reach == 1 && !far_end) continue;
          ClearViewPort();
          const int from = 50;            // the seed's row
          const int wider = from + step;  // the row marched to
          SetColor(15);
          for (int y : {from - step, from, wider, wider + step}) Line(0, y, 200, y);
          const int left = 100, run_right = 110;
          for (int x = left; x <= run_right; ++x) PutPixel(x, from, 0);
          const int wide_left = right ? left : left - reach;
          const int wide_right = right ? run_right + reach : run_right;
          for (int x = wide_left; x <= wide_right; ++x) PutPixel(x, wider, 0);
          const int far = right ? run_right + reach : left - reach;
          const int pocket =
              far_end ? far : (right ? run_right + 1 + reach / 2 : left - 1 - reach / 2);
          PutPixel(pocket, from, 0);
          SetFillStyle(SolidFill, 3);
          FloodFill(105, from, 15);
          SCOPED_TRACE(::testing::Message()
                       << "reach " << reach << (right ? " right" : " left")
                       << (step > 0 ? " down" : " up") << (far_end ? ", far end" : ", middle"));
          EXPECT_EQ(At(pocket, from), 3);
          int painted = 0;
          for (int y = 0; y <= 100; ++y) {
            for (int x = 0; x <= 200; ++x) painted += At(x, y) == 3;
          }
          EXPECT_EQ(painted, (run_right - left + 1) + (wide_right - wide_left + 1) + 1);
        }
      }
    }
  }
}

// Runs are found many pixels at a time; a run must end exactly at the bounds
// whatever its width and place, also at the frame's last pixel and with a
// border pixel just past the bounds, and marks must not outlive the fill
// (filling again with colour 0 leaves only that border pixel lit).
TEST_P(GraphicsFillWays, RunsEndExactlyAtTheBoundsForEveryWidth) {
  for (int width = 1; width <= 140; ++width) {
    for (const int x2 : {639, 400 + width % 7}) {
      ClearScreen();
      const std::size_t walls = x2 < 639 ? 1 : 0;
      if (walls != 0) PutPixel(x2 + 2, 478, 15);
      SetViewPort(x2 - width + 1, 477, x2, 479, true);
      SetFillStyle(SolidFill, 9);
      FloodFill(width / 2, 1, 15);
      const std::set<Pixel> lit = LitPixels();
      ASSERT_EQ(lit.size(), 3 * static_cast<std::size_t>(width) + walls) << width << " to " << x2;
      for (const Pixel& p : lit) ASSERT_EQ(At(p.first, p.second), p.first > x2 ? 15 : 9);
      SetFillStyle(SolidFill, 0);
      FloodFill(0, 0, 15);
      ASSERT_EQ(LitPixels().size(), walls) << width << " to " << x2;
    }
  }
}

// A plain breadth-first fill of the screen copy `pixels` within the
// inclusive bounds, as the reference for the span fill.
void ReferenceFill(std::vector<std::uint8_t>& pixels, int sx, int sy, int x1, int y1, int x2,
                   int y2, std::uint8_t border, std::uint8_t paint) {
  std::vector<bool> seen(pixels.size());
  std::queue<Pixel> open;
  open.push({sx, sy});
  while (!open.empty()) {
    const auto [x, y] = open.front();
    open.pop();
    if (x < x1 || x > x2 || y < y1 || y > y2) continue;
    const std::size_t at =
        static_cast<std::size_t>(y) * ScreenPixelsX + static_cast<std::size_t>(x);
    if (seen[at] || pixels[at] == border) continue;
    seen[at] = true;
    pixels[at] = paint;
    open.push({x - 1, y});
    open.push({x + 1, y});
    open.push({x, y - 1});
    open.push({x, y + 1});
  }
}

// Random lines, boxes and circles (closed shapes with holes, nested, cut by
// lines) in random colours, then several fills one after another from
// random seeds with random borders and fill colours, the fill colour at
// times the border's and pattern 0 at times; each against the plain fill.
TEST_P(GraphicsFillWays, MatchesAPlainFillOnRandomShapes) {
  std::mt19937 random(1234);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  for (int round = 0; round < 60; ++round) {
    ClearScreen();
    SetViewPort(0, 0, 639, 479, false);
    const std::uint16_t border = static_cast<std::uint16_t>(round % 4 == 3 ? pick(0, 15) : 15);
    const auto shape_colour = [&] {
      return static_cast<std::uint16_t>(pick(0, 2) == 0 ? pick(0, 15) : border);
    };
    for (int i = 0; i < 40; ++i) {
      SetColor(shape_colour());
      Line(pick(-20, 659), pick(-20, 499), pick(-20, 659), pick(-20, 499));
    }
    for (int i = 0; i < 25; ++i) {
      SetColor(shape_colour());
      const int x = pick(-20, 640), y = pick(-20, 480);
      DrawBox(x, y, x + pick(1, 200), y + pick(1, 150));
      SetColor(shape_colour());
      Circle(pick(-20, 659), pick(-20, 499), static_cast<std::uint16_t>(pick(0, 120)));
    }
    const bool clip = round % 2 == 0;
    const int vx1 = pick(0, 100), vy1 = pick(0, 100), vx2 = pick(vx1, 639), vy2 = pick(vy1, 479);
    SetViewPort(vx1, vy1, vx2, vy2, clip);
    for (int fill = 0; fill < 3; ++fill) {
      const int sx = pick(-5, vx2 - vx1 + 5), sy = pick(-5, vy2 - vy1 + 5);
      const std::uint16_t fill_border =
          fill == 2 ? static_cast<std::uint16_t>(pick(0, 15)) : border;
      const std::uint16_t pattern = pick(0, 5) == 0 ? 0 : SolidFill;
      const std::uint8_t colour =
          static_cast<std::uint8_t>(pick(0, 3) == 0 ? fill_border : pick(0, 15));
      std::vector<std::uint8_t> expected(FramePixels(),
                                         FramePixels() + ScreenPixelsX * ScreenPixelsY);
      const std::uint8_t paint = pattern == 0 ? 0 : colour;
      if (clip) {
        ReferenceFill(expected, vx1 + sx, vy1 + sy, vx1, vy1, vx2, vy2,
                      static_cast<std::uint8_t>(fill_border), paint);
      } else {
        ReferenceFill(expected, vx1 + sx, vy1 + sy, 0, 0, 639, 479,
                      static_cast<std::uint8_t>(fill_border), paint);
      }
      SetFillStyle(pattern, colour);
      FloodFill(sx, sy, fill_border);
      const std::vector<std::uint8_t> actual(FramePixels(),
                                             FramePixels() + ScreenPixelsX * ScreenPixelsY);
      ASSERT_EQ(actual, expected) << "round " << round << " fill " << fill;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachWay, GraphicsFillWays, ::testing::ValuesIn(StretchWays()),
                         [](const ::testing::TestParamInfo<StretchPainting>& info) {
                           return info.param == StretchPainting::OnePass
                                      ? std::string("OnePass")
                                      : std::string("CheckThenPaint");
                         });

// Image blocks.

std::vector<std::uint8_t> ReadBlock(int x1, int y1, int x2, int y2) {
  // Room beyond the block's size shows whether GetImage writes past it.
  std::vector<std::uint8_t> block(ImageSize(x1, y1, x2, y2) + 16u, 0xEE);
  GetImage(x1, y1, x2, y2, block.data());
  return block;
}

TEST_F(GraphicsImage, SizesAreWhatGetImageFills) {
  for (const auto& [w, h] : {std::pair{9, 15}, std::pair{16, 16}}) {
    const std::vector<std::uint8_t> block = ReadBlock(3, 4, 3 + w - 1, 4 + h - 1);
    const std::size_t size = ImageSize(0, 0, w - 1, h - 1);
    EXPECT_EQ(size, 4u + static_cast<std::size_t>(w * h));
    for (std::size_t i = size; i < block.size(); ++i) ASSERT_EQ(block[i], 0xEE);
  }
}

TEST_F(GraphicsImage, CopyRoundTripRestoresTheScreenExactly) {
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 9; ++x)
      PutPixel(20 + x, 30 + y, static_cast<std::uint16_t>((x * 3 + y) % 16));
  }
  const std::vector<std::uint8_t> block = ReadBlock(20, 30, 28, 44);
  SetViewPort(200, 100, 400, 300, true);
  PutImage(-10, -10, block.data(), CopyPut);  // placement ignores the viewport's clipping
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 9; ++x) ASSERT_EQ(At(190 + x, 90 + y), At(20 + x, 30 + y));
  }
  EXPECT_EQ(At(189, 95), 0);
  EXPECT_EQ(At(199, 95), 0);
  EXPECT_EQ(At(195, 105), 0);
}

TEST_F(GraphicsImage, ModesCombineColourNumbersBitByBit) {
  struct Case {
    std::uint16_t mode;
    std::uint8_t result;
  };
  // Screen 1010b under a block pixel of 0110b.
  const Case cases[] = {{CopyPut, 6}, {XorPut, 12}, {OrPut, 14}, {AndPut, 2}};
  const std::uint8_t block[5] = {0, 0, 0, 0, 6};
  for (const Case& c : cases) {
    PutPixel(50, 50, 10);
    PutImage(50, 50, block, c.mode);
    EXPECT_EQ(At(50, 50), c.result) << c.mode;
  }
}

TEST_F(GraphicsImage, PlacementIsCheckedAgainstTheScreen) {
  std::vector<std::uint8_t> block(ImageSize(0, 0, 15, 15));
  block[0] = 15;
  block[2] = 15;
  std::fill(block.begin() + 4, block.end(), 7);
  struct Case {
    int vx, vy, x, y;
    std::size_t pixels;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 256},            // top-left corner
      {0, 0, -1, 0, 0},             // starts left of the screen
      {0, 0, 0, -1, 0},             // starts above it
      {0, 0, 624, 0, 256},          // last column 639
      {0, 0, 625, 0, 0},            // last column 640
      {0, 0, 10, 470, 160},         // cut after row 479
      {0, 0, 10, 480, 0},           // wholly below
      {100, 100, -100, -100, 256},  // relative to the viewport origin
      {100, 100, -101, 0, 0},
      {100, 100, 525, 0, 0},
  };
  for (const Case& c : cases) {
    ClearScreen();
    SetViewPort(c.vx, c.vy, 639, 479, true);
    PutImage(c.x, c.y, block.data(), CopyPut);
    EXPECT_EQ(LitPixels().size(), c.pixels) << c.vx << "," << c.vy << " at " << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace kestrel::test
