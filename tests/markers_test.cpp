// Digipeater markers, link lines, route hops and the number field.
#include "map/markers.h"

#include <gtest/gtest.h>

#include "map_fixture.h"

namespace kestrel {
namespace {

class MarkersTest : public test::MapScreenTest {
 protected:
  // A grey screen, so that black link lines and every marker colour show.
  void SetUp() override {
    MapScreenTest::SetUp();
    SetMapViewPort(false);
    SetFillStyle(SolidFill, Grey);
    FloodFill(300, 300, 15);
  }
  static constexpr std::uint8_t Grey = 7;

  static bool CircleAt(int x, int y, std::uint8_t colour) {
    return At(x + 2, y) == colour && At(x - 2, y) == colour && At(x, y + 2) == colour &&
           At(x, y - 2) == colour && At(x, y) == Grey;
  }
  // Cells of the number field right of the first: only the strip's ground.
  static bool FieldBlankFrom(int x_first) {
    for (int y = 444; y < 452; ++y) {
      for (int x = x_first; x <= 592; ++x) {
        if (At(x, y) != At(0, 0)) return false;
      }
    }
    return true;
  }
  static int WhiteIn(int x1, int x2) {
    int n = 0;
    for (int y = 444; y < 452; ++y) {
      for (int x = x1; x <= x2; ++x) n += At(x, y) == 15;
    }
    return n;
  }
};

TEST_F(MarkersTest, KindColours) {
  const std::pair<const char*, std::uint16_t> cases[] = {
      {" 0", 11}, {" 1", 12}, {" 2", 10}, {" 3", 12}, {" 4", 11}, {" 6", 11}, {" 7", 12},
      {" 8", 10}, {" 5", 11}, {" 9", 11}, {"", 11},   {"1", 11},  {"1 ", 11}, {" 10", 11},
  };
  for (const auto& [kind, colour] : cases)
    EXPECT_EQ(KindColour(kind), colour) << '"' << kind << '"';
}

TEST_F(MarkersTest, EveryDigiMarkedAtItsPositionInItsKindColour) {
  AddDigi("DB0AAA ", " 1", 0.0L, 50.0L);
  AddDigi("DB0BBB ", " 3", 5.0L, 50.0L);
  AddDigi("DB0CCC ", " 2", 10.0L, 50.0L);
  AddDigi("DB0DDD ", " 5", 5.0L, 45.0L);
  for (std::int16_t n = 1; n <= DigiCount; ++n) DrawDigi(n);
  const std::uint8_t colours[] = {12, 12, 10, 11};
  for (int n = 1; n <= DigiCount; ++n) {
    EXPECT_TRUE(CircleAt(ProjectX(Digis[n].Lon), ProjectY(Digis[n].Lat), colours[n - 1])) << n;
  }
  EXPECT_GT(WhiteIn(500, 559), 20);  // "Nummer: "
  EXPECT_GT(WhiteIn(560, 567), 5);   // "4"
  EXPECT_TRUE(FieldBlankFrom(568));
  // The viewport is back to the unclipped map rectangle.
  PutPixel(600, 300, 4);
  EXPECT_EQ(At(600, 300), 4);
}

TEST_F(MarkersTest, NumberFieldKeepsNoDigitOfALongerNumber) {
  for (int n = 1; n <= 1000; ++n) AddDigi("X", " 0", 0.0L, 50.0L);
  DrawDigi(1000);
  EXPECT_GT(WhiteIn(584, 591), 5);  // the fourth digit
  DrawDigi(42);
  EXPECT_GT(WhiteIn(568, 575), 5);
  EXPECT_TRUE(FieldBlankFrom(576));
  DrawDigiLinks(7);
  EXPECT_TRUE(FieldBlankFrom(568));
}

TEST_F(MarkersTest, LinksDrawnFromTheListingEndOnly) {
  AddDigi("A", " 0", 0.0L, 50.0L);
  AddDigi("B", " 0", 10.0L, 50.0L);
  AddDigi("C", " 0", 0.0L, 45.0L);
  AddLink(1, 2);
  AddLink(2, 1);
  AddLink(3, 1);
  const int ya = ProjectY(50.0L), xb = ProjectX(10.0L), xa = ProjectX(0.0L);
  DrawDigiLinks(1);
  for (int x = xa; x <= xb; ++x) ASSERT_EQ(At(x, ya), 0) << x;
  // C lists A, but A's links do not include it.
  EXPECT_EQ(At(xa, (ya + ProjectY(45.0L)) / 2), Grey);
  DrawDigiLinks(3);
  EXPECT_EQ(At(xa, (ya + ProjectY(45.0L)) / 2), 0);
}

TEST_F(MarkersTest, DigiWithoutLinksStillShowsItsNumber) {
  AddDigi("A", " 0", 0.0L, 50.0L);
  AddDigi("B", " 0", 10.0L, 50.0L);
  AddLink(2, 1);
  const std::vector<std::uint8_t> before = Frame();
  DrawDigiLinks(1);
  const std::vector<std::uint8_t> after = Frame();
  for (int y = 0; y <= 460; ++y) {
    for (int x = 0; x < 500; ++x) ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]);
  }
  EXPECT_GT(WhiteIn(500, 559), 20);
  EXPECT_GT(WhiteIn(560, 567), 5);
}

