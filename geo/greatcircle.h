// Distances and directions on the earth, taken as a sphere.
#pragma once

namespace kestrel {

inline constexpr double EarthRadiusKm = 6371.0;

// The great-circle distance in km between two positions in degrees.
double GreatCircleKm(double lat1, double lon1, double lat2, double lon2);

// The initial bearing in degrees, 0 up to (not including) 360 clockwise from
// north, of the great circle from the first position to the second; 0 when
// the two are the same.
double InitialBearingDeg(double lat1, double lon1, double lat2, double lon2);

}  // namespace kestrel
