// kestrel-export --html, run in-process: what keeps the list's text inside
// its JSON element, the styles free of requests, and -o. The page's behaviour
// in a browser is tests/browser/html_page_test.py's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "digidb_fixture.h"
#include "test_support.h"
#include "tools/export/html.h"
#include "tools/export/tool.h"

namespace kestrel {
namespace {

// Checks that text from the digipeater list cannot break out of the page's JSON element, first on
// JsonForScriptElement alone and then on whole pages. The page tests write a small digimap.dat,
// run the export tool in this process and search its captured output. They also cover the output
// file, which must equal standard output, and the option errors, which must leave standard output
// empty.
TEST(ExportHtmlJson, EscapesWhatCouldEndTheScriptElement) {
  const struct {
    const char* json;
    const char* safe;
  } cases[] = {
      {"\"</script>\"", "\"\\u003c/script\\u003e\""},
      {"\"<!-- & -->\"", "\"\\u003c!-- \\u0026 --\\u003e\""},
      {"\"a\xE2\x80\xA8"
       "b\xE2\x80\xA9\"",
       "\"a\\u2028b\\u2029\""},
      {"\"\xE2\x80\xA7 \xC3\xBC\"", "\"\xE2\x80\xA7 \xC3\xBC\""},  // others as they are
      {"[1,{\"a\":\"\\\"\"}]", "[1,{\"a\":\"\\\"\"}]"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonForScriptElement(c.json), c.safe) << c.json;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

class ExportHtmlTest : public test::DigiDbTest {
 protected:
  // Gives the raw result without expecting success, since the refusals need status 2.
  test::RunResult Export(const std::vector<std::string>& args) {
    return test::RunToolInProcess(RunExportTool, args, dir_.Path());
  }
};

TEST_F(ExportHtmlTest, ListTextNeverEndsTheDataElementAndStylesNameNoUrl) {
  WriteDigimap(Lines({Line("DB0AAA", "(DB0BBB),</script><script>alert(1)</script> <!-- & \x81"),
                      Line("DB0BBB", "(DB0AAA),</SCRIPT ><style>url(x)</style>")}));
  const test::RunResult r = Export({"--html"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Counting is case-sensitive, so the upper-case end tag from the second entry has its own check
  // below.
  EXPECT_EQ(Count(r.out, "<script"), 3u);  // the data, Leaflet, the page's script
  EXPECT_EQ(Count(r.out, "</script"), 3u);
  EXPECT_EQ(Count(r.out, "</SCRIPT"), 0u);
  const std::size_t data = r.out.find("id=\"kestrel-data\">");
  ASSERT_NE(data, std::string::npos);
  // The marker found above is 18 characters long, so the JSON starts at data + 18 and runs to the
  // next end tag.
  const std::string json = r.out.substr(data + 18, r.out.find("</script>", data) - data - 18);
  EXPECT_EQ(Count(json, "<"), 0u);
  EXPECT_EQ(Count(json, ">"), 0u);
  const std::size_t styles_end = r.out.find("</head>");
  ASSERT_NE(styles_end, std::string::npos);
  // Only the head is searched, because the second entry's own text contains url(x) and may appear
  // in the data.
  EXPECT_EQ(Count(r.out.substr(0, styles_end), "url("), 0u);
  EXPECT_NE(r.out.find("\\u003c/script\\u003e\\u003cscript\\u003ealert(1)"), std::string::npos);
}

TEST_F(ExportHtmlTest, OutputFileHoldsWhatStandardOutputWouldAndIsDatedBySourceDateEpoch) {
  WriteDigimap(Lines({Line("DB0AAA", "(DB0BBB),A"), Line("DB0BBB", "(DB0AAA),B")}));
  // Midnight UTC on 2026-12-25. A fixed date lets the three runs be compared byte for byte.
  setenv("SOURCE_DATE_EPOCH", "1798156800", 1);
  const test::RunResult shown = Export({"--html"});
  const test::RunResult written = Export({"--html", "-o", "page.html"});
  const test::RunResult again = Export({"--output=page.html", "--html"});
  // Unset before the first ASSERT, which could leave the test early with the variable still set.
  unsetenv("SOURCE_DATE_EPOCH");
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("\"name\":\"digimap.dat\",\"date\":\"2026-12-25\""), std::string::npos);
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(again.status, 0) << again.err;
  // The file has been written twice by now, so equality also shows that the second run replaced
  // the text and did not append to it.
  EXPECT_EQ(test::ReadFileBytes(dir_.File("page.html")), shown.out);
}

TEST_F(ExportHtmlTest, RefusesABadOutput) {
  WriteDigimap(Lines({Line("DB0AAA", "(),A")}));
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--html", "-o", "no-such-folder/page.html"},
       "no-such-folder/page.html cannot be written: "},
      {{"--html", "-o", "a.html", "-o", "b.html"}, "-o is given twice"},
      {{"--html", "--kml"}, "--html and --kml exclude each other"},
      {{"--html", "--links"}, "--links is for GeoJSON, not for --html"},
  };
  for (const auto& c : cases) {
    const test::RunResult r = Export(c.args);
    EXPECT_EQ(r.status, 2) << c.err;
    // Only part of the message is compared, which leaves the reason after "cannot be written: "
    // open.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.err;
  }
}

}  // namespace
}  // namespace kestrel
