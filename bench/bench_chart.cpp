// kestrel-chart's work on the maximum list: an A3 chart of the Europe view
// with every call placed that finds room, written as PDF, SVG and PNG, each
// beside a blank A3 page written in the same format; the whole command from
// start to exit on the first 100 lines and on the whole list; and reading
// the built-in geography.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "chart/chart.h"
#include "chart/page.h"
#include "chart/pngfile.h"
#include "digidb/capacities.h"
#include "earth/earth.h"

extern char** environ;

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

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

// One white A3 page, the cost of the format itself (PNG at the chart's 150
// dpi, written as the chart writes its PNG files).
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
    if (kind == "png") {
      std::FILE* out = std::fopen(path.c_str(), "wb");
      if (out == nullptr || WritePngStream(surface, WriteToFile, out) != CAIRO_STATUS_SUCCESS)
        state.SkipWithError("cannot write the PNG");
      if (out != nullptr) std::fclose(out);
    }
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
  std::remove(path.c_str());
}
BENCHMARK_CAPTURE(ChartBlankA3, pdf, "pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartBlankA3, svg, "svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChartBlankA3, png, "png")->Unit(benchmark::kMillisecond);

// The first `lines` lines of the maximum list as a file of the scratch
// folder, written once; its name.
std::string CommandList(int lines) {
  const std::string name = "command-" + std::to_string(lines) + ".dat";
  const std::string& text = MaxNetwork().FileText;
  std::size_t end = 0;
  for (int n = 0; n < lines && end != std::string::npos; ++n) {
    end = text.find('\n', end);
    if (end != std::string::npos) ++end;
  }
  const std::string part = text.substr(0, end);
  std::FILE* out = std::fopen(name.c_str(), "wb");
  if (out != nullptr) {
    std::fwrite(part.data(), 1, part.size(), out);
    std::fclose(out);
  }
  return name;
}

// Starts kestrel-chart with `args` (its output thrown away) and waits for it;
// false unless it ends with status 0.
bool RunChartCommand(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>("kestrel-chart")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, KESTREL_CHART_EXE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// The whole command, as a user runs it: the process started, the list read,
// the chart of the Europe view drawn and written into the scratch folder,
// the process ended.
void ChartCommand(benchmark::State& state, int lines, const char* paper, const char* format) {
  const std::string list = CommandList(lines);
  const std::string out = std::string("command.") + format;
  const std::vector<std::string> args{"--date", "2026-01-01", "--paper", paper, "-o", out, list};
  for (auto _ : state) {
    if (!RunChartCommand(args)) state.SkipWithError("kestrel-chart failed");
  }
  std::remove(out.c_str());
  std::remove(list.c_str());
}
BENCHMARK_CAPTURE(ChartCommand, pdf100, 100, "A4", "pdf")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ChartCommand, pdfA3max, MaxDigis, "A3", "pdf")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ChartCommand, png100, 100, "A4", "png")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ChartCommand, pngA3max, MaxDigis, "A3", "png")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The start and end of the process alone: kestrel-chart --version.
void ChartCommandStart(benchmark::State& state) {
  for (auto _ : state) {
    if (!RunChartCommand({"--version"})) state.SkipWithError("kestrel-chart failed");
  }
}
BENCHMARK(ChartCommandStart)->Unit(benchmark::kMillisecond)->UseRealTime();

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
