// Checking a stretch of a row for border pixels and painting it (see
// fill_stretch.h).
#include "machine/fill_stretch.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kestrel {

namespace {

bool CheckThenPaint(std::uint8_t* row, int left, int right, std::uint8_t border,
                    std::uint8_t paint) {
  const auto count = static_cast<std::size_t>(right - left + 1);
  if (std::memchr(row + left, border, count) != nullptr) return false;
  std::memset(row + left, paint, count);
  return true;
}

#if defined(__x86_64__)
// 128 pixels loaded, compared and stored at a time, then 64 (one branch
// for two loads where the stretch is long); the last part of fewer than 64
// under a mask, which keeps every read and write inside the stretch.
__attribute__((target("avx512bw,bmi2"))) bool OnePass(std::uint8_t* row, int left, int right,
                                                      std::uint8_t border, std::uint8_t paint) {
  const __m512i borders = _mm512_set1_epi8(static_cast<char>(border));
  const __m512i paints = _mm512_set1_epi8(static_cast<char>(paint));
  int x = left;
  for (; x + 127 <= right; x += 128) {
    const __mmask64 hits = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(row + x), borders) |
                           _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(row + x + 64), borders);
    if (hits != 0) return false;
    _mm512_storeu_si512(row + x, paints);
    _mm512_storeu_si512(row + x + 64, paints);
  }
  for (; x + 63 <= right; x += 64) {
    if (_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(row + x), borders) != 0) return false;
    _mm512_storeu_si512(row + x, paints);
  }
  if (x <= right) {
    const __mmask64 rest = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(right - x + 1));
    if (_mm512_mask_cmpeq_epi8_mask(rest, _mm512_maskz_loadu_epi8(rest, row + x), borders) != 0) {
      return false;
    }
    _mm512_mask_storeu_epi8(row + x, rest, paints);
  }
  return true;
}
#endif

using PaintFunction = bool (*)(std::uint8_t*, int, int, std::uint8_t, std::uint8_t);

PaintFunction FunctionFor(StretchPainting way) {
#if defined(__x86_64__)
  if (way == StretchPainting::OnePass) return OnePass;
#endif
  (void)way;
  return CheckThenPaint;
}

StretchPainting Fastest() {
  return StretchPaintingSupported(StretchPainting::OnePass) ? StretchPainting::OnePass
                                                            : StretchPainting::CheckThenPaint;
}

PaintFunction PaintInUse = FunctionFor(Fastest());

}  // namespace

bool StretchPaintingSupported(StretchPainting way) {
  if (way == StretchPainting::CheckThenPaint) return true;
#if defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

void UseStretchPainting(StretchPainting way) {
  PaintInUse = FunctionFor(way);
}

namespace gfx {

bool CheckAndPaint(std::uint8_t* row, int left, int right, std::uint8_t border,
                   std::uint8_t paint) {
  return PaintInUse(row, left, right, border, paint);
}

}  // namespace gfx

}  // namespace kestrel
