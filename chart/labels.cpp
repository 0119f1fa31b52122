// Greedy label placement over a grid of buckets, so that each try looks only
// at the boxes near it.
#include "chart/labels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrel {

namespace {

class BoxIndex {
 public:
  BoxIndex(const Box& frame, double cell) : frame_(frame), cell_(cell) {
    columns_ = std::max(1, static_cast<int>(std::ceil(frame.Width() / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil(frame.Height() / cell)));
    buckets_.resize(static_cast<std::size_t>(columns_) * rows_);
  }

  void Add(const Box& box) {
    const int index = static_cast<int>(boxes_.size());
    boxes_.push_back(box);
    ForCells(box, [&](std::vector<int>& bucket) {
      bucket.push_back(index);
      return false;
    });
  }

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

  static int Clamp(double v, int count) {
    return std::clamp(static_cast<int>(std::floor(v)), 0, count - 1);
  }

  Box frame_;
  double cell_;
  int columns_ = 1, rows_ = 1;
  std::vector<Box> boxes_;
  std::vector<std::vector<int>> buckets_;
};

// The eight places, best first: right, left, above right, below right,
// above left, below left, above, below.
std::array<Box, 8> Candidates(const LabelWish& w) {
  const double h = w.Ascent + w.Descent;
  const double c = w.Clearance;
  const double diagonal = c;  // the box's corner as far out as the sides
  auto at = [&](double left, double top) { return Box{left, top, left + w.Width, top + h}; };
  const Point p = w.At;
  return {at(p.X + c, p.Y - h / 2),
          at(p.X - c - w.Width, p.Y - h / 2),
          at(p.X + diagonal, p.Y - diagonal - h),
          at(p.X + diagonal, p.Y + diagonal),
          at(p.X - diagonal - w.Width, p.Y - diagonal - h),
          at(p.X - diagonal - w.Width, p.Y + diagonal),
          at(p.X - w.Width / 2, p.Y - c - h),
          at(p.X - w.Width / 2, p.Y + c)};
}

}  // namespace

std::vector<std::optional<Box>> PlaceLabels(const std::vector<LabelWish>& wishes,
                                            const std::vector<Box>& obstacles, const Box& frame,
                                            LabelMode mode, double padding) {
  std::vector<std::optional<Box>> placed(wishes.size());
  if (mode == LabelMode::None) return placed;
  BoxIndex index(frame, 24);
  auto grown = [padding](const Box& b) {
    return Box{b.Left - padding, b.Top - padding, b.Right + padding, b.Bottom + padding};
  };
  for (const Box& b : obstacles) index.Add(grown(b));
  for (std::size_t i = 0; i < wishes.size(); ++i) {
    for (const Box& candidate : Candidates(wishes[i])) {
      if (!candidate.Inside(frame)) continue;
      if (mode == LabelMode::Auto && index.Meets(candidate)) continue;
      placed[i] = candidate;
      index.Add(grown(candidate));
      break;
    }
  }
  return placed;
}

}  // namespace kestrel
