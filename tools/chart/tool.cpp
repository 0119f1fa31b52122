// kestrel-chart: the options, the list, the calls, the route, then the chart
// and a line that says what it holds.
#include "tools/chart/tool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numbers>

#include "chart/chart.h"
#include "chart/text.h"
#include "digidb/digifile.h"
#include "digidb/routeplan.h"
#include "geo/greatcircle.h"
#include "heard/heardfile.h"
#include "heard/stale.h"
#include "heard/utctime.h"
#include "runtime/commandline.h"
#include "runtime/console.h"
#include "tools/chart/options.h"
#include "tools/common/calls.h"
#include "tools/common/listread.h"
#include "tools/common/texts.h"
#include "tools/common/toollist.h"

namespace kestrel {

namespace {

using chart_tool::Options;

constexpr const char* Tool = "kestrel-chart";

constexpr const char* Usage =
    "usage: kestrel-chart [--view N | --bbox W,S,E,N | --around CALL [--radius KM]]\n"
    "                     [--paper A4|A3|A2|letter] [--landscape] [--dpi N] [--plain]\n"
    "                     [--title TEXT] [--labels auto|all|none] [--date YYYY-MM-DD]\n"
    "                     [--route FROM TO [--avoid CALL[,CALL...]]]\n"
    "                     [--band BAND | --freq MHZ] [--heard HEARD [--stale-days N]]\n"
    "                     -o OUT.pdf|OUT.svg|OUT.png\n"
    "                     [FILE | --file FILE]\n"
    "       kestrel-chart --help | --version\n";

// ListChoiceHelp is spliced in between the two literals, so the text is a std::string and not a
// literal like Usage.
const std::string Help =
    std::string(
        "\n"
        "Draws a digipeater list, read as the map reads it, as a chart to print:\n"
        "real coasts and today's borders (Natural Earth), the locator grid, every\n"
        "digipeater as a marker whose shape and colour give its kind, its call beside\n"
        "it, the links, a legend with counts, a scale bar, the list's name and the\n"
        "date. The ending of OUT's name chooses PDF, SVG or PNG.\n"
        "\n") +
    ListChoiceHelp +
    "--view N            one of the map's regions, by number or name: 0 europe\n"
    "                    (the default), 1 germany, 2 swiss-austria, 3 france-spain,\n"
    "                    4 benelux, 5 england.\n"
    "--bbox W,S,E,N      the area between these longitudes and latitudes,\n"
    "                    anywhere on the globe. A chart with --route widens its\n"
    "                    area to hold every hop.\n"
    "--around CALL       the area within --radius KM (default 100) of a\n"
    "                    digipeater.\n"
    "--paper PAPER       the sheet, default A4 upright; --landscape on its side.\n"
    "--dpi N             the resolution of a PNG (default 150).\n"
    "--plain             land and sea left white, for toner.\n"
    "--title TEXT        the title (default \"Packet-radio network\").\n"
    "--labels MODE       auto: the calls that find room beside their marker\n"
    "                    (the legend counts those left out); all: every call,\n"
    "                    overlapping where it must; none: no calls.\n"
    "--route FROM TO     the route with the fewest hops, the one kestrel-route and\n"
    "                    the map's F6 find, drawn thick with its hops numbered and\n"
    "                    listed in a table; --avoid CALLS keeps it off these\n"
    "                    digipeaters, which are drawn crossed out.\n"
    "--band BAND         only the digipeaters of a band (2m, 70cm, 23cm, ...) and\n"
    "                    their links in full, the others faint; --freq MHZ the\n"
    "                    same for one frequency.\n"
    "--date DATE         the date on the chart; without it SOURCE_DATE_EPOCH when\n"
    "                    set, else today.\n"
    "--heard HEARD       the digipeaters and links the heard file HEARD (of\n"
    "                    kestrel-heard) did not hear within --stale-days N days\n"
    "                    (default 30) of its newest time drawn pale and dotted,\n"
    "                    with that date in the legend.\n"
    "\n"
    "Links listed on both digipeaters' lines are drawn solid, links listed by one\n"
    "side only dashed.\n"
    "\n"
    "Exit status: 0 the chart written, 1 no route between the two calls, 2 a bad\n"
    "option, call, area or file; on a failure no file is left behind.\n";

// ChartCommand keeps the pointer from Help.c_str(), so Help has to be defined above it and never
// changed afterwards.
const CommandText ChartCommand{Tool, Usage, Help.c_str()};

// For failures found after the options were parsed. Callers pass the bare message; the tool's name
// in front and the line end are added here.
ToolRun Failed(const std::string& message) {
  ToolRun run;
  run.Status = BadRequest;
  run.Err = std::string(Tool) + ": " + message + "\n";
  return run;
}

// --date, else SOURCE_DATE_EPOCH, else the clock. A SOURCE_DATE_EPOCH that is
// no count of seconds within the years 1970 to 9999 is passed over with a
// warning in `notes`; an empty one is taken as unset.
std::int64_t ChartDate(const Options& o, std::string& notes) {
  if (o.Date) return *o.Date;
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch != nullptr && *epoch != '\0') {
    const std::string text = epoch;
    // The digit test shuts out signs and blanks, and twelve digits always fit a long long, so
    // std::stoll below cannot throw. "-5" fails the first test, a thirteen-digit count the second,
    // even one with leading zeros.
    if (text.size() <= 12 && text.find_first_not_of("0123456789") == std::string::npos) {
      const long long seconds = std::stoll(text);
      if (seconds <= LastChartSecond) return seconds;
    }
    // The value is cut to 40 bytes before it is escaped, so the cut cannot fall inside an escape.
    notes += std::string(Tool) + ": SOURCE_DATE_EPOCH \"" +
             WithControlsEscaped(text.substr(0, 40)) + (text.size() > 40 ? "..." : "") +
             "\" is no count of seconds from 1970 to 9999-12-31; today's date is used\n";
  }
  // std::time gives -1 when it fails, which the clamp turns into 0, the first second of 1970.
  return std::clamp<std::int64_t>(std::time(nullptr), 0, LastChartSecond);
}

// The area within `km` of a digipeater.
GeoWindow AroundDigi(const Digipeater& digi, double km) {
  const double lat = digi.Lat, lon = digi.Lon;
  // The divisor is the length of one degree of latitude, about 111 km, so the default 100 km gives
  // about 0.9 degrees to the north and to the south.
  const double dlat = km / (EarthRadiusKm * std::numbers::pi / 180);
  // Degrees of longitude shrink with the cosine of the latitude: at 60 degrees the cosine is 0.5
  // and dlon is twice dlat. The floor of 0.05 keeps dlon to at most twenty times dlat, where the
  // cosine near a pole would drive it towards infinity.
  const double dlon = dlat / std::max(0.05, std::cos(lat * std::numbers::pi / 180));
  // The order is west, east, south, north, unlike the W,S,E,N of --bbox. An area that reaches over
  // the 180th meridian is cut there, not wrapped: longitude 179.5 with a dlon of 1 runs from 178.5
  // to 180.
  return {std::max(-180.0, lon - dlon), std::min(180.0, lon + dlon), std::max(-85.0, lat - dlat),
          std::min(85.0, lat + dlat)};
}

// True at the first entry with a call. Entries start at 1 and DigiCount is the last one; lines
// with a blank call do not count, so a list of nothing but such lines is refused like an empty
// one.
bool HoldsDigipeaters(const Network& net) {
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (!TrimTrailingBlanks(net.Digis[n].Call).empty()) return true;
  }
  return false;
}

