// Parsing kestrel-chart's options; every value is checked here, so that a
// mistake is said before the list is read.
#include "tools/chart/options.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "chart/bands.h"
#include "geo/views.h"
#include "tools/common/texts.h"

namespace kestrel {

namespace {

bool ParseNumber(const std::string& text, double& value) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

GeoWindow ParseBox(const std::string& text) {
  const std::vector<std::string> parts = SplitCommas(text);
  double v[4];
  const std::string bad =
      "--bbox needs W,S,E,N in degrees (west < east, south < north), not \"" + text + "\"";
  if (parts.size() != 4) throw ChartUsageError{bad};
  for (int i = 0; i < 4; ++i) {
    if (!ParseNumber(parts[i], v[i])) throw ChartUsageError{bad};
  }
  const double west = v[0], south = v[1], east = v[2], north = v[3];
  if (!(west + 0.01 <= east && south + 0.01 <= north))
    throw ChartUsageError{bad + "; at least 0.01 degrees each way"};
  if (west < -180 || east > 180 || south < -85 || north > 85) {
    throw ChartUsageError{"--bbox: longitudes lie from -180 to 180, latitudes from -85 to 85: \"" +
                          text + "\""};
  }
  return {west, east, south, north};
}

std::int64_t ParseDate(const std::string& text) {
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%Y-%m-%d", &tm);
  if (end == nullptr || *end != '\0' || text.size() != 10) {
    throw ChartUsageError{"--date needs a date as YYYY-MM-DD, not \"" + text + "\""};
  }
  return static_cast<std::int64_t>(timegm(&tm));
}

Paper ParsePaper(const std::string& text) {
  std::string key;
  for (char c : text) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (key == "a4") return Paper::A4;
  if (key == "a3") return Paper::A3;
  if (key == "a2") return Paper::A2;
  if (key == "letter") return Paper::Letter;
  throw ChartUsageError{"--paper is A4, A3, A2 or letter, not \"" + text + "\""};
}

LabelMode ParseLabels(const std::string& text) {
  if (text == "auto") return LabelMode::Auto;
  if (text == "all") return LabelMode::All;
  if (text == "none") return LabelMode::None;
  throw ChartUsageError{"--labels is all, none or auto, not \"" + text + "\""};
}

}  // namespace

ChartOptions ParseChartOptions(const std::vector<std::string>& args) {
  ChartOptions o;
  bool area_given = false, radius_given = false, file_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--name VALUE" or "--name=VALUE".
    auto value = [&](const char* name) -> std::optional<std::string> {
      const std::size_t length = std::strlen(name);
      if (arg == name) {
        if (i + 1 == args.size()) throw ChartUsageError{std::string(name) + " needs a value"};
        return args[++i];
      }
      if (arg.size() > length && arg.compare(0, length, name) == 0 && arg[length] == '=')
        return arg.substr(length + 1);
      return std::nullopt;
    };
    auto one_area = [&](const char* name) {
      if (area_given)
        throw ChartUsageError{std::string(name) + ": give one of --view, --bbox and --around"};
      area_given = true;
    };
    if (arg == "--help" || arg == "-h") {
      o.Help = true;
    } else if (arg == "--version") {
      o.Version = true;
    } else if (arg == "--landscape") {
      o.Landscape = true;
    } else if (arg == "--plain") {
      o.Plain = true;
    } else if (arg == "--route") {
      if (!o.Route.empty()) throw ChartUsageError{"--route is given twice"};
      if (i + 2 >= args.size()) throw ChartUsageError{"--route needs two calls, FROM and TO"};
      o.Route = {args[i + 1], args[i + 2]};
      i += 2;
    } else if (auto file = value("--file")) {
      if (file_given) throw ChartUsageError{"--file is given twice"};
      o.File = *file;
      file_given = true;
    } else if (auto out = (arg == "-o" ? value("-o") : value("--output"))) {
      if (!o.Output.empty()) throw ChartUsageError{"-o is given twice"};
      if (out->empty()) throw ChartUsageError{"-o needs a file name"};
      o.Output = *out;
    } else if (auto view = value("--view")) {
      one_area("--view");
      if (view->size() != 1 || (*view)[0] < '0' || (*view)[0] > '5') {
        throw ChartUsageError{"--view is a number from 0 to 5, not \"" + *view + "\""};
      }
      o.Area = WindowOf(ViewRowForKey((*view)[0]));
    } else if (auto box = value("--bbox")) {
      one_area("--bbox");
      o.Area = ParseBox(*box);
    } else if (auto call = value("--around")) {
      one_area("--around");
      o.Around = *call;
    } else if (auto radius = value("--radius")) {
      if (!ParseNumber(*radius, o.RadiusKm) || o.RadiusKm < 1 || o.RadiusKm > 3000) {
        throw ChartUsageError{"--radius is a number of km from 1 to 3000, not \"" + *radius + "\""};
      }
      radius_given = true;
    } else if (auto paper = value("--paper")) {
      o.PaperSize = ParsePaper(*paper);
    } else if (auto dpi = value("--dpi")) {
      if (!ParseNumber(*dpi, o.Dpi) || o.Dpi < 10 || o.Dpi > 1200) {
        throw ChartUsageError{"--dpi is a number from 10 to 1200, not \"" + *dpi + "\""};
      }
    } else if (auto title = value("--title")) {
      o.Title = *title;
    } else if (auto labels = value("--labels")) {
      o.Labels = ParseLabels(*labels);
    } else if (auto avoid = value("--avoid")) {
      for (const std::string& c : SplitCommas(*avoid)) o.Avoid.push_back(c);
    } else if (auto band = value("--band")) {
      if (o.Selection) throw ChartUsageError{"give one of --band and --freq, once"};
      o.Selection = BandNamed(*band);
      if (!o.Selection)
        throw ChartUsageError{"--band is one of " + KnownBandNames() + ", not \"" + *band + "\""};
    } else if (auto freq = value("--freq")) {
      if (o.Selection) throw ChartUsageError{"give one of --band and --freq, once"};
      double mhz = 0;
      if (!ParseNumber(*freq, mhz) || mhz <= 0)
        throw ChartUsageError{"--freq is a frequency in MHz, not \"" + *freq + "\""};
      o.Selection = SingleFrequency(mhz);
    } else if (auto date = value("--date")) {
      o.Date = ParseDate(*date);
    } else {
      throw ChartUsageError{arg.size() > 1 && arg[0] == '-' ? "unknown option " + arg
                                                            : "unexpected argument " + arg};
    }
  }
  if (o.Help || o.Version) return o;
  if (o.Output.empty())
    throw ChartUsageError{"-o FILE is needed: the chart's file, .pdf, .svg or .png"};
  if (radius_given && !o.Around) throw ChartUsageError{"--radius goes with --around CALL"};
  if (!o.Avoid.empty() && o.Route.empty())
    throw ChartUsageError{"--avoid goes with --route FROM TO"};
  return o;
}

}  // namespace kestrel
