// Cutting the built-in geography down to a network's surroundings, in whole
// steps of a degree, delta-coded.
#include "tools/export/pagegeo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "earth/earth.h"
#include "tools/export/listedlinks.h"

namespace kestrel {

namespace {

// Land and water around the outermost digipeaters (latitudes taken within
// 85 degrees, as far as the page's map reaches), in degrees of latitude
// (longitude: the same distance on the ground at the area's middle latitude).
constexpr double MarginDeg = 3.0;
// The point steps: finer than the points of either scale are stored (1:10m
// in steps of 0.0036 by 0.0017 degrees), so that a step drops only points
// that lie on one another; 0.01 degrees is about 1 km, well inside 1:50m's
// 5 km.
constexpr double FineStepDeg = 0.001;
constexpr double CoarseStepDeg = 0.01;

EarthBox AreaOf(const Network& net) {
  EarthBox box{180, -180, 85, -85};
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (!IsLocated(net, n)) continue;
    const double lon = static_cast<double>(net.Digis[n].Lon);
    const double lat = std::clamp(static_cast<double>(net.Digis[n].Lat), -85.0, 85.0);
    box = {std::min(box.LonMin, lon), std::max(box.LonMax, lon), std::min(box.LatMin, lat),
           std::max(box.LatMax, lat)};
  }
  if (box.LonMin > box.LonMax) return {-180, 180, -85, 85};
  const double middle = std::clamp((box.LatMin + box.LatMax) / 2, -80.0, 80.0);
  const double lon_margin = MarginDeg / std::cos(middle * 3.14159265358979323846 / 180);
  return {std::max(-180.0, box.LonMin - lon_margin), std::min(180.0, box.LonMax + lon_margin),
          std::max(-85.0, box.LatMin - MarginDeg), std::min(85.0, box.LatMax + MarginDeg)};
}

struct Step {
  long X, Y;
  bool operator==(const Step&) const = default;
};

class LineWriter {
 public:
  LineWriter(const EarthBox& box, double step) : box_(box), step_(step) {}

  // Line `i` of `lines` moved into the box, in steps; empty when its bounds
  // lie wholly beyond the box or it shrinks below `fewest` points. A ring
  // round the whole box becomes the box's outline.
  std::vector<Step> Clamped(const EarthLines& lines, std::size_t i, std::size_t fewest) const {
    std::vector<Step> steps;
    EarthBox bounds{180, -180, 90, -90};
    for (std::uint32_t p = lines.Starts[i]; p < lines.Starts[i + 1]; ++p) {
      const EarthPoint& point = lines.Points[p];
      bounds = {std::min(bounds.LonMin, point.Lon), std::max(bounds.LonMax, point.Lon),
                std::min(bounds.LatMin, point.Lat), std::max(bounds.LatMax, point.Lat)};
      const Step s{std::lround(std::clamp(point.Lon, box_.LonMin, box_.LonMax) / step_),
                   std::lround(std::clamp(point.Lat, box_.LatMin, box_.LatMax) / step_)};
      if (!steps.empty() && steps.back() == s) continue;
      // Of a run along one edge of the box only its ends matter.
      if (steps.size() >= 2 && OnOneEdge(steps[steps.size() - 2], steps.back(), s)) {
        steps.back() = s;
        continue;
      }
      steps.push_back(s);
    }
    const bool meets = bounds.LonMin <= box_.LonMax && bounds.LonMax >= box_.LonMin &&
                       bounds.LatMin <= box_.LatMax && bounds.LatMax >= box_.LatMin;
    if (!meets || steps.size() < fewest) steps.clear();
    return steps;
  }

 private:
  bool OnOneEdge(const Step& a, const Step& b, const Step& c) const {
    const long west = std::lround(box_.LonMin / step_), east = std::lround(box_.LonMax / step_);
    const long south = std::lround(box_.LatMin / step_), north = std::lround(box_.LatMax / step_);
    for (long x : {west, east})
      if (a.X == x && b.X == x && c.X == x) return true;
    for (long y : {south, north})
      if (a.Y == y && b.Y == y && c.Y == y) return true;
    return false;
  }

  EarthBox box_;
  double step_;
};

std::string LinesJson(const LineWriter& writer, const EarthLines& lines, std::size_t fewest) {
  std::string out;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::vector<Step> steps = writer.Clamped(lines, i, fewest);
    if (steps.empty()) continue;
    out += out.empty() ? "\n[" : ",\n[";
    Step before{0, 0};
    for (std::size_t k = 0; k < steps.size(); ++k) {
      out += (k == 0 ? "" : ",") + std::to_string(steps[k].X - before.X) + "," +
             std::to_string(steps[k].Y - before.Y);
      before = steps[k];
    }
    out += "]";
  }
  return "[" + out + "]";
}

std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

std::string PageGeographyJson(const Network& net) {
  const EarthBox box = AreaOf(net);
  const EarthScale& scale = EarthScaleFor(box);
  const double step =
      &scale == &EarthScales().front() && EarthScales().size() > 1 ? FineStepDeg : CoarseStepDeg;
  const LineWriter writer(box, step);
  char step_text[32];
  std::snprintf(step_text, sizeof step_text, "%g", step);
  return "{\"scale\":\"" + scale.Name + "\",\"step\":" + step_text + ",\"box\":[" +
         Degrees(box.LonMin) + "," + Degrees(box.LatMin) + "," + Degrees(box.LonMax) + "," +
         Degrees(box.LatMax) + "],\n\"land\":" + LinesJson(writer, scale.Land, 3) +
         ",\n\"borders\":" + LinesJson(writer, scale.Borders, 2) + "}";
}

}  // namespace kestrel
