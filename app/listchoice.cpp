// The list the program reads and what the title says about it.
#include "app/listchoice.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "digidb/digifile.h"
#include "runtime/console.h"

namespace kestrel {

namespace {

constexpr std::size_t NoteWidth = 67;  // characters from x = 100 to the screen's edge

std::string Note;
std::string Hint;
bool OnScreen = false;

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The installed sample's folder: beside the executable's own as installed
// (a package installs under another prefix than a build's default, a
// scratch root unpacks it anywhere), else the folder the build was
// configured for.
std::string SampleDir() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = (program.parent_path() / KESTREL_SAMPLE_FROM_BINDIR).lexically_normal();
    if (std::filesystem::exists(beside / "digimap.dat", error)) return beside.string();
  }
  return KESTREL_DATA_DIR;
}

}  // namespace

DesktopList FindDesktopList(const char* xdg_data_home, const char* home, const std::string& sample_dir) {
  DesktopList list;
  std::string data_home;
  if (IsAbsolute(xdg_data_home)) {
    data_home = xdg_data_home;
  } else if (IsAbsolute(home)) {
    data_home = std::string(home) + "/.local/share";
  }
  struct stat status {};
  if (!data_home.empty()) {
    list.UserPath = data_home + "/kestrel/digimap.dat";
    if (::lstat(list.UserPath.c_str(), &status) == 0) {
      list.Path = list.UserPath;
      return list;
    }
  }
  list.Path = sample_dir + "/digimap.dat";
  list.IsSample = true;
  return list;
}

std::string ShownPath(const std::string& path, const char* home, std::size_t width) {
  std::string shown = path;
  if (IsAbsolute(home)) {
    std::string prefix = home;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    if (shown.size() > prefix.size() && shown.compare(0, prefix.size(), prefix) == 0 &&
        shown[prefix.size()] == '/') {
      shown = "~" + shown.substr(prefix.size());
    }
  }
  shown = Utf8ToCp437(shown);
  if (shown.size() > width) shown = "..." + shown.substr(shown.size() - (width - 3));
  return shown;
}

void ChooseList(const ProgramArguments& arguments) {
  if (!arguments.ListFile.empty()) DigiFileName = arguments.ListFile;
  if (!arguments.DesktopStart) return;
  OnScreen = true;
  const char* home = std::getenv("HOME");
  DesktopList list{arguments.ListFile, false, ""};
  if (list.Path.empty()) {
    list = FindDesktopList(std::getenv("XDG_DATA_HOME"), home, SampleDir());
    DigiFileName = list.Path;
  }
  const std::string label = list.IsSample ? "sample list: " : "list: ";
  Note = label + ShownPath(list.Path, home, NoteWidth - label.size());
  if (list.IsSample && !list.UserPath.empty()) {
    const std::string intro = "your own list goes in ";
    Hint = intro + ShownPath(list.UserPath, home, NoteWidth - intro.size());
  }
}

const std::string& ListNote() { return Note; }
const std::string& ListHint() { return Hint; }
bool ReportListFailureOnScreen() { return OnScreen; }

}  // namespace kestrel
