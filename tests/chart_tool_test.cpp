// kestrel-chart run in-process (a child process where its environment
// matters): what it writes and says, the mistakes it refuses with status 2
// and no file, and the same bytes for the same request.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "query_fixture.h"
#include "test_support.h"
#include "tools/chart/tool.h"

namespace kestrel::test {
namespace {

namespace fs = std::filesystem;

// Runs the tool inside the test process with the temporary directory as its working directory,
// which is why the tests can use bare file names.
RunResult Chart(const TempDir& dir, const std::vector<std::string>& args) {
  return RunToolInProcess(RunChartTool, args, dir.Path());
}

// Sorted because a directory is listed in no fixed order. Tests compare the whole list, so a
// temporary file left behind is noticed as well.
std::vector<std::string> FilesIn(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Two groups with no link between them.
const std::string TwoIslands =
    DigiLine("DB0A", "JO51AA", "DB0B") + DigiLine("DB0B", "JO52AA", "DB0A") +
    DigiLine("DB0C", "JO61AA", "DB0D") + DigiLine("DB0D", "JO62AA", "DB0C");

TEST(ChartToolTest, WritesTheChartAndSaysWhatItHolds) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), TwoIslands));
  // No list is named, so the tool reads digimap.dat from its working directory.
  const RunResult r = Chart(dir, {"--view", "1", "--date", "2026-01-01", "-o", "chart.pdf"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "chart.pdf: 4 digipeaters, 2 links, 4 calls written\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(dir.File("chart.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"chart.pdf", "digimap.dat"}));

  // Around DB0A: within 50 km only DB0A itself.
  const RunResult around = Chart(dir, {"--around", "db0a", "--radius", "50", "-o", "near.svg"});
  EXPECT_EQ(around.status, 0) << around.err;
  // DB0B lies one degree, about 111 km, further north and is outside the area, yet the link
  // leading out to it is still counted.
  EXPECT_EQ(around.out, "near.svg: 1 digipeater, 1 link, 1 call written\n");
}

TEST(ChartToolTest, AroundTakesTheRadiusInKmEachWayAt52North) {
  // DB0M at 10.0417 E, 52.0208 N. 100 km are 100 / 111.195 = 0.899 degrees of
  // latitude and, at 52 N, 0.899 / cos 52 = 1.461 degrees of longitude.
  TempDir dir;
  // DB0E and DB0W tell whether the longitude is widened for the latitude: at 1.250 degrees they
  // would be out with 0.899 but are in with 1.461. DB0O, 1.000 degree north, is out although the
  // same angle east would be in.
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"),
                             DigiLine("DB0M", "JO52AA", "") +
                                 DigiLine("DB0E", "JO52PA", "") +   // 1.250 E of it: in
                                 DigiLine("DB0W", "JO42JA", "") +   // 1.250 W: in
                                 DigiLine("DB0N", "JO52AU", "") +   // 0.833 N: in
                                 DigiLine("DB0F", "JO52UA", "") +   // 1.667 E: out
                                 DigiLine("DB0V", "JO42CA", "") +   // 1.833 W: out
                                 DigiLine("DB0O", "JO53AA", "")));  // 1.000 N: out
  // Without --radius the tool takes 100 km, the figure worked out above.
  const RunResult r = Chart(dir, {"--around", "DB0M", "-o", "near.svg"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Tests for the start of the line only: DB0M itself with DB0E, DB0W and DB0N makes 4, and the
  // rest of the line is left open.
  EXPECT_EQ(r.out.rfind("near.svg: 4 digipeaters,", 0), 0u) << r.out;
}

TEST(ChartToolTest, CallsWithCodePage437LettersOrAnSsidAreFound) {
  // DB0ÄÖU in code page 437 (8E, 99) between DB0A and DB0B.
  TempDir dir;
  // A hex escape swallows all hex digits that follow it. Here "U" ends it; a call going on with a
  // letter from A to F would need the literal split.
  ASSERT_TRUE(
      WriteFileBytes(dir.File("digimap.dat"), DigiLine("DB0A", "JO51AA", "DB0\x8E\x99U") +
                                                  DigiLine("DB0\x8E\x99U", "JO51AB", "DB0A,DB0B") +
                                                  DigiLine("DB0B", "JO51AC", "DB0\x8E\x99U")));
  // The list holds code page 437 while arguments come as UTF-8, here in small letters (C3 A4, C3
  // B6), so the call has to be converted and its case folded to match. It is the only link between
  // DB0A and DB0B, so avoiding it leaves no route.
  const RunResult route =
      Chart(dir, {"--route", "db0a-7", "DB0B", "--avoid", "db0\xC3\xA4\xC3\xB6u", "-o", "r.pdf"});
  // Status 1 means a well-formed request without an answer. The dropped SSID is only remarked on
  // and is not a mistake.
  EXPECT_EQ(route.status, 1);
  EXPECT_EQ(route.err,
            "kestrel-chart: --route: db0a-7 taken as DB0A, the call without its SSID\n"
            "kestrel-chart: no route from DB0A to DB0B; no chart written\n");
  const RunResult through = Chart(dir, {"--route", "DB0\xC3\x84\xC3\x96U", "DB0B", "-o", "r.pdf"});
  EXPECT_EQ(through.status, 0) << through.err;
  EXPECT_EQ(through.err, "");
  // The neighbours are one locator subsquare away, 2.5 minutes of latitude or about 4.6 km, so a
  // radius of 1 km leaves the digipeater alone with its two links.
  const RunResult around =
      Chart(dir, {"--around", "DB0\xC3\x84\xC3\x96U", "--radius", "1", "-o", "a.svg"});
  EXPECT_EQ(around.status, 0) << around.err;
  EXPECT_EQ(around.out, "a.svg: 1 digipeater, 2 links, 1 call written\n");
}

TEST(ChartToolTest, ATitleOfOtherBytesThanUtf8StillDraws) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), TwoIslands));
  // E9 starts a sequence of several bytes in UTF-8, and the blank after it cannot continue one.
  // The byte is therefore drawn as U+FFFD, which pdftotext gives back as EF BF BD.
  const RunResult r = Chart(dir, {"--title", "Caf\xE9 net", "-o", "chart.pdf"});
  EXPECT_EQ(r.status, 0) << r.err;
  const RunResult text = RunProgram("/usr/bin/env", {"pdftotext", dir.File("chart.pdf"), "-"}, ".");
  EXPECT_NE(text.out.find("Caf\xEF\xBF\xBD net"), std::string::npos) << text.out;
}

