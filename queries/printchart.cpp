// F9 with --extras: the chart of the current view under a file name of its
// own, and the status line that names it or says why it was not written.
#include "queries/printchart.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "chart/chart.h"
#include "chart/page.h"
#include "digidb/digifile.h"
#include "digidb/programnetwork.h"
#include "map/outofservice.h"
#include "map/view.h"
#include "queries/lastroute.h"
#include "screen/status.h"

namespace kestrel {

namespace {

// The status line holds 79 characters from x 1.
constexpr std::size_t StatusColumns = 79;
constexpr int MostNumberedNames = 99;
constexpr std::string_view ChartSuffix = ".pdf";

// "kestrel-YYYYMMDD-HHMMSS" for the local time `when`.
std::string ChartStem(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stem[64];
  std::strftime(stem, sizeof stem, "kestrel-%Y%m%d-%H%M%S", &local);
  return stem;
}

bool NameTaken(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0;
}

// The first of the time's names that no file of the folder holds yet; empty
// when all are taken.
std::string FreeChartName(std::time_t when) {
  const std::string stem = ChartStem(when);
  const std::string first = stem + std::string(ChartSuffix);
  if (!NameTaken(first)) return first;
  for (int k = 2; k <= MostNumberedNames; ++k) {
    const std::string name = stem + "-" + std::to_string(k) + std::string(ChartSuffix);
    if (!NameTaken(name)) return name;
  }
  return "";
}

// A message of the chart library on the status line: printable ASCII only,
// cut where the line ends.
void ShowChartStatus(const std::string& text) {
  std::string shown;
  for (char ch : text) {
    if (ch >= ' ' && ch <= '~') shown += ch;
  }
  ShowStatus(shown.substr(0, StatusColumns).c_str());
}

}  // namespace

std::string ChartFileName(std::time_t when) {
  return ChartStem(when) + std::string(ChartSuffix);
}

void PrintChart() {
  const std::time_t now = std::time(nullptr);
  ChartRequest request(ProgramNetwork);
  request.ListName = DigiFileName;
  request.Area = ViewWindow;
  request.Paper = Paper::A4;
  request.Landscape = LandscapeFits(request.Area);
  request.Date = static_cast<std::int64_t>(now);
  request.OutOfService = UserOutOfService;
  request.Route = LastRoute;
  request.Replace = false;
  const std::string name = FreeChartName(now);
  std::string error = "every name " + ChartFileName(now) + " to -" +
                      std::to_string(MostNumberedNames) + " is taken";
  if (!name.empty() && WriteChart(request, name, error)) {
    ShowChartStatus("Karte gespeichert: " + name);
  } else {
    // The name is the program's own choice; the line keeps room for the reason.
    if (!name.empty() && error.starts_with(name + " ")) error.erase(0, name.size() + 1);
    ShowChartStatus("Karte nicht gespeichert: " + error);
  }
}

}  // namespace kestrel
