// The outline table and the drawn map of each view: coasts white, sea light
// blue from separate seed areas, land green.
#include <gtest/gtest.h>

#include "geo/outline.h"
#include "map_fixture.h"

namespace kestrel {
namespace {

using MapTest = test::MapScreenTest;

constexpr std::uint8_t Green = 2, Red = 4, LightBlue = 9, White = 15;

// The table's shape, whatever its points: pen-up markers open it, close it and
// separate polylines of at least two points each, all within the Europe view's
// latitudes and a little beyond its longitudes. Where the lines run is pinned
// by the reference images.
TEST(OutlineTable, PolylinesOfTwoOrMorePointsBetweenMarkers) {
  EXPECT_EQ(Outline[1].Lat, PenUpMarker);
  EXPECT_EQ(Outline[OutlineEntries].Lat, PenUpMarker);
  int run = 0, polylines = 0;
  for (int i = 1; i <= OutlineEntries; ++i) {
    SCOPED_TRACE(i);
    if (Outline[i].Lat == PenUpMarker) {
      EXPECT_EQ(Outline[i].Lon, PenUpMarker);
      if (i > 1) {
        EXPECT_GE(run, 2) << "a polyline of fewer than two points ends here";
        ++polylines;
      }
      run = 0;
    } else {
      ++run;
      EXPECT_GE(Outline[i].Lat, 42.0L);
      EXPECT_LE(Outline[i].Lat, 56.0L);
      EXPECT_GE(Outline[i].Lon, -10.0L);
      EXPECT_LE(Outline[i].Lon, 20.0L);
    }
  }
  EXPECT_GT(polylines, 1);
}

// A point on land well away from any line, per view.
struct LandPoint {
  char view;
  long double lon, lat;
};
constexpr LandPoint LandPoints[] = {
    {'0', 10.0L, 51.0L}, {'1', 10.0L, 51.0L}, {'2', 8.0L, 47.0L},
    {'3', 2.0L, 47.0L},  {'4', 5.5L, 50.5L},  {'5', -1.5L, 52.5L},
};

TEST_F(MapTest, EachViewShowsWhiteOutlineBlueSeaGreenLand) {
  for (const LandPoint& land : LandPoints) {
    SCOPED_TRACE(std::string("view ") + land.view);
    FreshMap(land.view);
    int inside = 0;
    for (int i = 1; i < OutlineEntries; ++i) {
      if (Outline[i].Lat == PenUpMarker) continue;
      const int x = ProjectX(Outline[i].Lon), y = ProjectY(Outline[i].Lat);
      if (x < 0 || x > ScreenLayout.MapRight || y < 0 || y > ScreenLayout.MapBottom) continue;
      ++inside;
      EXPECT_EQ(At(x, y), White) << "entry " << i << " at " << x << "," << y;
    }
    EXPECT_GT(inside, 20);
    for (int j = 1; j <= FillSeeds.SeedCount; ++j) {
      EXPECT_EQ(At(FillSeeds.Seeds[j].x, FillSeeds.Seeds[j].y), LightBlue) << "seed " << j;
    }
    EXPECT_EQ(At(ProjectX(land.lon), ProjectY(land.lat)), Green);
    // Nothing but land, sea and lines inside the frame.
    for (int y = 0; y < ScreenLayout.MapBottom; ++y) {
      for (int x = 0; x < ScreenLayout.MapRight; ++x) {
        const std::uint8_t c = At(x, y);
        ASSERT_TRUE(c == Green || c == LightBlue || c == White) << x << "," << y << " is " << +c;
      }
    }
  }
}

TEST_F(MapTest, SeedsOfAViewFillSeparateAreas) {
  for (const LandPoint& land : LandPoints) {
    SCOPED_TRACE(std::string("view ") + land.view);
    SetView(ViewRowForKey(land.view));
    const SeedSet seeds = FillSeeds;
    for (int j = 1; j <= seeds.SeedCount; ++j) {
      FreshMap(land.view);
      SetMapViewPort(true);
      SetFillStyle(SolidFill, Red);
      FloodFill(seeds.Seeds[j].x, seeds.Seeds[j].y, White);
      SetMapViewPort(false);
      for (int k = 1; k <= seeds.SeedCount; ++k) {
        if (k == j) continue;
        EXPECT_EQ(At(seeds.Seeds[k].x, seeds.Seeds[k].y), LightBlue)
            << "seed " << j << " reaches seed " << k;
      }
      EXPECT_EQ(At(ProjectX(land.lon), ProjectY(land.lat)), Green) << "seed " << j;
    }
  }
}

TEST_F(MapTest, FranceSpainFirstSeedFillsOnlyTheCornerByPolyline16) {
  FreshMap('3');
  SetMapViewPort(true);
  SetFillStyle(SolidFill, Red);
  FloodFill(1, 1, White);
  SetMapViewPort(false);
  // Polyline 16 meets the top edge about 92 pixels in and dips to y 20.
  int filled = 0;
  for (int y = 0; y <= ScreenLayout.MapBottom; ++y) {
    for (int x = 0; x <= ScreenLayout.MapRight; ++x) {
      if (At(x, y) != Red) continue;
      ++filled;
      EXPECT_LT(x, 100);
      EXPECT_LT(y, 30);
    }
  }
  EXPECT_GT(filled, 100);
  EXPECT_EQ(At(1, 300), LightBlue);
}

TEST_F(MapTest, RedrawPaintsOverSeaAndTheCornerAreaButKeepsOtherLand) {
  // Swiss/Austria: (1, 1) lies on land, so that land area is repainted too.
  struct Case {
    char view;
    long double lon, lat;
    bool kept;
  };
  const Case cases[] = {
      {'0', 10.0L, 51.0L, true},   // Germany, not reached from (1, 1)
      {'0', -3.0L, 45.0L, false},  // Bay of Biscay
      {'2', 6.5L, 47.8L, false},   // the land around (1, 1)
      {'2', 10.0L, 44.0L, false},  // sea
      {'2', 8.0L, 47.0L, true},    // Switzerland
  };
  for (const Case& c : cases) {
    FreshMap(c.view);
    const int x = ProjectX(c.lon), y = ProjectY(c.lat);
    const std::uint8_t ground = At(x, y);
    PutPixel(x, y, Red);
    DrawMap();
    EXPECT_EQ(At(x, y), c.kept ? Red : ground) << c.view << " " << static_cast<double>(c.lon);
  }
}

TEST_F(MapTest, DrawMapLeavesTheUnclippedMapViewPort) {
  SetViewPort(10, 10, 20, 20, true);
  DrawMap();
  // Unclipped with the origin at (0, 0): a pixel right of the map lands.
  PutPixel(600, 470, Red);
  EXPECT_EQ(At(600, 470), Red);
}

}  // namespace
}  // namespace kestrel