TEST(ChartToolTest, MistakesAreSaidWithStatusTwoAndLeaveNoFile) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), TwoIslands));
  struct Case {
    std::vector<std::string> args;
    std::string message;  // a part of standard error
  };
  // Some rows look alike but fail at different checks. Month 13 is refused as a wrong form, 31
  // February and 29 February 2023 as days that do not exist. A2 at 1200 dpi passes the range of
  // --dpi but would need about 19,800 by 28,100 pixels, some 557 million. "digimap.dat/chart.pdf"
  // uses a file as a directory, which gives another system error than a missing directory.
  const Case cases[] = {
      {{"--route", "DB0A", "DB0XX", "-o", "c.pdf"}, "--route: "},
      {{"--around", "NOCALL", "-o", "c.pdf"}, "--around: "},
      {{"--route", "DB0A", "DB0B", "--avoid", "DB0Q", "-o", "c.pdf"}, "--avoid: "},
      {{"--bbox", "10,50,5,55", "-o", "c.pdf"}, "--bbox needs W,S,E,N"},
      {{"--bbox", "5,50,10", "-o", "c.pdf"}, "--bbox needs W,S,E,N"},
      {{"--bbox", "5,50,190,55", "-o", "c.pdf"}, "longitudes lie from -180 to 180"},
      {{"--view", "6", "-o", "c.pdf"}, "--view is a number from 0 to 5"},
      {{"--view", "Germany", "-o", "c.pdf"}, "or one of europe, germany, swiss-austria"},
      {{"--view", "1", "--bbox", "5,50,10,55", "-o", "c.pdf"},
       "give one of --view, --bbox and --around"},
      {{"--radius", "20", "-o", "c.pdf"}, "--radius goes with --around"},
      {{"--avoid", "DB0A", "-o", "c.pdf"}, "--avoid goes with --route"},
      {{"--paper", "A5", "-o", "c.pdf"}, "--paper is A4, A3, A2 or letter"},
      {{"--band", "11m", "-o", "c.pdf"}, "--band is one of 10m, 6m"},
      {{"--freq", "high", "-o", "c.pdf"}, "--freq is a frequency in MHz"},
      {{"--dpi", "5000", "-o", "c.png"}, "--dpi is a number from 10 to 1200"},
      {{"--paper", "A2", "--dpi", "1200", "-o", "c.png"},
       "would have more than 100 million pixels"},
      {{"--labels", "some", "-o", "c.pdf"}, "--labels is all, none or auto"},
      {{"--date", "1.1.2026", "-o", "c.pdf"}, "--date needs a date as YYYY-MM-DD"},
      {{"--date", "0000-01-01", "-o", "c.pdf"},
       "--date needs a real date from 1970-01-01 to 9999-12-31"},
      {{"--date", "1969-12-31", "-o", "c.pdf"}, "--date needs a real date from 1970-01-01"},
      {{"--date", "2024-02-31", "-o", "c.pdf"}, "--date needs a real date from 1970-01-01"},
      {{"--date", "2023-02-29", "-o", "c.pdf"}, "--date needs a real date from 1970-01-01"},
      {{"--date", "2024-13-01", "-o", "c.pdf"}, "--date needs a date as YYYY-MM-DD"},
      {{"--colour", "-o", "c.pdf"}, "unknown option --colour"},
      {{"--view", "1"}, "-o FILE is needed"},
      {{"-o", "chart.txt"},
       "chart.txt: unknown kind of file; the name must end in .pdf, .svg or .png"},
      {{"-o", "chart"}, "unknown kind of file"},
      {{"-o", "missing/chart.pdf"},
       "missing/chart.pdf cannot be written: No such file or directory"},
      {{"-o", "digimap.dat/chart.pdf"}, "cannot be written: Not a directory"},
      {{"--file", "other.dat", "-o", "c.pdf"}, "other.dat cannot be read"},
  };
  for (const Case& c : cases) {
    const RunResult r = Chart(dir, c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find("kestrel-chart: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.message;
    // The directory is shared by all cases, so a file left by one would also fail those after it.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"digimap.dat"}) << c.message;
  }
}

TEST(ChartToolTest, AFailedRequestLeavesAnEarlierChartAsItWas) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), TwoIslands));
  // Any text will do here: the test only asks whether these bytes survive.
  ASSERT_TRUE(WriteFileBytes(dir.File("chart.pdf"), "the chart of last week"));
  // No route between the islands: status 1, and nothing written.
  const RunResult none = Chart(dir, {"--route", "DB0A", "DB0C", "-o", "chart.pdf"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "kestrel-chart: no route from DB0A to DB0C; no chart written\n");
  // A route from a call to itself is a mistake in the request, hence status 2, while two
  // unconnected ends give status 1 above.
  const RunResult bad = Chart(dir, {"--route", "DB0A", "DB0A", "-o", "chart.pdf"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(ReadFileBytes(dir.File("chart.pdf")), "the chart of last week");
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"chart.pdf", "digimap.dat"}));
}

