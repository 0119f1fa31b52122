// The command line of kestrel-chart, parsed but not yet looked up in the list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "heard/stale.h"
#include "runtime/commandline.h"

namespace kestrel::chart_tool {

struct Options {
  CommandRequest Request = CommandRequest::Run;
  std::optional<std::string> File;  // FILE or --file FILE
  std::string Output;
  std::optional<GeoWindow> Area;  // --view or --bbox
  std::optional<std::string> Around;
  double RadiusKm = 100;
  Paper PaperSize = Paper::A4;
  bool Landscape = false;
  double Dpi = 150;
  bool Plain = false;
  std::string Title;
  LabelMode Labels = LabelMode::Auto;
  std::vector<std::string> Route;  // FROM TO
  std::vector<std::string> Avoid;
  std::optional<FrequencySelection> Selection;
  std::optional<std::int64_t> Date;  // --date, seconds since 1970 UTC
  std::optional<std::string> Heard;  // --heard, the heard file
  int StaleDays = DefaultStaleDays;
};

// Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

}  // namespace kestrel::chart_tool
