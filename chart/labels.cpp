// Greedy label placement over a grid of buckets, so that each try looks only
// at the boxes near it.
#include "chart/labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kestrel {

namespace {

// Finds free places for call labels and route hop numbers by trying boxes in a fixed order of
// preference and keeping the first that passes. Each placing function fills its own BoxIndex with
// the padded obstacles and adds what it places, so earlier entries get first choice and nothing
// placed is moved later. PlaceLabels tries eight places at full size. PlaceLabelsWithFallback goes
// on to slid places, smaller faces and leader lines, while PlaceHopNumbers tries points along the
// hop before it searches around the middle. Results keep the order of the input.
class BoxIndex {
 public:
  BoxIndex(const Box& frame, double cell) : frame_(frame), cell_(cell) {
    // Rounded up so that a last, partly used cell has its own column: a width of 500 with cells of
    // 24 gives 21. At least one column and row must exist, or Clamp would have an empty range.
    columns_ = std::max(1, static_cast<int>(std::ceil(frame.Width() / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil(frame.Height() / cell)));
    buckets_.resize(static_cast<std::size_t>(columns_) * rows_);
  }

  void Add(const Box& box) {
    const int index = static_cast<int>(boxes_.size());
    boxes_.push_back(box);
    // The box's index goes into every bucket it touches; returning false keeps ForCells from
    // stopping at the first.
    ForCells(box, [&](std::vector<int>& bucket) {
      bucket.push_back(index);
      return false;
    });
  }

  // Looking only at the buckets under `box` is enough, since two boxes that overlap share a
  // bucket. A long box may be tested more than once, which does not change the answer.
  bool Meets(const Box& box) {
    return ForCells(box, [&](std::vector<int>& bucket) {
      return std::any_of(bucket.begin(), bucket.end(),
                         [&](int i) { return boxes_[i].Overlaps(box); });
    });
  }

 private:
  // Calls `visit` on each bucket the box touches until one returns true.
  template <typename Visit>
  bool ForCells(const Box& box, Visit visit) {
    const int c0 = Clamp((box.Left - frame_.Left) / cell_, columns_);
    const int c1 = Clamp((box.Right - frame_.Left) / cell_, columns_);
    const int r0 = Clamp((box.Top - frame_.Top) / cell_, rows_);
    const int r1 = Clamp((box.Bottom - frame_.Top) / cell_, rows_);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        if (visit(buckets_[static_cast<std::size_t>(r) * columns_ + c])) return true;
      }
    }
    return false;
  }

  // Positions off the grid go to its border cells: with 21 columns, -0.4 becomes 0 and 21.3
  // becomes 20. This keeps the order of positions, so boxes overlapping outside the frame still
  // share a bucket.
  static int Clamp(double v, int count) {
    return std::clamp(static_cast<int>(std::floor(v)), 0, count - 1);
  }

  Box frame_;
  double cell_;
  int columns_ = 1, rows_ = 1;
  std::vector<Box> boxes_;
  // Row by row, each bucket holding indices into boxes_; indices stay valid when boxes_ grows,
  // where pointers would not.
  std::vector<std::vector<int>> buckets_;
};

// The eight places, best first: right, left, above right, below right,
// above left, below left, above, below.
std::array<Box, 8> Candidates(Point p, double c, double width, double h) {
  const double diagonal = c;  // the box's corner as far out as the sides
  auto at = [&](double left, double top) { return Box{left, top, left + width, top + h}; };
  // y grows downwards, so "above" subtracts. For p at (100, 100), c 4, width 30 and h 10, the
  // right place spans (104, 95) to (134, 105) and the one above right (104, 86) to (134, 96).
  // SlidCandidates picks places by their position in this array, so the order must not change
  // alone.
  return {at(p.X + c, p.Y - h / 2),
          at(p.X - c - width, p.Y - h / 2),
          at(p.X + diagonal, p.Y - diagonal - h),
          at(p.X + diagonal, p.Y + diagonal),
          at(p.X - diagonal - width, p.Y - diagonal - h),
          at(p.X - diagonal - width, p.Y + diagonal),
          at(p.X - width / 2, p.Y - c - h),
          at(p.X - width / 2, p.Y + c)};
}

std::array<Box, 8> Candidates(const LabelWish& w) {
  return Candidates(w.At, w.Clearance, w.Width, w.Ascent + w.Descent);
}

// The eight places and after them the same sides slid along: right and
// left half a line higher and lower, above and below a quarter of the text
// to either side.
std::vector<Box> SlidCandidates(Point p, double c, double width, double h) {
  const std::array<Box, 8> first = Candidates(p, c, width, h);
  std::vector<Box> all(first.begin(), first.end());
  auto moved = [](Box b, double dx, double dy) {
    return Box{b.Left + dx, b.Top + dy, b.Right + dx, b.Bottom + dy};
  };
  // Only y changes, so the gap to the marker at the side stays the same.
  for (double dy : {-h / 2, h / 2}) {
    all.push_back(moved(first[0], 0, dy));
    all.push_back(moved(first[1], 0, dy));
  }
  // Entries 6 and 7 are above and below; sliding them along x keeps their distance from the
  // marker.
  for (double dx : {width / 4, -width / 4}) {
    all.push_back(moved(first[6], dx, 0));
    all.push_back(moved(first[7], dx, 0));
  }
  return all;
}

