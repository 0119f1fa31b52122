// Which list a tool reads when the command line may or may not name one.
#pragma once

#include <optional>
#include <string>

namespace kestrel {

struct ToolList {
  std::string Path;
  // "TOOL: reading PATH" and a line end when the tool chose a list other
  // than the current folder's; otherwise empty.
  std::string Note;
};

// `named` when the command line names a list. Otherwise digimap.dat in the
// current folder when something stands there (a list that cannot be read is
// reported, not passed over), else the user's own list or else the
// installed sample, as a start from the desktop menu finds them.
ToolList ChooseToolList(const std::optional<std::string>& named, const std::string& tool);

// The paragraph of --help that says how ChooseToolList chooses, for every
// tool that chooses so; its text stands 20 columns in, as the tools' options do.
inline constexpr const char* ListChoiceHelp =
    "FILE, --file FILE   the list to read. Without either: digimap.dat in the\n"
    "                    current folder when there is one, else your own list\n"
    "                    ($XDG_DATA_HOME/kestrel/digimap.dat, by default\n"
    "                    ~/.local/share/kestrel/digimap.dat), else the installed\n"
    "                    sample; standard error names the list when it is not\n"
    "                    the current folder's.\n";

}  // namespace kestrel
