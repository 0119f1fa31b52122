// Shared set-up of the fuzz targets.
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "digidb/digifile.h"

namespace kestrel::fuzz {

namespace {

// Kept in static storage with no destructor, so the exit handler that
// removes the folder can still read it.
char ScratchName[4096];

// The empty first byte means no folder has been made yet, so the first call creates one and later
// calls, the exit handler's included, return the same name.
const char* ScratchPath() {
  if (ScratchName[0] == '\0') {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrel-fuzz-XXXXXX").string();
    // The name must be shorter than the array, because copy writes no terminator and the closing
    // zero is the one static storage starts with.
    if (pattern.size() >= sizeof ScratchName) Broken("temporary directory name too long");
    pattern.copy(ScratchName, pattern.size());
    if (mkdtemp(ScratchName) == nullptr) Broken("cannot make a scratch folder");
  }
  return ScratchName;
}

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchPath(), ignored);
}

}  // namespace

ScratchDir::ScratchDir() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
  // The static's initialiser runs once per process, and the comma operator makes the folder before
  // its removal is registered.
  static const bool registered =
      (ScratchPath(), std::atexit(RemoveScratch), true);
  (void)registered;
  if (previous_ < 0 || chdir(ScratchPath()) != 0) Broken("cannot enter the scratch folder");
}

ScratchDir::~ScratchDir() {
  if (fchdir(previous_) != 0) Broken("cannot leave the scratch folder");
  close(previous_);
}

bool HasControlByte(const std::string& text) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes in
    // the comparison below.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
  }
  return false;
}

void WriteDigimap(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(std::string(DigiFileName).c_str(), "wb");
  if (f == nullptr) Broken("cannot write digimap.dat");
  // An empty input skips the write, yet fopen has already left an empty file for the reader.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) Broken("short write of digimap.dat");
  std::fclose(f);
}

void Broken(const std::string& what) {
  std::fprintf(stderr, "broken invariant: %s\n", what.c_str());
  std::abort();
}

}  // namespace kestrel::fuzz
