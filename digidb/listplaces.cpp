// Finding the user's list and the installed sample.
#include "digidb/listplaces.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace kestrel {

namespace {

// Chooses the list to open from the environment values and the file system, the user's own before
// the sample, with UserPath filled in even when the sample is chosen.
bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

}  // namespace

bool SomethingStandsAt(const std::string& path) {
  struct stat status {};
  // lstat examines a link itself, where stat would follow it and fail on a dangling one.
  return ::lstat(path.c_str(), &status) == 0;
}

DesktopList FindDesktopList(const char* xdg_data_home, const char* home,
                            const std::string& sample_dir) {
  DesktopList list;
  std::string data_home;
  // An unset, empty or relative value falls through to home.
  if (IsAbsolute(xdg_data_home)) {
    data_home = xdg_data_home;
  } else if (IsAbsolute(home)) {
    data_home = std::string(home) + "/.local/share";
  }
  if (!data_home.empty()) {
    list.UserPath = data_home + "/kestrel/" + std::string(DefaultDigiFileName);
    if (SomethingStandsAt(list.UserPath)) {
      list.Path = list.UserPath;
      return list;
    }
  }
  list.Path = sample_dir + "/" + DefaultDigiFileName;
  list.IsSample = true;
  return list;
}

std::string InstalledSampleDir() {
  std::error_code error;
  // The error code overload reports failure without throwing, and the configured folder then
  // serves.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside =
        (program.parent_path() / KESTREL_SAMPLE_FROM_BINDIR).lexically_normal();
    // The list itself must be there, not just its folder.
    if (std::filesystem::exists(beside / DefaultDigiFileName, error)) return beside.string();
  }
  return KESTREL_DATA_DIR;
}

}  // namespace kestrel
