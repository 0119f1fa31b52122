// Rounding to the 40-bit significand of the 6-byte real.
#include "platform/real.h"

#include <cmath>

#include "platform/runtime.h"

namespace kestrel {

long double RoundToReal(long double v) {
  if (v == 0.0L || std::isnan(v)) return 0.0L;
  int exponent = 0;
  // v = m * 2^exponent with 0.5 <= |m| < 1; the 6-byte real stores 1.f * 2^(e-129),
  // so its biased exponent is exponent + 128.
  const long double m = std::frexp(v, &exponent);
  long double scaled = std::ldexp(m, 40);          // 40 significant bits before the point
  scaled = std::round(scaled);                     // halves away from zero
  long double result = std::ldexp(scaled, exponent - 40);
  int rexp = 0;
  std::frexp(result, &rexp);
  const int biased = rexp + 128;
  if (biased < 1) return 0.0L;
  if (biased > 255 || std::isinf(v)) RunError(205, "RoundToReal (floating point overflow)");
  return result;
}

}  // namespace kestrel
