// Shared set-up of the fuzz targets: a private scratch folder as the current
// directory and a hard stop for a broken invariant. The targets link the test
// programs' LeaveProcess, so a program end throws test::ProgramEnd.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrel::fuzz {

// Makes a private folder under the temporary directory (made once per
// process) the current directory while the object lives. The fuzzer's own
// paths are relative to the directory it was started in, so each input goes
// back there afterwards.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

 private:
  int previous_;
};

// Writes the input exactly as digimap.dat in the current directory.
void WriteDigimap(const std::uint8_t* data, std::size_t size);

// Whether `text` holds a control byte other than a line feed.
bool HasControlByte(const std::string& text);

// Reports `what` and aborts, so libFuzzer records the input as a finding.
[[noreturn]] void Broken(const std::string& what);

}  // namespace kestrel::fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::kestrel::fuzz::Broken(#condition))
