// The chart's three formats read back: the SVG's markers and link lines, the
// PDF's text and dates, the PNG against its reference image.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>

#include "chart/faces.h"
#include "chart/markers.h"
#include "chart/text.h"
#include "chart_fixture.h"
#include "digidb/digis.h"
#include "digidb/typedcall.h"
#include "query_fixture.h"

namespace kestrel::test {
namespace {

// Four digipeaters of the four kinds inside 6..12 E, 50..54 N, one west of
// it linked into it and one east of it linked to nothing, and a line with a
// locator but no call, which is no digipeater. A and B list each other; A
// lists C, D lists C and E lists D, each from one side only.
const std::string FourKinds =
    DigiLine("DB0A", "JO31AA", "DB0B,DB0C", "", " 3") +
    DigiLine("DB0B", "JO32AA", "DB0A", "", " 1") + DigiLine("DB0C", "JO41AA", "", "", " 2") +
    DigiLine("DB0D", "JO42AA", "DB0C", "", " 0") + DigiLine("DB0E", "JO22AA", "DB0D", "", " 3") +
    DigiLine("DB0F", "JO72AA", "", "", " 1") + DigiLine("", "JO31AB", "", "", " 3");

bool SameColour(const SvgPath& p, const Colour& c) {
  return std::abs(p.R - 100 * c.R) < 0.1 && std::abs(p.G - 100 * c.G) < 0.1 &&
         std::abs(p.B - 100 * c.B) < 0.1;
}

// The shapes filled with that colour, counted by sub-path: markers that lie
// apart are filled as one path.
int FilledWith(const std::vector<SvgPath>& paths, const Colour& c) {
  int n = 0;
  for (const SvgPath& p : paths) n += p.Filled && SameColour(p, c) ? p.Moves : 0;
  return n;
}

// The link lines of that dash, counted by sub-path: the links of one style
// are stroked as one path.
int LinkLines(const std::vector<SvgPath>& paths, bool dashed) {
  const Colour link{0.28, 0.28, 0.30};
  int n = 0;
  for (const SvgPath& p : paths) {
    if (!p.Filled && p.Dashed == dashed && SameColour(p, link)) n += p.Moves;
  }
  return n;
}

using ChartFormatsTest = ChartTest;

TEST_F(ChartFormatsTest, SvgHoldsOneMarkerPerDigipeaterInTheAreaAndOneLinePerLink) {
  LoadList(FourKinds);
  ChartRequest request = Request();
  request.Area = {6.0L, 12.0L, 50.0L, 54.0L};
  ChartContents contents;
  const std::vector<SvgPath> paths = ReadSvgPaths(Write(request, "chart.svg", contents));
  // Each kind: one marker in the area, one in the legend. DB0E and DB0F lie
  // outside; DB0E's link into the area is drawn, DB0F has none.
  for (KindClass kind : {KindClass::TheNet, KindClass::FlexNet, KindClass::BBS, KindClass::Other}) {
    EXPECT_EQ(FilledWith(paths, KindColour(kind)), 2) << KindClassName(kind);
  }
  EXPECT_EQ(contents.Markers, (std::vector<int>{1, 2, 3, 4}));
  // A-B solid; A-C, D-C and E-D dashed; one legend sample of each.
  EXPECT_EQ(LinkLines(paths, false), 1 + 1);
  EXPECT_EQ(LinkLines(paths, true), 3 + 1);
  EXPECT_EQ(contents.LinksDrawn, 4);
  EXPECT_EQ(contents.OneSidedLinks, 3);
}

TEST_F(ChartFormatsTest, SvgMarkerOutlinesHaveTheirKindsShape) {
  LoadList(FourKinds);
  ChartRequest request = Request();
  request.Area = {6.0L, 12.0L, 50.0L, 54.0L};
  ChartContents contents;
  const std::vector<SvgPath> paths = ReadSvgPaths(Write(request, "chart.svg", contents));
  // A circle is curves only; a square and a diamond four straight sides, a
  // triangle three (the last side closes the path).
  const struct {
    KindClass kind;
    int lines, curves;
  } shapes[] = {{KindClass::TheNet, 0, 4},
                {KindClass::FlexNet, 3, 0},
                {KindClass::BBS, 2, 0},
                {KindClass::Other, 3, 0}};
  for (const auto& shape : shapes) {
    int outlines = 0;
    for (const SvgPath& p : paths) {
      if (!p.Filled || !SameColour(p, KindColour(shape.kind))) continue;
      ++outlines;
      EXPECT_EQ(p.Lines, shape.lines) << KindClassName(shape.kind);
      EXPECT_EQ(p.Curves > 0, shape.curves > 0) << KindClassName(shape.kind);
    }
    // One on the map, one in the legend.
    EXPECT_EQ(outlines, 2) << KindClassName(shape.kind);
  }
}

// Markers that overlap keep the list's order, the later one on top; those
// that lie apart are filled together.
TEST_F(ChartFormatsTest, OverlappingMarkersKeepTheListsOrder) {
  LoadList(DigiLine("DB0A", "JO31AA", "", "", " 3") + DigiLine("DB0B", "JO31AA", "", "", " 1") +
           DigiLine("DB0C", "JO31AA", "", "", " 3") + DigiLine("DB0D", "JO32AA", "", "", " 3"));
  ChartRequest request = Request();
  request.Area = {6.0L, 12.0L, 50.0L, 54.0L};
  ChartContents contents;
  const std::vector<SvgPath> paths = ReadSvgPaths(Write(request, "chart.svg", contents));
  const Colour a = KindColour(ClassOfKind(Net().Digis[1].Kind));
  const Colour b = KindColour(ClassOfKind(Net().Digis[2].Kind));
  std::vector<std::pair<char, int>> fills;  // colour and shapes, in the order drawn
  for (const SvgPath& p : paths) {
    if (p.Filled && SameColour(p, a)) fills.push_back({'a', p.Moves});
    if (p.Filled && SameColour(p, b)) fills.push_back({'b', p.Moves});
  }
  // DB0A; DB0B over it; DB0C over both, with DB0D apart; the legend's two.
  const std::vector<std::pair<char, int>> expected{{'a', 1}, {'b', 1}, {'a', 2}};
  ASSERT_GE(fills.size(), expected.size());
  EXPECT_EQ(std::vector(fills.begin(), fills.begin() + 3), expected);
  EXPECT_EQ(contents.Markers, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ChartFormatsTest, SvgOfTheSampleAgreesWithWhatTheChartSaysItDrew) {
  LoadSample();
  ChartContents contents;
  const std::vector<SvgPath> paths = ReadSvgPaths(Write(Request(), "europe.svg", contents));
  std::map<KindClass, int> expected;
  for (int n : contents.Markers) ++expected[ClassOfKind(Net().Digis[n].Kind)];
  for (auto [kind, count] : expected)
    EXPECT_EQ(FilledWith(paths, KindColour(kind)), count + 1) << KindClassName(kind);
  EXPECT_EQ(LinkLines(paths, false) + LinkLines(paths, true), contents.LinksDrawn + 2);
  EXPECT_GT(contents.LinksDrawn, 500);
}

TEST_F(ChartFormatsTest, PdfTextHoldsEveryCallPlacedAndTheLegend) {
  LoadSample();
  ChartContents contents;
  const std::string text = PdfText(Write(Request(), "europe.pdf", contents));
  ASSERT_GT(contents.Labels.size(), 100u);
  // pdftotext joins calls that stand close on one line, so a call is looked
  // for as a part of the text.
  for (const PlacedLabel& label : contents.Labels)
    EXPECT_NE(text.find(label.Text), std::string::npos) << label.Text;
  EXPECT_GT(contents.LabelsLeftOut, 0);
  EXPECT_EQ(contents.Labels.size() + contents.LabelsLeftOut, contents.Markers.size());
  for (const char* legend : {"TheNet", "FlexNet", "BBS", "Other", "Link, listed by both sides",
                             "Link, listed by one side only", "Left out for lack of room",
                             "digimap.dat", "drawn 2026-01-01", "Packet-radio network", "km"}) {
    EXPECT_NE(text.find(legend), std::string::npos) << legend;
  }
  const std::string layout = PdfText(dir_.File("europe.pdf"), true);
  EXPECT_TRUE(std::regex_search(layout, std::regex("Left out for lack of room +" +
                                                   std::to_string(contents.LabelsLeftOut) + "\\b")))
      << layout;
}

TEST_F(ChartFormatsTest, ARequestTheChartCannotDrawFailsWithoutAFile) {
  LoadList(FourKinds);
  struct Case {
    const char* what;
    ChartRequest request;
    std::string name;
  };
  Case cases[] = {{"empty area", Request(), "a.pdf"},
                  {"route off the list", Request(), "b.pdf"},
                  {"unknown format", Request(), "c.jpg"}};
  cases[0].request.Area = {8.0L, 8.0L, 50.0L, 52.0L};
  cases[1].request.Route = {1, 99};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteChart(c.request, dir_.File(c.name), error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1)
      << "only digimap.dat";
}

TEST_F(ChartFormatsTest, WithoutReplaceAnExistingFileStaysAsItWas) {
  LoadList(FourKinds);
  ASSERT_TRUE(WriteFileBytes(dir_.File("kept.pdf"), "an earlier chart"));
  ChartRequest request = Request();
  request.Replace = false;
  std::string error;
  EXPECT_FALSE(WriteChart(request, dir_.File("kept.pdf"), error));
  EXPECT_NE(error.find("File exists"), std::string::npos) << error;
  EXPECT_EQ(ReadFileBytes(dir_.File("kept.pdf")), "an earlier chart");
  EXPECT_TRUE(WriteChart(request, dir_.File("new.pdf"), error)) << error;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 3)
      << "digimap.dat, kept.pdf and new.pdf, no temporary file";
}

// A title or file name of other bytes still draws: what is no well-formed
// UTF-8 becomes U+FFFD byte by byte, the rest is kept.
TEST(ChartTextTest, BytesOfNoWellFormedCharacterBecomeReplacementCharacters) {
  const std::string R = "\xEF\xBF\xBD";
  const struct {
    std::string in, out;
  } cases[] = {
      {"M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x93\xA1",
       "M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x93\xA1"},
      {"a\xFC"
       "b",
       "a" + R + "b"},                      // a code page 437 byte
      {"\xC0\xAF", R + R},                  // overlong '/'
      {"\xE0\x80\xAF", R + R + R},          // overlong, three bytes
      {"\xED\xA0\x80", R + R + R},          // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // past U+10FFFF
      {"\xE2\x82", R + R},                  // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(WellFormedUtf8(c.in), c.out) << c.in;
}

// The faces opened from the font files are those fontconfig finds by the
// font's name: each text measures the same in both, regular and bold.
TEST(ChartTextTest, FacesFromTheFilesMeasureAsTheFontNamed) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
  cairo_t* cr = cairo_create(surface);
  const bool files = ChartFontFace(cr, false) != nullptr;
  for (bool bold : {false, true}) {
    if (!files) break;
    for (const std::string text : {"DB0ABC-12", "Packet-radio network \u00e4\u00f6\u00fc"}) {
      SetChartFont(cr, 7.5, bold);
      const double from_file = TextWidth(cr, text);
      const FontHeight file_height = CurrentFontHeight(cr);
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                             bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      const double named = TextWidth(cr, text);
      const FontHeight named_height = CurrentFontHeight(cr);
      EXPECT_EQ(from_file, named) << text << (bold ? " bold" : "");
      EXPECT_EQ(file_height.Ascent, named_height.Ascent);
      EXPECT_EQ(file_height.Descent, named_height.Descent);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // The face chosen by name came through fontconfig: let go of it as a chart does.
  cairo_debug_reset_static_data();
  FcFini();
  if (!files) GTEST_SKIP() << "no DejaVu Sans files where the chart looks for them";
}

TEST_F(ChartFormatsTest, PngAtFixedDpiMatchesTheReferenceImagePixelForPixel) {
  LoadSample();
  ChartRequest request = Request();
  request.Area = {2.0L, 8.0L, 49.0L, 54.0L};  // the Benelux view
  request.Landscape = true;
  request.Dpi = 72;
  request.OutOfService.Digis.assign(Net().DigiCount + 1, false);
  const int from = LookUpCall(Net(), "PI1AMS").Digi, to = LookUpCall(Net(), "DB0GOS").Digi;
  request.OutOfService.Digis[LookUpCall(Net(), "PI1HOO").Digi] = true;
  request.Route = FindRoute(Net(), static_cast<std::int16_t>(from), static_cast<std::int16_t>(to),
                            &request.OutOfService);
  ASSERT_FALSE(request.Route.empty());
  ChartContents contents;
  const std::string actual_path = Write(request, "benelux.png", contents);
  ExpectReferenceImage(actual_path, "chart_benelux_route.png");
}

}  // namespace
}  // namespace kestrel::test