// Padding goes on the boxes stored in the index while candidates are tested bare, so the gap
// between two labels is one padding, not two.
Box Grown(const Box& b, double by) {
  return {b.Left - by, b.Top - by, b.Right + by, b.Bottom + by};
}

// The point of `box` nearest to `p`.
Point NearestIn(const Box& box, Point p) {
  return {std::clamp(p.X, box.Left, box.Right), std::clamp(p.Y, box.Top, box.Bottom)};
}

// A box of `width` by `height` off `p` in the direction `angle` (radians,
// y down) at `distance`, its side or corner facing p.
Box OffAt(Point p, double angle, double distance, double width, double height) {
  const double dx = std::cos(angle), dy = std::sin(angle);
  const double x = p.X + dx * distance, y = p.Y + dy * distance;
  // 0.38 is about the sine of 22 degrees: nearer to an axis than that, the box is centred on it,
  // otherwise a corner faces p. At 15 degrees the sine is 0.26 and the box is centred in height;
  // at 30 degrees it is 0.5 and the box hangs down from y.
  const double left = dx > 0.38 ? x : dx < -0.38 ? x - width : x - width / 2;
  const double top = dy > 0.38 ? y : dy < -0.38 ? y - height : y - height / 2;
  return {left, top, left + width, top + height};
}

// Steps of 15 degrees. The number must be even, as DirectionAngle splits it into a right and a
// left half.
constexpr int LeaderDirections = 24;

double DirectionAngle(int k) {
  // Right, left, then the others in pairs across the marker.
  const int half = LeaderDirections / 2;
  // Steps run 0, 1, -1, 2, -2 up to 6, each used for the right and then the left half. So k = 0 to
  // 5 gives 0, 180, 15, 195, -15 and 165 degrees, and straight down and straight up come last.
  const int step = (k / 2 + 1) / 2 * (k / 2 % 2 == 0 ? -1 : 1);
  const int index = (k % 2 == 0 ? 0 : half) + step;
  return 2 * std::numbers::pi * index / LeaderDirections;
}

}  // namespace

// One box every point along the line, each 0.6 points square.
std::vector<Box> LeaderBoxes(Point from, Point to) {
  constexpr double step = 1.0, half = 0.3;
  const double length = std::hypot(to.X - from.X, to.Y - from.Y);
  // At least one interval, so that a line of no length does not divide by zero. A length of 2.5
  // gives three intervals and four boxes, both ends included.
  const int count = std::max(1, static_cast<int>(std::ceil(length / step)));
  std::vector<Box> boxes;
  for (int i = 0; i <= count; ++i) {
    const double t = static_cast<double>(i) / count;
    const Point p{from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t};
    boxes.push_back({p.X - half, p.Y - half, p.X + half, p.Y + half});
  }
  return boxes;
}

std::vector<std::optional<Box>> PlaceLabels(const std::vector<LabelWish>& wishes,
                                            const std::vector<Box>& obstacles, const Box& frame,
                                            LabelMode mode, double padding) {
  std::vector<std::optional<Box>> placed(wishes.size());
  if (mode == LabelMode::None) return placed;
  BoxIndex index(frame, 24);
  for (const Box& b : obstacles) index.Add(Grown(b, padding));
  for (std::size_t i = 0; i < wishes.size(); ++i) {
    for (const Box& candidate : Candidates(wishes[i])) {
      // The frame holds in every mode. LabelMode::All skips only the overlap test, so there a
      // label is left out only when none of its eight places lies inside the frame.
      if (!candidate.Inside(frame)) continue;
      if (mode == LabelMode::Auto && index.Meets(candidate)) continue;
      placed[i] = candidate;
      index.Add(Grown(candidate, padding));
      break;
    }
  }
  return placed;
}

