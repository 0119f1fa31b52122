// The command line of kestrel-route: options, the list, the calls, then one
// of the three questions.
#include "tools/route/tool.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "digidb/capacities.h"
#include "digidb/digifile.h"
#include "digidb/typedcall.h"
#include "runtime/textfile.h"
#include "tools/common/listread.h"
#include "tools/common/texts.h"
#include "tools/route/reports.h"

namespace kestrel {

namespace {

constexpr const char* Tool = "kestrel-route";

constexpr const char* Usage =
    "usage: kestrel-route [--file FILE] [--avoid CALL[,CALL...]] [--alternatives N]\n"
    "                     [--json | --geojson] FROM TO\n"
    "       kestrel-route [--file FILE] [--avoid CALL[,CALL...]] [--json] --reach FROM\n"
    "       kestrel-route [--file FILE] [--json] --weak-points\n"
    "       kestrel-route --help | --version\n";

constexpr const char* Help =
    "\n"
    "Plans routes over the links of a digipeater list (default digimap.dat in the\n"
    "current folder), read as the map reads it. Calls are typed in any case, as on\n"
    "the map; when several lines carry the same call, the last one counts.\n"
    "\n"
    "FROM TO             the route with the fewest hops, the one the map draws for\n"
    "                    F6, however long: every digipeater with its locator,\n"
    "                    class and frequency, and the length (great circle between\n"
    "                    the locator centres) and bearing of the hop to it.\n"
    "--avoid CALLS       the same with these digipeaters out of service (a comma-\n"
    "                    separated list; the option may be given more than once).\n"
    "--alternatives N    up to N further routes, each the fewest-hop route that\n"
    "                    shares no intermediate digipeater with the routes before\n"
    "                    it (after a direct link: one that is not that link).\n"
    "--reach FROM        every digipeater with its hops from FROM and the next\n"
    "                    digipeater on the way, by hops; then those not reached.\n"
    "--weak-points       the digipeaters and links whose loss cuts digipeaters off,\n"
    "                    most cut off first, the first five of them named.\n"
    "--json              the answer as JSON; --geojson: a route's hops as GeoJSON\n"
    "                    LineStrings (route 0 the fewest-hop route, 1.. alternatives).\n"
    "--file FILE         the list to read.\n"
    "\n"
    "Links count in the direction the list gives them, as routes use them: a link\n"
    "only one side lists carries routes from that side only. A weak point splits a\n"
    "group of digipeaters that could all reach one another both ways; a lost link\n"
    "is lost in every direction listed. Of the parts left, the largest (on a tie\n"
    "the one with the first line) keeps the network; the digipeaters of the other\n"
    "parts are cut off: each has lost its route to that part or its route from it.\n"
    "Digipeaters reached over one-sided links only belong to no such group.\n"
    "\n"
    "Exit status: 0 a route or table printed, 1 no route, 2 a bad call, a bad\n"
    "option or a list that cannot be read.\n";

enum class Mode { Route, Reach, WeakPoints };
enum class Format { Text, Json, GeoJson };

struct Options {
  Mode mode = Mode::Route;
  Format format = Format::Text;
  std::string file = DefaultDigiFileName;
  std::vector<std::string> avoid;
  std::optional<int> alternatives;
  std::vector<std::string> calls;  // FROM TO, or FROM of --reach
  bool help = false;
  bool version = false;
};

struct UsageError {
  std::string Text;
};

int ParseCount(const std::string& text) {
  if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    throw UsageError{"--alternatives needs a number from 0 to " + std::to_string(MaxDigis) + ", not \"" + text + "\""};
  }
  const int count = std::stoi(text);
  if (count > MaxDigis) {
    throw UsageError{"--alternatives needs a number from 0 to " + std::to_string(MaxDigis) + ", not \"" + text + "\""};
  }
  return count;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  bool reach = false;
  bool weak = false;
  bool json = false;
  bool geojson = false;
  bool file_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--name VALUE" or "--name=VALUE".
    auto value = [&](const char* name) -> std::optional<std::string> {
      const std::size_t length = std::strlen(name);
      if (arg == name) {
        if (i + 1 == args.size()) throw UsageError{std::string(name) + " needs a value"};
        return args[++i];
      }
      if (arg.size() > length && arg.compare(0, length, name) == 0 && arg[length] == '=') return arg.substr(length + 1);
      return std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--json") {
      json = true;
    } else if (arg == "--geojson") {
      geojson = true;
    } else if (arg == "--weak-points") {
      weak = true;
    } else if (auto file = value("--file")) {
      if (file_given) throw UsageError{"--file is given twice"};
      o.file = *file;
      file_given = true;
    } else if (auto avoid = value("--avoid")) {
      for (const std::string& call : SplitCommas(*avoid)) o.avoid.push_back(call);
    } else if (auto count = value("--alternatives")) {
      if (o.alternatives) throw UsageError{"--alternatives is given twice"};
      o.alternatives = ParseCount(*count);
    } else if (auto from = value("--reach")) {
      if (reach) throw UsageError{"--reach is given twice"};
      reach = true;
      o.calls.push_back(*from);
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option " + arg};
    } else {
      if (reach) throw UsageError{"--reach takes one call; " + arg + " is one too many"};
      o.calls.push_back(arg);
    }
  }
  if (o.help || o.version) return o;
  if (json && geojson) throw UsageError{"--json and --geojson exclude each other"};
  if (reach && weak) throw UsageError{"--reach and --weak-points exclude each other"};
  o.format = json ? Format::Json : geojson ? Format::GeoJson : Format::Text;
  if (reach || weak) {
    const char* mode = reach ? "--reach" : "--weak-points";
    if (geojson) throw UsageError{std::string("--geojson is for a route, not for ") + mode};
    if (o.alternatives) throw UsageError{std::string("--alternatives is for a route, not for ") + mode};
  }
  if (weak) {
    if (!o.avoid.empty()) throw UsageError{"--avoid is for a route or --reach, not for --weak-points"};
    if (!o.calls.empty()) throw UsageError{"--weak-points takes no calls"};
    o.mode = Mode::WeakPoints;
  } else if (reach) {
    if (o.calls.size() != 1) throw UsageError{"--reach takes one call"};
    o.mode = Mode::Reach;
  } else if (o.calls.size() != 2) {
    throw UsageError{o.calls.size() < 2 ? "a route needs two calls, FROM and TO"
                                        : "a route takes two calls, FROM and TO; " + o.calls[2] + " is one too many"};
  }
  return o;
}

