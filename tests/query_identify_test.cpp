// The map click: the digipeaters of the clicked tenth-of-a-degree cell.
#include <cmath>

#include "digidb/digis.h"
#include "map/view.h"
#include "platform/graphics.h"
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

}  // namespace
}  // namespace kestrel::test
