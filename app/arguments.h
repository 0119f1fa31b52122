// What the command line asks of the program above the host: which list to
// read, whether it was started from the desktop menu, whether the extra
// commands are on, and the heard file they draw.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "heard/stale.h"
#include "runtime/commandline.h"

namespace kestrel {

struct ProgramArguments {
  // FILE or --file FILE as given; none (or empty): digimap.dat in the current
  // folder.
  std::optional<std::string> ListFile;
  bool DesktopStart = false;             // --desktop
  bool Extras = false;                   // --extras
  std::optional<std::string> HeardFile;  // --heard FILE, with --extras only
  std::optional<int> StaleDays;          // --stale-days N, with --heard only
};

// The options both hosts take for the program itself (--desktop, --extras,
// --heard FILE, --stale-days N, --file FILE); false for any other. Throws
// UsageError for a second --file or --heard and for days that are no whole
// number from 0 to 36500.
bool TakeProgramOption(std::string_view option, OptionValues& values, ProgramArguments& arguments);

// The operands the host leaves to the program: at most one, FILE. Throws
// UsageError when --file named the list as well, for --heard without
// --extras and for --stale-days without --heard.
void TakeProgramOperands(const std::vector<std::string>& operands, ProgramArguments& arguments);

}  // namespace kestrel
