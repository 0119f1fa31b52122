// What the command line asks of the program above the host: which list to
// read, whether it was started from the desktop menu, and whether the extra
// commands are on.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

struct ProgramArguments {
  std::string ListFile;       // FILE as given; empty: digimap.dat in the current folder
  bool DesktopStart = false;  // --desktop
  bool Extras = false;        // --extras
};

// The options both hosts take for the program itself (--desktop, --extras);
// false for any other.
bool TakeProgramOption(std::string_view option, ProgramArguments& arguments);

}  // namespace kestrel
