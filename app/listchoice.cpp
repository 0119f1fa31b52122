// The list the program reads and what the title says about it.
#include "app/listchoice.h"

#include <cstdlib>

#include "app/textcolumn.h"
#include "digidb/digifile.h"
#include "digidb/listplaces.h"
#include "runtime/console.h"

namespace kestrel {

namespace {

// Settles DigiFileName and, for a desktop start, what the title screen says about it. ChooseList
// writes these three variables and the accessors hand them out, so it has to run first. Until then
// the lines are empty and OnScreen is false.
std::string Note;
std::string Hint;
bool OnScreen = false;

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string ShownPath(const std::string& path, const char* home, std::size_t width) {
  std::string shown = path;
  if (IsAbsolute(home)) {
    std::string prefix = home;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    // The slash test keeps home /home/al from matching /home/alma/x, while /home/al/x becomes ~/x.
    if (shown.size() > prefix.size() && shown.compare(0, prefix.size(), prefix) == 0 &&
        shown[prefix.size()] == '/') {
      shown = "~" + shown.substr(prefix.size());
    }
  }
  // Converted before the cut, so that width counts screen characters, not UTF-8 bytes.
  shown = Utf8ToCp437(shown);
  // With width 10, a 15-character path keeps its last 7 characters after the dots.
  if (shown.size() > width) shown = "..." + shown.substr(shown.size() - (width - 3));
  return shown;
}

void ChooseList(const ProgramArguments& arguments) {
  const std::string named = arguments.ListFile.value_or("");
  if (!named.empty()) DigiFileName = named;
  if (!arguments.DesktopStart) return;
  OnScreen = true;
  const char* home = std::getenv("HOME");
  DesktopList list{named, false, ""};
  if (list.Path.empty()) {
    list = FindDesktopList(std::getenv("XDG_DATA_HOME"), home, InstalledSampleDir());
    DigiFileName = list.Path;
  }
  const std::string label = list.IsSample ? "sample list: " : "list: ";
  // The label's length comes off the width, so the whole line fits the column.
  Note = label + ShownPath(list.Path, home, TextColumnWidth - label.size());
  if (list.IsSample && !list.UserPath.empty()) {
    const std::string intro = "your own list goes in ";
    Hint = intro + ShownPath(list.UserPath, home, TextColumnWidth - intro.size());
  }
}

const std::string& ListNote() { return Note; }
const std::string& ListHint() { return Hint; }
bool ReportListFailureOnScreen() { return OnScreen; }

}  // namespace kestrel
