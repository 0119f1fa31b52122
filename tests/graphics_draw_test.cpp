// Display services on the memory screen: opening, viewport, pixels, lines,
// circles and the not-initialised error.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "graphics_fixture.h"
#include "program_end.h"

namespace kestrel::test {
namespace {

using GraphicsDraw = GraphicsTest;

TEST_F(GraphicsDraw, InitGraphSetsTheDefaultsAndClearsTheScreen) {
  // Colour, pixels, viewport and position are all moved off their defaults first, so that each
  // expectation below shows a reset by InitGraph.
  SetColor(4);
  PutPixel(10, 10, 4);
  SetViewPort(100, 100, 200, 200, false);
  MoveTo(5, 5);
  std::int16_t driver = VGA;
  std::int16_t mode = VGAHi;
  InitGraph(driver, mode, "");
  EXPECT_EQ(CurrentVideoMode(), GraphicsVideoMode);
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
  EXPECT_TRUE(LitPixels().empty());
  // Whole-screen viewport with clipping on: the origin is (0, 0) and pixels
  // off the screen are dropped.
  PutPixel(639, 479, 1);
  // In a row-by-row frame, an unclipped (640, 0) would land on the first pixel of row 1.
  PutPixel(640, 0, 1);
  PutPixel(-1, 0, 1);
  EXPECT_EQ(LitPixels(), (std::set<Pixel>{{639, 479}}));
}

TEST_F(GraphicsDraw, VideoModeFollowsOpenAndClose) {
  EXPECT_EQ(CurrentVideoMode(), GraphicsVideoMode);
  TextMode(3);
  EXPECT_FALSE(GraphicsOpen());
  EXPECT_EQ(CurrentVideoMode(), TextVideoMode);
  HeadlessSetScreenAvailable(false);
  std::int16_t driver = VGA;
  std::int16_t mode = VGAHi;
  InitGraph(driver, mode, "");
  // InitGraph reports the failure through its driver argument, so the caller's variable changes
  // from VGA while the text mode stays.
  EXPECT_EQ(driver, grNotDetected);
  EXPECT_FALSE(GraphicsOpen());
  EXPECT_EQ(CurrentVideoMode(), TextVideoMode);
}

TEST_F(GraphicsDraw, PutPixelHonoursOriginAndClipping) {
  // Both corners belong to the viewport: 100 to 199 is 100 columns, so 99 is the last relative x.
  SetViewPort(100, 50, 199, 149, true);
  PutPixel(0, 0, 3);       // the viewport's corner
  PutPixel(99, 99, 3);     // its opposite corner
  PutPixel(100, 0, 3);     // right of it: clipped
  PutPixel(-1, 5, 3);      // left of it: clipped
  EXPECT_EQ(LitPixels(), (std::set<Pixel>{{100, 50}, {199, 149}}));
  EXPECT_EQ(GetPixel(99, 99), 3);
  SetViewPort(100, 50, 199, 149, false);
  // The origin still counts with clipping off: (100, 0) becomes (200, 50), and 0x1F keeps its low
  // four bits, 15.
  PutPixel(100, 0, 0x1F);  // clipping off: the whole screen, colour taken to 4 bits
  PutPixel(-100, -50, 5);
  EXPECT_EQ(At(200, 50), 15);
  EXPECT_EQ(At(0, 0), 5);
}

TEST_F(GraphicsDraw, ClearViewPortClearsOnlyTheViewportAndHomesThePosition) {
  SetViewPort(0, 0, 639, 479, false);
  SetFillStyle(SolidFill, 6);
  // No pixel has the border colour 15, so the fill covers the screen with 6 and cleared pixels
  // stand out from untouched ones.
  FloodFill(0, 0, 15);
  SetViewPort(10, 20, 29, 39, true);
  MoveTo(7, 7);
  ClearViewPort();
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
  EXPECT_EQ(At(10, 20), 0);
  EXPECT_EQ(At(29, 39), 0);
  EXPECT_EQ(At(9, 20), 6);
  EXPECT_EQ(At(30, 39), 6);
  EXPECT_EQ(At(29, 40), 6);
}

TEST_F(GraphicsDraw, LineLightsBresenhamPixelsWithBothEndPoints) {
  struct Case {
    int x1, y1, x2, y2;
    std::set<Pixel> pixels;
  };
  // The first two cases are one line drawn in both directions, and they differ: a tie goes the way
  // the line travels. From (2, 3), x = 3 gives y = 3.5 and lights row 4; coming from (6, 5), the
  // same column lights row 3.
  const Case cases[] = {
      {2, 3, 6, 5, {{2, 3}, {3, 4}, {4, 4}, {5, 5}, {6, 5}}},
      {6, 5, 2, 3, {{6, 5}, {5, 4}, {4, 4}, {3, 3}, {2, 3}}},
      {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
      {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {3, 0, 1, 6, {{3, 0}, {3, 1}, {2, 2}, {2, 3}, {2, 4}, {1, 5}, {1, 6}}},
      {7, 7, 7, 7, {{7, 7}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
  };
  for (const Case& c : cases) {
    ClearScreen();
    Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(LitPixels(), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(GraphicsDraw, LineToDrawsFromAndMovesTheCurrentPosition) {
  SetViewPort(100, 100, 300, 300, false);
  MoveTo(0, 0);
  LineTo(3, 0);
  // The move counts from the end of the last line, (3, 0), and gives (-5, 2). A negative position
  // is kept, and with clipping off it draws at screen column 95.
  MoveRel(-8, 2);
  EXPECT_EQ(GetX(), -5);
  EXPECT_EQ(GetY(), 2);
  LineTo(-5, 3);
  EXPECT_EQ(LitPixels(), (std::set<Pixel>{{100, 100}, {101, 100}, {102, 100}, {103, 100}, {95, 102}, {95, 103}}));
}

// The contract of clipping: a clipped line lights exactly the pixels of the
// same line drawn without clipping that lie inside the viewport.
TEST_F(GraphicsDraw, ClippedLineLightsTheInsidePixelsOfTheUnclippedLine) {
  constexpr int L = 200, T = 120, R = 420, B = 330;
  // A fixed seed repeats the same lines on every run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> x_of(0, 639);
  std::uniform_int_distribution<int> y_of(0, 479);
  for (int n = 0; n < 300; ++n) {
    const int x1 = x_of(random), y1 = y_of(random), x2 = x_of(random), y2 = y_of(random);
    // The reference line is in screen coordinates, so the test depends on ClearScreen putting back
    // the whole-screen viewport that the previous round narrowed.
    ClearScreen();
    Line(x1, y1, x2, y2);
    std::set<Pixel> expected;
    for (const Pixel& p : LitPixels()) {
      if (p.first >= L && p.first <= R && p.second >= T && p.second <= B) expected.insert(p);
    }
    ClearScreen();
    SetViewPort(L, T, R, B, true);
    // Subtracting the viewport's origin puts the line on the same screen points as the reference.
    Line(x1 - L, y1 - T, x2 - L, y2 - T);
    ASSERT_EQ(LitPixels(), expected) << x1 << "," << y1 << " to " << x2 << "," << y2;
  }
}

// A line with both ends inside the bounds is drawn without clipping; cut
// between its ends, each part has an end outside and is clipped. Both ways
// light the same pixels.
TEST_F(GraphicsDraw, LineInsideTheBoundsIsItsTwoClippedPartsTogether) {
  std::mt19937 random(1989);
  std::uniform_int_distribution<int> x_of(0, 639);
  std::uniform_int_distribution<int> y_of(0, 479);
  std::uniform_int_distribution<int> near(-24, 24);
  for (int n = 0; n < 600; ++n) {
    const int x1 = x_of(random), y1 = y_of(random);
    // Half of them short, as the outline's are.
    const int x2 = n % 2 == 0 ? x_of(random) : std::clamp(x1 + near(random), 0, 639);
    const int y2 = n % 2 == 0 ? y_of(random) : std::clamp(y1 + near(random), 0, 479);
    // A single point has no place to be cut.
    if (x1 == x2 && y1 == y2) continue;
    ClearScreen();
    Line(x1, y1, x2, y2);
    const std::set<Pixel> whole = LitPixels();
    ClearScreen();
    if (x1 != x2) {
      // Cutting at the larger x leaves one end point in each part. For ends at x = 10 and 50, the
      // viewports are columns 0 to 49 and 50 to 639, so the second part is column 50 alone.
      const int cut = std::max(x1, x2);
      SetViewPort(0, 0, cut - 1, 479, true);
      Line(x1, y1, x2, y2);
      // The screen is not cleared between the parts, because their pixels together are compared
      // with the whole line.
      SetViewPort(cut, 0, 639, 479, true);
      Line(x1 - cut, y1, x2 - cut, y2);
    } else {
      // A vertical line has no column to cut at, so it is divided by rows in the same way.
      const int cut = std::max(y1, y2);
      SetViewPort(0, 0, 639, cut - 1, true);
      Line(x1, y1, x2, y2);
      SetViewPort(0, cut, 639, 479, true);
      Line(x1, y1 - cut, x2, y2 - cut);
    }
    ASSERT_EQ(LitPixels(), whole) << x1 << "," << y1 << " to " << x2 << "," << y2;
  }
}

// A polyline is MoveTo its first point and LineTo the others: the same
// pixels and the same current position, with points inside and outside the
// viewport, clipping on and off.
TEST_F(GraphicsDraw, PolylineIsMoveToAndLineToPointByPoint) {
  std::mt19937 random(330);
  std::uniform_int_distribution<int> inside(-20, 300);
  std::uniform_int_distribution<int> anywhere(-32768, 32767);
  std::uniform_int_distribution<int> count_of(1, 12);
  std::uniform_int_distribution<int> corner(0, 300);
  // The whole frame is copied, colours included, since LitPixels gives only positions.
  const auto frame = [] {
    return std::vector<std::uint8_t>(FramePixels(), FramePixels() + ScreenPixelsX * ScreenPixelsY);
  };
  for (int n = 0; n < 300; ++n) {
    // With left at most 300 and top at most 150, the viewport ends by column 550 and row 350,
    // inside the screen.
    const int left = corner(random), top = corner(random) / 2;
    const bool clip = n % 3 != 0;
    std::vector<std::int16_t> x, y;
    const int count = count_of(random);
    for (int i = 0; i < count; ++i) {
      // About one point in five takes both coordinates from the full 16-bit range, far beyond the
      // viewport.
      const bool far = random() % 5 == 0;
      x.push_back(static_cast<std::int16_t>(far ? anywhere(random) : inside(random)));
      y.push_back(static_cast<std::int16_t>(far ? anywhere(random) : inside(random)));
    }
    ClearScreen();
    SetViewPort(left, top, left + 250, top + 200, clip);
    // The colour runs from 1 to 15 and skips 0, which could not be told from the cleared screen.
    SetColor(static_cast<std::uint16_t>(1 + n % 15));
    MoveTo(x[0], y[0]);
    for (std::size_t i = 1; i < x.size(); ++i) LineTo(x[i], y[i]);
    const std::vector<std::uint8_t> expected = frame();
    const int cx = GetX(), cy = GetY();
    ClearScreen();
    SetViewPort(left, top, left + 250, top + 200, clip);
    // The position is parked away from the first point, so a polyline that started from the
    // current position would be noticed.
    MoveTo(-7, -7);
    const std::uint32_t before = FrameVersion();
    DrawPolyline(x, y);
    ASSERT_EQ(frame(), expected) << "polyline " << n;
    EXPECT_EQ(GetX(), cx);
    EXPECT_EQ(GetY(), cy);
    // A single point has no segment, so nothing is asked of the version then; with two or more it
    // must change even if clipping removes every pixel.
    if (count > 1) {
      EXPECT_NE(FrameVersion(), before);
    }
  }
}

TEST_F(GraphicsDraw, LinesFarOutsideSixteenBitsAreClippedExactly) {
  // Slope 1/2 through the origin: on the screen the pixels are y = (x + 1) / 2.
  Line(-2000000000, -1000000000, 2000000000, 1000000000);
  std::set<Pixel> expected;
  for (int x = 0; x < ScreenPixelsX; ++x) expected.insert({x, (x + 1) / 2});
  EXPECT_EQ(LitPixels(), expected);

  ClearScreen();
  Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  expected.clear();
  // The diagonal leaves through the bottom edge, so it ends at (479, 479) and not at the last
  // column.
  for (int i = 0; i < ScreenPixelsY; ++i) expected.insert({i, i});
  EXPECT_EQ(LitPixels(), expected);

  // Lines that pass by the screen draw nothing, whatever the viewport offset.
  ClearScreen();
  // Adding this origin to INT_MAX would overflow an int; a wrapped sum could bring a distant line
  // back onto the screen.
  SetViewPort(500, 460, 639, 479, false);
  Line(INT_MIN, INT_MIN, INT_MAX, INT_MIN);
  Line(INT_MIN, INT_MAX, INT_MAX, INT_MAX);
  Line(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
  // This one crosses the screen's columns, but its y never falls below 500000000.
  Line(-2000000000, 500000000, 2000000000, 1900000000);
  Line(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(GraphicsDraw, CircleOfRadiusTwoIsASymmetricRing) {
  Circle(10, 10, 2);
  // Each side has three pixels and the corners such as (8, 8) stay dark, which makes twelve in
  // all.
  const std::set<Pixel> ring = {{8, 9},  {8, 10},  {8, 11},  {12, 9}, {12, 10}, {12, 11},
                                {9, 8},  {10, 8},  {11, 8},  {9, 12}, {10, 12}, {11, 12}};
  EXPECT_EQ(LitPixels(), ring);
}

TEST_F(GraphicsDraw, CircleIsClippedAtTheViewport) {
  SetViewPort(0, 0, 99, 99, true);
  SetColor(2);
  // The centre lies on the left edge, so the left half is cut off while the top, bottom and right
  // extremes stay visible.
  Circle(0, 50, 20);
  // Centre plus radius passes the int range here, and the result must not put pixels right of the
  // viewport.
  Circle(INT_MAX, INT_MIN, 60000);
  for (const Pixel& p : LitPixels()) EXPECT_LE(p.first, 99);
  EXPECT_EQ(At(0, 30), 2);
  EXPECT_EQ(At(0, 70), 2);
  EXPECT_EQ(At(20, 50), 2);
}

TEST_F(GraphicsDraw, FrameVersionChangesWhenDrawing) {
  const std::uint32_t before = FrameVersion();
  Line(0, 0, 10, 10);
  EXPECT_NE(FrameVersion(), before);
}

// Every drawing, text or style operation needs an open display.
TEST(GraphicsClosed, OperationsEndWithTheBgiError) {
  // The calls are wrapped in functions so that none runs before the display is closed below.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"Line", [] { Line(0, 0, 5, 5); }},
      {"DrawPolyline",
       [] {
         const std::int16_t p[2] = {0, 5};
         DrawPolyline(p, p);
       }},
      {"PutPixel", [] { PutPixel(1, 1, 15); }},
      {"SetColor", [] { SetColor(3); }},
      {"SetViewPort", [] { SetViewPort(0, 0, 10, 10, true); }},
      {"ClearViewPort", [] { ClearViewPort(); }},
      {"Circle", [] { Circle(50, 50, 2); }},
      {"FloodFill", [] { FloodFill(1, 1, 15); }},
      {"SetTextStyle", [] { SetTextStyle(TriplexFont, HorizDir, 8); }},
      {"OutTextXY", [] { OutTextXY(0, 0, "x"); }},
      {"PutImage", [] {
         // The four header bytes hold width and height less one, so zeros describe a single pixel,
         // here of colour 7.
         const std::uint8_t block[5] = {0, 0, 0, 0, 7};
         PutImage(0, 0, block, CopyPut);
       }},
  };
  HeadlessReset();
  // Closing comes after the reset, so the operations meet a closed display whatever state the
  // reset leaves.
  CloseGraph();
  for (const auto& [name, operation] : operations) {
    testing::internal::CaptureStdout();
    // An operation that returns normally leaves -1 here and so fails the status check.
    int status = -1;
    try {
      operation();
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
    EXPECT_EQ(status, 1) << name;
    // Fetching the output also ends the capture, which must happen before the next round starts a
    // new one.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BGI Error: Graphics not initialized (use InitGraph)\n") << name;
  }
}

}  // namespace
}  // namespace kestrel::test
