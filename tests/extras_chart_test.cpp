// F9 with --extras: the chart of the current view written into the current
// folder, with the route and the digipeaters out of service, and the answers
// when it cannot be written.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>

#include "extras_fixture.h"
#include "geo/views.h"
#include "machine/graphics.h"
#include "map/view.h"
#include "queries/printchart.h"
#include "screen/layout.h"

namespace kestrel::test {
namespace {

// Returns bare file names, sorted because directory_iterator promises no order. Files without the
// prefix are passed over, so an empty result means that no chart was written.
std::vector<std::string> ChartsIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("kestrel-")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Copies rows 0 to 459 of the frame, so that a later frame can be compared with it. The rows below
// are left out, since the message on the status line changes with each chart.
std::vector<std::uint8_t> MapAndPanel() {
  const std::uint8_t* frame = FramePixels();
  return {frame, frame + ScreenPixelsX * 460};
}

class PrintChartTest : public ExtrasScreen {
 protected:
  // The status line starts with `prefix`; what follows is the chart's own message.
  static void ExpectStatusStartsWith(const std::string& prefix) {
    const int y = ScreenLayout.StatusY;
    // Eight pixels a character: the 25 characters of "Karte nicht gespeichert: " give right = 200,
    // and whatever stands beyond that is not compared.
    const int right = static_cast<int>(prefix.size()) * 8;
    EXPECT_EQ(FontTextMask(0, y, right, y + 7, y, {{1, prefix}}), TextMask(0, y, right, y + 7));
  }
};

TEST(PrintChartName, TheNameIsTheLocalTimeOfTheTimeZone) {
  const char* was = std::getenv("TZ");
  // Copied, because the setenv() calls below may invalidate the pointer. `was` itself is later
  // only tested for null, which tells an unset TZ from an empty one.
  const std::string saved = was ? was : "";
  // The number in a POSIX zone counts hours west of Greenwich, so the signs look reversed: CET-1
  // turns time 0 into 01:00, EST5 into 19:00 of the day before.
  const struct {
    const char* zone;
    std::time_t when;
    const char* name;
  } cases[] = {
      {"UTC0", 0, "kestrel-19700101-000000.pdf"},
      {"CET-1", 0, "kestrel-19700101-010000.pdf"},
      {"EST5", 0, "kestrel-19691231-190000.pdf"},
      // 2026-07-01 12:00:00 UTC, summer time in Berlin.
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1782907200, "kestrel-20260701-140000.pdf"},
  };
  for (const auto& c : cases) {
    setenv("TZ", c.zone, 1);
    // Makes the C library take over the new TZ; not every conversion to local time rereads it.
    tzset();
    EXPECT_EQ(ChartFileName(c.when), c.name) << c.zone;
  }
  // The zone belongs to the whole process, so it is put back for the tests that run after this
  // one.
  if (was) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(PrintChartTest, WritesTheRouteAndNamesTheFile) {
  // With DB0X out, the route has to go through DB0L1, DB0L2 and DB0L3, the calls looked for in the
  // PDF below.
  ToggleService("DB0X");
  Route("DB0S", "DB0D");
  // Taken after the route is drawn, so that the comparison covers PrintChart() alone.
  const std::vector<std::uint8_t> map = MapAndPanel();
  PrintChart();

  const std::vector<std::string> charts = ChartsIn(Folder().Path());
  ASSERT_EQ(1u, charts.size());
  EXPECT_TRUE(std::regex_match(charts[0], std::regex(R"(kestrel-\d{8}-\d{6}\.pdf)"))) << charts[0];
  ExpectStatusLine({{1, "Karte gespeichert: " + charts[0]}});
  EXPECT_EQ(map, MapAndPanel());

  const RunResult text = RunProgram("/usr/bin/pdftotext", {charts[0], "-"}, Folder().Path());
  ASSERT_EQ(0, text.status) << text.err;
  for (const char* call : {"DB0S", "DB0L1", "DB0L2", "DB0L3", "DB0D"}) {
    EXPECT_NE(std::string::npos, text.out.find(call)) << call;
  }
  EXPECT_NE(std::string::npos, text.out.find("Out of service"));
}

// The sheet's orientation follows the view's shape: Germany is taller than
// wide, Europe wider than tall.
TEST_F(PrintChartTest, TheSheetStandsAsTheViewFits) {
  const struct {
    char key;
    const char* size;
  } views[] = {{'1', "595.276 x 841.89 pts"}, {'0', "841.89 x 595.276 pts"}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.key);
    SetView(ViewRowForKey(view.key));
    // The chart of the round before must go, or the count below would be two.
    for (const std::string& name : ChartsIn(Folder().Path()))
      std::filesystem::remove(Folder().File(name));
    PrintChart();
    const std::vector<std::string> charts = ChartsIn(Folder().Path());
    ASSERT_EQ(1u, charts.size());
    const RunResult info = RunProgram("/usr/bin/pdfinfo", {charts[0]}, Folder().Path());
    ASSERT_EQ(0, info.status) << info.err;
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Page size: +" + std::string(view.size))))
        << info.out;
  }
}

TEST_F(PrintChartTest, AnEarlierChartOfTheSameSecondIsKept) {
  // Every name the next minute could give is taken already.
  const std::time_t now = std::time(nullptr);
  // PrintChart() reads the clock itself, a little later than `now`. Taking all 61 names from now
  // to now + 60 makes it meet a taken one even if the second changes in between.
  for (std::time_t t = now; t <= now + 60; ++t)
    ASSERT_TRUE(WriteFileBytes(Folder().File(ChartFileName(t)), "kept"));
  PrintChart();
  int kept = 0;
  std::string written;
  for (const std::string& name : ChartsIn(Folder().Path())) {
    // The planted files are told from the new chart by their content; one that was overwritten
    // would be missing from the 61.
    if (ReadFileBytes(Folder().File(name)) == "kept") {
      ++kept;
    } else {
      written = name;
    }
  }
  EXPECT_EQ(61, kept);
  EXPECT_TRUE(std::regex_match(written, std::regex(R"(kestrel-\d{8}-\d{6}-2\.pdf)"))) << written;
  ExpectStatusLine({{1, "Karte gespeichert: " + written}});
}

TEST_F(PrintChartTest, AFolderThatCannotBeWrittenIsReportedAndTheMapStays) {
  const std::vector<std::uint8_t> map = MapAndPanel();
  {
    // Not even root may create files in /proc.
    ScopedCurrentDir unwritable("/proc");
    PrintChart();
  }
  ExpectStatusStartsWith("Karte nicht gespeichert: ");
  EXPECT_EQ(map, MapAndPanel());
  // Nor may the chart turn up in the test's own folder instead.
  EXPECT_TRUE(ChartsIn(Folder().Path()).empty());
}

}  // namespace
}  // namespace kestrel::test