TEST_F(MarkersTest, OutsideTheViewClippedAtTheMapEdge) {
  AddDigi("IN", " 0", 10.0L, 50.0L);    // inside the Europe view
  AddDigi("OUT", " 1", 30.0L, 50.0L);   // far east of it
  AddDigi("EDGE", " 1", 15.0L, 48.0L);  // on the right edge: half a circle
  AddLink(1, 2);
  const std::vector<std::uint8_t> before = Frame();
  DrawDigi(2);
  DrawDigi(3);
  DrawDigiLinks(1);
  const std::vector<std::uint8_t> after = Frame();
  const int y = ProjectY(50.0L);
  for (int x = ProjectX(10.0L); x <= 500; ++x) EXPECT_EQ(after[y * 640 + x], 0) << x;
  const int ye = ProjectY(48.0L);
  EXPECT_EQ(after[ye * 640 + 498], 12);
  // Nothing right of the map changed except the number field.
  for (int yy = 0; yy < 480; ++yy) {
    for (int x = 501; x < 640; ++x) {
      if (yy >= 440 && yy <= 460) continue;
      ASSERT_EQ(after[yy * 640 + x], before[yy * 640 + x]) << x << "," << yy;
    }
  }
  EXPECT_GT(WhiteIn(560, 567), 5);  // "1", the last number drawn
}

// F2 and F3 draw the number field once, yet must leave the screen as the
// one-by-one drawing does: markers and links cover the label's first column
// on the map's right edge and the top-left block the field's eraser copies.
TEST_F(MarkersTest, AllDigisAndAllLinksEndAsOneByOne) {
  Real right_lon, label_lat, corner_lon, corner_lat;
  PixelToLonLat(500, 447, right_lon, label_lat);
  PixelToLonLat(3, 4, corner_lon, corner_lat);
  AddDigi("EDGE", " 1", right_lon, label_lat);
  AddDigi("MID", " 2", 5.0L, 50.0L);
  AddDigi("CORNER", " 5", corner_lon, corner_lat);
  AddDigi("LOW", " 0", right_lon - 1.0L, label_lat);
  AddLink(1, 3);
  AddLink(2, 1);
  AddLink(3, 4);
  AddLink(4, 1);
  struct Command {
    const char* name;
    void (*all)();
    void (*one)(std::int16_t);
  };
  const Command commands[] = {{"F2", DrawAllDigis, DrawDigi}, {"F3", DrawAllLinks, DrawDigiLinks}};
  for (const Command& c : commands) {
    FreshMap('0');
    for (std::int16_t n = 1; n <= DigiCount; ++n) c.one(n);
    const std::vector<std::uint8_t> one_by_one = Frame();
    FreshMap('0');
    c.all();
    EXPECT_EQ(Frame(), one_by_one) << c.name;
  }
}

TEST_F(MarkersTest, HopIsAYellowLineWithoutNumber) {
  AddDigi("A", " 0", 0.0L, 50.0L);
  AddDigi("B", " 0", 0.0L, 45.0L);
  DrawHop(1, 2);
  const int x = ProjectX(0.0L);
  for (int y = ProjectY(50.0L); y <= ProjectY(45.0L); ++y) ASSERT_EQ(At(x, y), 14) << y;
  EXPECT_EQ(WhiteIn(500, 600), 0);
}

}  // namespace
}  // namespace kestrel