TEST(ChartToolTest, TheSameRequestGivesTheSameBytesInEveryFormat) {
  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  for (const char* format : {"pdf", "svg", "png"}) {
    std::string bytes[2];
    for (int i = 0; i < 2; ++i) {
      // Each run writes under its own name, so the comparison also shows that the file name does
      // not get into the contents.
      const std::string name = "chart" + std::to_string(i) + "." + format;
      // The date from SOURCE_DATE_EPOCH when --date is not given.
      const RunResult r = RunProgram("/usr/bin/env",
                                     {"SOURCE_DATE_EPOCH=1767225600", KESTREL_CHART_EXE, "--route",
                                      "DB0FLE", "DB0ZIT", "--band", "70cm", "-o", name},
                                     dir.Path());
      ASSERT_EQ(r.status, 0) << r.err;
      bytes[i] = ReadFileBytes(dir.File(name));
    }
    // Two empty files would be equal too.
    EXPECT_FALSE(bytes[0].empty());
    // Compared inside EXPECT_TRUE so that a failure prints the format's name and not two whole
    // files.
    EXPECT_TRUE(bytes[0] == bytes[1]) << format << " differs between two runs";
  }
  const RunResult info = RunProgram("/usr/bin/env", {"pdfinfo", dir.File("chart0.pdf")}, ".");
  EXPECT_NE(info.out.find("CreationDate:    Thu Jan  1 00:00:00 2026 UTC"), std::string::npos)
      << info.out;
}

