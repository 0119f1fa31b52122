// The map click: the digipeaters of the clicked tenth-of-a-degree cell.
#include <cmath>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/locator.h"
#include "geo/views.h"
#include "map/view.h"
#include "machine/graphics.h"
#include "queries/identify.h"
#include "query_fixture.h"
#include "screen/layout.h"

namespace kestrel::test {
namespace {

// Lines 1 and 2 share a locator; line 3 lies south of the map's lower edge,
// where a click on the status line lands.
const std::string Network =
    DigiLine("DB0ONE", "JN58SD", "", "Olympiaturm, ein langer Text") +  // 1
    DigiLine("DB0TWO", "JN58SD", "", "Zweiter") +                      // 2
    DigiLine("DB0FAR", "JN01MR", "", "unten") +                        // 3
    DigiLine("DB0MT", "JN38SD", "", "");                               // 4: empty description

long double Cell(long double degrees) { return std::nearbyint(10.0L * degrees); }

// The locator of the sub-square holding a position.
std::string LocatorAt(long double lon, long double lat) {
  const long double x = lon + 180.0L, y = lat + 90.0L;
  const int field_x = static_cast<int>(x / 20), field_y = static_cast<int>(y / 10);
  const int square_x = static_cast<int>((x - 20 * field_x) / 2);
  const int square_y = static_cast<int>(y - 10 * field_y);
  const int sub_x = static_cast<int>((x - 20 * field_x - 2 * square_x) * 12);
  const int sub_y = static_cast<int>((y - 10 * field_y - square_y) * 24);
  return {static_cast<char>('A' + field_x), static_cast<char>('A' + field_y),
          static_cast<char>('0' + square_x), static_cast<char>('0' + square_y),
          static_cast<char>('A' + sub_x), static_cast<char>('A' + sub_y)};
}

// A locator whose centre lies in the tenth-of-a-degree cell (lon_cell, lat_cell).
std::string LocatorInCell(long double lon_cell, long double lat_cell) {
  for (int i = -4; i <= 4; ++i) {
    for (int j = -4; j <= 4; ++j) {
      const std::string locator = LocatorAt(lon_cell / 10 + i * 0.01L, lat_cell / 10 + j * 0.01L);
      Real lon, lat;
      LocatorToLonLat(locator, lon, lat);
      if (Cell(lon) == lon_cell && Cell(lat) == lat_cell) return locator;
    }
  }
  ADD_FAILURE() << "no locator in cell " << lon_cell << ", " << lat_cell;
  return "";
}

class IdentifyTest : public QueryScreen {
 protected:
  // A pixel near n's marker whose position falls into n's cell; the marker's
  // own pixel may lie in the neighbouring cell.
  static std::pair<int, int> PixelInCell(std::int16_t n) {
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        Real lon, lat;
        PixelToLonLat(static_cast<std::int16_t>(X(n) + dx), static_cast<std::int16_t>(Y(n) + dy),
                      lon, lat);
        if (Cell(lon) == Cell(Digis[n].Lon) && Cell(lat) == Cell(Digis[n].Lat)) {
          return {X(n) + dx, Y(n) + dy};
        }
      }
    }
    ADD_FAILURE() << "no pixel near digipeater " << n << " lies in its cell";
    return {X(n), Y(n)};
  }
  void ClickAt(std::pair<int, int> p) { ClickAt(p.first, p.second); }
  void ClickAt(int x, int y) {
    IdentifyDigiByClick(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  }
};

TEST_F(IdentifyTest, SharedLocatorNamesFirstAndAddsTheSecond) {
  LoadNetwork(Network);
  ClickAt(PixelInCell(1));
  EXPECT_TRUE(Marked(1));
  EXPECT_TRUE(Marked(2));
  ExpectStatusLine({{1, "Digipeater:"},
                    {150, "Olympiaturm, ein langer Text"},
                    {90, "DB0ONE "},
                    {ScreenLayout.PanelX, "+ DB0TWO "}});
}

TEST_F(IdentifyTest, EmptyDescriptionWritesOnlyLabelAndCall) {
  LoadNetwork(Network);
  ClickAt(PixelInCell(4));
  ExpectStatusLine({{1, "Digipeater:"}, {90, "DB0MT  "}});
}

TEST_F(IdentifyTest, ClickOneCellBesideNamesNothingAndClearsTheStatusLine) {
  LoadNetwork(Network);
  // The nearest pixel to the right whose longitude falls into the next cell.
  auto [x, y] = PixelInCell(1);
  Real lon, lat;
  do {
    PixelToLonLat(static_cast<std::int16_t>(++x), static_cast<std::int16_t>(y), lon, lat);
  } while (Cell(lon) == Cell(Digis[1].Lon));
  ASSERT_EQ(Cell(Digis[1].Lon) + 1, Cell(lon));

  SetColor(static_cast<std::uint16_t>(ScreenLayout.ColText));
  OutTextXY(1, ScreenLayout.StatusY, "vorher");
  ClickAt(x, y);
  EXPECT_FALSE(Marked(1));
  EXPECT_FALSE(Marked(2));
  ExpectStatusLine({});
}

TEST_F(IdentifyTest, ClickBelowTheMapStillRunsTheQuery) {
  LoadNetwork(Network);
  const auto click = PixelInCell(3);
  ASSERT_GT(click.second, ScreenLayout.MapBottom);
  ClickAt(click);
  // The marker itself is clipped away below the map; the name is not.
  ExpectStatusLine({{1, "Digipeater:"}, {150, "unten"}, {90, "DB0FAR "}});
}

// A click exactly on the border of two cells belongs to the even one, whether
// the odd one lies east or west of it.
TEST_F(IdentifyTest, ClickOnACellBorderNamesTheEvenCell) {
  LoadNetwork("");
  struct Tie {
    char view;
    std::int16_t x, y;
    long double west_cell, lat_cell;
  };
  std::vector<Tie> ties;  // the first with an even west cell, the second with an odd one
  for (char key : ViewKeys) {
    SetView(ViewRowForKey(key));
    for (std::int16_t x = ScreenLayout.MapLeft; x <= ScreenLayout.MapRight; ++x) {
      Real lon, lat;
      PixelToLonLat(x, 200, lon, lat);
      const long double tenths = 10.0L * static_cast<long double>(lon);
      const long double west = std::floor(tenths);
      if (tenths - west != 0.5L) continue;
      const bool even = std::fmod(std::fabs(west), 2.0L) == 0;
      if (ties.size() == (even ? 0u : 1u)) ties.push_back({key, x, 200, west, Cell(lat)});
    }
    if (ties.size() == 2) break;
  }
  ASSERT_EQ(2u, ties.size()) << "no click on a cell border in any view";
  for (const Tie& tie : ties) {
    SCOPED_TRACE(tie.west_cell);
    ReplaceFile(DigiLine("DB0WST", LocatorInCell(tie.west_cell, tie.lat_cell), "", "West") +
                DigiLine("DB0EST", LocatorInCell(tie.west_cell + 1, tie.lat_cell), "", "Ost"));
    LoadDigis();
    BuildLinks();
    SetView(ViewRowForKey(tie.view));
    ClickAt(tie.x, tie.y);
    const bool west_even = std::fmod(std::fabs(tie.west_cell), 2.0L) == 0;
    ExpectStatusLine({{1, "Digipeater:"},
                      {150, west_even ? "West" : "Ost"},
                      {90, west_even ? "DB0WST " : "DB0EST "}});
  }
}

}  // namespace
}  // namespace kestrel::test
