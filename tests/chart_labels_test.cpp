// Placing calls: the eight places around a marker, obstacles and the frame,
// and on a dense chart no label over another or over a marker.
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/labels.h"
#include "chart/scene.h"
#include "chart_fixture.h"
#include "digidb/digis.h"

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

TEST_F(ChartLabelsTest, OnTheDenseEuropeChartNoLabelMeetsAnotherOrAMarker) {
  LoadSample();
  for (Paper paper : {Paper::A4, Paper::A2}) {
    ChartRequest request = Request();
    request.Paper = paper;
    ChartContents contents;
    Write(request, "europe.pdf", contents);
    const ChartScene scene =
        BuildScene(request, LayOutPage(request.Paper, request.Landscape, request.Area));
    ASSERT_GT(contents.Labels.size(), 100u);
    for (std::size_t i = 0; i < contents.Labels.size(); ++i) {
      const PlacedLabel& a = contents.Labels[i];
      const Box box{a.Left, a.Top, a.Right, a.Bottom};
      EXPECT_TRUE(box.Inside(scene.Projection.Frame)) << a.Text;
      for (std::size_t j = i + 1; j < contents.Labels.size(); ++j) {
        const PlacedLabel& b = contents.Labels[j];
        EXPECT_FALSE(box.Overlaps({b.Left, b.Top, b.Right, b.Bottom}))
            << a.Text << " meets " << b.Text;
      }
      for (int n : scene.Shown) {
        const Point at = scene.Projection.At(Net().Digis[n].Lon, Net().Digis[n].Lat);
        EXPECT_FALSE(box.Overlaps(Around(at.X, at.Y, scene.MarkerRadius)))
            << a.Text << " lies over the marker of " << Net().Digis[n].Call;
      }
    }
    // More paper, more room: the A2 chart writes more of the calls.
    if (paper == Paper::A2) {
      EXPECT_GT(contents.Labels.size(), 300u);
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
