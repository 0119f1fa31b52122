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

// What holds for every zoom whatever its numbers: it shows a part of the
// Europe view, and its fill seeds lie inside the map. Where the seeds fall and
// what the views show is pinned by the reference images and the map tests.
TEST_F(ViewTest, EveryZoomShowsAPartOfEuropeAndSeedsInsideTheMap) {
  SetView(ViewRowForKey('0'));
  const GeoWindow europe = ViewWindow;
  for (char key : ViewKeys) {
    SCOPED_TRACE(key);
    SetView(ViewRowForKey(key));
    const GeoWindow w = ViewWindow;
    EXPECT_LT(w.LonMin, w.LonMax);
    EXPECT_LT(w.LatMin, w.LatMax);
    EXPECT_GE(w.LonMin, europe.LonMin);
    EXPECT_LE(w.LonMax, europe.LonMax);
    EXPECT_GE(w.LatMin, europe.LatMin);
    EXPECT_LE(w.LatMax, europe.LatMax);
    if (key != '0') {
      EXPECT_LT(static_cast<long double>(w.LonMax) - w.LonMin,
                static_cast<long double>(europe.LonMax) - europe.LonMin);
    }
    ASSERT_GE(FillSeeds.SeedCount, 1);
    for (int j = 1; j <= FillSeeds.SeedCount; ++j) {
      EXPECT_GT(FillSeeds.Seeds[j].x, ScreenLayout.MapLeft) << "seed " << j;
      EXPECT_LT(FillSeeds.Seeds[j].x, ScreenLayout.MapRight) << "seed " << j;
      EXPECT_GT(FillSeeds.Seeds[j].y, ScreenLayout.MapTop) << "seed " << j;
      EXPECT_LT(FillSeeds.Seeds[j].y, ScreenLayout.MapBottom) << "seed " << j;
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
