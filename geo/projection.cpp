// The projection's inverse.
#include "geo/projection.h"

namespace kestrel {

void UnprojectPixel(const GeoWindow& w, const MapRect& r, std::int16_t x, std::int16_t y, Real& lon,
                    Real& lat) {
  const long double width = r.Right - r.Left;
  const long double height = r.Bottom - r.Top;
  lon = w.LonMin + ((static_cast<long double>(w.LonMax) - w.LonMin) * x) / width;
  lat = w.LatMin + ((static_cast<long double>(w.LatMax) - w.LatMin) * (r.Bottom - y)) / height;
}

}  // namespace kestrel
