// Ring clipping edge by edge of the box (each edge a half-plane), line
// clipping segment by segment against all four at once.
#include "chart/clip.h"

#include <algorithm>

namespace kestrel {

namespace {

// One side of the box: the points with Along(p) on the inside of Limit.
struct Edge {
  bool Vertical;  // a left or right edge: it bounds X
  bool Below;     // inside is below Limit (the right and bottom edges)
  double Limit;

  double Along(Point p) const { return Vertical ? p.X : p.Y; }
  bool Inside(Point p) const { return Below ? Along(p) <= Limit : Along(p) >= Limit; }
  // Where the segment from `a` to `b`, one end on each side, crosses.
  Point Cross(Point a, Point b) const {
    const double t = (Limit - Along(a)) / (Along(b) - Along(a));
    if (Vertical) return {Limit, a.Y + (b.Y - a.Y) * t};
    return {a.X + (b.X - a.X) * t, Limit};
  }
};

void ClipToEdge(const std::vector<Point>& in, const Edge& edge, std::vector<Point>& out) {
  out.clear();
  if (in.empty()) return;
  Point last = in.back();
  bool last_inside = edge.Inside(last);
  for (const Point& p : in) {
    const bool inside = edge.Inside(p);
    if (inside != last_inside) out.push_back(edge.Cross(last, p));
    if (inside) out.push_back(p);
    last = p;
    last_inside = inside;
  }
}

}  // namespace

std::vector<Point> ClipRing(const std::vector<Point>& ring, const Box& box) {
  const Edge edges[] = {{true, false, box.Left},
                        {true, true, box.Right},
                        {false, false, box.Top},
                        {false, true, box.Bottom}};
  std::vector<Point> a, b;
  ClipToEdge(ring, edges[0], a);
  for (int k = 1; k < 4; ++k) {
    ClipToEdge(a, edges[k], b);
    std::swap(a, b);
  }
  return a;
}

std::vector<std::vector<Point>> ClipLine(const std::vector<Point>& line, const Box& box) {
  std::vector<std::vector<Point>> pieces;
  bool open = false;  // the last piece goes on from the previous point
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Point a = line[i - 1], b = line[i];
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // The share of the segment [t0, t1] inside the box.
    double t0 = 0, t1 = 1;
    const double ps[] = {-dx, dx, -dy, dy};
    const double qs[] = {a.X - box.Left, box.Right - a.X, a.Y - box.Top, box.Bottom - a.Y};
    bool visible = true;
    for (int k = 0; k < 4 && visible; ++k) {
      if (ps[k] == 0) {
        visible = qs[k] >= 0;
      } else if (ps[k] < 0) {
        t0 = std::max(t0, qs[k] / ps[k]);
      } else {
        t1 = std::min(t1, qs[k] / ps[k]);
      }
    }
    if (!visible || t0 > t1) {
      open = false;
      continue;
    }
    if (!open || t0 > 0) pieces.push_back({{a.X + dx * t0, a.Y + dy * t0}});
    pieces.back().push_back({a.X + dx * t1, a.Y + dy * t1});
    open = t1 == 1;
  }
  return pieces;
}

}  // namespace kestrel
