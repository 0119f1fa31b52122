// Douglas and Peucker's thinning, on a stack of spans instead of recursion,
// so that a long coast cannot run out of stack.
#include "chart/thin.h"

#include <utility>

namespace kestrel {

namespace {

// The square of the distance from `p` to the segment from `a` to `b`.
double SquaredDistance(Point p, Point a, Point b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  const double ex = a.X + dx * t - p.X, ey = a.Y + dy * t - p.Y;
  return ex * ex + ey * ey;
}

}  // namespace

std::vector<Point> Thinned(const std::vector<Point>& line, double tolerance) {
  if (line.size() <= 2) return line;
  std::vector<bool> kept(line.size(), false);
  kept.front() = kept.back() = true;
  const double limit = tolerance * tolerance;
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, line.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    double farthest = limit;
    std::size_t at = 0;
    for (std::size_t k = first + 1; k < last; ++k) {
      const double d = SquaredDistance(line[k], line[first], line[last]);
      if (d > farthest) {
        farthest = d;
        at = k;
      }
    }
    if (at == 0) continue;
    kept[at] = true;
    spans.emplace_back(first, at);
    spans.emplace_back(at, last);
  }
  std::vector<Point> out;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (kept[k]) out.push_back(line[k]);
  }
  return out;
}

}  // namespace kestrel
