// The 6-byte real of every geographic value: sign, 8-bit exponent biased by
// 129 and a 40-bit significand. A Real keeps its value already rounded to that
// form; arithmetic on it runs in long double and rounds again only when the
// result is stored into a Real.
#pragma once

#include <cstdint>

namespace kestrel {

// Rounds v to the nearest value with a 40-bit significand, a discarded part of
// exactly one half going away from zero. Magnitudes below 2^-128 become 0;
// magnitudes beyond the largest 6-byte real end the program with run-time
// error 205 (floating point overflow).
long double RoundToReal(long double v);

class Real {
 public:
  constexpr Real() = default;
  Real(long double v) : value_(RoundToReal(v)) {}            // NOLINT: implicit; always rounded
  constexpr operator long double() const { return value_; }  // NOLINT

  Real& operator=(long double v) {
    value_ = RoundToReal(v);
    return *this;
  }

 private:
  long double value_ = 0.0L;
};

}  // namespace kestrel
