// Projection, inverse projection and the view table.
#include <gtest/gtest.h>

#include "map_fixture.h"

namespace kestrel {
namespace {

using ViewTest = test::MapScreenTest;

struct ProjectCase {
  char view;
  bool is_x;
  long double degrees;
  int pixel;
};

TEST_F(ViewTest, ProjectsToTheExpectedPixels) {
  const ProjectCase cases[] = {
      {'0', true, -5.0L, 0},
      {'0', true, 5.0L, 250},
      {'0', true, 15.0L, 500},
      {'0', false, 55.0L, 0},
      {'0', false, 42.0L, 460},
      // Exact halves go to the even neighbour.
      {'5', true, -4.0L, 62},
      {'5', true, -2.0L, 188},
      {'5', true, 0.0L, 312},
      {'1', false, 48.0L, 402},
      {'1', false, 50.0L, 288},
      // 12.3 stored as a Real lies just above 12.3, so 432.5 becomes 433.
      {'0', true, 12.3L, 433},
      // West of the window: negative, passed on as is.
      {'0', true, -6.0L, -25},
      // Far beyond 16 bits: held at the ends, never wrapped onto the map.
      {'0', true, 2000.0L, 32767},
      {'0', true, -2000.0L, -32768},
      {'0', false, -2000.0L, 32767},
      {'0', false, 3000.0L, -32768},
  };
  for (const ProjectCase& c : cases) {
    SetView(ViewRowForKey(c.view));
    const int got = c.is_x ? ProjectX(c.degrees) : ProjectY(c.degrees);
    EXPECT_EQ(got, c.pixel) << "view " << c.view << (c.is_x ? " x of " : " y of ")
                            << static_cast<double>(c.degrees);
  }
}

TEST_F(ViewTest, RealStorageDecidesHalves) {
  // The same value as a plain long double lies below 12.3 and rounds the
  // other way; the Real input is what makes it 433.
  SetView(ViewRowForKey('0'));
  EXPECT_EQ(ProjectX(Real(12.3L)), 433);
  EXPECT_LT(12.3L, static_cast<long double>(Real(12.3L)));
}

TEST_F(ViewTest, InverseProjectionHitsTheCornersExactly) {
  for (char key : {'0', '1', '2', '3', '4', '5'}) {
    SetView(ViewRowForKey(key));
    Real lon, lat;
    PixelToLonLat(0, ScreenLayout.MapBottom, lon, lat);
    EXPECT_EQ(static_cast<long double>(lon), ViewWindow.LonMin) << key;
    EXPECT_EQ(static_cast<long double>(lat), ViewWindow.LatMin) << key;
    PixelToLonLat(ScreenLayout.MapRight, 0, lon, lat);
    EXPECT_EQ(static_cast<long double>(lon), ViewWindow.LonMax) << key;
    EXPECT_EQ(static_cast<long double>(lat), ViewWindow.LatMax) << key;
    // Beyond the rectangle: beyond the window, no clamping.
    PixelToLonLat(600, 470, lon, lat);
    EXPECT_GT(static_cast<long double>(lon), ViewWindow.LonMax) << key;
    EXPECT_LT(static_cast<long double>(lat), ViewWindow.LatMin) << key;
  }
}

TEST_F(ViewTest, InverseThenForwardGivesThePixelBack) {
  for (char key : {'0', '1', '2', '3', '4', '5'}) {
    SetView(ViewRowForKey(key));
    for (std::int16_t p : {0, 1, 77, 250, 459, 460}) {
      Real lon, lat;
      PixelToLonLat(p, p, lon, lat);
      EXPECT_EQ(ProjectX(lon), p) << key;
      EXPECT_EQ(ProjectY(lat), p) << key;
    }
  }
}

struct SeedCase {
  char view;
  long double lon_min, lon_max, lat_min, lat_max;
  std::vector<SeedPoint> seeds;
};

TEST_F(ViewTest, ViewTableSetsWindowAndSeeds) {
  const SeedCase cases[] = {
      {'0', -5, 15, 42, 55, {{1, 1}, {250, 1}, {250, 458}, {498, 440}, {1, 130}}},
      {'1', 5.5, 15, 47, 55, {{1, 1}}},
      {'2', 6, 15, 42, 48, {{1, 458}, {498, 450}}},
      {'3', -5, 8, 42, 51, {{1, 1}, {498, 450}, {1, 300}}},
      {'4', 2, 8, 49, 54, {{1, 1}}},
      {'5', -5, 3, 49, 55, {{1, 1}, {498, 1}, {1, 300}}},
  };
  for (const SeedCase& c : cases) {
    SetView(ViewRowForKey(c.view));
    EXPECT_EQ(ViewWindow.LonMin, c.lon_min) << c.view;
    EXPECT_EQ(ViewWindow.LonMax, c.lon_max) << c.view;
    EXPECT_EQ(ViewWindow.LatMin, c.lat_min) << c.view;
    EXPECT_EQ(ViewWindow.LatMax, c.lat_max) << c.view;
    ASSERT_EQ(FillSeeds.SeedCount, static_cast<std::int16_t>(c.seeds.size())) << c.view;
    for (std::size_t j = 0; j < c.seeds.size(); ++j) {
      EXPECT_EQ(FillSeeds.Seeds[j + 1].x, c.seeds[j].x) << c.view << " seed " << j + 1;
      EXPECT_EQ(FillSeeds.Seeds[j + 1].y, c.seeds[j].y) << c.view << " seed " << j + 1;
    }
  }
}

TEST_F(ViewTest, AFewerSeedViewLeavesTheOldSeedsAboveItsCount) {
  SetView(ViewRowForKey('0'));
  const SeedSet europe = FillSeeds;
  SetView(ViewRowForKey('1'));
  EXPECT_EQ(FillSeeds.SeedCount, 1);
  for (int j = 2; j <= 5; ++j) {
    EXPECT_EQ(FillSeeds.Seeds[j].x, europe.Seeds[j].x);
    EXPECT_EQ(FillSeeds.Seeds[j].y, europe.Seeds[j].y);
  }
}

TEST_F(ViewTest, PresetZeroRestoresTheStartUpView) {
  const GeoWindow start = ViewWindow;
  const SeedSet seeds = FillSeeds;
  ApplyZoomPreset('3');
  ApplyZoomPreset('0');
  EXPECT_EQ(ViewWindow.LonMin, start.LonMin);
  EXPECT_EQ(ViewWindow.LonMax, start.LonMax);
  EXPECT_EQ(ViewWindow.LatMin, start.LatMin);
  EXPECT_EQ(ViewWindow.LatMax, start.LatMax);
  EXPECT_EQ(FillSeeds.SeedCount, seeds.SeedCount);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(FillSeeds.Seeds[j].x, seeds.Seeds[j].x);
    EXPECT_EQ(FillSeeds.Seeds[j].y, seeds.Seeds[j].y);
  }
}

// The pure look-up and projection, as the list tools use them: any rectangle,
// and the program's current view is never touched.
TEST_F(ViewTest, PureProjectionWorksOnAnyRectangleAndLeavesTheViewAlone) {
  SetView(ViewRowForKey('4'));
  const GeoWindow shown = ViewWindow;
  const GeoWindow europe = WindowOf(ViewRowForKey('0'));
  const MapRect chart{0, 1000, 0, 800};
  EXPECT_EQ(ProjectLon(europe, chart, 5.0L), 500);
  EXPECT_EQ(ProjectLat(europe, chart, 42.0L), 800);
  EXPECT_EQ(ProjectLat(europe, chart, 55.0L), 0);
  for (const std::int16_t x : {0, 137, 1000}) {
    Real lon, lat;
    UnprojectPixel(europe, chart, x, 400, lon, lat);
    EXPECT_EQ(ProjectLon(europe, chart, lon), x);
    EXPECT_EQ(ProjectLat(europe, chart, lat), 400);
  }
  EXPECT_EQ(ViewWindow.LonMin, shown.LonMin);
  EXPECT_EQ(ViewWindow.LatMax, shown.LatMax);
}

}  // namespace
}  // namespace kestrel
