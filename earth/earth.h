// Real geography for everything drawn beyond the 640x480 screen: Natural
// Earth's land and the borders between countries at two scales, in degrees
// of longitude and latitude (WGS 84), with the scale chosen for an area.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct EarthPoint {
  double Lon = 0, Lat = 0;
};

// An area in degrees, west to east and south to north.
struct EarthBox {
  double LonMin = 0, LonMax = 0, LatMin = 0, LatMax = 0;
  bool Holds(const EarthBox& o) const {
    return o.LonMin >= LonMin && o.LonMax <= LonMax && o.LatMin >= LatMin && o.LatMax <= LatMax;
  }
};

// Polylines one after another: line i is Points[Starts[i]] up to, not
// including, Points[Starts[i + 1]]; Starts ends with Points.size().
struct EarthLines {
  std::vector<EarthPoint> Points;
  std::vector<std::uint32_t> Starts{0};
  std::size_t Count() const { return Starts.size() - 1; }
};

struct EarthScale {
  std::string Name;  // "1:10m", "1:50m"
  EarthBox Covers;   // the data was clipped to this box
  // Closed rings, the last point joined to the first: outer coasts, lakes
  // and islands in lakes alike, so that land is what an odd number of rings
  // surrounds. Where a ring was clipped it runs along the edge of Covers.
  EarthLines Land;
  // Lines between two countries (no coasts), Natural Earth's admin-0.
  EarthLines Borders;
};

// Reads the file format of earth/earthfile.h; false with `error` set when
// the bytes are no such file or are cut short.
bool ParseEarth(std::string_view bytes, std::vector<EarthScale>& scales, std::string& error);

// The bytes of the file built into the program.
std::string_view EarthFileBytes();

// The data built into the program, finest scale first, read once.
const std::vector<EarthScale>& EarthScales();

// The scale to draw `area` with: the finer one when it covers the area and
// the area is small enough for its detail to show, else the coarsest. Of
// the built-in data only that scale is read, once.
const EarthScale& EarthScaleFor(const EarthBox& area);

}  // namespace kestrel
