// Where a list lies when the command line names none: the current folder's,
// the user's own and the installed sample.
#pragma once

#include <string>

#include "digidb/digifile.h"

namespace kestrel {

// The list found without a name on the command line. In each of its folders
// a list is named DefaultDigiFileName.
struct DesktopList {
  std::string Path;
  bool IsSample = false;  // the user has no list of their own
  std::string UserPath;   // where their own list goes; empty without a usable home
};

// The user's list is DATA_HOME/kestrel/digimap.dat, DATA_HOME being
// `xdg_data_home` when it is an absolute path and HOME/.local/share
// otherwise (`home` absolute, else there is none). It is taken whenever
// something stands at that name, so that a list that cannot be read is
// reported rather than passed over; otherwise the sample in `sample_dir`.
// Both environment values may be null; they are only ever opened as paths.
DesktopList FindDesktopList(const char* xdg_data_home, const char* home,
                            const std::string& sample_dir);

// The installed sample's folder: beside the executable's own as installed
// (a package installs under another prefix than a build's default, a
// scratch root unpacks it anywhere), else the folder the build was
// configured for.
std::string InstalledSampleDir();

// Whether anything (a file, a folder, a dangling link) stands at `path`.
bool SomethingStandsAt(const std::string& path);

}  // namespace kestrel
