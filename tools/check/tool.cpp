// The command line of kestrel-check: the list, then the report of the checks
// on it.
#include "tools/check/tool.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/commandline.h"
#include "tools/check/checks.h"
#include "tools/common/listread.h"
#include "tools/common/toollist.h"

namespace kestrel {

namespace {

constexpr const char* Tool = "kestrel-check";

const std::string Help =
    std::string(
        "\n"
        "Checks a digipeater list and reports, line by line, mistakes the map would\n"
        "hide. A link to a call the list does not hold is named with the closest\n"
        "calls of the list.\n"
        "\n") +
    ListChoiceHelp +
    "\n"
    "Exit status: 0 no errors, 1 errors, 2 a bad option or a list that cannot be\n"
    "read.\n";

const CommandText CheckCommand{Tool,
                               "usage: kestrel-check [FILE | --file FILE]\n"
                               "       kestrel-check --help | --version\n",
                               Help.c_str()};

struct Options {
  CommandRequest request = CommandRequest::Run;
  std::optional<std::string> named_file;  // FILE or --file FILE
};

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  std::optional<std::string> file_option;
  const CommandLine line = ParseCommandLine(args, 1, [&](std::string_view, OptionValues& values) {
    return TakeListOption(values, file_option);
  });
  o.request = line.Request;
  if (o.request != CommandRequest::Run) return o;
  o.named_file = NamedList(file_option, line.Operands.empty() ? nullptr : &line.Operands[0]);
  return o;
}

}  // namespace

ToolRun RunCheckTool(const std::vector<std::string>& args) {
  Options o;
  try {
    o = ParseOptions(args);
  } catch (const UsageError& error) {
    return Refused(RefusalText(CheckCommand, error.Text));
  }
  if (o.request == CommandRequest::Help) return Printed(ListWithoutErrors, HelpText(CheckCommand));
  if (o.request == CommandRequest::Version)
    return Printed(ListWithoutErrors, VersionText(CheckCommand));

  const ToolList chosen = ChooseToolList(o.named_file, Tool);
  ToolRun run;
  run.Err = chosen.Note;
  const std::unique_ptr<CheckInput> in = ReadListOrFail(chosen.Path, Tool, run);
  if (!in) return run;
  Findings findings = RunAllChecks(*in);
  run.Status =
      ReportFindings(chosen.Path, in->Net, findings, run.Out) ? ListWithErrors : ListWithoutErrors;
  return run;
}

}  // namespace kestrel