// Only 1 takes the singular; 0 reads "0 links".
std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Builds one line such as "out.pdf: 12 digipeaters, 15 links, 10 calls written, 2 left out for
// lack of room". The counts come from what WriteChart reported as drawn, not from the list. The
// calls are not mentioned under --labels none, and the part on stale entries appears only when
// marks were set, even if both its counts are 0.
std::string Report(const Options& o, const ChartContents& c,
                   const std::optional<StaleMarks>& stale) {
  std::string text = WithControlsEscaped(o.Output) + ": " +
                     Counted(c.Markers.size(), "digipeater", "digipeaters") + ", " +
                     Counted(static_cast<std::size_t>(c.LinksDrawn), "link", "links");
  if (o.Labels != LabelMode::None) {
    text += ", " + Counted(c.Labels.size(), "call", "calls") + " written";
    if (c.LabelsLeftOut > 0)
      text += ", " + std::to_string(c.LabelsLeftOut) + " left out for lack of room";
  }
  if (stale) {
    text += "; " + Counted(static_cast<std::size_t>(c.StaleMarkers), "digipeater", "digipeaters") +
            " and " + Counted(static_cast<std::size_t>(c.StaleLinks), "link", "links") +
            " not heard since " + stale->Since;
  }
  return text + "\n";
}

