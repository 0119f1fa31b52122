// Rounding of the 6-byte real.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/real.h"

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

}  // namespace
}  // namespace kestrel
