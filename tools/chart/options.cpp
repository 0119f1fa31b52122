// Parsing kestrel-chart's options; every value is checked here, so that a
// mistake is said before the list is read.
#include "tools/chart/options.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "chart/bands.h"
#include "geo/views.h"
#include "tools/common/texts.h"

namespace kestrel::chart_tool {

namespace {

// strtod skips leading blanks, so they are refused beforehand, and the end pointer must reach the
// end of the text, which refuses "12km". isfinite turns away "inf", "nan" and overflows such as
// 1e999. value may be overwritten even when the result is false.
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
  if (parts.size() != 4) throw UsageError{bad};
  for (int i = 0; i < 4; ++i) {
    if (!ParseNumber(parts[i], v[i])) throw UsageError{bad};
  }
  const double west = v[0], south = v[1], east = v[2], north = v[3];
  // Also refuses a box whose west is greater than its east, so none can cross the 180th meridian:
  // 170,-10,-170,10 fails. A box from 5 to 5.005 fails too, as 5.01 is beyond 5.005.
  if (!(west + 0.01 <= east && south + 0.01 <= north))
    throw UsageError{bad + "; at least 0.01 degrees each way"};
  // West is below east and south below north by now, so testing the outer side of each edge bounds
  // all four values.
  if (west < -180 || east > 180 || south < -85 || north > 85) {
    throw UsageError{"--bbox: longitudes lie from -180 to 180, latitudes from -85 to 85: \"" +
                     text + "\""};
  }
  // The option's order is W,S,E,N, but the window takes both longitudes first, then both
  // latitudes.
  return {west, east, south, north};
}

// A date of the years 1970 to 9999 that the calendar has: 2024-02-31 is none.
std::int64_t ParseDate(const std::string& text) {
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%Y-%m-%d", &tm);
  // strptime also takes single-digit months and days; the length test refuses 2024-2-3, which has
  // 8 characters.
  if (end == nullptr || *end != '\0' || text.size() != 10) {
    throw UsageError{"--date needs a date as YYYY-MM-DD, not \"" + text + "\""};
  }
  // timegm normalises tm in place: 2024-02-31 becomes 2024-03-02. The copy keeps what was typed,
  // so a changed day or month shows a date the calendar lacks.
  const std::tm given = tm;
  const std::time_t seconds = timegm(&tm);
  // tm_year counts from 1900, so 70 is 1970 and 8099 is 9999.
  if (given.tm_year < 70 || given.tm_year > 9999 - 1900 || tm.tm_mday != given.tm_mday ||
      tm.tm_mon != given.tm_mon) {
    throw UsageError{"--date needs a real date from 1970-01-01 to 9999-12-31, not \"" + text +
                     "\""};
  }
  return static_cast<std::int64_t>(seconds);
}

Paper ParsePaper(const std::string& text) {
  std::string key;
  // Paper names match in any case, unlike the values of --view and --labels. The cast is needed
  // because tolower is undefined for negative char values.
  for (char c : text) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (key == "a4") return Paper::A4;
  if (key == "a3") return Paper::A3;
  if (key == "a2") return Paper::A2;
  if (key == "letter") return Paper::Letter;
  throw UsageError{"--paper is A4, A3, A2 or letter, not \"" + text + "\""};
}

// The views by name, in the order of their keys 0 to 5.
constexpr const char* ViewNames[] = {"europe",       "germany", "swiss-austria",
                                     "france-spain", "benelux", "england"};

// The key of the view a --view value names by its digit or its name.
char ViewKeyOf(const std::string& text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '5') return text[0];
  // The position in ViewNames is the key: "benelux" at index 4 gives '4'. Reordering the names
  // would select other views, and the bound 6 must follow the array's length.
  for (int i = 0; i < 6; ++i) {
    if (text == ViewNames[i]) return static_cast<char>('0' + i);
  }
  std::string names;
  for (const char* name : ViewNames) names += std::string(names.empty() ? "" : ", ") + name;
  throw UsageError{"--view is a number from 0 to 5 or one of " + names + ", not \"" + text + "\""};
}

LabelMode ParseLabels(const std::string& text) {
  if (text == "auto") return LabelMode::Auto;
  if (text == "all") return LabelMode::All;
  if (text == "none") return LabelMode::None;
  throw UsageError{"--labels is all, none or auto, not \"" + text + "\""};
}

}  // namespace

