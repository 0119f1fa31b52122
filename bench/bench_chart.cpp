// kestrel-chart's work on the maximum list: an A3 chart of the Europe view
// with every call placed that finds room, written as PDF, SVG and PNG, each
// beside a blank A3 page written in the same format; and reading the
// built-in geography.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "chart/chart.h"
#include "chart/page.h"
#include "earth/earth.h"

namespace kestrel::bench {

namespace {

void ChartA3(benchmark::State& state, const char* format) {
  ChartRequest request(ListNetwork());
  request.Paper = Paper::A3;
  const std::string path = std::string("bench-chart.") + format;
  ChartContents contents;
  for (auto _ : state) {
    std::string error;
    if (!WriteChart(request, path, error, &contents)) state.SkipWithError(error.c_str());
  }
  state.counters["markers"] = static_cast<double>(contents.Markers.size());
  state.counters["links"] = contents.LinksDrawn;
  state.counters["calls"] = static_cast<double>(contents.Labels.size());
  std::remove(path.c_str());
}
BENCHMARK_CAPTURE(ChartA3, pdf, "pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartA3, svg, "svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartA3, png, "png")->Unit(benchmark::kMillisecond);

// One white A3 page, the cost of the format itself (PNG at the chart's 150 dpi).
void ChartBlankA3(benchmark::State& state, const char* format) {
  const Point size = PaperSize(Paper::A3);
  const std::string path = std::string("bench-blank.") + format;
  const std::string kind = format;
  for (auto _ : state) {
    cairo_surface_t* surface = nullptr;
    if (kind == "pdf") {
      surface = cairo_pdf_surface_create(path.c_str(), size.X, size.Y);
    } else if (kind == "svg") {
      surface = cairo_svg_surface_create(path.c_str(), size.X, size.Y);
    } else {
      surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(size.X * 150 / 72),
                                           static_cast<int>(size.Y * 150 / 72));
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (kind == "png") cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
  std::remove(path.c_str());
}
BENCHMARK_CAPTURE(ChartBlankA3, pdf, "pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartBlankA3, svg, "svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartBlankA3, png, "png")->Unit(benchmark::kMillisecond);

// Reading the built-in geography, both scales, as the first chart of a
// process does; beside it one pass over the same bytes.
void EarthParse(benchmark::State& state) {
  std::vector<EarthScale> scales;
  for (auto _ : state) {
    std::string error;
    if (!ParseEarth(EarthFileBytes(), scales, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(scales.data());
  }
  state.counters["points"] =
      static_cast<double>(scales.front().Land.Points.size() + scales.back().Land.Points.size());
}
BENCHMARK(EarthParse)->Unit(benchmark::kMillisecond);

void EarthBytesSum(benchmark::State& state) {
  for (auto _ : state) {
    unsigned sum = 0;
    for (char c : EarthFileBytes()) sum += static_cast<unsigned char>(c);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(EarthBytesSum)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kestrel::bench
