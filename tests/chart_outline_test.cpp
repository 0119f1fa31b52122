// Cutting coasts and borders to the page and thinning their points: what a
// fill covers inside the box, the line pieces inside it, and no point left
// out farther than the tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "chart/clip.h"
#include "chart/thin.h"

namespace kestrel {
namespace {

constexpr Box Cut{10, 20, 60, 50};

// Whether `p` lies inside `ring` under the even-odd rule.
bool InsideEvenOdd(const std::vector<Point>& ring, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Point a = ring[i], b = ring[j];
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y))
      inside = !inside;
  }
  return inside;
}

double Distance(Point p, Point a, Point b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(a.X + dx * t - p.X, a.Y + dy * t - p.Y);
}

std::vector<Point> RandomLine(std::mt19937& random, int points) {
  std::uniform_real_distribution<double> x(-20, 90), y(-10, 80);
  std::vector<Point> line;
  for (int k = 0; k < points; ++k) line.push_back({x(random), y(random)});
  return line;
}

// Random rings, self-crossing ones among them, around and across the box.
TEST(ChartOutlineTest, ACutRingCoversInsideTheBoxWhatTheRingCovers) {
  std::mt19937 random(32);
  std::uniform_real_distribution<double> x(Cut.Left, Cut.Right), y(Cut.Top, Cut.Bottom);
  for (int trial = 0; trial < 300; ++trial) {
    const std::vector<Point> ring = RandomLine(random, 3 + trial % 17);
    const std::vector<Point> cut = ClipRing(ring, Cut);
    for (const Point& p : cut) {
      EXPECT_TRUE(p.X >= Cut.Left - 1e-9 && p.X <= Cut.Right + 1e-9 && p.Y >= Cut.Top - 1e-9 &&
                  p.Y <= Cut.Bottom + 1e-9);
    }
    for (int k = 0; k < 200; ++k) {
      const Point p{x(random), y(random)};
      ASSERT_EQ(InsideEvenOdd(ring, p), !cut.empty() && InsideEvenOdd(cut, p))
          << "trial " << trial << " at " << p.X << "," << p.Y;
    }
  }
  EXPECT_TRUE(ClipRing({{70, 0}, {90, 0}, {80, 10}}, Cut).empty());
}

TEST(ChartOutlineTest, ACutLineKeepsEveryPartInsideTheBoxAndNothingElse) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 300; ++trial) {
    const std::vector<Point> line = RandomLine(random, 2 + trial % 12);
    const std::vector<std::vector<Point>> pieces = ClipLine(line, Cut);
    // Points along the line: those in the box lie on a piece, the pieces
    // lie in the box.
    for (std::size_t i = 1; i < line.size(); ++i) {
      for (double t = 0; t <= 1; t += 0.05) {
        const Point p{line[i - 1].X + (line[i].X - line[i - 1].X) * t,
                      line[i - 1].Y + (line[i].Y - line[i - 1].Y) * t};
        double nearest = 1e9;
        for (const auto& piece : pieces) {
          for (std::size_t k = 1; k < piece.size(); ++k)
            nearest = std::min(nearest, Distance(p, piece[k - 1], piece[k]));
        }
        const bool inside = p.X > Cut.Left && p.X < Cut.Right && p.Y > Cut.Top && p.Y < Cut.Bottom;
        if (inside) {
          EXPECT_LT(nearest, 1e-6) << "trial " << trial;
        }
      }
    }
    for (const auto& piece : pieces) {
      ASSERT_GE(piece.size(), 2u);
      for (const Point& p : piece) {
        EXPECT_TRUE(p.X >= Cut.Left - 1e-9 && p.X <= Cut.Right + 1e-9 && p.Y >= Cut.Top - 1e-9 &&
                    p.Y <= Cut.Bottom + 1e-9);
      }
    }
  }
  // In, out and in again: two pieces; wholly outside: none.
  EXPECT_EQ(ClipLine({{20, 30}, {80, 30}, {80, 40}, {20, 40}}, Cut).size(), 2u);
  EXPECT_TRUE(ClipLine({{0, 0}, {100, 0}}, Cut).empty());
}

TEST(ChartOutlineTest, ThinningLeavesOutOnlyPointsWithinTheTolerance) {
  std::mt19937 random(9);
  std::normal_distribution<double> wobble(0, 0.3);
  std::vector<Point> coast;
  for (int k = 0; k <= 2000; ++k)
    coast.push_back({k * 0.05, 5 * std::sin(k * 0.01) + wobble(random)});
  const double tolerance = 0.25;
  const std::vector<Point> kept = Thinned(coast, tolerance);
  ASSERT_GE(kept.size(), 2u);
  EXPECT_LT(kept.size(), coast.size() / 2);
  EXPECT_EQ(kept.front().X, coast.front().X);
  EXPECT_EQ(kept.back().X, coast.back().X);
  // Kept points stay in order; each left out lies within the tolerance of
  // the segment between the kept points around it.
  std::size_t next = 0;
  for (const Point& p : coast) {
    if (next < kept.size() && p.X == kept[next].X && p.Y == kept[next].Y) {
      ++next;
      continue;
    }
    ASSERT_GT(next, 0u);
    ASSERT_LT(next, kept.size());
    EXPECT_LE(Distance(p, kept[next - 1], kept[next]), tolerance + 1e-12);
  }
  EXPECT_EQ(next, kept.size());
  // A ring given with its first point last keeps both ends.
  const std::vector<Point> square{{0, 0}, {10, 0}, {10, 0.1}, {10, 10}, {0, 10}, {0, 0}};
  EXPECT_EQ(Thinned(square, 0.25).size(), 5u);
}

}  // namespace
}  // namespace kestrel
