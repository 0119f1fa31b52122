// Whole-number fitting of the screen into a window and the pointer's way back.
#include <gtest/gtest.h>

#include "hosts/screenfit.h"

namespace kestrel {
namespace {

// The scale is the largest whole number at which 640 by 480 fits both ways, and what is left over
// is halved for the margins: 1279x959 stays at scale 1 with 639 / 2 = 319 and 479 / 2 = 239.
TEST(ScreenFit, LargestWholeScaleCentred) {
  struct Case {
    int width, height, scale, left, top;
  };
  // Below 640x480 the scale stays 1 and the margins turn negative, (320 - 640) / 2 = -160.
  const Case cases[] = {
      {640, 480, 1, 0, 0},      {1279, 959, 1, 319, 239}, {1280, 960, 2, 0, 0},
      {1920, 1080, 2, 320, 60}, {1920, 1200, 2, 320, 120}, {2560, 1440, 3, 320, 0},
      {3000, 961, 2, 860, 0},   {320, 200, 1, -160, -140},
  };
  for (const Case& c : cases) {
    const ScreenFit fit = FitScreen(c.width, c.height);
    EXPECT_EQ(fit.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(fit.left, c.left) << c.width << "x" << c.height;
    EXPECT_EQ(fit.top, c.top) << c.width << "x" << c.height;
  }
}

TEST(ScreenFit, WindowPositionsMapToScreenPixelsClamped) {
  const ScreenFit fit = FitScreen(1920, 1080);  // scale 2 at (320, 60)
  struct Case {
    int wx, wy;
    std::int16_t x, y;
  };
  const Case cases[] = {
      {320, 60, 0, 0},     {321, 61, 0, 0},      {322, 62, 1, 1},    {1599, 1019, 639, 479},
      {0, 0, 0, 0},        {1919, 1079, 639, 479}, {960, 540, 320, 240}, {-50, 2000, 0, 479},
  };
  for (const Case& c : cases) {
    // No row expects -1, so an output left unwritten fails.
    std::int16_t x = -1, y = -1;
    WindowToScreen(fit, c.wx, c.wy, x, y);
    EXPECT_EQ(x, c.x) << c.wx << "," << c.wy;
    EXPECT_EQ(y, c.y) << c.wx << "," << c.wy;
  }
}

}  // namespace
}  // namespace kestrel
