// Which list the program reads, chosen once before it starts: FILE from the
// command line, for a start from the desktop menu the user's own list or else
// the installed sample, and otherwise digimap.dat in the current folder.
#pragma once

#include <string>

#include "app/arguments.h"

namespace kestrel {

// The list a start from the desktop menu reads without FILE.
struct DesktopList {
  std::string Path;
  bool IsSample = false;   // the user has no list of their own
  std::string UserPath;    // where their own list goes; empty without a usable home
};

// The user's list is DATA_HOME/kestrel/digimap.dat, DATA_HOME being
// `xdg_data_home` when it is an absolute path and HOME/.local/share
// otherwise (`home` absolute, else there is none). It is taken whenever
// something stands at that name, so that a list that cannot be read is
// reported rather than passed over; otherwise the sample in `sample_dir`.
// Both environment values may be null; they are only ever opened as paths.
DesktopList FindDesktopList(const char* xdg_data_home, const char* home, const std::string& sample_dir);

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