// Works in two passes: the callback stores and checks each option as it comes, then the rules
// between options are tested once all are known, so their order on the command line does not
// matter. Mistakes are thrown as UsageError, so a half-filled Options is not returned for them.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  bool area_given = false, radius_given = false;
  std::optional<std::string> file_option;
  std::optional<std::string> stale_days;
  const CommandLine line =
      ParseCommandLine(args, args.size(), [&](std::string_view arg, OptionValues& values) {
        // Shared by the three options that choose the area; it also refuses the same one given
        // twice.
        auto one_area = [&](const char* name) {
          if (area_given)
            throw UsageError{std::string(name) + ": give one of --view, --bbox and --around"};
          area_given = true;
        };
        if (arg == "--landscape") {
          o.Landscape = true;
        } else if (arg == "--plain") {
          o.Plain = true;
        } else if (arg == "--route") {
          if (!o.Route.empty()) throw UsageError{"--route is given twice"};
          o.Route = values.Following(2, "--route needs two calls, FROM and TO");
        } else if (TakeListOption(values, file_option)) {
        } else if (auto out = (arg == "-o" ? values.Value("-o") : values.Value("--output"))) {
          // An empty Output stands for "not given yet", both here and in the final check, which is
          // why an empty file name is refused.
          if (!o.Output.empty()) throw UsageError{"-o is given twice"};
          if (out->empty()) throw UsageError{"-o needs a file name"};
          o.Output = *out;
        } else if (auto view = values.Value("--view")) {
          one_area("--view");
          // A named view is turned into its window at once, so --view and --bbox both end up in
          // Area.
          o.Area = WindowOf(ViewRowForKey(ViewKeyOf(*view)));
        } else if (auto box = values.Value("--bbox")) {
          one_area("--bbox");
          o.Area = ParseBox(*box);
        } else if (auto call = values.Value("--around")) {
          one_area("--around");
          o.Around = *call;
        } else if (auto radius = values.Value("--radius")) {
          // The number is parsed straight into the result; a value out of range throws, so it does
          // not get back to the caller.
          if (!ParseNumber(*radius, o.RadiusKm) || o.RadiusKm < 1 || o.RadiusKm > 3000) {
            throw UsageError{"--radius is a number of km from 1 to 3000, not \"" + *radius + "\""};
          }
          radius_given = true;
        } else if (auto paper = values.Value("--paper")) {
          o.PaperSize = ParsePaper(*paper);
        } else if (auto dpi = values.Value("--dpi")) {
          if (!ParseNumber(*dpi, o.Dpi) || o.Dpi < 10 || o.Dpi > 1200) {
            throw UsageError{"--dpi is a number from 10 to 1200, not \"" + *dpi + "\""};
          }
        } else if (auto title = values.Value("--title")) {
          o.Title = *title;
        } else if (auto labels = values.Value("--labels")) {
          o.Labels = ParseLabels(*labels);
        } else if (auto avoid = values.Value("--avoid")) {
          // Repeated --avoid options add to the list instead of replacing it.
          for (const std::string& c : SplitCommas(*avoid)) o.Avoid.push_back(c);
        } else if (auto band = values.Value("--band")) {
          // Both --band and --freq fill Selection, so this one test catches either given twice as
          // well as the two together.
          if (o.Selection) throw UsageError{"give one of --band and --freq, once"};
          o.Selection = BandNamed(*band);
          if (!o.Selection)
            throw UsageError{"--band is one of " + KnownBandNames() + ", not \"" + *band + "\""};
        } else if (auto freq = values.Value("--freq")) {
          if (o.Selection) throw UsageError{"give one of --band and --freq, once"};
          double mhz = 0;
          if (!ParseNumber(*freq, mhz) || mhz <= 0)
            throw UsageError{"--freq is a frequency in MHz, not \"" + *freq + "\""};
          o.Selection = SingleFrequency(mhz);
        } else if (auto date = values.Value("--date")) {
          o.Date = ParseDate(*date);
        } else if (auto heard = values.Value("--heard")) {
          if (o.Heard) throw UsageError{"--heard is given twice"};
          o.Heard = *heard;
        } else if (auto days = values.Value("--stale-days")) {
          // Kept as text until the end, because whether it is allowed depends on --heard, which
          // may come later. When repeated, the last one counts.
          stale_days = *days;
        } else {
          return false;
        }
        return true;
      });
  o.Request = line.Request;
  // Any request other than a run returns before the checks below, so it does not need -o.
  if (o.Request != CommandRequest::Run) return o;
  // The one operand is the list.
  if (line.Operands.size() > 1) throw UsageError{"unexpected argument " + line.Operands[0]};
  // A null pointer stands for no operand; otherwise NamedList gets both ways of naming the list.
  o.File = NamedList(file_option, line.Operands.empty() ? nullptr : &line.Operands[0]);
  if (o.Output.empty()) throw UsageError{"-o FILE is needed: the chart's file, .pdf, .svg or .png"};
  // RadiusKm alone cannot show whether the option was given, hence the separate flag.
  if (radius_given && !o.Around) throw UsageError{"--radius goes with --around CALL"};
  if (!o.Avoid.empty() && o.Route.empty()) throw UsageError{"--avoid goes with --route FROM TO"};
  if (stale_days) {
    if (!o.Heard) throw UsageError{"--stale-days goes with --heard"};
    if (!ParseStaleDays(*stale_days, o.StaleDays)) {
      throw UsageError{"--stale-days is a whole number of days from 0 to 36500, not \"" +
                       *stale_days + "\""};
    }
  }
  return o;
}

}  // namespace kestrel::chart_tool
