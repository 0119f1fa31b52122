// Projecting many points at once (ProjectPoints) against the projection in
// long double, rounded halves to even and clamped to 16 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "geo/outline.h"
#include "geo/projection.h"
#include "geo/views.h"

namespace kestrel {
namespace {

// The coordinate of a projected value by the rule itself: nearest whole
// number, halves to even, held at the ends of the 16-bit range.
std::int16_t Rounded(long double v) {
  const long double r = std::nearbyint(v);
  if (std::isnan(r) || r <= -32768.0L) return std::numeric_limits<std::int16_t>::min();
  if (r >= 32767.0L) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(r);
}

std::int16_t ExpectedX(const ProjectionScales& s, double lon) {
  return Rounded(s.XScale * (static_cast<long double>(lon) - s.LonMin));
}

std::int16_t ExpectedY(const ProjectionScales& s, double lat) {
  return Rounded(s.Bottom - s.YScale * (static_cast<long double>(lat) - s.LatMin));
}

// Projects the points with ProjectPoints and one by one with ProjectLon and
// ProjectLat, and holds both to the rule; `what` names the set on a failure.
void ExpectAllAsTheRule(const ProjectionScales& s, const std::vector<double>& lon,
                        const std::vector<double>& lat, const char* what) {
  std::vector<std::int16_t> x(lon.size());
  std::vector<std::int16_t> y(lat.size());
  ProjectPoints(s, lon, lat, x, y);
  for (std::size_t i = 0; i < lon.size(); ++i) {
    const std::int16_t ex = ExpectedX(s, lon[i]);
    const std::int16_t ey = ExpectedY(s, lat[i]);
    ASSERT_EQ(x[i], ex) << what << ": x of " << lon[i] << " (point " << i << ")";
    ASSERT_EQ(y[i], ey) << what << ": y of " << lat[i] << " (point " << i << ")";
    ASSERT_EQ(ProjectLon(s, lon[i]), ex) << what << ": one x of " << lon[i];
    ASSERT_EQ(ProjectLat(s, lat[i]), ey) << what << ": one y of " << lat[i];
  }
}

const MapRect ProgramMap{0, 500, 0, 460};

TEST(ProjectPointsTest, EveryOutlinePointInEveryViewIsTheLongDoublePixel) {
  const OutlinePolylines& o = OutlineInDoubles;
  const auto points = static_cast<std::size_t>(o.First[static_cast<std::size_t>(o.PolylineCount)]);
  std::vector<double> lon(o.Lon.begin(), o.Lon.begin() + static_cast<std::ptrdiff_t>(points));
  std::vector<double> lat(o.Lat.begin(), o.Lat.begin() + static_cast<std::ptrdiff_t>(points));
  // The doubles are the Reals of the table, in the table's order.
  std::size_t p = 0;
  for (int i = 1; i < OutlineEntries; ++i) {
    if (Outline[static_cast<std::size_t>(i)].Lat == PenUpMarker) continue;
    ASSERT_LT(p, points);
    EXPECT_EQ(static_cast<long double>(lat[p]),
              static_cast<long double>(Outline[static_cast<std::size_t>(i)].Lat));
    EXPECT_EQ(static_cast<long double>(lon[p]),
              static_cast<long double>(Outline[static_cast<std::size_t>(i)].Lon));
    ++p;
  }
  EXPECT_EQ(p, points);
  EXPECT_EQ(o.PolylineCount, 17);
  for (char key : ViewKeys) {
    const std::string what = std::string("view ") + key;
    ExpectAllAsTheRule(ScalesOf(WindowOf(ViewRowForKey(key)), ProgramMap), lon, lat, what.c_str());
  }
}

// Degrees whose projection lies at a chosen value, as near as a double gets.
double LonAt(const ProjectionScales& s, long double v) {
  return static_cast<double>(s.LonMin + v / s.XScale);
}
double LatAt(const ProjectionScales& s, long double v) {
  return static_cast<double>(s.LatMin + (s.Bottom - v) / s.YScale);
}

TEST(ProjectPointsTest, HalvesTheRangesEndsAndNonNumbersAreTheLongDoublePixel) {
  const ProjectionScales s = ScalesOf(WindowOf(ViewRowForKey('5')), ProgramMap);
  constexpr double inf = std::numeric_limits<double>::infinity();
  std::vector<double> lon, lat;
  const auto add = [&](long double v) {
    for (const double d : {LonAt(s, v), LatAt(s, v)}) {
      // The double nearest, and its neighbours a few places off.
      double up = d, down = d;
      for (int k = 0; k < 4; ++k) {
        lon.push_back(up);
        lat.push_back(up);
        lon.push_back(down);
        lat.push_back(down);
        up = std::nextafter(up, inf);
        down = std::nextafter(down, -inf);
      }
    }
  };
  for (long double v : {0.5L, 1.5L, -0.5L, 62.5L, 249.5L, 312.5L, 433.5L, -2.5L, 1e-9L,
                        0.5L + 1e-12L, 0.5L - 1e-12L, 187.5L + 2e-10L, 187.5L - 2e-10L}) {
    add(v);
  }
  // Where the double path gives way, and the ends of the 16-bit range.
  for (long double v :
       {16383.5L, 16384.0L, 16384.5L, -16384.5L, -16383.5L, 32766.5L, 32767.0L, 32767.5L, 32768.0L,
        -32767.5L, -32768.0L, -32768.5L, -32769.0L, 1e6L, -1e6L, 1e30L}) {
    add(v);
  }
  for (const double d : {std::numeric_limits<double>::quiet_NaN(), inf, -inf,
                         std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min(), 0.0, -0.0}) {
    lon.push_back(d);
    lat.push_back(d);
  }
  ExpectAllAsTheRule(s, lon, lat, "view 5 boundaries");
}

TEST(ProjectPointsTest, RandomWindowsAndPointsAreTheLongDoublePixel) {
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> bound(-200.0, 200.0);
  std::uniform_real_distribution<double> width(1e-3, 100.0);
  std::uniform_int_distribution<int> side(1, 32767);
  std::uniform_int_distribution<int> tick(-4000, 4000);
  for (int window = 0; window < 200; ++window) {
    // Windows as Reals, as the views hold them; the rectangle any size.
    GeoWindow w;
    w.LonMin = bound(random);
    w.LonMax = w.LonMin + width(random);
    w.LatMin = bound(random);
    w.LatMax = w.LatMin + width(random);
    const auto right = static_cast<std::int16_t>(side(random));
    const auto bottom = static_cast<std::int16_t>(side(random));
    const ProjectionScales s = ScalesOf(w, MapRect{0, right, 0, bottom});
    std::vector<double> lon, lat;
    std::uniform_real_distribution<long double> spread(-0.5L, 1.5L);
    for (int i = 0; i < 200; ++i) {
      // Points anywhere near the window as Reals, and points whose
      // projection is a half (or whole) number of pixels or next to one.
      lon.push_back(static_cast<double>(static_cast<long double>(
          Real(w.LonMin + spread(random) * (static_cast<long double>(w.LonMax) - w.LonMin)))));
      lat.push_back(static_cast<double>(static_cast<long double>(
          Real(w.LatMin + spread(random) * (static_cast<long double>(w.LatMax) - w.LatMin)))));
      const long double half = tick(random) / 2.0L;
      lon.push_back(static_cast<double>(static_cast<long double>(Real(LonAt(s, half)))));
      lat.push_back(static_cast<double>(static_cast<long double>(Real(LatAt(s, half)))));
      lon.push_back(std::nextafter(LonAt(s, half), 1e300));
      lat.push_back(std::nextafter(LatAt(s, half), -1e300));
    }
    ExpectAllAsTheRule(s, lon, lat, "random window");
  }
}

}  // namespace
}  // namespace kestrel
