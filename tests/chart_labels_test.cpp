// Placing calls: the eight places around a marker, obstacles and the frame,
// and on the sample's charts the share placed, with no label or hop number
// over another or over a marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "chart/labels.h"
#include "chart/scene.h"
#include "chart_fixture.h"
#include "digidb/digis.h"
#include "digidb/route.h"
#include "digidb/typedcall.h"
#include "geo/views.h"

namespace kestrel::test {
namespace {

constexpr Box Frame{0, 0, 200, 100};

LabelWish WishAt(double x, double y) {
  return {{x, y}, 4, 30, 6, 2};
}

Box Around(double x, double y, double r) {
  return {x - r, y - r, x + r, y + r};
}

TEST(ChartLabelPlacementTest, TakesTheFirstFreePlaceOrLeavesTheLabelOut) {
  struct Case {
    const char* what;
    Point at;
    std::vector<Box> obstacles;
    std::optional<Box> expected;
  };
  const Case cases[] = {
      {"open space: right of the marker", {100, 50}, {}, Box{104, 46, 134, 54}},
      {"right taken: left of it", {100, 50}, {{110, 45, 120, 55}}, Box{66, 46, 96, 54}},
      {"near the frame's right edge: left", {190, 50}, {}, Box{156, 46, 186, 54}},
      {"on the top edge, right and left cut: below right", {100, 3}, {}, Box{104, 7, 134, 15}},
      {"ringed by markers: left out", {100, 50}, {Around(100, 50, 40)}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto placed = PlaceLabels({WishAt(c.at.X, c.at.Y)}, c.obstacles, Frame, LabelMode::Auto);
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_EQ(placed[0].has_value(), c.expected.has_value()) << c.what;
    if (!c.expected) continue;
    EXPECT_NEAR(placed[0]->Left, c.expected->Left, 1e-9) << c.what;
    EXPECT_NEAR(placed[0]->Top, c.expected->Top, 1e-9) << c.what;
    EXPECT_NEAR(placed[0]->Right, c.expected->Right, 1e-9) << c.what;
    EXPECT_NEAR(placed[0]->Bottom, c.expected->Bottom, 1e-9) << c.what;
  }
}

TEST(ChartLabelPlacementTest, EarlierLabelsWinAndTheModesDecideWhatIsLeftOut) {
  // Nine markers on one spot: each place around it is taken once.
  const std::vector<LabelWish> crowd(9, WishAt(100, 50));
  const auto automatic = PlaceLabels(crowd, {}, Frame, LabelMode::Auto);
  int placed = 0;
  for (const auto& box : automatic) placed += box.has_value();
  // Right, left and the four corners; above and below meet the corners.
  EXPECT_EQ(placed, 6);
  EXPECT_FALSE(automatic.back().has_value());
  for (const auto& box : PlaceLabels(crowd, {}, Frame, LabelMode::All))
    EXPECT_TRUE(box.has_value());
  for (const auto& box : PlaceLabels(crowd, {}, Frame, LabelMode::None))
    EXPECT_FALSE(box.has_value());
}

using ChartLabelsTest = ChartTest;

Box BoxOf(const PlacedLabel& label) {
  return {label.Left, label.Top, label.Right, label.Bottom};
}

// The sample's charts: the share of the calls in the area that got a place
// (counted from the boxes the chart reports), and no call or hop number on
// another or on a marker. The calls that meet no room beside their markers
// are written smaller or at a leader.
TEST_F(ChartLabelsTest, TheSampleChartsPlaceTheirCallsWithoutOverlap) {
  LoadSample();
  struct Case {
    const char* what;
    Paper paper;
    char view;
    const char* from;
    const char* to;
    double least_share;
  };
  const Case cases[] = {
      {"A4 Europe", Paper::A4, '0', nullptr, nullptr, 0.85},
      {"A2 Europe", Paper::A2, '0', nullptr, nullptr, 0.85},
      {"A3 Germany, DB0FLE to DB0ZIT without DB0HAM", Paper::A3, '1', "DB0FLE", "DB0ZIT", 1.0},
      {"A4 Europe, F6KMO to EA1RAG", Paper::A4, '0', "F6KMO", "EA1RAG", 0.85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChartRequest request = Request();
    request.Paper = c.paper;
    request.Area = WindowOf(ViewRowForKey(c.view));
    if (c.from != nullptr) {
      request.OutOfService.Digis.assign(Net().DigiCount + 1, false);
      request.OutOfService.Digis[LookUpCall(Net(), "DB0HAM").Digi] = true;
      request.Route =
          FindRoute(Net(), static_cast<std::int16_t>(LookUpCall(Net(), c.from).Digi),
                    static_cast<std::int16_t>(LookUpCall(Net(), c.to).Digi), &request.OutOfService);
      ASSERT_GT(request.Route.size(), 10u);
    }
    ChartContents contents;
    Write(request, "chart.pdf", contents);
    const ChartScene scene =
        BuildScene(request, LayOutPage(request.Paper, request.Landscape, request.Area));

    std::set<int> placed;
    for (const PlacedLabel& label : contents.Labels) placed.insert(label.Digi);
    EXPECT_EQ(placed.size(), contents.Labels.size());
    EXPECT_GE(static_cast<double>(placed.size()), c.least_share * scene.Shown.size())
        << placed.size() << " of " << scene.Shown.size();
    EXPECT_EQ(contents.HopNumbers.size(), request.Route.empty() ? 0 : request.Route.size() - 1);

    std::vector<PlacedLabel> boxes = contents.Labels;
    boxes.insert(boxes.end(), contents.HopNumbers.begin(), contents.HopNumbers.end());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box box = BoxOf(boxes[i]);
      EXPECT_TRUE(box.Inside(scene.Projection.Frame)) << boxes[i].Text;
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(box.Overlaps(BoxOf(boxes[j]))) << boxes[i].Text << " meets " << boxes[j].Text;
      for (int n : scene.Shown) {
        const Point at = scene.Projection.At(Net().Digis[n].Lon, Net().Digis[n].Lat);
        EXPECT_FALSE(box.Overlaps(Around(at.X, at.Y, scene.MarkerRadius)))
            << boxes[i].Text << " lies over the marker of " << Net().Digis[n].Call;
      }
    }
  }
}

// How far apart two boxes stand: the wider of their gaps across and down,
// negative when they overlap.
double Apart(const Box& a, const Box& b) {
  return std::max(std::max(b.Left - a.Right, a.Left - b.Right),
                  std::max(b.Top - a.Bottom, a.Top - b.Bottom));
}

TEST_F(ChartLabelsTest, PlacedLabelsKeepAMarginFromEachOtherAndFromMarkers) {
  LoadSample();
  const ChartRequest request = Request();
  ChartContents contents;
  Write(request, "europe.pdf", contents);
  const ChartScene scene =
      BuildScene(request, LayOutPage(request.Paper, request.Landscape, request.Area));
  ASSERT_GT(contents.Labels.size(), 100u);
  // Not touching: half a point at least, on A4.
  constexpr double Margin = 0.5;
  double closest = 1e9;
  for (std::size_t i = 0; i < contents.Labels.size(); ++i) {
    const PlacedLabel& a = contents.Labels[i];
    const Box box{a.Left, a.Top, a.Right, a.Bottom};
    for (std::size_t j = i + 1; j < contents.Labels.size(); ++j) {
      const PlacedLabel& b = contents.Labels[j];
      closest = std::min(closest, Apart(box, {b.Left, b.Top, b.Right, b.Bottom}));
    }
    for (int n : scene.Shown) {
      const Point at = scene.Projection.At(Net().Digis[n].Lon, Net().Digis[n].Lat);
      closest = std::min(closest, Apart(box, Around(at.X, at.Y, scene.MarkerRadius)));
    }
  }
  EXPECT_GE(closest, Margin);
}

TEST_F(ChartLabelsTest, AllWritesEveryCallAndNoneWritesNone) {
  LoadSample();
  ChartRequest request = Request();
  request.Labels = LabelMode::All;
  ChartContents all;
  Write(request, "all.pdf", all);
  EXPECT_EQ(all.Labels.size(), all.Markers.size());
  EXPECT_EQ(all.LabelsLeftOut, 0);
  request.Labels = LabelMode::None;
  ChartContents none;
  Write(request, "none.pdf", none);
  EXPECT_TRUE(none.Labels.empty());
  EXPECT_EQ(none.LabelsLeftOut, 0);
}

}  // namespace
}  // namespace kestrel::test
