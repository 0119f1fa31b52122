// Helpers shared by the test files: scratch folders, exact file contents,
// running the headless program as a child process, and reading its shots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/toolrun.h"

namespace kestrel::test {

// A fresh folder under the system's temporary directory, removed with all its
// contents when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path of `name` inside the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes `bytes` exactly (no line-end translation); false on failure.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// The whole file, or an empty string when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Makes the process's current directory `dir` for the object's lifetime.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& dir);
  ~ScopedCurrentDir();
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  std::string previous_;
};

struct RunResult {
  int status = -1;  // exit status; 128 + signal number when killed by a signal
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` with `args` in `dir` (standard input empty) and waits for it;
// gives up after `timeout_seconds`, killing the child (status -1).
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& dir, int timeout_seconds = 120);

// Runs a tool's work in-process in `dir`, as RunProgram runs its executable
// there: `tool` is one of the tools' Run...Tool procedures, and err holds
// their Err and ErrAfterOut. DigiFileName, which the tool points at its
// list, is put back afterwards.
RunResult RunToolInProcess(ToolRun (*tool)(const std::vector<std::string>&),
                           const std::vector<std::string>& args, const std::string& dir);

// Runs the built kestrel-headless in `dir` with `script_text` as its script
// (written to a file outside `dir`, so the folder holds only what the test put
// there); `extra_args` come before the script name, e.g. {"--mouse=none"},
// `after_script` behind it, e.g. a list file.
RunResult RunHeadless(const std::string& dir, const std::string& script_text,
                      const std::vector<std::string>& extra_args = {},
                      const std::vector<std::string>& after_script = {});

// A palette PNG as written by the headless host's `shot`.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;   // palette indices, row by row
  std::vector<std::uint8_t> palette;  // r, g, b per entry
  bool ok = false;                    // read and 8-bit palette
  std::uint8_t At(int x, int y) const { return pixels[y * width + x]; }
};
IndexedImage ReadIndexedPng(const std::string& path);

// Copies sample/digimap.dat of the source tree into `dir`; false when absent.
bool CopySampleDigimap(const std::string& dir);

}  // namespace kestrel::test
