// Great-circle distances and initial bearings worked out by hand on the
// sphere of radius 6371 km.
#include "geo/greatcircle.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kestrel::test {
namespace {

TEST(GreatCircleTest, BearingsOffTheEquatorWorkedOutByHand) {
  const struct {
    const char* what;
    double lat1, lon1, lat2, lon2, bearing;
  } cases[] = {
      // tan b = sin 90 cos 60 / (cos 0 sin 60) = 0.5 / 0.866: b = 30.
      {"from the equator to 60 N, 90 E", 0, 0, 60, 90, 30},
      // tan b = sin(-90) cos 0 / (cos 60 sin 0 - sin 60 cos 0 cos 90): due west.
      {"from 60 N, 90 E back to the equator at 0 E", 60, 90, 0, 0, 270},
      // tan b = sin 90 cos 45 / (cos 45 sin 45 - sin 45 cos 45 cos 90) = sqrt 2.
      {"along 45 N a quarter round", 45, 0, 45, 90, 54.735610},
      {"due north", 10, 5, 20, 5, 0},
      {"due south", 20, 5, 10, 5, 180},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(InitialBearingDeg(c.lat1, c.lon1, c.lat2, c.lon2), c.bearing, 1e-6) << c.what;
  }
  EXPECT_EQ(InitialBearingDeg(52, 10, 52, 10), 0);
}

TEST(GreatCircleTest, DistancesWorkedOutByHand) {
  const double quarter = 6371 * std::numbers::pi / 2;
  EXPECT_NEAR(GreatCircleKm(0, 0, 0, 90), quarter, 1e-6);
  EXPECT_NEAR(GreatCircleKm(0, 0, 90, 0), quarter, 1e-6);
  // A degree of latitude anywhere: R pi / 180 = 111.195 km.
  EXPECT_NEAR(GreatCircleKm(51, 7, 52, 7), 6371 * std::numbers::pi / 180, 1e-6);
  EXPECT_EQ(GreatCircleKm(51, 7, 51, 7), 0);
}

}  // namespace
}  // namespace kestrel::test
