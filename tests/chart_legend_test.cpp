// The chart's panel read back from the PDF: the legend's line counts against
// what was drawn, the scale bar against the chart's km per point, and the
// route table against MeasureRoute. Each holds wherever the calls are placed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "chart/scene.h"
#include "chart_fixture.h"
#include "digidb/routeplan.h"
#include "geo/greatcircle.h"
#include "query_fixture.h"

namespace kestrel::test {
namespace {

// A and B on 2 m, the rest on 70 cm. A-B listed by both sides, B-F by B only
// (both on the band); A-C by A only, B-C and C-D by both, D-E by D only (each
// with an end off the band, faint on a 2 m chart).
const std::string Banded =
    DigiLine("DB0A", "JO50AA", "DB0B,DB0C", "", " 3", " 144.800") +       // 1
    DigiLine("DB0B", "JO51AA", "DB0A,DB0C,DB0F", "", " 3", " 145.000") +  // 2
    DigiLine("DB0C", "JO60AA", "DB0B,DB0D") +                             // 3
    DigiLine("DB0D", "JO63AA", "DB0C,DB0E") +                             // 4
    DigiLine("DB0E", "JO64AA", "") +                                      // 5
    DigiLine("DB0F", "JO52AA", "", "", " 3", " 144.800");                 // 6

// The figure after each legend row that starts with "Link" and holds `word`
// in its text, as pdftotext lays the panel out.
std::vector<int> LinkRowCounts(const std::string& text, const std::string& word) {
  std::vector<int> counts;
  const std::regex row("(Link[A-Za-z ,]*?)\\s{2,}([0-9]+)");
  for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) {
    if ((*it)[1].str().find(word) != std::string::npos) counts.push_back(std::stoi((*it)[2]));
  }
  return counts;
}

class ChartLegendTest : public ChartTest {
 protected:
  ChartRequest BandRequest() const {
    ChartRequest request = Request();
    request.Area = {4.0L, 16.0L, 49.0L, 56.0L};
    request.Selection = FrequencySelection{"2 m band", 144.0, 148.0};
    return request;
  }
};

TEST_F(ChartLegendTest, TheLineCountsAddUpToTheLinksDrawn) {
  LoadList(Banded);
  ChartContents contents;
  const std::string text = PdfText(Write(BandRequest(), "band.pdf", contents), true);
  // Worked out from the list above: 6 pairs, 4 of them with an end off 2 m.
  EXPECT_EQ(contents.LinksDrawn, 6);
  EXPECT_EQ(contents.FaintLinks, 4);
  EXPECT_EQ(contents.OneSidedLinks, 1);
  const std::vector<int> both = LinkRowCounts(text, "both");
  const std::vector<int> one = LinkRowCounts(text, "one side");
  const std::vector<int> faint = LinkRowCounts(text, "faint");
  ASSERT_EQ(both.size(), 1u) << text;
  ASSERT_EQ(one.size(), 1u) << text;
  ASSERT_EQ(faint.size(), 1u) << text;
  EXPECT_EQ(both[0], 1);
  EXPECT_EQ(one[0], contents.OneSidedLinks);
  EXPECT_EQ(faint[0], contents.FaintLinks);
  EXPECT_EQ(both[0] + one[0] + faint[0], contents.LinksDrawn);

  // Without a selection nothing is faint, and the rows still add up.
  ChartRequest all = BandRequest();
  all.Selection.reset();
  ChartContents plain;
  const std::string plain_text = PdfText(Write(all, "all.pdf", plain), true);
  EXPECT_EQ(plain.FaintLinks, 0);
  EXPECT_EQ(plain.OneSidedLinks, 3);
  EXPECT_TRUE(LinkRowCounts(plain_text, "faint").empty());
  ASSERT_EQ(LinkRowCounts(plain_text, "both").size(), 1u) << plain_text;
  EXPECT_EQ(LinkRowCounts(plain_text, "both")[0] + LinkRowCounts(plain_text, "one side")[0],
            plain.LinksDrawn);
}

struct Word {
  double Left, Right, Top;
  std::string Text;
};

// pdftotext's words with their boxes, in reading order.
std::vector<Word> PdfWords(const std::string& path) {
  const RunResult run = RunProgram("/usr/bin/env", {"pdftotext", "-bbox", path, "-"}, ".");
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<Word> words;
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
      "yMax=\"[0-9.]+\">([^<]*)</word>");
  for (std::sregex_iterator it(run.out.begin(), run.out.end(), word), end; it != end; ++it) {
    words.push_back({std::stod((*it)[1]), std::stod((*it)[3]), std::stod((*it)[2]), (*it)[4]});
  }
  return words;
}

TEST_F(ChartLegendTest, TheScaleBarIsAsLongAsItsKmOnTheChart) {
  // Far north, where a degree of longitude is half one of latitude.
  LoadList(DigiLine("OH0A", "KP20AA", "") + DigiLine("OH0B", "KP31AA", ""));
  ChartRequest request = Request();
  request.Area = {20.0L, 32.0L, 57.0L, 63.0L};
  ChartContents contents;
  const std::string path = Write(request, "north.pdf", contents);
  const ChartScene scene =
      BuildScene(request, LayOutPage(request.Paper, request.Landscape, request.Area));
  // A degree of latitude is R pi / 180 km wherever it lies.
  const double km_per_point =
      EarthRadiusKm * std::numbers::pi / 180 / scene.Projection.PointsPerDegreeLat;
  // The bar's "0" stands at its left end and "N km" is centred on its right
  // end, on the same baseline.
  const std::vector<Word> words = PdfWords(path);
  bool found = false;
  for (std::size_t i = 2; i < words.size(); ++i) {
    if (words[i].Text != "km" || words[i - 2].Text != "0") continue;
    if (std::abs(words[i - 2].Top - words[i].Top) > 1) continue;
    const double km = std::stod(words[i - 1].Text);
    const double length = (words[i - 1].Left + words[i].Right) / 2 - words[i - 2].Left;
    EXPECT_NEAR(length * km_per_point / km, 1.0, 0.03)
        << km << " km drawn " << length << " points long";
    found = true;
  }
  EXPECT_TRUE(found) << "no scale bar's text in the PDF";
}

TEST_F(ChartLegendTest, TheRouteTableListsEachHopsOwnKm) {
  LoadList(Banded);
  ChartRequest request = BandRequest();
  request.Selection.reset();
  request.Route = {1, 3, 4, 5};  // A, C, D, E: hops of about 144, 208 and 69 km
  const PlannedRoute measured = MeasureRoute(Net(), request.Route);
  ChartContents contents;
  const std::string text = PdfText(Write(request, "route.pdf", contents), true);
  // "HOP CALL KM MHZ", the destination's row included.
  const std::regex row("\\b([1-9])\\s+(DB0[A-Z])\\s+([0-9]+\\.[0-9])\\s+[0-9]{3}\\.[0-9]{3}");
  int rows = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) {
    const int hop = std::stoi((*it)[1]);
    ASSERT_LT(hop, static_cast<int>(measured.Hops.size()));
    char km[32];
    std::snprintf(km, sizeof km, "%.1f", measured.Hops[hop].Km);
    EXPECT_EQ((*it)[2].str(), Net().Digis[request.Route[hop]].Call.substr(0, 4));
    EXPECT_EQ((*it)[3].str(), km) << "hop " << hop;
    ++rows;
  }
  EXPECT_EQ(rows, 3) << text;
}

}  // namespace
}  // namespace kestrel::test
