// The built-in geography: the file read whole or refused, and the scale
// chosen for an area, read alone.
#include "earth/earth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel::test {
namespace {

TEST(EarthTest, TheBuiltInFileHoldsBothScalesAndACutOneIsRefused) {
  const std::vector<EarthScale>& scales = EarthScales();
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_EQ(scales[0].Name, "1:10m");
  EXPECT_GT(scales[0].Land.Count(), 100u);
  EXPECT_GT(scales[0].Borders.Count(), 50u);
  EXPECT_DOUBLE_EQ(scales[1].Covers.LonMin, -180);
  EXPECT_DOUBLE_EQ(scales[1].Covers.LatMax, 90);
  for (const EarthScale& s : scales) {
    for (const EarthPoint& p : s.Land.Points) {
      ASSERT_TRUE(p.Lon >= s.Covers.LonMin && p.Lon <= s.Covers.LonMax &&
                  p.Lat >= s.Covers.LatMin && p.Lat <= s.Covers.LatMax)
          << s.Name << " " << p.Lon << "," << p.Lat;
    }
  }

  const std::string_view bytes = EarthFileBytes();
  std::vector<EarthScale> read;
  std::string error;
  EXPECT_TRUE(ParseEarth(bytes, read, error)) << error;
  EXPECT_FALSE(ParseEarth(bytes.substr(0, bytes.size() - 100), read, error));
  EXPECT_EQ(error, "the geography file is cut short");
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(ParseEarth("KESTREL-EARTH 2\n\n", read, error));
  EXPECT_EQ(error, "not a KESTREL-EARTH 1 file");
}

// Run on its own (as ctest runs each test), the scale chosen is the first
// thing read of the built-in file: it must hold what reading the whole
// file gives for that scale.
TEST(EarthTest, SmallAreasInEuropeAreDrawnAtTheFinerScale) {
  std::vector<EarthScale> whole;
  std::string error;
  ASSERT_TRUE(ParseEarth(EarthFileBytes(), whole, error)) << error;
  struct Case {
    EarthBox Area;
    const char* Scale;
  };
  const Case cases[] = {
      {{5.5, 15.5, 47, 55.2}, "1:10m"},  // Germany
      {{-25, 35, 34, 72}, "1:10m"},      // Europe, 60 degrees wide
      {{-30, 40, 30, 70}, "1:50m"},      // wider than 60 degrees
      {{-80, -60, 35, 48}, "1:50m"},     // outside the fine box
      {{60, 70, 40, 50}, "1:50m"},       // across its eastern edge
  };
  for (const Case& c : cases) {
    const EarthScale& chosen = EarthScaleFor(c.Area);
    EXPECT_EQ(chosen.Name, c.Scale) << c.Area.LonMin << ".." << c.Area.LonMax;
    const EarthScale& same = whole[chosen.Name == "1:10m" ? 0 : 1];
    ASSERT_EQ(chosen.Land.Points.size(), same.Land.Points.size()) << chosen.Name;
    EXPECT_EQ(chosen.Land.Starts, same.Land.Starts) << chosen.Name;
    EXPECT_EQ(chosen.Borders.Starts, same.Borders.Starts) << chosen.Name;
    EXPECT_DOUBLE_EQ(chosen.Land.Points.back().Lon, same.Land.Points.back().Lon) << chosen.Name;
    EXPECT_DOUBLE_EQ(chosen.Borders.Points.back().Lat, same.Borders.Points.back().Lat)
        << chosen.Name;
  }
}

}  // namespace
}  // namespace kestrel::test
