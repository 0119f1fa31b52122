// The command line of kestrel-route: options, the list, the calls, then one
// of the three questions.
#include "tools/route/tool.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "digidb/capacities.h"
#include "digidb/digifile.h"
#include "digidb/network.h"
#include "runtime/commandline.h"
#include "tools/common/calls.h"
#include "tools/common/listread.h"
#include "tools/common/texts.h"
#include "tools/common/toollist.h"
#include "tools/route/reports.h"

namespace kestrel {

namespace {

// Turns an argument list into one finished ToolRun: exit status, output text and error text.
// RunRouteTool has ParseOptions fill an Options, lets ChooseToolList settle which list to read,
// and passes both to AnswerOnList. That reads the list, turns the typed calls into digipeater
// numbers and runs the one query the mode selects, with the report functions writing the text. Bad
// usage travels as a thrown UsageError, while later failures come back as an ordinary ToolRun.
constexpr const char* Tool = "kestrel-route";

constexpr const char* Usage =
    "usage: kestrel-route [--avoid CALL[,CALL...]] [--alternatives N]\n"
    "                     [--json | --geojson] FROM TO [FILE | --file FILE]\n"
    "       kestrel-route [--avoid CALL[,CALL...]] [--json] --reach FROM\n"
    "                     [FILE | --file FILE]\n"
    "       kestrel-route [--json] --weak-points [--all] [FILE | --file FILE]\n"
    "       kestrel-route --help | --version\n";

const std::string Help =
    std::string(
        "\n"
        "Plans routes over the links of a digipeater list, read as the map reads it.\n"
        "Calls are typed in any case, as on the map, umlauts included; when several\n"
        "lines carry the same call, the last one counts. A call typed with an SSID\n"
        "(DB0FLE-7) that the list does not hold is taken for its call (DB0FLE), and\n"
        "standard error says so.\n"
        "\n"
        "FROM TO             the route with the fewest hops, the one the map draws for\n"
        "                    F6, however long: every digipeater with its locator,\n"
        "                    class and frequency, and the length (great circle between\n"
        "                    the locator centres) and bearing of the hop to it.\n"
        "--avoid CALLS       the same with these digipeaters out of service (a comma-\n"
        "                    separated list; the option may be given more than once).\n"
        "--alternatives N    up to N further routes, each the fewest-hop route that\n"
        "                    shares no intermediate digipeater with the routes before\n"
        "                    it (after a direct link: one that is not that link);\n"
        "                    when fewer exist, what every way must pass.\n"
        "--reach FROM        every digipeater with its hops from FROM and the next\n"
        "                    digipeater on the way, by hops; then those not reached.\n"
        "--weak-points       the digipeaters and links whose loss cuts digipeaters off,\n"
        "                    gathered into chains, most cut off first: a line per\n"
        "                    chain of such points one behind the other, with the\n"
        "                    most and the fewest its points cut off and the first\n"
        "                    five of them named. \"A - B\" is a link both list,\n"
        "                    \"A -> B\" one that A lists only; a call in parentheses\n"
        "                    only ends a link of the chain.\n"
        "--all               with --weak-points: a line per digipeater and link.\n"
        "--json              the answer as JSON; --geojson: a route's hops as GeoJSON\n"
        "                    LineStrings (route 0 the fewest-hop route, 1.. alternatives).\n") +
    ListChoiceHelp +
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

// Must stay below Help: objects in one source file are initialised in order, and this keeps a
// pointer into Help's buffer, so Help must already be built and never change afterwards.
const CommandText RouteCommand{Tool, Usage, Help.c_str()};

enum class Mode { Route, Reach, WeakPoints };
enum class Format { Text, Json, GeoJson };

// Filled in two stages: ParseOptions sets everything but file, which RunRouteTool adds once the
// list is chosen.
struct Options {
  CommandRequest request = CommandRequest::Run;
  Mode mode = Mode::Route;
  Format format = Format::Text;
  std::optional<std::string> named_file;  // FILE or --file FILE
  std::string file;                       // the list read
  std::vector<std::string> avoid;
  // Optional so that an explicit 0 differs from no option at all: "--reach X --alternatives 0" is
  // refused, though 0 asks for nothing.
  std::optional<int> alternatives;
  std::vector<std::string> calls;  // FROM TO, or FROM of --reach
  bool all_weak_points = false;    // --all: each weak point on its own
};

// Accepts one to four decimal digits with a value up to MaxDigis, so "0007" gives 7 while "00007",
// "-1" and "+3" are refused.
int ParseCount(const std::string& text) {
  // These checks keep std::stoi from throwing: the text is not empty, holds digits only and is at
  // most 9999. The empty test is needed because all_of is true for an empty string.
  if (text.empty() || text.size() > 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    throw UsageError{"--alternatives needs a number from 0 to " + std::to_string(MaxDigis) +
                     ", not \"" + text + "\""};
  }
  const int count = std::stoi(text);
  if (count > MaxDigis) {
    throw UsageError{"--alternatives needs a number from 0 to " + std::to_string(MaxDigis) +
                     ", not \"" + text + "\""};
  }
  return count;
}

// Gathers the options first and checks their combinations afterwards, so the order in which they
// are typed does not matter to those checks.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  bool weak = false;
  bool json = false;
  bool geojson = false;
  std::optional<std::string> reach, file_option;
  const CommandLine line =
      ParseCommandLine(args, args.size(), [&](std::string_view arg, OptionValues& values) {
        if (arg == "--json") {
          json = true;
        } else if (arg == "--geojson") {
          geojson = true;
        } else if (arg == "--weak-points") {
          weak = true;
        } else if (arg == "--all") {
          o.all_weak_points = true;
        } else if (TakeListOption(values, file_option)) {
        } else if (auto avoid = values.Value("--avoid")) {
          // Appends, so a repeated --avoid adds to the earlier calls, whereas a second
          // --alternatives or --reach is refused.
          for (const std::string& call : SplitCommas(*avoid)) o.avoid.push_back(call);
        } else if (auto count = values.Value("--alternatives")) {
          if (o.alternatives) throw UsageError{"--alternatives is given twice"};
          o.alternatives = ParseCount(*count);
        } else if (auto from = values.Value("--reach")) {
          if (reach) throw UsageError{"--reach is given twice"};
          reach = *from;
        } else {
          // False tells ParseCommandLine that this tool does not know the argument.
          return false;
        }
        return true;
      });
  o.request = line.Request;
  // Help and version leave before the checks below, which would otherwise demand two calls.
  if (o.request != CommandRequest::Run) return o;
  // The operands are the calls of a route, then the list unless --file names it.
  std::vector<std::string> operands = line.Operands;
  // How many operands are calls; --reach carries its call as the option's value, so there it is 0.
  const std::size_t calls = weak || reach ? 0 : 2;
  o.named_file = file_option;
  // Without --file, an operand beyond the calls is the list. "A B my.txt" leaves A and B as calls;
  // "A B C my.txt" takes my.txt as the list and later refuses C. With --file nothing is taken off,
  // so a third operand is refused as a call too many.
  if (!file_option && operands.size() > calls) {
    o.named_file = operands.back();
    operands.pop_back();
  }
  if (json && geojson) throw UsageError{"--json and --geojson exclude each other"};
  if (reach && weak) throw UsageError{"--reach and --weak-points exclude each other"};
  o.format = json ? Format::Json : geojson ? Format::GeoJson : Format::Text;
  if (reach || weak) {
    const char* mode = reach ? "--reach" : "--weak-points";
    if (geojson) throw UsageError{std::string("--geojson is for a route, not for ") + mode};
    if (o.alternatives)
      throw UsageError{std::string("--alternatives is for a route, not for ") + mode};
  }
  // Checked outside the block above because --all is wrong for a plain route as well as for
  // --reach.
  if (o.all_weak_points && !weak) throw UsageError{"--all is for --weak-points"};
  if (weak) {
    if (!o.avoid.empty())
      throw UsageError{"--avoid is for a route or --reach, not for --weak-points"};
    if (!operands.empty()) throw UsageError{"--weak-points takes no calls"};
    o.mode = Mode::WeakPoints;
  } else if (reach) {
    if (!operands.empty())
      throw UsageError{"--reach takes one call; " + operands[0] + " is one too many"};
    o.calls = {*reach};
    o.mode = Mode::Reach;
  } else if (operands.size() != 2) {
    // operands[2] is read only when there are three or more operands, as exactly two went to
    // neither arm.
    throw UsageError{operands.size() < 2 ? "a route needs two calls, FROM and TO"
                                         : "a route takes two calls, FROM and TO; " + operands[2] +
                                               " is one too many"};
  } else {
    o.calls = operands;
  }
  return o;
}

// Entries whose call is blank do not count, so a list made up of nothing else is treated like an
// empty one. Digis is 1-based.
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

// Expects ends to hold FROM and TO, in that order, already looked up in this list.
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
  // Counts the main route too, so it is meaningful only together with the Found() test below.
  const int routes = static_cast<int>(answer.Alternatives.size()) + 1;
  // True when fewer alternatives came back than were asked for. Asked 3 and found 2 gives 3 <= 3,
  // so the bottleneck is sought; found 3 gives 4 <= 3, and it is not. With none asked, 1 <= 0
  // skips the search.
  if (answer.Route.Found() && routes <= answer.AlternativesAsked) {
    const Bottleneck limit = FindBottleneck(net, answer.From, answer.To, out);
    // The limit explains the shortage only if its count of ways equals the routes found; otherwise
    // Limit stays empty.
    if (limit.Ways == routes) answer.Limit = limit;
  }
  ToolRun run;
  run.Status = answer.Route.Found() ? RoutePrinted : NoRouteFound;
  if (o.format == Format::Json) {
    run.Out = RouteJson(net, answer, list.Lines);
  } else if (o.format == Format::GeoJson) {
    run.Out = RouteGeoJson(net, answer);
    // GeoJSON goes to standard output even without a route, so the text report goes to standard
    // error to tell the reader.
    if (!answer.Route.Found()) run.Err = RouteText(net, answer, list.Lines);
  } else {
    run.Out = RouteText(net, answer, list.Lines);
  }
  return run;
}

