// The source folders are floors: a file includes headers of its own folder
// and of the floors below it, never of a floor above or beside it. On top of
// the program stand the user's tools and the developer's scripts, then the
// benchmarks, then the tests. Includes are "folder/file.h" from the source root; an include
// without a folder (same-folder headers, the generated font tables) and
// system includes are not checked. No two modules include each other, the
// shell's files stand in a fixed order, and every source file is named in
// the build of its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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
    {"earth", 1},
    {"machine", 1},
    {"digidb", 2},
    {"heard", 3},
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

const std::regex kIncludeLine(R"re(^\s*#\s*include\s*"([^"]*)")re");

// A header of the tree that a file includes: "folder/file.h" from the source
// root, or a name of the file's own folder. System headers and the generated
// tables, which no file of the tree carries, are left out.
struct Include {
  int line_number;
  fs::path header;  // relative to the root
};

std::vector<Include> IncludesOf(const fs::path& file) {
  std::vector<Include> includes;
  std::ifstream in(file);
  int line_number = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    std::smatch match;
    if (!std::regex_search(line, match, kIncludeLine)) continue;
    const std::string name = match[1];
    const fs::path header =
        name.find('/') != std::string::npos ? kRoot / name : file.parent_path() / name;
    if (fs::is_regular_file(header)) {
      includes.push_back({line_number, fs::relative(header, kRoot).lexically_normal()});
    }
  }
  return includes;
}

// A module is a header and its source file: the path without its extension.
std::string ModuleOf(const fs::path& relative) {
  return fs::path(relative).replace_extension().generic_string();
}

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
  std::string offences;
  int checked = 0;
  for (const Floor& floor : kFloors) {
    if (!fs::is_directory(kRoot / floor.folder)) continue;  // reported above
    for (const fs::path& file : SourcesUnder(kRoot / floor.folder)) {
      for (const Include& include : IncludesOf(file)) {
        ++checked;
        const std::string folder = include.header.begin()->string();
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
        offences += fs::relative(file, kRoot).string() + ":" + std::to_string(include.line_number) +
                    ": includes \"" + include.header.generic_string() + "\" (" + why + ")\n";
      }
    }
  }
  EXPECT_GT(checked, 0) << "no folder includes found; is the source root right?";
  EXPECT_TRUE(offences.empty()) << offences;
}

// Module A includes module B when a file of A includes B's header; two
// modules that include each other are one knot, whichever way a reader
// starts. Reported with the include line of each side.
TEST(FloorsTest, NoTwoModulesIncludeEachOther) {
  std::map<std::string, std::map<std::string, std::string>> uses;  // module -> module -> where
  for (const fs::path& file : SourcesUnder(kRoot)) {
    const fs::path relative = fs::relative(file, kRoot);
    const std::string module = ModuleOf(relative);
    for (const Include& include : IncludesOf(file)) {
      const std::string used = ModuleOf(include.header);
      if (used == module) continue;
      uses[module].emplace(used, relative.generic_string() + ":" +
                                     std::to_string(include.line_number) + " includes " +
                                     include.header.generic_string());
    }
  }
  ASSERT_FALSE(uses.empty()) << "no includes found; is the source root right?";
  std::string knots;
  for (const auto& [module, used] : uses) {
    for (const auto& [other, where] : used) {
      if (other <= module || !uses.contains(other) || !uses.at(other).contains(module)) continue;
      knots += module + " <-> " + other + ": " + where + ", " + uses.at(other).at(module) + "\n";
    }
  }
  EXPECT_TRUE(knots.empty()) << knots;
}

// The shell's files, lowest first: a file of app/ includes only the headers of
// the files before it here, so that the shell reads from main() down.
constexpr std::string_view kShellOrder[] = {
    "arguments",  "extras",  "textcolumn", "listload", "listchoice", "listfailure",
    "programend", "startup", "mainloop",   "program",    "main",
};

TEST(FloorsTest, TheShellsFilesIncludeOnlyFilesBeforeThem) {
  const auto rank = [](const std::string& stem) -> std::ptrdiff_t {
    const auto* at = std::find(std::begin(kShellOrder), std::end(kShellOrder), stem);
    return at == std::end(kShellOrder) ? -1 : at - std::begin(kShellOrder);
  };
  std::string offences;
  for (const fs::path& file : SourcesUnder(kRoot / "app")) {
    const std::string relative = fs::relative(file, kRoot).generic_string();
    const std::ptrdiff_t own = rank(file.stem().string());
    if (own < 0) {
      offences += relative + ": not in the shell's order in floors_test.cpp\n";
      continue;
    }
    for (const Include& include : IncludesOf(file)) {
      if (include.header.parent_path() != "app") continue;
      const std::ptrdiff_t used = rank(include.header.stem().string());
      if (used <= own) continue;  // below it, its own header, or reported above
      offences += relative + ":" + std::to_string(include.line_number) + ": includes " +
                  include.header.generic_string() + ", which stands above it\n";
    }
  }
  EXPECT_TRUE(offences.empty()) << offences;
}

// The words of a CMake file outside its comments; a path keeps its slashes.
std::set<std::string> CMakeWords(const fs::path& file) {
  std::set<std::string> words;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    for (char& ch : line) {
      if (ch == '(' || ch == ')' || ch == '"') ch = ' ';
    }
    std::istringstream split(line);
    for (std::string word; split >> word;) words.insert(word);
  }
  return words;
}

// A source file left out of its folder's CMakeLists.txt is built by nothing
// and tested by nothing. Each .cpp must be named by its file name in the
// CMakeLists.txt of its folder or of a folder above it (a tool's main.cpp is
// added by the function of tools/ that every tool calls), or by its path from
// the source root in any CMake file of the tree (app/main.cpp, linked by each
// host).
// The fuzz targets are made from a list of target names and are left out.
TEST(FloorsTest, EverySourceFileIsNamedInTheBuild) {
  std::vector<std::set<std::string>> anywhere;
  for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && IsBuildTree(it->path())) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() &&
               (it->path().filename() == "CMakeLists.txt" || it->path().extension() == ".cmake")) {
      anywhere.push_back(CMakeWords(it->path()));
    }
  }
  std::string missing;
  int checked = 0;
  for (const Floor& floor : kFloors) {
    if (!fs::is_directory(kRoot / floor.folder)) continue;
    for (const fs::path& file : SourcesUnder(kRoot / floor.folder)) {
      if (file.extension() != ".cpp") continue;
      const fs::path relative = fs::relative(file, kRoot);
      if (relative.generic_string().starts_with("tests/fuzz/")) continue;
      ++checked;
      bool named = false;
      for (fs::path dir = file.parent_path(); !named && dir != kRoot && dir.has_relative_path();
           dir = dir.parent_path()) {
        if (!fs::is_regular_file(dir / "CMakeLists.txt")) continue;
        const std::set<std::string> words = CMakeWords(dir / "CMakeLists.txt");
        // A folder above may add the file by its name for each folder below.
        named = words.contains(fs::relative(file, dir).generic_string()) ||
                words.contains(file.filename().string());
      }
      const std::string from_root = "/" + relative.generic_string();
      for (const std::set<std::string>& words : anywhere) {
        for (const std::string& word : words) {
          named = named || word.ends_with(from_root);
        }
      }
      if (!named) missing += relative.generic_string() + " is named in no CMakeLists.txt\n";
    }
  }
  EXPECT_GT(checked, 0) << "no source files found; is the source root right?";
  EXPECT_TRUE(missing.empty()) << missing;
}

}  // namespace
}  // namespace kestrel
