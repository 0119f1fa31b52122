// Lines and circles. A line's pixels are fixed by its end points alone:
// clipping picks the part of the pixel sequence that lies inside the bounds
// and never moves an end point, so a clipped line lights exactly the inside
// pixels of the unclipped one.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "machine/graphics.h"
#include "machine/graphics_state.h"

namespace kestrel {

namespace gfx {

namespace {

using Wide = __int128;

// Step counts up to this size keep every intermediate of the step formula
// within 64 bits; longer lines use 128-bit arithmetic.
constexpr std::int64_t NarrowLimit = std::int64_t{1} << 30;

struct Steps {
  std::int64_t a0, b0;  // start point, major and minor coordinate
  int sa, sb;           // directions along both axes
  std::int64_t n, m;    // step counts along both axes, n >= m
  std::int64_t amin, amax, bmin, bmax;
  bool x_major;
};

template <typename Int>
Int CeilDiv(Int num, Int den) {
  return (num + den - 1) / den;
}

// Lights `steps` + 1 pixels from `at`: one step along the major axis per
// pixel, one along the minor axis whenever the remainder `r` wraps past
// two_n. Every pixel lies inside the frame.
template <typename Int>
void WalkPointer(std::uint8_t* at, std::ptrdiff_t major, std::ptrdiff_t minor, Int r, Int two_m,
                 Int two_n, std::int64_t steps, std::uint8_t pixel) {
  for (std::int64_t i = 0;; ++i) {
    *at = pixel;
    if (i == steps) break;
    at += major;
    r += two_m;
    if (r >= two_n) {
      r -= two_n;
      at += minor;
    }
  }
}

template <typename Int>
void WalkSteps(const Steps& l, std::uint16_t colour) {
  // Steps whose major coordinate is inside.
  std::int64_t lo = l.sa > 0 ? l.amin - l.a0 : l.a0 - l.amax;
  std::int64_t hi = l.sa > 0 ? l.amax - l.a0 : l.a0 - l.amin;
  lo = std::max<std::int64_t>(lo, 0);
  hi = std::min(hi, l.n);
  // Minor offsets that are inside.
  const std::int64_t qlo = l.sb > 0 ? l.bmin - l.b0 : l.b0 - l.bmax;
  const std::int64_t qhi = l.sb > 0 ? l.bmax - l.b0 : l.b0 - l.bmin;
  if (lo > hi || qhi < 0 || qlo > l.m) return;
  const Int n = l.n;
  const Int m = l.m;
  if (m > 0) {
    if (qlo > 0) lo = std::max(lo, static_cast<std::int64_t>(CeilDiv<Int>((2 * Int{qlo} - 1) * n, 2 * m)));
    if (qhi < l.m) hi = std::min(hi, static_cast<std::int64_t>(CeilDiv<Int>((2 * Int{qhi} + 1) * n, 2 * m)) - 1);
    if (lo > hi) return;
  }
  if (n == 0) {
    Plot(static_cast<int>(l.a0), static_cast<int>(l.b0), colour);
    return;
  }
  const Int two_n = 2 * n;
  // From the start point (the common, unclipped case) the quotient is 0 and
  // the remainder n, with no division.
  std::int64_t q = 0;
  Int r = n;
  if (lo > 0) {
    const Int num = 2 * Int{lo} * m + n;
    q = static_cast<std::int64_t>(num / two_n);
    r = num % two_n;
  }
  // Every lit pixel is inside the frame, so the walk moves a pointer.
  const std::int64_t a = l.a0 + l.sa * lo;
  const std::int64_t b = l.b0 + l.sb * q;
  const std::int64_t x = l.x_major ? a : b;
  const std::int64_t y = l.x_major ? b : a;
  std::uint8_t* at = &Frame[static_cast<std::size_t>(y * ScreenPixelsX + x)];
  const std::ptrdiff_t major = l.x_major ? l.sa : l.sa * std::ptrdiff_t{ScreenPixelsX};
  const std::ptrdiff_t minor = l.x_major ? l.sb * std::ptrdiff_t{ScreenPixelsX} : l.sb;
  const auto pixel = static_cast<std::uint8_t>(colour & 0x0F);
  WalkPointer<Int>(at, major, minor, r, 2 * m, two_n, hi - lo, pixel);
}

// Whether the point lies inside `b`. A line whose end points both do lies
// inside too, as it keeps within the box its end points span.
bool Inside(std::int64_t x, std::int64_t y, const PixelRect& b) {
  return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
}

// The walk of WalkSteps from step 0 to n, for a line whose end points both
// lie on the screen.
void WalkWhole(int x1, int y1, int x2, int y2, std::uint8_t pixel) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int ax = dx < 0 ? -dx : dx;
  const int ay = dy < 0 ? -dy : dy;
  const std::ptrdiff_t step_x = dx < 0 ? -1 : 1;
  const std::ptrdiff_t step_y =
      dy < 0 ? -std::ptrdiff_t{ScreenPixelsX} : std::ptrdiff_t{ScreenPixelsX};
  const bool x_major = ax >= ay;
  const int n = x_major ? ax : ay;
  const int two_m = 2 * (x_major ? ay : ax);
  const int two_n = 2 * n;
  const std::ptrdiff_t major = x_major ? step_x : step_y;
  const std::ptrdiff_t minor = x_major ? step_y : step_x;
  WalkPointer<int>(
      &Frame[static_cast<std::size_t>(y1) * ScreenPixelsX + static_cast<std::size_t>(x1)], major,
      minor, n, two_m, two_n, n, pixel);
}

}  // namespace

// Along the major axis the line takes n = |major delta| steps; at step i the
// minor coordinate has moved by q(i) = floor((2*i*m + n) / (2*n)), m being the
// minor delta, i.e. i*m/n rounded with halves away from the start point. The
// inside steps are found from that formula directly, so a line between points
// billions of pixels apart costs no more than the pixels it lights.
void DrawClippedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     const PixelRect& bounds, std::uint16_t colour) {
  if (Inside(x1, y1, bounds) && Inside(x2, y2, bounds)) {
    WalkWhole(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
              static_cast<int>(y2), static_cast<std::uint8_t>(colour & 0x0F));
    MarkChanged();
    return;
  }
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  Steps l{};
  l.x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  l.a0 = l.x_major ? x1 : y1;
  l.b0 = l.x_major ? y1 : x1;
  const std::int64_t da = l.x_major ? dx : dy;
  const std::int64_t db = l.x_major ? dy : dx;
  l.amin = l.x_major ? bounds.x1 : bounds.y1;
  l.amax = l.x_major ? bounds.x2 : bounds.y2;
  l.bmin = l.x_major ? bounds.y1 : bounds.x1;
  l.bmax = l.x_major ? bounds.y2 : bounds.x2;
  l.sa = da < 0 ? -1 : 1;
  l.sb = db < 0 ? -1 : 1;
  l.n = da < 0 ? -da : da;
  l.m = db < 0 ? -db : db;
  if (l.n <= NarrowLimit) {
    WalkSteps<std::int64_t>(l, colour);
  } else {
    WalkSteps<Wide>(l, colour);
  }
  MarkChanged();
}

}  // namespace gfx

