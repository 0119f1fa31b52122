// Rounding of the 6-byte real.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/real.h"
#include "program_end.h"

namespace kestrel {
namespace {

TEST(Real, KeepsValuesWithFortyBitSignificands) {
  for (long double v : {0.0L, 1.0L, -5.0L, 15.0L, 42.0L, 55.0L, 0.5L, 13.375L}) {
    EXPECT_EQ(static_cast<long double>(Real(v)), v);
  }
}

TEST(Real, ExactHalfGoesAwayFromZero) {
  // 1 + 2^-40 lies exactly halfway between 1 and 1 + 2^-39.
  const long double half = 1.0L + std::ldexp(1.0L, -40);
  EXPECT_EQ(static_cast<long double>(Real(half)), 1.0L + std::ldexp(1.0L, -39));
  EXPECT_EQ(static_cast<long double>(Real(-half)), -(1.0L + std::ldexp(1.0L, -39)));
  // Just below the half rounds down.
  const long double below = 1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -60);
  EXPECT_EQ(static_cast<long double>(Real(below)), 1.0L);
}

TEST(Real, StoredDecimalsDifferFromDoubles) {
  // 12.3 stored lies slightly above 12.3; the nearest double lies below it.
  const Real stored(12.3L);
  EXPECT_GT(static_cast<long double>(stored), 12.3L);
  EXPECT_NE(static_cast<long double>(stored), static_cast<long double>(12.3));
  // 40 significant bits: the value times 2^36 is an integer (12.3 < 16 = 2^4).
  const long double scaled = std::ldexp(static_cast<long double>(stored), 36);
  EXPECT_EQ(scaled, std::floor(scaled));
}

TEST(Real, TinyValuesBecomeZero) {
  EXPECT_EQ(static_cast<long double>(Real(std::ldexp(1.0L, -129))), 0.0L);
  EXPECT_EQ(static_cast<long double>(Real(std::ldexp(1.0L, -128))), std::ldexp(1.0L, -128));
}

// The edges of the rounding: a carry into the next power of two, the largest
// and smallest magnitudes kept, and what reads as zero.
TEST(Real, RoundingEdges) {
  const long double all_ones = std::ldexp(1.0L, 40) - 1.0L;  // 40 one bits
  const struct {
    long double in, out;
  } cases[] = {
      {all_ones + 0.5L, std::ldexp(1.0L, 40)},    // half: carries out of 40 bits
      {-(all_ones + 0.5L), -std::ldexp(1.0L, 40)},
      {all_ones + 0.25L, all_ones},
      {std::ldexp(all_ones, 87), std::ldexp(all_ones, 87)},  // the largest 6-byte real
      {std::ldexp(1.0L, -128) * (1.0L - std::ldexp(1.0L, -50)), std::ldexp(1.0L, -128)},  // rounds up into range
      {-0.0L, 0.0L},
      {std::ldexp(1.0L, -16400), 0.0L},  // an extended denormal
      {std::nanl(""), 0.0L},
  };
  for (const auto& c : cases) {
    const long double got = Real(c.in);
    EXPECT_EQ(got, c.out) << static_cast<double>(c.in);
    EXPECT_EQ(std::signbit(got), std::signbit(c.out)) << static_cast<double>(c.in);
  }
}

TEST(Real, BeyondTheLargestEndsWithError205) {
  const long double all_ones = std::ldexp(1.0L, 40) - 1.0L;
  for (long double v : {std::ldexp(1.0L, 127), -std::ldexp(1.0L, 127), std::ldexp(all_ones + 0.5L, 87),
                        HUGE_VALL}) {
    try {
      Real r(v);
      ADD_FAILURE() << "no error for " << static_cast<double>(v);
    } catch (const test::ProgramEnd& end) {
      EXPECT_EQ(end.status, 205) << static_cast<double>(v);
    }
  }
}

}  // namespace
}  // namespace kestrel
