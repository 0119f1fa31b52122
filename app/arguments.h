// What the command line asks of the program above the host: which list to
// read, whether it was started from the desktop menu, and whether the extra
// commands are on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/commandline.h"

namespace kestrel {

struct ProgramArguments {
  // FILE or --file FILE as given; none (or empty): digimap.dat in the current
  // folder.
  std::optional<std::string> ListFile;
  bool DesktopStart = false;  // --desktop
  bool Extras = false;        // --extras
};

// The options both hosts take for the program itself (--desktop, --extras,
// --file FILE); false for any other. Throws UsageError for a second --file.
bool TakeProgramOption(std::string_view option, OptionValues& values, ProgramArguments& arguments);

// The operands the host leaves to the program: at most one, FILE. Throws
// UsageError when --file named the list as well.
void TakeProgramOperands(const std::vector<std::string>& operands, ProgramArguments& arguments);

}  // namespace kestrel