using gfx::State;

void Line(int x1, int y1, int x2, int y2) {
  gfx::RequireGraphics();
  const std::int64_t ox = State.viewport.x1;
  const std::int64_t oy = State.viewport.y1;
  gfx::DrawClippedLine(ox + x1, oy + y1, ox + x2, oy + y2, gfx::DrawBounds(), State.colour);
}

void LineTo(int x, int y) {
  gfx::RequireGraphics();
  Line(State.cp_x, State.cp_y, x, y);
  State.cp_x = x;
  State.cp_y = y;
}

// The checks and settings are taken once for all the lines, and whether a
// point lies inside once for both lines it ends: the viewport offset moves
// a 16-bit point no farther than the int range.
void DrawPolyline(std::span<const std::int16_t> x, std::span<const std::int16_t> y) {
  gfx::RequireGraphics();
  if (x.empty()) return;
  const gfx::PixelRect bounds = gfx::DrawBounds();
  const int ox = State.viewport.x1;
  const int oy = State.viewport.y1;
  const std::uint16_t colour = State.colour;
  int x1 = ox + x[0];
  int y1 = oy + y[0];
  bool in1 = gfx::Inside(x1, y1, bounds);
  for (std::size_t i = 1; i < x.size(); ++i) {
    const int x2 = ox + x[i];
    const int y2 = oy + y[i];
    const bool in2 = gfx::Inside(x2, y2, bounds);
    if (in1 && in2) {
      gfx::WalkWhole(x1, y1, x2, y2, static_cast<std::uint8_t>(colour & 0x0F));
    } else {
      gfx::DrawClippedLine(x1, y1, x2, y2, bounds, colour);
    }
    x1 = x2;
    y1 = y2;
    in1 = in2;
  }
  State.cp_x = x.back();
  State.cp_y = y.back();
  if (x.size() > 1) gfx::MarkChanged();
}

// Midpoint circle, drawn by eight-fold symmetry so that it is the same in all
// octants; radius 0 is the centre pixel alone.
void Circle(int x, int y, std::uint16_t radius) {
  gfx::RequireGraphics();
  const std::int64_t cx = std::int64_t{State.viewport.x1} + x;
  const std::int64_t cy = std::int64_t{State.viewport.y1} + y;
  const gfx::PixelRect b = gfx::DrawBounds();
  const std::uint16_t colour = State.colour;
  const auto plot = [&](std::int64_t px, std::int64_t py) {
    if (px >= b.x1 && px <= b.x2 && py >= b.y1 && py <= b.y2) {
      gfx::Plot(static_cast<int>(px), static_cast<int>(py), colour);
    }
  };
  std::int64_t dx = 0;
  std::int64_t dy = radius;
  std::int64_t d = 1 - std::int64_t{radius};
  while (dx <= dy) {
    plot(cx + dx, cy + dy);
    plot(cx - dx, cy + dy);
    plot(cx + dx, cy - dy);
    plot(cx - dx, cy - dy);
    plot(cx + dy, cy + dx);
    plot(cx - dy, cy + dx);
    plot(cx + dy, cy - dx);
    plot(cx - dy, cy - dx);
    if (d < 0) {
      d += 2 * dx + 3;
    } else {
      d += 2 * (dx - dy) + 5;
      --dy;
    }
    ++dx;
  }
  gfx::MarkChanged();
}

}  // namespace kestrel
