// The source folders are floors: a file includes headers of its own folder
// and of the floors below it, never of a floor above or beside it. On top of
// the program stand the user's tools and the developer's scripts, then the
// benchmarks, then the tests. Includes are "folder/file.h" from the source root; an include
// without a folder (same-folder headers, the generated font tables) and
// system includes are not checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

struct Floor {
  std::string_view folder;
  int level;  // a folder may include folders of a lower level only
};

// Lowest first. Folders on the same level may not include each other.
constexpr Floor kFloors[] = {
    {"runtime", 0},
    {"geo", 1},
    {"machine", 1},
    {"digidb", 2},
    {"chart", 3},
    {"mouse", 3},
    {"screen", 4},
    {"map", 5},
    {"queries", 6},
    {"app", 7},
    // Linked with main() alone; nothing of the program includes them.
    {"hosts", 8},
    // The user's programs and the developer's, on the whole program.
    {"tools", 9},
    {"scripts", 9},
    // The benchmarks may time a tool's work; the tests may test anything.
    {"bench", 10},
    {"tests", 11},
};

const Floor* FindFloor(std::string_view folder) {
  for (const Floor& floor : kFloors) {
    if (floor.folder == folder) return &floor;
  }
  return nullptr;
}

bool IsSource(const fs::path& path) {
  const fs::path ext = path.extension();
  return ext == ".h" || ext == ".cpp" || ext == ".c";
}

bool IsBuildTree(const fs::path& dir) {
  return dir.filename() == "build" || dir.filename() == ".git";
}

// Every source file under `dir`, leaving out build trees.
std::vector<fs::path> SourcesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && IsBuildTree(it->path())) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && IsSource(it->path())) {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

const fs::path kRoot = KESTREL_SOURCE_DIR;

TEST(FloorsTest, EveryFloorFolderExists) {
  for (const Floor& floor : kFloors) {
    EXPECT_TRUE(fs::is_directory(kRoot / floor.folder))
        << floor.folder << "/ is in the floor table but not in the source tree";
  }
}

TEST(FloorsTest, EverySourceFolderIsOnAFloor) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kRoot)) {
    if (!entry.is_directory() || IsBuildTree(entry.path())) continue;
    const std::string folder = entry.path().filename().string();
    if (FindFloor(folder) == nullptr) {
      EXPECT_TRUE(SourcesUnder(entry.path()).empty())
          << folder << "/ holds sources but is not in the floor table";
    }
  }
}

TEST(FloorsTest, NoFileIncludesAFloorAboveItsOwn) {
  const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]*)")re");
  std::string offences;
  int checked = 0;
  for (const Floor& floor : kFloors) {
    if (!fs::is_directory(kRoot / floor.folder)) continue;  // reported above
    for (const fs::path& file : SourcesUnder(kRoot / floor.folder)) {
      std::ifstream in(file);
      int line_number = 0;
      for (std::string line; std::getline(in, line);) {
        ++line_number;
        std::smatch match;
        if (!std::regex_search(line, match, include_line)) continue;
        const std::string header = match[1];
        const std::size_t slash = header.find('/');
        if (slash == std::string::npos) continue;  // same folder or generated
        ++checked;
        const std::string folder = header.substr(0, slash);
        if (folder == floor.folder) continue;
        const Floor* target = FindFloor(folder);
        std::string why;
        if (target == nullptr) {
          why = "folder " + folder + " is on no floor";
        } else if (target->level == floor.level) {
          why = "floor " + std::string(floor.folder) + " includes floor " + folder + " beside it";
        } else if (target->level > floor.level) {
          why = "floor " + std::string(floor.folder) + " includes floor " + folder + " above it";
        } else {
          continue;
        }
        offences += fs::relative(file, kRoot).string() + ":" + std::to_string(line_number) +
                    ": includes \"" + header + "\" (" + why + ")\n";
      }
    }
  }
  EXPECT_GT(checked, 0) << "no folder includes found; is the source root right?";
  EXPECT_TRUE(offences.empty()) << offences;
}

}  // namespace
}  // namespace kestrel
