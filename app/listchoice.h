// Which list the program reads, chosen once before it starts: FILE from the
// command line, for a start from the desktop menu the user's own list or else
// the installed sample, and otherwise digimap.dat in the current folder.
#pragma once

#include <string>

#include "app/arguments.h"

namespace kestrel {

// Sets DigiFileName for the arguments and, for a start from the desktop
// menu, the title screen's note and the report of a failed read in the
// window. Without FILE and --desktop nothing changes.
void ChooseList(const ProgramArguments& arguments);

// The title screen's lines about the list (code page 437); empty unless the
// program was started with --desktop.
const std::string& ListNote();
const std::string& ListHint();
// Whether a list that cannot be read is reported on the screen as well.
bool ReportListFailureOnScreen();

// `path` as the screen shows it: the home folder as "~", converted to code
// page 437, and at most `width` characters, its start cut to "..." when
// longer, so that the file name stays in view.
std::string ShownPath(const std::string& path, const char* home, std::size_t width);

}  // namespace kestrel
