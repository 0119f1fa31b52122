// Great-circle distance (haversine) and initial bearing.
#include "geo/greatcircle.h"

#include <algorithm>
#include <cmath>

namespace kestrel {

namespace {
// Finds the length and the starting direction of the shortest path over a sphere between two
// positions, turning degrees into radians first.
constexpr double Pi = 3.14159265358979323846;
constexpr double Radian = Pi / 180.0;
}  // namespace

double GreatCircleKm(double lat1, double lon1, double lat2, double lon2) {
  const double phi1 = lat1 * Radian;
  const double phi2 = lat2 * Radian;
  const double dphi = phi2 - phi1;
  const double dlambda = (lon2 - lon1) * Radian;
  const double h = std::sin(dphi / 2) * std::sin(dphi / 2) +
                   std::cos(phi1) * std::cos(phi2) * std::sin(dlambda / 2) * std::sin(dlambda / 2);
  // Rounding can lift h above 1 for nearly opposite points, and asin would then give NaN; at the
  // cap the distance is half the circumference, about 20015 km.
  return 2 * EarthRadiusKm * std::asin(std::sqrt(std::min(1.0, h)));
}

double InitialBearingDeg(double lat1, double lon1, double lat2, double lon2) {
  const double phi1 = lat1 * Radian;
  const double phi2 = lat2 * Radian;
  const double dlambda = (lon2 - lon1) * Radian;
  const double y = std::sin(dlambda) * std::cos(phi2);
  const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dlambda);
  if (x == 0 && y == 0) return 0;
  const double deg = std::atan2(y, x) / Radian;
  // atan2 gives due west as -90, which becomes 270.
  return deg < 0 ? deg + 360 : deg;
}

}  // namespace kestrel
