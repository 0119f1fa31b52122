// The program's own options, which both hosts pass on.
#include "app/arguments.h"

namespace kestrel {

// Fills ProgramArguments in two steps. Options arrive one at a time and set their own field, or
// fall through to the list option, whose answer decides whether the option was known. Rules
// between options wait for the operands, which have to come last.
bool TakeProgramOption(std::string_view option, OptionValues& values, ProgramArguments& arguments) {
  if (option == "--desktop") {
    arguments.DesktopStart = true;
  } else if (option == "--extras") {
    arguments.Extras = true;
  } else if (std::optional<std::string> heard = values.Value("--heard")) {
    // A filled HeardFile doubles as the mark that the option came before.
    if (arguments.HeardFile) throw UsageError{"--heard is given twice"};
    arguments.HeardFile = heard;
  } else if (std::optional<std::string> days = values.Value("--stale-days")) {
    int stale_days = 0;
    if (!ParseStaleDays(*days, stale_days)) {
      throw UsageError{"--stale-days is a whole number of days from 0 to 36500, not \"" + *days +
                       "\""};
    }
    arguments.StaleDays = stale_days;
  } else {
    return TakeListOption(values, arguments.ListFile);
  }
  return true;
}

void TakeProgramOperands(const std::vector<std::string>& operands, ProgramArguments& arguments) {
  arguments.ListFile = NamedList(arguments.ListFile, operands.empty() ? nullptr : &operands[0]);
  // Tested only now, so that --heard may stand before --extras.
  if (arguments.HeardFile && !arguments.Extras) throw UsageError{"--heard goes with --extras"};
  if (arguments.StaleDays && !arguments.HeardFile) {
    throw UsageError{"--stale-days goes with --heard"};
  }
}

}  // namespace kestrel