// The chart `o` asks for, of the list `file`.
ToolRun AnswerOnList(const Options& o, const std::string& file) {
  ToolRun run;
  const std::unique_ptr<ListRead> list = ReadListOrFail(file, Tool, run);
  // After a failed read, the run that was handed to ReadListOrFail goes back as it stands.
  if (!list) return run;
  // A reference into *list, so the list has to live until the chart is written.
  const Network& net = list->Net;
  if (!HoldsDigipeaters(net)) return Failed(file + " holds no digipeater");

  ChartRequest request(net);
  request.ListName = file;
  request.Paper = o.PaperSize;
  request.Landscape = o.Landscape;
  request.Dpi = o.Dpi;
  request.Title = o.Title;
  std::string notes;  // the calls taken without their SSID, a date passed over
  // Taken before the calls are looked up, so a warning about the date stands first in the notes.
  request.Date = ChartDate(o, notes);
  request.Plain = o.Plain;
  request.Labels = o.Labels;
  request.Selection = o.Selection;
  // Without --view or --bbox the request keeps its own default area. An area from --around, set
  // below, replaces this one.
  if (o.Area) request.Area = *o.Area;
  if (o.Around) {
    const RequestDigis around = LookUpRequest(net, {*o.Around}, "--around", {});
    if (!around.Error.empty()) return Failed(around.Error);
    notes += NoteLines(around, Tool);
    // Ends holds the entry numbers of the calls looked up, here just one. It is read only once
    // Error is known to be empty.
    request.Area = AroundDigi(net.Digis[around.Ends[0]], o.RadiusKm);
  }

  if (!o.Route.empty()) {
    const RequestDigis digis = LookUpRequest(net, o.Route, "--route", o.Avoid);
    if (!digis.Error.empty()) {
      ToolRun failed = Failed(digis.Error);
      failed.Err.insert(0, notes);
      return failed;
    }
    notes += NoteLines(digis, Tool);
    const std::vector<int>& ends = digis.Ends;
    // The same set keeps PlanRoute off the avoided digipeaters and goes to the chart, which draws
    // them crossed out.
    request.OutOfService = digis.Out;
    const PlannedRoute route = PlanRoute(net, ends[0], ends[1], request.OutOfService);
    if (!route.Found()) {
      // Not sent through Failed, since a missing route has an exit status of its own: a script can
      // tell it from a bad request. The return comes before WriteChart, so OUT is not touched.
      run.Status = ChartNoRoute;
      run.Err = notes + std::string(Tool) + ": no route from " +
                Cp437ToUtf8(TrimTrailingBlanks(net.Digis[ends[0]].Call)) + " to " +
                Cp437ToUtf8(TrimTrailingBlanks(net.Digis[ends[1]].Call)) + "; no chart written\n";
      return run;
    }
    for (const RouteHop& hop : route.Hops)
      request.Route.push_back(static_cast<std::int16_t>(hop.Digi));
    // Widens the area chosen so far, so it has to come after --view, --bbox and --around and after
    // the hops are filled in.
    request.Area = AreaHoldingRoute(net, request.Area, request.Route);
  }

  if (o.Heard) {
    std::vector<HeardLink> heard;
    std::string reason;
    if (!ReadHeardFile(*o.Heard, heard, reason)) return Failed(WithControlsEscaped(reason));
    // A heard file without links has no newest time to count the days back from. Stale then stays
    // unset, and Report leaves out its part on it.
    if (!heard.empty()) {
      const StaleEntries stale = FindStale(net, heard, o.StaleDays);
      // The cutoff's date is stored as text, and Report prints this same text after "not heard
      // since".
      request.Stale = StaleMarks{UtcDateText(stale.Cutoff), stale.Digis, stale.Links};
    }
  }

  std::string error;
  ChartContents contents;
  // Fills `contents` for Report on success and `error` on failure. A failure puts the notes
  // gathered so far in front of its own message.
  if (!WriteChart(request, o.Output, error, &contents)) {
    ToolRun failed = Failed(error);
    failed.Err.insert(0, notes);
    return failed;
  }
  ToolRun written = Printed(ChartWritten, Report(o, contents, request.Stale));
  // Notes are warnings: they go to standard error while the status stays ChartWritten.
  written.Err = notes;
  return written;
}

}  // namespace

ToolRun RunChartTool(const std::vector<std::string>& args) {
  Options o;
  try {
    o = chart_tool::ParseOptions(args);
  } catch (const UsageError& error) {
    return Refused(RefusalText(ChartCommand, error.Text));
  }
  // Help and version are answered before a list is chosen, so they need no list at all.
  if (o.Request == CommandRequest::Help) return Printed(ChartWritten, HelpText(ChartCommand));
  if (o.Request == CommandRequest::Version) return Printed(ChartWritten, VersionText(ChartCommand));

  const ToolList chosen = ChooseToolList(o.File, Tool);
  ToolRun run = AnswerOnList(o, chosen.Path);
  // The note on the choice of list leads standard error whether the chart was written or not.
  run.Err.insert(0, chosen.Note);
  return run;
}

}  // namespace kestrel