bool HoldsDigipeaters(const Network& net) {
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (!TrimTrailingBlanks(net.Digis[n].Call).empty()) return true;
  }
  return false;
}

ToolRun Failed(const std::string& message) {
  ToolRun run;
  run.Status = BadRequest;
  run.Err = std::string(Tool) + ": " + message + "\n";
  return run;
}

// The calls of the request and of --avoid as digipeaters; false with `run`
// filled when one of them names none or the request contradicts itself.
bool LookUpCalls(const Network& net, const Options& o, std::vector<int>& ends,
                 std::vector<int>& avoided, ToolRun& run) {
  for (const std::string& typed : o.calls) {
    const CallLookup found = LookUpCall(net, typed);
    if (found.Digi == 0) {
      run = Failed(found.Error);
      return false;
    }
    ends.push_back(found.Digi);
  }
  if (ends.size() == 2 && ends[0] == ends[1]) {
    run = Failed(o.calls[0] + " and " + o.calls[1] + " name the same digipeater: a route needs two");
    return false;
  }
  for (const std::string& typed : o.avoid) {
    const CallLookup found = LookUpCall(net, typed);
    if (found.Digi == 0) {
      run = Failed("--avoid: " + found.Error);
      return false;
    }
    if (std::find(ends.begin(), ends.end(), found.Digi) != ends.end()) {
      run = Failed("--avoid: " + typed + " is an end of the route, not a digipeater on the way");
      return false;
    }
    if (std::find(avoided.begin(), avoided.end(), found.Digi) == avoided.end()) avoided.push_back(found.Digi);
  }
  return true;
}

ToolRun AnswerRoute(const Options& o, const std::vector<int>& ends, const OutOfService& out,
                    const std::vector<int>& avoided, const ListRead& list) {
  const Network& net = list.Net;
  RouteAnswer answer;
  answer.From = ends[0];
  answer.To = ends[1];
  answer.Avoided = avoided;
  answer.Route = PlanRoute(net, answer.From, answer.To, out);
  answer.AlternativesAsked = o.alternatives.value_or(0);
  answer.Alternatives = PlanAlternatives(net, answer.Route, answer.AlternativesAsked, out);
  ToolRun run;
  run.Status = answer.Route.Found() ? RoutePrinted : NoRouteFound;
  if (o.format == Format::Json) {
    run.Out = RouteJson(net, answer, list.Lines);
  } else if (o.format == Format::GeoJson) {
    run.Out = RouteGeoJson(net, answer);
    if (!answer.Route.Found()) run.Err = RouteText(net, answer, list.Lines);
  } else {
    run.Out = RouteText(net, answer, list.Lines);
  }
  return run;
}

}  // namespace

ToolRun RunRouteTool(const std::vector<std::string>& args) {
  Options o;
  try {
    o = ParseOptions(args);
  } catch (const UsageError& error) {
    ToolRun run = Failed(error.Text);
    run.Err += Usage;
    return run;
  }
  if (o.help) return {RoutePrinted, std::string(Usage) + Help, ""};
  if (o.version) return {RoutePrinted, std::string(Tool) + " " KESTREL_VERSION "\n", ""};

  std::unique_ptr<ListRead> list;
  try {
    list = ReadList(o.file, Tool);
  } catch (const FileError& failure) {
    ToolRun run;
    run.Err = ListReadFailure(o.file, Tool, failure.Code) + "\n";
    return run;
  }
  const Network& net = list->Net;
  if (!HoldsDigipeaters(net)) return Failed(o.file + " holds no digipeater");

  std::vector<int> ends, avoided;
  ToolRun run;
  if (!LookUpCalls(net, o, ends, avoided, run)) return run;
  OutOfService out;
  out.Digis.assign(net.DigiCount + 1, false);
  for (int n : avoided) out.Digis[n] = true;

  switch (o.mode) {
    case Mode::Route:
      return AnswerRoute(o, ends, out, avoided, *list);
    case Mode::Reach: {
      const std::vector<ReachRow> rows = ReachTable(net, ends[0], out);
      run.Status = RoutePrinted;
      run.Out = o.format == Format::Json ? ReachJson(net, ends[0], avoided, rows)
                                         : ReachText(net, ends[0], avoided, rows, list->Lines);
      return run;
    }
    case Mode::WeakPoints: {
      const std::vector<WeakPoint> points = FindWeakPoints(net);
      run.Status = RoutePrinted;
      run.Out =
          o.format == Format::Json ? WeakPointsJson(net, points) : WeakPointsText(net, points);
      return run;
    }
  }
  return run;
}

}  // namespace kestrel
