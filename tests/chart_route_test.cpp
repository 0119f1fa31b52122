// The route on the chart is kestrel-route's: the same digipeaters in the same
// order and the same length, with and without digipeaters out of service.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "chart/page.h"
#include "geo/views.h"
#include "test_support.h"

namespace kestrel::test {
namespace {

struct TableRoute {
  std::vector<std::string> Calls;
  std::string TotalKm;
};

// The PDF's text in the panel's columns, one column after the other.
std::string PanelText(const std::string& pdf, const PageLayout& page) {
  const auto whole = [](double v) { return std::to_string(static_cast<int>(v)); };
  std::string text;
  for (double left = page.Panel.Left; left < page.Panel.Right;
       left += page.PanelColumnWidth + page.PanelColumnGap) {
    const RunResult column =
        RunProgram("/usr/bin/env",
                   {"pdftotext", "-layout", "-x", whole(left), "-y", whole(page.Panel.Top), "-W",
                    whole(page.PanelColumnWidth + 1), "-H", whole(page.Panel.Height()), pdf, "-"},
                   ".");
    EXPECT_EQ(column.status, 0) << column.err;
    text += column.out;
  }
  return text;
}

// The route table of the chart's panel.
TableRoute ChartRoute(const std::string& pdf, const PageLayout& page) {
  TableRoute route;
  std::istringstream lines(PanelText(pdf, page));
  bool in_table = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    if (w[0] == "Hop" && w.size() > 1 && w[1] == "Call") {
      in_table = true;
    } else if (in_table && w[0] == "Total") {
      route.TotalKm = w.back();
      break;
    } else if (in_table && w[0] != "\f") {
      const bool numbered = std::regex_match(w[0], std::regex("[0-9]+"));
      route.Calls.push_back(numbered ? w.at(1) : w[0]);
    }
  }
  return route;
}

TableRoute ToolRoute(const std::string& json) {
  TableRoute route;
  const std::regex call("\"call\":\"([^\"]*)\"");
  const std::string hops = json.substr(0, json.find("\"alternatives\""));
  for (std::sregex_iterator it(hops.begin(), hops.end(), call), end; it != end; ++it)
    route.Calls.push_back((*it)[1]);
  std::smatch km;
  if (std::regex_search(json, km, std::regex("\"distance_km\":([0-9.]+)"))) route.TotalKm = km[1];
  return route;
}

TEST(ChartRouteTest, TheRouteDrawnIsTheRouteOfTheRouteTool) {
  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  const PageLayout page = LayOutPage(Paper::A2, false, WindowOf(ViewRowForKey('0')));
  const std::vector<std::vector<std::string>> requests = {
      {"DB0FLE", "DB0ZIT"},
      {"db0fle", "db0zit", "--avoid", "DB0HAM,DB0BUR"},
      {"GB7CAR", "DB0BEG"},
      {"EA1RAG", "DB0BEG", "--avoid", "F6KNI"},
  };
  for (const std::vector<std::string>& ask : requests) {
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
    ASSERT_GT(expected.Calls.size(), 3u) << ends[0];
    EXPECT_EQ(charted.Calls, expected.Calls) << ends[0] << " to " << ends[1];
    EXPECT_EQ(charted.TotalKm, expected.TotalKm) << ends[0] << " to " << ends[1];
  }
}

TEST(ChartRouteTest, ATableWithoutRoomListsTheFirstHopsTheDestinationAndTheTotal) {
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
  const TableRoute charted =
      ChartRoute(dir.File("r.pdf"), LayOutPage(Paper::A4, true, WindowOf(ViewRowForKey('0'))));
  ASSERT_EQ(expected.Calls.size(), 47u);
  ASSERT_GT(charted.Calls.size(), 5u);
  const std::size_t listed = charted.Calls.size() - 2;  // before the note and the destination
  EXPECT_EQ(std::vector<std::string>(charted.Calls.begin(), charted.Calls.begin() + listed),
            std::vector<std::string>(expected.Calls.begin(), expected.Calls.begin() + listed));
  EXPECT_EQ(charted.Calls[listed], "\u2026");
  EXPECT_EQ(charted.Calls.back(), "DB0BEG");
  EXPECT_EQ(charted.TotalKm, expected.TotalKm);
  EXPECT_NE(PanelText(dir.File("r.pdf"), LayOutPage(Paper::A4, true, WindowOf(ViewRowForKey('0'))))
                .find(std::to_string(47 - 1 - listed) + " hops not listed for lack of room"),
            std::string::npos);
}

}  // namespace
}  // namespace kestrel::test
