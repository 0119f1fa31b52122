// Locator to sub-square centre, and the one upper-casing rule.
#include "digidb/locator.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

struct LocatorCase {
  std::string locator;
  long double lon, lat;
};

TEST(LocatorToLonLat, GivesTheSubSquareCentre) {
  const LocatorCase cases[] = {
      {"JO62QM", 13.375L, 52.5L + 1 / 48.0L},
      {"jo62qm", 13.375L, 52.5L + 1 / 48.0L},
      {"JO62QM ", 13.375L, 52.5L + 1 / 48.0L},  // a seventh character is ignored
      {"JO02QM", 1.375L, 52.5L + 1 / 48.0L},
      {"AA00AA", -180 + 1 / 24.0L, -90 + 1 / 48.0L},
      {"RR99XX", 180 - 1 / 24.0L, 90 - 1 / 48.0L},
      {"IO91WM", -0.125L, 51.5L + 1 / 48.0L},
      {"JO 2QM", 1.375L + 480, 52.5L + 1 / 48.0L},  // blank at a digit: v = 240
      {"5O62QM", 4073.375L, 52.5L + 1 / 48.0L},     // digit 5 at a letter: v = 212
      {"ZZ99ZZ", 340.125L, 170.0625L},              // no range test
      {"JO62", 12 + 1 / 24.0L, 52 + 1 / 48.0L},     // missing characters count as base
      {"", -180 + 1 / 24.0L, -90 + 1 / 48.0L},
  };
  for (const LocatorCase& c : cases) {
    SCOPED_TRACE("locator \"" + c.locator + "\"");
    Real lon, lat;
    LocatorToLonLat(c.locator, lon, lat);
    EXPECT_NEAR(static_cast<double>(lon), static_cast<double>(c.lon), 1e-9);
    EXPECT_NEAR(static_cast<double>(lat), static_cast<double>(c.lat), 1e-9);
    // Stored values carry a 40-bit significand.
    EXPECT_EQ(static_cast<long double>(lon), RoundToReal(lon));
    EXPECT_EQ(static_cast<long double>(lat), RoundToReal(lat));
  }
}

TEST(LocatorToLonLat, ExactBinaryCentresComeOutExactly) {
  Real lon, lat;
  LocatorToLonLat("IO91WM", lon, lat);
  EXPECT_EQ(static_cast<long double>(lon), -0.125L);
  LocatorToLonLat("JO62QM", lon, lat);
  EXPECT_EQ(static_cast<long double>(lon), 13.375L);
}

TEST(UpCaseChar, ReducesEveryCodeFrom97By32) {
  const struct {
    int in, out;
  } cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'Z', 'Z'}, {'0', '0'}, {96, 96},
               {97, 65},   {123, 91},  {132, 100}, {255, 223}, {0, 0},     {32, 32}};
  for (const auto& c : cases) {
    char ch = static_cast<char>(c.in);
    UpCaseChar(ch);
    EXPECT_EQ(static_cast<unsigned char>(ch), c.out) << "code " << c.in;
  }
}

}  // namespace
}  // namespace kestrel
