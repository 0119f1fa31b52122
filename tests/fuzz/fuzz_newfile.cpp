// Fuzz target: new files put in place in a scratch folder where the place is
// any kind of name (missing, a regular file, a FIFO, a folder, a link to each
// or to nothing, inside a read-only folder), with any bytes and either choice
// of replacing. A special file is never replaced, a link stays a link, a
// success leaves exactly the bytes written, a failure leaves the old file, and
// no temporary file ever stays behind.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "runtime/newfile.h"

namespace {

using namespace kestrel;
namespace fs = std::filesystem;

const std::string Old = "old\n";

std::string Contents(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool AnyTemporary(const std::string& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().find(".kestrel-tmp-") != std::string::npos) return true;
  return false;
}

// The place made from `kind`: 0 none, 1 regular, 2 FIFO, 3 folder, 4 link to
// a regular file, 5 link to a FIFO, 6 link to a folder, 7 link to nothing.
// `mode` is the regular file's. Gives the name the file's bytes are read at.
std::string MakePlace(int kind, mode_t mode, const std::string& place) {
  const std::string file = "file";
  switch (kind) {
    case 1:
      std::ofstream(place, std::ios::binary) << Old;
      ::chmod(place.c_str(), mode);
      return place;
    case 2:
      ::mkfifo(place.c_str(), 0600);
      return place;
    case 3:
      ::mkdir(place.c_str(), 0700);
      return place;
    case 4:
      std::ofstream(file, std::ios::binary) << Old;
      ::chmod(file.c_str(), mode);
      ::symlink(file.c_str(), place.c_str());
      return file;
    case 5:
      ::mkfifo(file.c_str(), 0600);
      ::symlink(file.c_str(), place.c_str());
      return file;
    case 6:
      ::mkdir(file.c_str(), 0700);
      ::symlink(file.c_str(), place.c_str());
      return file;
    case 7:
      ::symlink("gone", place.c_str());
      return place;
    default:
      return place;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  fuzz::ScratchDir scratch;
  const int kind = data[0] % 8;
  const bool replace = (data[0] & 8) != 0;
  const bool read_only = (data[0] & 16) != 0;
  const mode_t mode = static_cast<mode_t>(0600 | ((data[1] & 077) | (data[1] & 0100 ? 04000 : 0)));
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());

  ::mkdir("in", 0700);
  FUZZ_CHECK(::chdir("in") == 0);
  const std::string place = "place";
  const std::string read_at = MakePlace(kind, mode, place);
  struct stat before {};
  const bool existed = ::stat(read_at.c_str(), &before) == 0;
  if (read_only) ::chmod(".", 0500);

  const int code = WriteNewFile(place, bytes, replace);

  ::chmod(".", 0700);
  struct stat after {};
  if (kind >= 4) FUZZ_CHECK(::lstat(place.c_str(), &after) == 0 && S_ISLNK(after.st_mode));
  const bool special = kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 7;
  if (special) {
    FUZZ_CHECK(code != 0);
    FUZZ_CHECK((::stat(read_at.c_str(), &after) == 0) == existed);
    if (existed) FUZZ_CHECK((after.st_mode & S_IFMT) == (before.st_mode & S_IFMT));
  } else if (code == 0) {
    FUZZ_CHECK(!existed || replace);
    FUZZ_CHECK(Contents(read_at) == bytes);
    FUZZ_CHECK(::stat(read_at.c_str(), &after) == 0);
    if (existed) FUZZ_CHECK((after.st_mode & 07777) == (before.st_mode & 07777));
  } else if (existed) {
    FUZZ_CHECK(Contents(read_at) == Old);
  }
  FUZZ_CHECK(!existed || replace || code != 0);
  FUZZ_CHECK(::chdir("..") == 0);
  FUZZ_CHECK(!AnyTemporary("."));
  return 0;
}
