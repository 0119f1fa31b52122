// The route on the chart is kestrel-route's: the same digipeaters in the same
// order and the same length, with and without digipeaters out of service.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "chart/page.h"
#include "geo/views.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

// The form both sources are brought into, the chart's PDF and the route tool's JSON, so that they
// can be compared directly. The length stays text, so the two must agree to the last printed
// digit.
struct TableRoute {
  std::vector<std::string> Calls;
  // Stays empty when no length is found.
  std::string TotalKm;
};

// A word of the PDF with its box in points, as pdftotext -bbox gives it.
struct Word {
  double Left, Top;
  std::string Text;
};

// The words of the PDF that stand in the panel.
std::vector<Word> PanelWords(const std::string& pdf, const PageLayout& page) {
  const RunResult run = RunProgram("/usr/bin/env", {"pdftotext", "-bbox", pdf, "-"}, ".");
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<Word> words;
  // The right and bottom edges are matched but not captured, so group 3 is the word itself. The
  // raw string needs its own delimiter because the pattern contains a bracket followed by a quote.
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
  for (std::sregex_iterator it(run.out.begin(), run.out.end(), word), end; it != end; ++it) {
    const Word w{std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]};
    // Only the left and top edges are tested, with a point to spare for rounding; a word right of
    // or below the panel would be taken too.
    if (w.Left >= page.Panel.Left - 1 && w.Top >= page.Panel.Top - 1) words.push_back(w);
  }
  return words;
}

// The route table of the chart's panel: the calls under each "Call" heading
// down to the total, the groups from left to right, and the total's km.
TableRoute ChartRoute(const std::string& pdf, const PageLayout& page) {
  const std::vector<Word> words = PanelWords(pdf, page);
  TableRoute route;
  auto total =
      std::find_if(words.begin(), words.end(), [](const Word& w) { return w.Text == "Total"; });
  // Without a total there is no lower edge to the table. The empty route returned cannot equal a
  // planned one, so the test fails instead of reading past the end.
  if (total == words.end()) return route;
  std::vector<Word> headings;
  for (const Word& w : words) {
    // A long table is set in several groups side by side, each under its own heading.
    if (w.Text == "Call" && w.Top < total->Top) headings.push_back(w);
  }
  std::sort(headings.begin(), headings.end(),
            [](const Word& a, const Word& b) { return a.Left < b.Left; });
  for (const Word& heading : headings) {
    std::vector<Word> column;
    for (const Word& w : words) {
      // Calls start at the same left edge as their heading, to within half a point. The margins of
      // one point keep out the heading itself and the line of the total.
      if (std::abs(w.Left - heading.Left) < 0.5 && w.Top > heading.Top + 1 &&
          w.Top < total->Top - 1)
        column.push_back(w);
    }
    std::sort(column.begin(), column.end(),
              [](const Word& a, const Word& b) { return a.Top < b.Top; });
    for (const Word& w : column) route.Calls.push_back(w.Text);
  }
  std::vector<Word> total_line;
  for (const Word& w : words) {
    if (std::abs(w.Top - total->Top) < 0.5) total_line.push_back(w);
  }
  std::sort(total_line.begin(), total_line.end(),
            [](const Word& a, const Word& b) { return a.Left < b.Left; });
  // The figure is the word just before "km", so the search starts at 1 to keep i - 1 valid. In a
  // line of the words "Total", "421.3" and "km", index 2 matches and index 1 is taken.
  for (std::size_t i = 1; i < total_line.size(); ++i) {
    if (total_line[i].Text == "km") route.TotalKm = total_line[i - 1].Text;
  }
  return route;
}

// Reads the JSON with patterns instead of a parser, and so depends on the order of its keys.
TableRoute ToolRoute(const std::string& json) {
  TableRoute route;
  const std::regex call("\"call\":\"([^\"]*)\"");
  // Calls of alternative routes come after this key and must not join the main route. If the key
  // is absent, find gives npos and the whole text is kept.
  const std::string hops = json.substr(0, json.find("\"alternatives\""));
  for (std::sregex_iterator it(hops.begin(), hops.end(), call), end; it != end; ++it)
    route.Calls.push_back((*it)[1]);
  std::smatch km;
  // The search stops at the first "distance_km" in the whole output, so the route's total has to
  // come before any other.
  if (std::regex_search(json, km, std::regex("\"distance_km\":([0-9.]+)"))) route.TotalKm = km[1];
  return route;
}

