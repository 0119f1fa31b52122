// Fill style and border flood fill.
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_state.h"

namespace kestrel {

namespace {

constexpr std::uint16_t EmptyFill = 0;

// Pixels already painted by the running fill carry the fill's generation
// number, so a fill that paints in a colour it also reaches terminates and
// the marks need clearing only once every 255 fills.
std::array<std::uint8_t, gfx::FrameBytes> Visited{};
std::uint8_t Generation = 0;

struct Seed {
  int x, y;
};

}  // namespace

using gfx::Frame;
using gfx::State;

// Pattern 0 paints the background colour 0; every other pattern paints solid.
void SetFillStyle(std::uint16_t pattern, std::uint16_t colour) {
  gfx::RequireGraphics();
  State.fill_pattern = pattern;
  State.fill_colour = colour;
}

// Span fill: each popped seed grows into the longest run of fillable pixels
// on its row, which is painted at once; the rows above and below are scanned
// under that run and one seed is pushed per fillable run found there. The
// stack lives on the heap and grows as needed.
void FloodFill(int x, int y, std::uint16_t border) {
  gfx::RequireGraphics();
  const gfx::PixelRect b = gfx::DrawBounds();
  const std::int64_t sx = std::int64_t{State.viewport.x1} + x;
  const std::int64_t sy = std::int64_t{State.viewport.y1} + y;
  if (sx < b.x1 || sx > b.x2 || sy < b.y1 || sy > b.y2) return;
  const std::uint8_t edge = static_cast<std::uint8_t>(border & 0x0F);
  const std::uint8_t paint =
      State.fill_pattern == EmptyFill ? 0 : static_cast<std::uint8_t>(State.fill_colour & 0x0F);

  if (++Generation == 0) {
    Visited.fill(0);
    Generation = 1;
  }
  const std::uint8_t mark = Generation;
  const auto fillable = [&](int px, int py) {
    const std::size_t at = static_cast<std::size_t>(py) * ScreenPixelsX + static_cast<std::size_t>(px);
    return Frame[at] != edge && Visited[at] != mark;
  };

  std::vector<Seed> stack;
  stack.push_back({static_cast<int>(sx), static_cast<int>(sy)});
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    if (!fillable(s.x, s.y)) continue;
    int left = s.x;
    int right = s.x;
    while (left > b.x1 && fillable(left - 1, s.y)) --left;
    while (right < b.x2 && fillable(right + 1, s.y)) ++right;
    const std::size_t row = static_cast<std::size_t>(s.y) * ScreenPixelsX;
    const std::size_t count = static_cast<std::size_t>(right - left + 1);
    std::memset(&Frame[row + static_cast<std::size_t>(left)], paint, count);
    std::memset(&Visited[row + static_cast<std::size_t>(left)], mark, count);
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < b.y1 || ny > b.y2) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool open = fillable(px, ny);
        if (open && !in_run) stack.push_back({px, ny});
        in_run = open;
      }
    }
  }
  gfx::MarkChanged();
}

}  // namespace kestrel
