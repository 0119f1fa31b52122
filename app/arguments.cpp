// The program's own options, which both hosts pass on.
#include "app/arguments.h"

namespace kestrel {

bool TakeProgramOption(std::string_view option, OptionValues& values, ProgramArguments& arguments) {
  if (option == "--desktop") {
    arguments.DesktopStart = true;
  } else if (option == "--extras") {
    arguments.Extras = true;
  } else {
    return TakeListOption(values, arguments.ListFile);
  }
  return true;
}

void TakeProgramOperands(const std::vector<std::string>& operands, ProgramArguments& arguments) {
  arguments.ListFile = NamedList(arguments.ListFile, operands.empty() ? nullptr : &operands[0]);
}

}  // namespace kestrel