TEST(ChartToolTest, AViewByNameIsTheViewOfItsNumber) {
  TempDir dir;
  ASSERT_TRUE(CopySampleDigimap(dir.Path()));
  // The position in this array is the view's number, so the order has to follow the keys 0 to 5.
  const char* names[] = {"europe",       "germany", "swiss-austria",
                         "france-spain", "benelux", "england"};
  for (int key = 0; key < 6; ++key) {
    SCOPED_TRACE(names[key]);
    std::string bytes[2];
    for (int i = 0; i < 2; ++i) {
      const std::string view = i == 0 ? std::to_string(key) : names[key];
      // Run as a child each time: in one process cairo numbers its SVG ids on.
      const RunResult r = RunProgram(
          KESTREL_CHART_EXE, {"--view", view, "--date", "2026-01-01", "-o", "c.svg"}, dir.Path());
      ASSERT_EQ(r.status, 0) << r.err;
      // Read at once, because the second run writes to the same name.
      bytes[i] = ReadFileBytes(dir.File("c.svg"));
    }
    EXPECT_TRUE(bytes[0] == bytes[1]);
  }
}

// The PDF's creation date as pdfinfo reads it.
std::string PdfCreationDate(const std::string& file) {
  // Returns the line from its label up to the line break, or an empty string when pdfinfo reports
  // no date, which then matches none of the expected ones.
  const RunResult info = RunProgram("/usr/bin/env", {"pdfinfo", file}, ".");
  const std::size_t at = info.out.find("CreationDate:");
  return at == std::string::npos ? "" : info.out.substr(at, info.out.find('\n', at) - at);
}

TEST(ChartToolTest, DatesOfTheYears1970To9999AndNoOther) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir.File("digimap.dat"), TwoIslands));
  // The first and fifth rows are neighbours: 253402300799 is the last second of 9999, and one more
  // is refused. The row of twenty nines does not fit in 64 bits, so it tests overflow, and "12abc"
  // tests digits followed by other text.
  const struct {
    const char* epoch;
    const char* date;      // --date, or empty
    const char* creation;  // pdfinfo's reading; empty: today's, with a warning
  } cases[] = {
      {"253402300799", "", "CreationDate:    Fri Dec 31 23:59:59 9999 UTC"},
      {"0", "", "CreationDate:    Thu Jan  1 00:00:00 1970 UTC"},
      {"", "2024-02-29", "CreationDate:    Thu Feb 29 00:00:00 2024 UTC"},
      {"", "9999-12-31", "CreationDate:    Fri Dec 31 00:00:00 9999 UTC"},
      {"253402300800", "", ""},
      {"99999999999999999999", "", ""},
      {"-5", "", ""},
      {"12abc", "", ""},
  };
  for (const auto& c : cases) {
    // In the rows with --date the variable is still set, to an empty string, and no warning is
    // expected there.
    std::vector<std::string> args = {"SOURCE_DATE_EPOCH=" + std::string(c.epoch), KESTREL_CHART_EXE,
                                     "-o", "c.pdf"};
    if (*c.date != '\0') args.insert(args.end(), {"--date", c.date});
    const RunResult r = RunProgram("/usr/bin/env", args, dir.Path());
    // A SOURCE_DATE_EPOCH that cannot be used is no reason to fail: the chart is still written,
    // with a warning.
    EXPECT_EQ(r.status, 0) << c.epoch << c.date << ": " << r.err;
    const std::string creation = PdfCreationDate(dir.File("c.pdf"));
    if (*c.creation != '\0') {
      EXPECT_EQ(creation, c.creation) << c.epoch << c.date;
      EXPECT_EQ(r.err, "") << c.epoch;
    } else {
      EXPECT_EQ(r.err,
                "kestrel-chart: SOURCE_DATE_EPOCH \"" + std::string(c.epoch) +
                    "\" is no count of seconds from 1970 to 9999-12-31; today's date is used\n");
      // The day of the run is not known here, so only a year from 2000 to 2099 is asked for.
      EXPECT_TRUE(std::regex_search(creation, std::regex(" 20[0-9][0-9] UTC$"))) << creation;
    }
  }
}

TEST(ChartToolTest, HelpAndVersion) {
  TempDir dir;
  // The directory is empty: both options have to work without a list to read and without -o, and
  // the last check shows that they write nothing.
  const RunResult help = Chart(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: kestrel-chart", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("Exit status: 0"), std::string::npos);
  const RunResult version = Chart(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kestrel-chart ", 0), 0u) << version.out;
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{});
}

}  // namespace
}  // namespace kestrel::test
