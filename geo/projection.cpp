// The projection of many points at once, and the projection's inverse.
#include "geo/projection.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace kestrel {

namespace {

// A projected value v = B + S * (d - o) computed in double from the long
// double computation's operands (B the bottom row or 0, a 16-bit number; o a
// double exactly; S rounded to a normal double or 0) lies within
// (|B| + |v|) * 2^-50.9 of the long double value (four roundings of 2^-53 and
// three of 2^-64 on magnitudes below |B| + |v|); so when |v| < 2^12 and v
// lies farther than (|B| + 2^12) * 2^-50 from every half-integer, both round
// to the same whole number and neither is clamped.
constexpr double FastLimit = 0x1p12;
constexpr double MarginScale = 0x1p-50;
// Added to and taken away from a double of magnitude below 2^51, it leaves
// the whole number nearest to it, halves to even.
constexpr double RoundingShift = 0x1.8p52;
// What the double pass leaves where it cannot decide, for the long double
// pass to fill in; a decided value lies below 2^12 in magnitude.
constexpr std::int16_t Undecided = std::numeric_limits<std::int16_t>::min();

bool ExactInDouble(long double v) {
  return static_cast<long double>(static_cast<double>(v)) == v;
}

bool ScaleFitsDouble(long double scale) {
  return scale == 0 || std::fabs(scale) >= 0x1p-1022L;
}

// out[i] = exact(degrees[i]) for every i, where `exact` is base + scale *
// (degrees[i] - offset) in long double, rounded and clamped by ToCoordinate;
// base, scale and offset here are that computation's operands in double.
template <typename Exact>
void ProjectAxis(std::span<const double> degrees, std::span<std::int16_t> out, double base,
                 double scale, double offset, bool close_in_double, Exact exact) {
  const double limit = close_in_double ? FastLimit : 0.0;
  const double within = 0.5 - (std::fabs(base) + FastLimit) * MarginScale;
  for (std::size_t i = 0; i < degrees.size(); ++i) {
    const double v = base + scale * (degrees[i] - offset);
    const double r = (v + RoundingShift) - RoundingShift;
    const bool decided = (std::fabs(v) < limit) & (std::fabs(v - r) < within);
    out[i] = decided ? static_cast<std::int16_t>(r) : Undecided;
  }
  for (std::size_t i = 0; i < degrees.size(); ++i) {
    if (out[i] == Undecided) out[i] = exact(degrees[i]);
  }
}

}  // namespace

void ProjectPoints(const ProjectionScales& s, std::span<const double> lon,
                   std::span<const double> lat, std::span<std::int16_t> x,
                   std::span<std::int16_t> y) {
  ProjectAxis(lon, x, 0.0, static_cast<double>(s.XScale), static_cast<double>(s.LonMin),
              ExactInDouble(s.LonMin) && ScaleFitsDouble(s.XScale),
              [&s](double v) { return ProjectLon(s, v); });
  ProjectAxis(lat, y, static_cast<double>(s.Bottom), -static_cast<double>(s.YScale),
              static_cast<double>(s.LatMin),
              ExactInDouble(s.LatMin) && ScaleFitsDouble(s.YScale) && ExactInDouble(s.Bottom) &&
                  std::fabs(s.Bottom) <= 0x1p15L,
              [&s](double v) { return ProjectLat(s, v); });
}

void UnprojectPixel(const GeoWindow& w, const MapRect& r, std::int16_t x, std::int16_t y, Real& lon,
                    Real& lat) {
  const long double width = r.Right - r.Left;
  const long double height = r.Bottom - r.Top;
  lon = w.LonMin + ((static_cast<long double>(w.LonMax) - w.LonMin) * x) / width;
  lat = w.LatMin + ((static_cast<long double>(w.LatMax) - w.LatMin) * (r.Bottom - y)) / height;
}

}  // namespace kestrel
