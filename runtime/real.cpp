// Rounding to the 40-bit significand of the 6-byte real, done on the bits of
// the x87 extended format: a 64-bit significand with its leading bit shown,
// and a 15-bit exponent biased by 16383.
#include "runtime/real.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/runtime.h"

namespace kestrel {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 extended format");

constexpr int DroppedBits = 64 - 40;
constexpr std::uint64_t HalfOfDropped = std::uint64_t{1} << (DroppedBits - 1);
constexpr std::uint64_t LeadingBit = std::uint64_t{1} << 63;
constexpr int ExtendedBias = 16383;
constexpr int ExponentMask = 0x7FFF;

struct Extended {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

Extended BitsOf(long double v) {
  Extended e{};
  std::memcpy(&e.significand, &v, sizeof e.significand);
  std::memcpy(&e.sign_exponent, reinterpret_cast<const char*>(&v) + sizeof e.significand, sizeof e.sign_exponent);
  return e;
}

long double ValueOf(const Extended& e) {
  long double v = 0.0L;
  std::memcpy(&v, &e.significand, sizeof e.significand);
  std::memcpy(reinterpret_cast<char*>(&v) + sizeof e.significand, &e.sign_exponent, sizeof e.sign_exponent);
  return v;
}

}  // namespace

// The 6-byte real stores 1.f * 2^(e-129), so a value 1.f * 2^p has the biased
// exponent p + 129, which must lie in 1 to 255.
long double RoundToReal(long double v) {
  Extended e = BitsOf(v);
  int exponent = e.sign_exponent & ExponentMask;
  if (exponent == ExponentMask) {
    // Infinities overflow; NaNs (any other significand) read as 0.
    if (e.significand == LeadingBit) RunError(205, "RoundToReal (floating point overflow)");
    return 0.0L;
  }
  // Zero and the extended format's denormals, all far below 2^-128.
  if (exponent == 0 || (e.significand & LeadingBit) == 0) return 0.0L;
  std::uint64_t kept = e.significand >> DroppedBits;
  if ((e.significand & ((std::uint64_t{1} << DroppedBits) - 1)) >= HalfOfDropped) {
    ++kept;  // halves away from zero: the magnitude rounds up
    if (kept >> 40 != 0) {
      kept >>= 1;
      ++exponent;
    }
  }
  const int biased = exponent - ExtendedBias + 129;
  if (biased < 1) return 0.0L;
  if (biased > 255) RunError(205, "RoundToReal (floating point overflow)");
  e.significand = kept << DroppedBits;
  e.sign_exponent = static_cast<std::uint16_t>((e.sign_exponent & ~ExponentMask) | exponent);
  return ValueOf(e);
}

}  // namespace kestrel
