// The hard stop of the tools' fuzz targets: a broken invariant aborts, which
// the fuzzer reports with the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kestrel::fuzz_tools {

[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}

}  // namespace kestrel::fuzz_tools

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : ::kestrel::fuzz_tools::Broken(#condition))
