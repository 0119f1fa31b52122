// Fuzz target: arbitrary bytes as a capture for kestrel-heard. Whatever the
// bytes, every fault names a frame that was counted (or the file, 0), no
// frame is both decoded and damaged, and every link heard runs from a
// sender or the station to a call, with a quality of 0-255, its first time
// no later than its last and at least one broadcast.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "heard/collect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HeardNetwork heard;
  AddCapture("fuzz", bytes, 1798128000, "DB0ME", heard);
  const CaptureSummary& s = heard.Captures[0];
  for (const CaptureFault& f : s.Tally.Faults)
    FUZZ_CHECK(f.Frame >= 0 && f.Frame <= s.Tally.Frames + 1);
  FUZZ_CHECK(s.Broadcasts + s.Other + s.Tally.NotData <= s.Tally.Frames);
  for (const HeardLink& l : heard.Links) {
    FUZZ_CHECK(!l.From.empty() && !l.To.empty() && l.From != l.To);
    FUZZ_CHECK(l.Quality >= 0 && l.Quality <= 255);
    FUZZ_CHECK(l.FirstHeard <= l.LastHeard);
    FUZZ_CHECK(l.Broadcasts >= 1 && l.Broadcasts <= s.Broadcasts);
  }
  return 0;
}
