// The chart's panel: every line style of the legend told apart when
// rendered, and a long route's table whole, titled with what it avoids.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/page.h"
#include "chart/text.h"
#include "chart_fixture.h"
#include "digidb/route.h"
#include "digidb/typedcall.h"
#include "geo/views.h"

namespace kestrel::test {
namespace {

using ChartPanelTest = ChartTest;

// How a rendered line sample looks: how thick it is in pixels, which share
// of its length is inked (dashes leave gaps), and the colour of its core.
struct LineLook {
  // The median count of inked pixels over the inked columns; 0 when the sample shows no ink at
  // all.
  double Thickness = 0;
  // Inked columns divided by all columns looked at: near 1 for a solid line, lower the wider a
  // dash pattern's gaps are.
  double Inked = 0;
  double R = 0, G = 0, B = 0;  // 0..1
};

// Walks the sample's box column by column, which suits a line drawn level on white. The box is in
// points, so it is scaled to pixels first.
LineLook LookOf(cairo_surface_t* png, const PlacedLabel& sample, double pixels_per_point) {
  const int stride = cairo_image_surface_get_stride(png);
  const unsigned char* data = cairo_image_surface_get_data(png);
  // Two pixels are cut off each end so that the line's blurred ends are not taken for gaps. At 4
  // pixels per point a sample from 100.3 to 130.3 is read from column 404 up to, not including,
  // 519.
  const int left = static_cast<int>(std::ceil(sample.Left * pixels_per_point)) + 2;
  const int right = static_cast<int>(sample.Right * pixels_per_point) - 2;
  const int top = static_cast<int>(sample.Top * pixels_per_point);
  const int bottom = static_cast<int>(std::ceil(sample.Bottom * pixels_per_point));
  LineLook look;
  std::vector<int> thickness;
  int inked_columns = 0;
  for (int x = left; x < right; ++x) {
    int ink = 0;
    double best = 0;
    double r = 0, g = 0, b = 0;
    for (int y = top; y < bottom; ++y) {
      // The stride is in bytes, so the row offset is added before the cast. Each pixel is then a
      // 32-bit word with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
      const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      const double pr = ((argb >> 16) & 0xff) / 255.0, pg = ((argb >> 8) & 0xff) / 255.0,
                   pb = (argb & 0xff) / 255.0;
      // Runs from 0 for white to 3 for black. With a limit of 0.15 a grey of 242 in each channel
      // (0.153) still counts as ink, while 243 (0.141) is paper.
      const double off_white = 3 - pr - pg - pb;
      if (off_white > 0.15) ++ink;
      // The darkest pixel of the column stands for the line's colour; averaging the column would
      // mix in the pale pixels of its smoothed edges.
      if (off_white > best) {
        best = off_white;
        r = pr, g = pg, b = pb;
      }
    }
    // A gap lowers Inked alone: it must not pull down the median thickness or the mean colour.
    if (ink == 0) continue;
    ++inked_columns;
    thickness.push_back(ink);
    look.R += r, look.G += g, look.B += b;
  }
  // Without ink there is no median to index and nothing to divide by. The zero thickness returned
  // then fails the caller's check.
  if (inked_columns == 0) return look;
  std::sort(thickness.begin(), thickness.end());
  // The median shrugs off the few thin columns at the ends of dashes; a mean would not.
  look.Thickness = thickness[thickness.size() / 2];
  look.Inked = static_cast<double>(inked_columns) / (right - left);
  look.R /= inked_columns, look.G /= inked_columns, look.B /= inked_columns;
  return look;
}

// Two looks a reader tells apart: gaps in one only, one clearly thicker,
// or clearly another colour.
bool TellApart(const LineLook& a, const LineLook& b) {
  // The divisor is kept at 1 or more, so a look without ink cannot cause a division by zero. 5
  // against 3 pixels gives 1.67 and passes the limit of 1.6; 4 against 3 gives 1.33 and does not.
  const double thicker =
      std::max(a.Thickness, b.Thickness) / std::max(1.0, std::min(a.Thickness, b.Thickness));
  // Straight-line distance in RGB: a difference of 0.12 in all three channels makes 0.208, just
  // over the limit.
  const double colour = std::hypot(a.R - b.R, a.G - b.G, a.B - b.B);
  return std::abs(a.Inked - b.Inked) > 0.15 || thicker >= 1.6 || colour > 0.2;
}

TEST_F(ChartPanelTest, EveryLineStyleOfTheLegendLooksDifferentWhenRendered) {
  LoadSample();
  ChartRequest request = Request();
  request.Dpi = 300;
  // The band gives the legend its faint row and the route its route row; without both, the seven
  // rows expected below would not be there.
  request.Selection = FrequencySelection{"2 m band", 144, 146};
  request.Route = FindRoute(Net(), static_cast<std::int16_t>(LookUpCall(Net(), "DB0FLE").Digi),
                            static_cast<std::int16_t>(LookUpCall(Net(), "DB0ZIT").Digi));
  ChartContents contents;
  const std::string path = Write(request, "legend.png", contents);
  // both sides, one side, faint, route, coast, border, grid
  ASSERT_EQ(contents.LegendLines.size(), 7u);
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  std::vector<LineLook> looks;
  for (const PlacedLabel& sample : contents.LegendLines) {
    looks.push_back(LookOf(png, sample, request.Dpi / 72));
    EXPECT_GT(looks.back().Thickness, 0) << sample.Text;
  }
  cairo_surface_destroy(png);
  // Every pair is compared once: 21 pairs for seven styles.
  for (std::size_t i = 0; i < looks.size(); ++i) {
    for (std::size_t j = i + 1; j < looks.size(); ++j) {
      EXPECT_TRUE(TellApart(looks[i], looks[j]))
          << contents.LegendLines[i].Text << " looks like " << contents.LegendLines[j].Text;
    }
  }
}

// The text pdftotext finds in the panel's box.
std::string PanelText(const std::string& pdf, const Box& panel) {
  // pdftotext takes its crop box in whole pixels, and at its default 72 dpi a pixel is a point, so
  // the panel's figures only lose their fractions.
  const auto whole = [](double v) { return std::to_string(static_cast<int>(v)); };
  const RunResult text =
      RunProgram("/usr/bin/env",
                 {"pdftotext", "-x", whole(panel.Left), "-y", whole(panel.Top), "-W",
                  whole(panel.Width()), "-H", whole(panel.Height()), pdf, "-"},
                 ".");
  EXPECT_EQ(text.status, 0) << text.err;
  return text.out;
}

TEST_F(ChartPanelTest, ARouteOf46HopsIsListedWholeOnA4EitherWay) {
  LoadSample();
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "upright");
    ChartRequest request = Request();
    request.Landscape = landscape;
    // One entry more than there are digipeaters, so that a digipeater's number is its index, the
    // highest one included.
    request.OutOfService.Digis.assign(Net().DigiCount + 1, false);
    request.OutOfService.Digis[LookUpCall(Net(), "F6KNI").Digi] = true;
    request.Route = FindRoute(Net(), static_cast<std::int16_t>(LookUpCall(Net(), "EA1RAG").Digi),
                              static_cast<std::int16_t>(LookUpCall(Net(), "DB0BEG").Digi),
                              &request.OutOfService);
    // 47 digipeaters make 46 hops, the figure looked for in the panel's text below.
    ASSERT_EQ(request.Route.size(), 47u);
    ChartContents contents;
    const std::string path = Write(request, "route.pdf", contents);
    std::vector<std::string> calls;
    for (std::int16_t n : request.Route) calls.push_back(ShownField(Net().Digis[n].Call));
    // Compares order and completeness as the chart reports them; the text search further down
    // shows that the calls really stand in the panel.
    EXPECT_EQ(contents.RouteTableCalls, calls);

    // Every row within the panel, so on the sheet.
    const std::string text =
        PanelText(path, LayOutPage(request.Paper, request.Landscape, request.Area).Panel);
    for (const std::string& call : calls) EXPECT_NE(text.find(call), std::string::npos) << call;
    EXPECT_NE(text.find("46 hops"), std::string::npos) << text;
    EXPECT_EQ(text.find("not listed"), std::string::npos) << text;
    EXPECT_NE(text.find("Route EA1RAG \u2013 DB0BEG without F6KNI"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace kestrel::test
