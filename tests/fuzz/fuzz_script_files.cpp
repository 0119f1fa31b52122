// Fuzz target: the script's `file` and `shot` lines run in a scratch folder
// that holds every awkward kind of name: a regular file, an empty one, a
// symbolic link and a hard link to a file outside the folder, a link to
// /dev/zero, a folder and a FIFO. Nothing outside the folder may change, a
// refused step leaves its destination as it was, and a folder is never
// removed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "hosts/host_headless.h"

namespace {

using namespace kestrel;
namespace fs = std::filesystem;

const std::string Canary = "outside the folder\n";

std::string Contents(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file's kind without following a link: 'r' regular, 'l' link, 'd'
// folder, 'p' FIFO, '-' none.
char KindOf(const std::string& name) {
  struct stat status;
  if (::lstat(name.c_str(), &status) != 0) return '-';
  if (S_ISREG(status.st_mode)) return 'r';
  if (S_ISLNK(status.st_mode)) return 'l';
  if (S_ISDIR(status.st_mode)) return 'd';
  return S_ISFIFO(status.st_mode) ? 'p' : '?';
}

// A regular file's bytes, or its kind for anything else.
std::string State(const std::string& name) {
  const char kind = KindOf(name);
  return kind == 'r' ? "r" + Contents(name) : std::string(1, kind);
}

void SetUpFolder(std::uint8_t choice, const std::string& first_bytes) {
  std::error_code ignored;
  fs::remove_all("inside", ignored);
  std::ofstream("canary", std::ios::binary | std::ios::trunc) << Canary;
  fs::create_directory("inside");
  if (::chdir("inside") != 0) fuzz::Broken("cannot enter the folder");
  std::ofstream("a", std::ios::binary) << first_bytes;
  if (choice & 1) std::ofstream("e", std::ios::binary).flush();
  if ((choice & 2) && ::symlink("../canary", "l") != 0) fuzz::Broken("symlink");
  if ((choice & 4) && ::link("../canary", "h") != 0) fuzz::Broken("link");
  if ((choice & 8) && ::symlink("/dev/zero", "z") != 0) fuzz::Broken("symlink");
  if (choice & 16) fs::create_directory("d");
  if ((choice & 32) && ::mkfifo("f", 0644) != 0) fuzz::Broken("mkfifo");
}

void RunStep(const ScriptStep& step) {
  std::string reason;
  switch (step.kind) {
    case ScriptStep::Kind::FileRemove: {
      const char kind = KindOf(step.file);
      const bool removed = RemovePlainFile(step.file, reason);
      FUZZ_CHECK(removed == (kind == 'r'));
      FUZZ_CHECK(KindOf(step.file) == (removed ? '-' : kind));
      break;
    }
    case ScriptStep::Kind::FileWrite: {
      const std::string before = State(step.file);
      const std::string source = State(step.from);
      if (CopyPlainFile(step.from, step.file, reason)) {
        FUZZ_CHECK(source[0] == 'r' && step.from != step.file);
        FUZZ_CHECK(State(step.file) == source);
      } else {
        FUZZ_CHECK(!reason.empty());
        FUZZ_CHECK(State(step.file) == before);
      }
      break;
    }
    case ScriptStep::Kind::Shot: {
      // A shot writes where it is told, through links, hard links and into
      // FIFOs too; here it gets only names that stay in the folder, and a
      // frame of its own, written as `shot` writes the screen.
      const char kind = KindOf(step.file);
      struct stat status;
      const bool hard_linked = ::lstat(step.file.c_str(), &status) == 0 && status.st_nlink > 1 && kind == 'r';
      if (step.file.find('/') != std::string::npos || hard_linked || (kind != 'r' && kind != '-' && kind != 'd')) {
        break;
      }
      static const std::vector<std::uint8_t> frame(640 * 480, 3);
      std::string reason;
      const bool written = WriteIndexedPng(step.file, frame.data(), 640, 480, reason);
      FUZZ_CHECK(written == (kind != 'd'));
      if (written) FUZZ_CHECK(Contents(step.file).rfind("\x89PNG", 0) == 0);
      break;
    }
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  fuzz::ScratchDir scratch;
  HeadlessReset();
  const std::size_t first_length = data[1] % 64;
  const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  SetUpFolder(data[0], rest.substr(0, first_length));
  std::istringstream lines(rest.substr(std::min(first_length, rest.size())));
  int run = 0;
  for (std::string line; std::getline(lines, line) && run < 16;) {
    std::vector<ScriptStep> steps;
    std::string error;
    if (!ParseScriptLine(line, steps, error)) continue;
    for (const ScriptStep& step : steps) RunStep(step);
    ++run;
  }
  if (::chdir("..") != 0) fuzz::Broken("cannot leave the folder");
  FUZZ_CHECK(Contents("canary") == Canary);
  return 0;
}