std::vector<std::optional<LabelPlace>> PlaceLabelsWithFallback(const std::vector<LabelWish>& wishes,
                                                               const std::vector<Box>& obstacles,
                                                               const Box& frame, double padding,
                                                               const LabelFallback& fallback) {
  std::vector<std::optional<LabelPlace>> placed(wishes.size());
  BoxIndex index(frame, 24);
  for (const Box& b : obstacles) index.Add(Grown(b, padding));
  auto fits = [&](const Box& b) { return b.Inside(frame) && !index.Meets(b); };
  auto take = [&](std::size_t i, const LabelPlace& place) {
    placed[i] = place;
    index.Add(Grown(place.At, padding));
  };
  std::vector<double> faces{1.0};
  faces.insert(faces.end(), fallback.Faces.begin(), fallback.Faces.end());
  // All wishes are tried at one face before the next, so a label shrinks only after the others had
  // their turn at the larger face.
  for (double face : faces) {
    for (std::size_t i = 0; i < wishes.size(); ++i) {
      // A wish's own Face is its upper limit: one with 0.8 sits out the pass at 1.0. The small
      // margin absorbs rounding when the two are meant to be equal.
      if (placed[i] || wishes[i].Face < face - 1e-9) continue;
      const LabelWish& w = wishes[i];
      for (const Box& candidate :
           SlidCandidates(w.At, w.Clearance, w.Width * face, (w.Ascent + w.Descent) * face)) {
        if (!fits(candidate)) continue;
        take(i, {candidate, face, false, {}, {}});
        break;
      }
    }
  }
  // Leaders use the last face of the list, or full size when the fallback names none.
  const double face = faces.back();
  for (std::size_t i = 0; i < wishes.size(); ++i) {
    if (placed[i]) continue;
    const LabelWish& w = wishes[i];
    const double width = w.Width * face, height = (w.Ascent + w.Descent) * face;
    // The leader starts where the marker's own box, grown, lies behind it.
    const double start = w.Clearance * 1.45;
    // Rings grow by one text height: with a clearance of 4 and a height of 6, start is 5.8 and the
    // distances are 11.8, 17.8 and so on up to LeaderReach.
    for (double distance = start + height; distance <= fallback.LeaderReach && !placed[i];
         distance += height) {
      for (int k = 0; k < LeaderDirections; ++k) {
        const double angle = DirectionAngle(k);
        const Box candidate = OffAt(w.At, angle, distance, width, height);
        if (!fits(candidate)) continue;
        const Point from{w.At.X + std::cos(angle) * start, w.At.Y + std::sin(angle) * start};
        const Point to = NearestIn(candidate, w.At);
        const std::vector<Box> leader = LeaderBoxes(from, to);
        // Tested before take() adds the label, because the leader ends on that label's box and
        // would meet it.
        if (std::any_of(leader.begin(), leader.end(), [&](const Box& b) { return index.Meets(b); }))
          continue;
        // The line drawn begins closer to the marker than the part tested: at 3.2 instead of 5.8
        // for a clearance of 4.
        const double edge = w.Clearance * 0.8;
        take(i, {candidate, face, true,
                 Point{w.At.X + std::cos(angle) * edge, w.At.Y + std::sin(angle) * edge}, to});
        // Added without padding, so later labels may come close to a leader but not lie on it.
        for (const Box& b : leader) index.Add(b);
        break;
      }
    }
  }
  return placed;
}

std::vector<LabelPlace> PlaceHopNumbers(const std::vector<std::pair<Point, Point>>& hops,
                                        double radius, const std::vector<Box>& obstacles,
                                        const Box& frame, double padding) {
  BoxIndex index(frame, 24);
  for (const Box& b : obstacles) index.Add(Grown(b, padding));
  auto circle = [&](Point c) {
    return Box{c.X - radius, c.Y - radius, c.X + radius, c.Y + radius};
  };
  std::vector<LabelPlace> placed;
  for (const auto& [a, b] : hops) {
    const Point middle{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
    std::optional<LabelPlace> place;
    // The middle first, then to either side of it: at 50, 38, 62, 26 and 74 points along a hop of
    // 100.
    for (double t : {0.5, 0.38, 0.62, 0.26, 0.74}) {
      const Box box = circle({a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t});
      if (box.Inside(frame) && !index.Meets(box)) {
        place = LabelPlace{box, 1, false, {}, {}};
        break;
      }
    }
    const double far = std::max(frame.Width(), frame.Height());
    // On the first ring the circle's near side is 1.5 radii from the middle, just where the tested
    // leader starts, so that leader has no length. The radius must be above zero, or the distance
    // would never grow.
    for (double distance = 2.5 * radius; !place && distance <= far; distance += 1.5 * radius) {
      for (int k = 0; k < LeaderDirections && !place; ++k) {
        const double angle = DirectionAngle(k);
        const Point centre{middle.X + std::cos(angle) * distance,
                           middle.Y + std::sin(angle) * distance};
        const Box box = circle(centre);
        if (!box.Inside(frame) || index.Meets(box)) continue;
        const Point to{centre.X - std::cos(angle) * radius, centre.Y - std::sin(angle) * radius};
        // The hop's middle may lie by a marker the route passes: the leader
        // is checked from a little off it.
        const Point off{middle.X + std::cos(angle) * 1.5 * radius,
                        middle.Y + std::sin(angle) * 1.5 * radius};
        const std::vector<Box> leader = LeaderBoxes(off, to);
        if (std::any_of(leader.begin(), leader.end(), [&](const Box& l) { return index.Meets(l); }))
          continue;
        place = LabelPlace{box, 1, true, middle, to};
        for (const Box& l : leader) index.Add(l);
      }
    }
    // A frame without a free spot anywhere: on the middle, whatever it meets.
    if (!place) place = LabelPlace{circle(middle), 1, false, {}, {}};
    // Added even when the number was put on the middle for want of room, so that later numbers
    // keep off it.
    index.Add(Grown(place->At, padding));
    placed.push_back(*place);
  }
  return placed;
}

}  // namespace kestrel