// The answer to `o` on the list o.file.
ToolRun AnswerOnList(const Options& o) {
  ToolRun failed;
  const std::unique_ptr<ListRead> list = ReadListOrFail(o.file, Tool, failed);
  // On failure ReadListOrFail has put the answer to return into failed.
  if (!list) return failed;
  const Network& net = list->Net;
  if (!HoldsDigipeaters(net)) return Failed(o.file + " holds no digipeater");

  // For weak points both the calls and the avoided list are empty, as ParseOptions refuses them
  // there. The Error test must come before ends is indexed below.
  const RequestDigis digis = LookUpRequest(net, o.calls, "", o.avoid);
  if (!digis.Error.empty()) return Failed(digis.Error);
  const std::vector<int>& ends = digis.Ends;
  const std::vector<int>& avoided = digis.Avoided;

  ToolRun answer;
  switch (o.mode) {
    case Mode::Route:
      answer = AnswerRoute(o, ends, digis.Out, avoided, *list);
      break;
    case Mode::Reach: {
      const std::vector<ReachRow> rows = ReachTable(net, ends[0], digis.Out);
      answer.Status = RoutePrinted;
      // Anything but JSON means text here, since ParseOptions refuses --geojson for --reach and
      // --weak-points.
      answer.Out = o.format == Format::Json ? ReachJson(net, ends[0], avoided, rows)
                                            : ReachText(net, ends[0], avoided, rows, list->Lines);
      break;
    }
    case Mode::WeakPoints: {
      const std::vector<WeakPoint> points = FindWeakPoints(net);
      answer.Status = RoutePrinted;
      answer.Out = o.format == Format::Json ? WeakPointsJson(net, points, o.all_weak_points)
                                            : WeakPointsText(net, points, o.all_weak_points);
      break;
    }
  }
  // Inserted in front, so notes on how calls were taken precede a no-route report already in Err.
  answer.Err.insert(0, NoteLines(digis, Tool));
  return answer;
}

}  // namespace

ToolRun RunRouteTool(const std::vector<std::string>& args) {
  Options o;
  // The try covers parsing alone; a refusal is returned before any list is chosen or read.
  try {
    o = ParseOptions(args);
  } catch (const UsageError& error) {
    return Refused(RefusalText(RouteCommand, error.Text));
  }
  if (o.request == CommandRequest::Help) return Printed(RoutePrinted, HelpText(RouteCommand));
  if (o.request == CommandRequest::Version) return Printed(RoutePrinted, VersionText(RouteCommand));

  const ToolList chosen = ChooseToolList(o.named_file, Tool);
  o.file = chosen.Path;
  ToolRun run = AnswerOnList(o);
  // Put in front last, so standard error opens with the note on the chosen list, then the notes on
  // calls, then any report. It is added when AnswerOnList failed, too.
  run.Err.insert(0, chosen.Note);
  return run;
}

}  // namespace kestrel
