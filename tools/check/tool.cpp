// The command line of kestrel-check: the list, then the report of the checks
// on it and on what the heard file says of it; or the comparison of two lists.
#include "tools/check/tool.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "heard/stale.h"
#include "runtime/commandline.h"
#include "tools/check/checks.h"
#include "tools/check/diff.h"
#include "tools/check/heard_checks.h"
#include "tools/common/listread.h"
#include "tools/common/texts.h"
#include "tools/common/toollist.h"

namespace kestrel {

namespace {

// Turns the command-line arguments into a ToolRun that holds the output, the error text and the
// exit status. ParseOptions either fills Options or throws UsageError, which RunCheckTool turns
// into a refusal. Help and version requests are answered next, then --diff goes to RunDiff, which
// compares two lists. Otherwise the list and any heard file are read before a check runs, the
// findings of all checks are gathered in one place, and ReportFindings writes them and decides the
// status.
constexpr const char* Tool = "kestrel-check";

const std::string Help =
    std::string(
        "\n"
        "Checks a digipeater list and reports, line by line, mistakes the map would\n"
        "hide. A link to a call the list does not hold is named with the closest\n"
        "calls of the list.\n"
        "\n") +
    ListChoiceHelp +
    "--heard HEARD       also warns about the digipeaters and links the heard file\n"
    "                    HEARD (of kestrel-heard) did not hear within N days of\n"
    "                    its newest time; a link only when both its ends were\n"
    "                    heard.\n"
    "--stale-days N      the days for --heard, a whole number from 0 to 36500; 30\n"
    "                    without it.\n"
    "--diff OLD NEW      compares two lists instead: digipeaters added, removed,\n"
    "                    moved, with another kind, frequency or description, links\n"
    "                    gained, lost or listed by other sides. Nothing is printed\n"
    "                    when both hold the same network.\n"
    "--json              the comparison as one JSON object.\n"
    "\n"
    "Exit status: 0 no errors, 1 errors, 2 a bad option or a list that cannot be\n"
    "read. With --diff: 0 the same network, 1 the lists differ, 2 an error.\n";

// Keeps a pointer into Help rather than a copy, so Help must be defined above it: objects of one
// source file are initialised in the order of their definitions.
const CommandText CheckCommand{Tool,
                               "usage: kestrel-check [--heard HEARD [--stale-days N]] [FILE | --file FILE]\n"
                               "       kestrel-check --diff OLD NEW [--json]\n"
                               "       kestrel-check --help | --version\n",
                               Help.c_str()};

// For a Run request the combinations have been checked, and a non-empty `diff` selects the
// comparison. For help and version the other fields may be partly filled and unchecked.
struct Options {
  CommandRequest request = CommandRequest::Run;
  std::optional<std::string> named_file;  // FILE or --file FILE
  std::optional<std::string> heard_file;
  int stale_days = DefaultStaleDays;
  std::vector<std::string> diff;  // OLD and NEW, or empty
  bool json = false;
};

// Options are collected first and their combinations judged afterwards, so their order does not
// matter: --stale-days may stand before --heard.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  std::optional<std::string> file_option;
  std::optional<std::string> days;
  const CommandLine line =
      ParseCommandLine(args, 1, [&](std::string_view arg, OptionValues& values) {
        if (arg == "--json") {
          o.json = true;
        } else if (arg == "--diff") {
          if (!o.diff.empty()) throw UsageError{"--diff is given twice"};
          o.diff = values.Following(2, "--diff needs the lists OLD and NEW");
        } else if (std::optional<std::string> heard = values.Value("--heard")) {
          if (o.heard_file) throw UsageError{"--heard is given twice"};
          o.heard_file = heard;
        } else if (std::optional<std::string> value = values.Value("--stale-days")) {
          // Kept as text until the request is known to be a run; only then is the range checked.
          days = value;
        } else {
          return TakeListOption(values, file_option);
        }
        return true;
      });
  o.request = line.Request;
  // Leaves before the combination checks, so a request for help is not refused because, say,
  // --json came without --diff.
  if (o.request != CommandRequest::Run) return o;
  o.named_file = NamedList(file_option, line.Operands.empty() ? nullptr : &line.Operands[0]);
  // Without --stale-days, stale_days keeps its default. The option on its own would have no
  // effect, so it is refused rather than ignored.
  if (days) {
    if (!o.heard_file) throw UsageError{"--stale-days goes with --heard"};
    if (!ParseStaleDays(*days, o.stale_days)) {
      throw UsageError{"--stale-days is a whole number of days from 0 to 36500, not \"" + *days +
                       "\""};
    }
  }
  // Has to follow NamedList, which brings both ways of naming a file together in named_file.
  if (!o.diff.empty() && (o.named_file || o.heard_file)) {
    throw UsageError{"--diff compares OLD and NEW; it takes no other list and no --heard"};
  }
  if (o.json && o.diff.empty()) throw UsageError{"--json goes with --diff"};
  return o;
}

// A failed read ends the run with `run` as ReadListOrFail left it; if OLD fails, NEW is not read.
ToolRun RunDiff(const Options& o) {
  ToolRun run;
  const std::unique_ptr<ListRead> old_list = ReadListOrFail(o.diff[0], Tool, run);
  if (!old_list) return run;
  const std::unique_ptr<ListRead> new_list = ReadListOrFail(o.diff[1], Tool, run);
  if (!new_list) return run;
  const ListDiff diff = CompareLists(*old_list, *new_list);
  run.Out = o.json ? DiffJson(diff) : DiffText(diff, o.diff[0], o.diff[1]);
  // The status comes from the comparison itself, so it is the same for text and JSON.
  run.Status = diff.Same() ? ListsTheSame : ListsDiffer;
  return run;
}

}  // namespace

ToolRun RunCheckTool(const std::vector<std::string>& args) {
  Options o;
  // Only the parsing can end in a refusal here; past this block `o` holds accepted options.
  try {
    o = ParseOptions(args);
  } catch (const UsageError& error) {
    return Refused(RefusalText(CheckCommand, error.Text));
  }
  if (o.request == CommandRequest::Help) return Printed(ListWithoutErrors, HelpText(CheckCommand));
  if (o.request == CommandRequest::Version)
    return Printed(ListWithoutErrors, VersionText(CheckCommand));

  if (!o.diff.empty()) return RunDiff(o);

  const ToolList chosen = ChooseToolList(o.named_file, Tool);
  ToolRun run;
  // Set before the list is read, and the heard file's message is appended to it, so the note about
  // the chosen list is kept when that file fails.
  run.Err = chosen.Note;
  const std::unique_ptr<CheckInput> in = ReadListOrFail(chosen.Path, Tool, run);
  if (!in) return run;
  std::vector<HeardLink> heard;
  std::string reason;
  // Read before the checks, so an unreadable heard file gives its message alone and no partial
  // report.
  if (o.heard_file && !ReadHeardFile(*o.heard_file, heard, reason)) {
    run.Err += std::string(Tool) + ": " + WithControlsEscaped(reason) + "\n";
    return run;
  }
  Findings findings = RunAllChecks(*in);
  // Must come before ReportFindings, which sorts by line and keeps the order within a line: a
  // digipeater that is both an island and not heard gets the island warning first.
  if (o.heard_file) CheckHeard(*in, heard, o.stale_days, findings);
  // The call fills run.Out as well as choosing the status. Warnings do not count: three warnings
  // and no error still give ListWithoutErrors.
  run.Status =
      ReportFindings(chosen.Path, in->Net, findings, run.Out) ? ListWithErrors : ListWithoutErrors;
  return run;
}

}  // namespace kestrel