TEST(ChartRouteTest, TheRouteDrawnIsTheRouteOfTheRouteTool) {
  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  // Must describe the same sheet as the chart arguments below, A2 upright with the view of key 0,
  // since PanelWords picks words by this panel's position.
  const PageLayout page = LayOutPage(Paper::A2, false, WindowOf(ViewRowForKey('0')));
  const std::vector<std::vector<std::string>> requests = {
      {"DB0FLE", "DB0ZIT"},
      {"db0fle", "db0zit", "--avoid", "DB0HAM,DB0BUR"},
      {"GB7CAR", "DB0BEG"},
      {"EA1RAG", "DB0BEG", "--avoid", "F6KNI"},
  };
  for (const std::vector<std::string>& ask : requests) {
    // The first two entries are the ends of the route; what follows is handed unchanged to both
    // tools, so they get the same digipeaters to avoid.
    const std::vector<std::string> ends(ask.begin(), ask.begin() + 2),
        avoid(ask.begin() + 2, ask.end());
    std::vector<std::string> route_args = {"--json"};
    route_args.insert(route_args.end(), avoid.begin(), avoid.end());
    route_args.insert(route_args.end(), ends.begin(), ends.end());
    const RunResult planned = RunProgram(KESTREL_ROUTE_EXE, route_args, dir.Path());
    ASSERT_EQ(planned.status, 0) << planned.err;

    std::vector<std::string> chart_args = {"--paper", "A2", "--route", ends[0], ends[1]};
    chart_args.insert(chart_args.end(), avoid.begin(), avoid.end());
    chart_args.insert(chart_args.end(), {"-o", "route.pdf"});
    const RunResult drawn = RunProgram(KESTREL_CHART_EXE, chart_args, dir.Path());
    ASSERT_EQ(drawn.status, 0) << drawn.err;

    const TableRoute expected = ToolRoute(planned.out);
    const TableRoute charted = ChartRoute(dir.File("route.pdf"), page);
    // Guards against an empty agreement: if both readers found nothing, the comparisons below
    // would pass.
    ASSERT_GT(expected.Calls.size(), 3u) << ends[0];
    EXPECT_EQ(charted.Calls, expected.Calls) << ends[0] << " to " << ends[1];
    EXPECT_EQ(charted.TotalKm, expected.TotalKm) << ends[0] << " to " << ends[1];
  }
}

TEST(ChartRouteTest, A46HopTableBesideTheMapListsEveryHop) {
  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  // 46 hops beside the map of an A4 sheet on its side.
  const RunResult planned =
      RunProgram(KESTREL_ROUTE_EXE, {"--json", "EA1RAG", "DB0BEG", "--avoid", "F6KNI"}, dir.Path());
  const RunResult drawn =
      RunProgram(KESTREL_CHART_EXE,
                 {"--landscape", "--route", "EA1RAG", "DB0BEG", "--avoid", "F6KNI", "-o", "r.pdf"},
                 dir.Path());
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  const TableRoute expected = ToolRoute(planned.out);
  // The chart was run without --paper or --view, so the layout here is A4 on its side with the
  // view of key 0.
  const TableRoute charted =
      ChartRoute(dir.File("r.pdf"), LayOutPage(Paper::A4, true, WindowOf(ViewRowForKey('0'))));
  // Pins the route's length, so the test cannot quietly shrink to a short table. It also catches a
  // failed run of the route tool, whose status is not checked here.
  ASSERT_EQ(expected.Calls.size(), 47u);
  EXPECT_EQ(charted.Calls, expected.Calls);
  EXPECT_EQ(charted.TotalKm, expected.TotalKm);
}

}  // namespace
}  // namespace kestrel::test
