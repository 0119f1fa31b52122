// The chart of what was not heard lately: pale markers with dashed outlines,
// dotted links and the date in the legend, against a reference image; and
// kestrel-chart's --heard and --stale-days.
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "chart_fixture.h"
#include "digidb/digifile.h"
#include "heard/heardfile.h"
#include "heard/stale.h"
#include "heard/utctime.h"
#include "tools/chart/tool.h"

namespace kestrel::test {
namespace {

// Builds a heard list and the marks for it from the loaded digipeater list. Both methods read
// Net(), so a test has to call LoadSample first.
class ChartStaleTest : public ChartTest {
 protected:
  // Every link of the list heard at 2026-12-24T18:00:00Z but those of
  // PI1AMS and ON0BRU, and PI1HOO-PI1DEN last heard in October.
  std::vector<HeardLink> Heard() const {
    std::int64_t newest = 0, october = 0;
    EXPECT_TRUE(ParseUtcIso("2026-12-24T18:00:00Z", newest));
    EXPECT_TRUE(ParseUtcIso("2026-10-01T12:00:00Z", october));
    std::vector<HeardLink> heard;
    // Links are numbered from 1, so the last number is included.
    for (int i = 1; i <= Net().LinkCount; ++i) {
      const std::string from = TrimTrailingBlanks(Net().Digis[Net().LinkFrom[i]].Call);
      const std::string to = TrimTrailingBlanks(Net().Digis[Net().LinkTo[i]].Call);
      auto either = [&](const char* call) { return from == call || to == call; };
      // These links get no entry at all, while PI1HOO-PI1DEN below gets an old one. The two ways
      // for a link to be stale are thus both covered.
      if (either("PI1AMS") || either("ON0BRU")) continue;
      // Both calls must be ends of the link, in either direction; their links to others stay
      // fresh.
      const bool old = either("PI1HOO") && either("PI1DEN");
      // Each entry has October as its earlier time; the later one alone makes a link old or fresh.
      heard.push_back({from, to, 200, october, old ? october : newest, 10});
    }
    return heard;
  }

  ChartRequest StaleRequest() const {
    ChartRequest request = Request();
    // Thirty days back from the newest entry, 2026-12-24, is 2026-11-24. The October link lies
    // before that and counts as stale. No current time is passed in, so the result does not change
    // with the day of the run.
    const StaleEntries stale = FindStale(Net(), Heard(), 30);
    request.Stale = StaleMarks{UtcDateText(stale.Cutoff), stale.Digis, stale.Links};
    return request;
  }
};

TEST_F(ChartStaleTest, StaleEntriesMatchTheReferenceImage) {
  LoadSample();
  ChartRequest request = StaleRequest();
  request.Area = {2.0L, 8.0L, 49.0L, 54.0L};  // the Benelux view
  request.Landscape = true;
  // One pixel per point, which keeps the image small; size, area and orientation must stay those
  // of the reference image.
  request.Dpi = 72;
  ChartContents contents;
  const std::string actual_path = Write(request, "stale.png", contents);
  EXPECT_EQ(contents.StaleLinks, 11);  // PI1AMS's, ON0BRU's and PI1HOO-PI1DEN
  ExpectReferenceImage(actual_path, "chart_benelux_stale.png");
}

TEST_F(ChartStaleTest, TheLegendNamesTheDateAndCountsWhatIsStale) {
  LoadSample();
  ChartRequest request = StaleRequest();
  request.Area = {2.0L, 8.0L, 49.0L, 54.0L};
  ChartContents contents;
  const std::string text = PdfText(Write(request, "stale.pdf", contents), true);
  // The capital N matters: this finds the row for digipeaters, while the next line finds the one
  // for links, where "not" is in lower case.
  EXPECT_NE(text.find("Not heard since 2026-11-24"), std::string::npos) << text;
  EXPECT_NE(text.find("Link not heard since 2026-11-24"), std::string::npos) << text;
}

TEST_F(ChartStaleTest, TheToolReadsTheHeardFileAndRefusesBadOnes) {
  LoadSample();
  // Goes through the file format and back, so the counts below also depend on the tool reading
  // what HeardFileText writes.
  ASSERT_TRUE(WriteFileBytes(dir_.File("heard.csv"), HeardFileText(Heard())));
  const RunResult r = RunToolInProcess(RunChartTool,
                                       {"--heard", "heard.csv", "--stale-days", "30", "--view", "4",
                                        "--labels", "none", "-o", "stale.svg", "digimap.dat"},
                                       dir_.Path());
  EXPECT_EQ(r.status, 0) << r.err;
  // PI1AMS and ON0BRU have no link in the heard file and make the 2 digipeaters. PI1HOO-PI1DEN
  // adds a link to the 11 but no digipeater.
  EXPECT_EQ(r.out,
            "stale.svg: 114 digipeaters, 244 links; 2 digipeaters and 11 links not heard since "
            "2026-11-24\n");
  bool dotted = false;
  // A link is a stroke without fill, so a filled marker with a dashed outline cannot satisfy this.
  for (const SvgPath& p : ReadSvgPaths(dir_.File("stale.svg")))
    dotted = dotted || (p.Dashed && !p.Filled && p.R == 40 && p.G == 40);
  EXPECT_TRUE(dotted) << "no stale link drawn";

  const struct {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{"--stale-days", "7", "-o", "x.svg"}, "kestrel-chart: --stale-days goes with --heard\n"},
      {{"--heard", "heard.csv", "--stale-days", "week", "-o", "x.svg"},
       "kestrel-chart: --stale-days is a whole number of days from 0 to 36500, not \"week\"\n"},
      {{"--heard", "none.csv", "-o", "x.svg", "digimap.dat"},
       "kestrel-chart: none.csv: No such file or directory\n"},
  };
  for (const auto& c : refused) {
    const RunResult bad = RunToolInProcess(RunChartTool, c.args, dir_.Path());
    EXPECT_EQ(bad.status, 2);
    // Only the start of the error text is compared, so further lines may follow the message.
    EXPECT_EQ(bad.err.substr(0, c.err.size()), c.err);
    EXPECT_FALSE(std::ifstream(dir_.File("x.svg")).good());
  }
}

}  // namespace
}  // namespace kestrel::test
