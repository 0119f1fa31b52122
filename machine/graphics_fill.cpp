// Fill style and border flood fill.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "machine/graphics.h"
#include "machine/graphics_state.h"

namespace kestrel {

namespace {

constexpr std::uint16_t EmptyFill = 0;

// The fill keeps no mask of its own: frame pixels are colour numbers 0-15,
// and a pixel this fill has painted carries the Visited bit on top of the
// fill colour until the fill ends. A pixel is open while it is neither the
// border colour nor marked. Rows are scanned eight pixels at a time, one
// byte of a 64-bit word per pixel, the high bit of each byte standing for it.
static_assert(std::endian::native == std::endian::little, "pixel words are read little-endian");
constexpr std::uint8_t Visited = 0x80;
constexpr std::uint64_t Ones = 0x0101010101010101ULL;
constexpr std::uint64_t Highs = Ones * 0x80;
constexpr std::uint64_t Lows = Ones * 0x7F;

// A run of open pixels [left, right] of row y found from the run
// [parent_left, parent_right] of the row above (dir 1) or below (dir -1); the
// first seed is one pixel and has dir 0. The run may reach further on either
// side; it is painted whole or not at all, so when its first pixel is no
// longer open, none of it is.
struct Seed {
  int left, right, y;
  int dir;
  int parent_left, parent_right;
};

// A run as painted, to take the marks off at the end.
struct PaintedRun {
  int left, right, y;
};

// Reads `n` (1 to 8) pixels from `at` into the low bytes of a word, never
// past them, so no read leaves the frame.
std::uint64_t LoadPixels(const std::uint8_t* at, int n) {
  std::uint64_t word = 0;
  if (n == 8) {
    std::memcpy(&word, at, sizeof word);
  } else {
    std::memcpy(&word, at, static_cast<std::size_t>(n));
  }
  return word;
}

// The high bits of the low `n` (1 to 8) bytes.
constexpr std::uint64_t FirstBytes(int n) { return n == 8 ? Highs : Highs & ((std::uint64_t{1} << (8 * n)) - 1); }

// The high bit of every byte of `word` that is an open pixel; `borders`
// holds the border colour in every byte. A byte differs from the border
// colour when its low seven bits or its high bit differ, and adding 0x7F to
// the low seven bits carries into the high bit without leaving the byte.
std::uint64_t OpenBits(std::uint64_t word, std::uint64_t borders) {
  const std::uint64_t diff = word ^ borders;
  return (((diff & Lows) + Lows) | diff) & ~word & Highs;
}

// Sixteen pixels in one vector register.
using Pixels16 = std::uint8_t __attribute__((vector_size(16)));

// The high bit is set in every byte whose pixel is not open: comparing with
// the border colour sets all eight bits, a mark sets the high bit itself.
Pixels16 ClosedHighs(const std::uint8_t* at, Pixels16 borders) {
  Pixels16 pixels;
  std::memcpy(&pixels, at, sizeof pixels);
  return reinterpret_cast<Pixels16>(pixels == borders) | pixels;
}

// The high bits of the closed pixels among the 16 from `at`, in two words.
struct Closed16 {
  std::uint64_t low, high;
};
Closed16 ClosedWords(Pixels16 closed) {
  Closed16 words;
  std::memcpy(&words, &closed, sizeof words);
  return {words.low & Highs, words.high & Highs};
}

// The first column in [x, x2] whose pixel is open (`want_open`) or not,
// or x2 + 1. Open stretches, the common case, are skipped 64 pixels at a
// time; reads may run past x2 while they stay inside the frame.
template <bool want_open>
int NextColumn(const std::uint8_t* row, int x, int x2, std::uint64_t borders) {
  if (!want_open) {
    const Pixels16 border16 = static_cast<std::uint8_t>(borders) - Pixels16{};
    while (x + 63 <= x2) {
      const Pixels16 closed = ClosedHighs(row + x, border16) | ClosedHighs(row + x + 16, border16) |
                              ClosedHighs(row + x + 32, border16) | ClosedHighs(row + x + 48, border16);
      const Closed16 words = ClosedWords(closed);
      if ((words.low | words.high) != 0) break;
      x += 64;
    }
    const std::uint8_t* const frame_end = gfx::Frame.data() + gfx::Frame.size();
    while (x <= x2 && row + x + 16 <= frame_end) {
      const Closed16 words = ClosedWords(ClosedHighs(row + x, border16));
      if (words.low != 0) return std::min(x + std::countr_zero(words.low) / 8, x2 + 1);
      if (words.high != 0) return std::min(x + 8 + std::countr_zero(words.high) / 8, x2 + 1);
      x += 16;
    }
    if (x > x2) return x2 + 1;
  }
  while (x <= x2) {
    const int n = std::min(8, x2 + 1 - x);
    const std::uint64_t open = OpenBits(LoadPixels(row + x, n), borders);
    const std::uint64_t found = (want_open ? open : ~open) & FirstBytes(n);
    if (found != 0) return x + std::countr_zero(found) / 8;
    x += n;
  }
  return x;
}

// The leftmost column of the open run in [x1, x] that ends at the open pixel `x`.
int RunStart(const std::uint8_t* row, int x, int x1, std::uint64_t borders) {
  while (x > x1) {
    const int n = std::min(8, x - x1);
    const std::uint64_t closed = ~OpenBits(LoadPixels(row + x - n, n), borders) & FirstBytes(n);
    if (closed != 0) return x - n + (63 - std::countl_zero(closed)) / 8 + 1;
    x -= n;
  }
  return x;
}

// Pushes one seed for every run of open pixels of row `ny` within
// [left, right], cut at [left, right]; the seeds remember the run
// [from_left, from_right] of row `from_y` that they were found from.
void PushRuns(const std::uint8_t* row, int ny, int left, int right, int from_y, int from_left, int from_right,
              std::uint64_t borders, std::vector<Seed>& stack) {
  const int dir = ny > from_y ? 1 : -1;
  int x = left;
  for (;;) {
    x = NextColumn<true>(row, x, right, borders);
    if (x > right) return;
    const int end = NextColumn<false>(row, x + 1, right, borders);
    stack.push_back({x, end - 1, ny, dir, from_left, from_right});
    x = end + 1;
  }
}

}  // namespace

using gfx::Frame;
using gfx::State;

// Pattern 0 paints the background colour 0; every other pattern paints solid.
void SetFillStyle(std::uint16_t pattern, std::uint16_t colour) {
  gfx::RequireGraphics();
  State.fill_pattern = pattern;
  State.fill_colour = colour;
}

// Span fill: each popped seed grows into the whole run of open pixels on its
// row, which is painted and marked at once; the rows above and below are
// scanned under that run and one seed is pushed per open run found there.
// Pixels of the fill colour are repainted like any other, and the marks make
// sure each is painted once. The stack lives on the heap.
void FloodFill(int x, int y, std::uint16_t border) {
  gfx::RequireGraphics();
  const gfx::PixelRect b = gfx::DrawBounds();
  const std::int64_t sx = std::int64_t{State.viewport.x1} + x;
  const std::int64_t sy = std::int64_t{State.viewport.y1} + y;
  if (sx < b.x1 || sx > b.x2 || sy < b.y1 || sy > b.y2) return;
  const std::uint64_t borders = Ones * (border & 0x0F);
  const std::uint8_t paint =
      State.fill_pattern == EmptyFill ? 0 : static_cast<std::uint8_t>(State.fill_colour & 0x0F);
  const std::uint8_t marked = paint | Visited;

  std::vector<PaintedRun> painted;
  std::vector<Seed> stack;
  stack.push_back({static_cast<int>(sx), static_cast<int>(sx), static_cast<int>(sy), 0, 0, -1});
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    std::uint8_t* row = &Frame[static_cast<std::size_t>(s.y) * ScreenPixelsX];
    if ((OpenBits(row[s.left], borders) & FirstBytes(1)) == 0) continue;
    const int left = RunStart(row, s.left, b.x1, borders);
    const int right = NextColumn<false>(row, s.right + 1, b.x2, borders) - 1;
    std::memset(row + left, marked, static_cast<std::size_t>(right - left + 1));
    painted.push_back({left, right, s.y});
    // Onwards under the whole run; back towards the parent row only where the
    // run reaches past the parent's run, whose pixels are all painted.
    const int ahead = s.dir >= 0 ? 1 : -1;
    const int ahead_y = s.y + ahead;
    if (ahead_y >= b.y1 && ahead_y <= b.y2) {
      PushRuns(row + ahead * ScreenPixelsX, ahead_y, left, right, s.y, left, right, borders, stack);
    }
    const int back_y = s.y - ahead;
    if (back_y >= b.y1 && back_y <= b.y2) {
      const std::uint8_t* back = row - ahead * ScreenPixelsX;
      if (s.dir == 0) {
        PushRuns(back, back_y, left, right, s.y, left, right, borders, stack);
      } else {
        PushRuns(back, back_y, left, std::min(right, s.parent_left - 1), s.y, left, right, borders, stack);
        PushRuns(back, back_y, std::max(left, s.parent_right + 1), right, s.y, left, right, borders, stack);
      }
    }
  }
  for (const PaintedRun& r : painted) {
    std::memset(&Frame[static_cast<std::size_t>(r.y) * ScreenPixelsX + static_cast<std::size_t>(r.left)], paint,
                static_cast<std::size_t>(r.right - r.left + 1));
  }
  gfx::MarkChanged();
}

}  // namespace kestrel
