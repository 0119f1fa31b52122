// Fill style and border flood fill.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_state.h"

namespace kestrel {

namespace {

constexpr std::uint16_t EmptyFill = 0;

// The fill works on a mask of the bounds, one byte per pixel: 1 where the
// pixel may still be painted (not the border colour, not yet painted by this
// fill), 0 elsewhere, and 0 in guard columns on both sides of every row. The
// mask is scanned eight pixels at a time; a row's mask is built from the
// screen the first time the fill reaches that row.
static_assert(std::endian::native == std::endian::little, "mask words are read little-endian");
constexpr int Guard = 8;
constexpr int Stride = ScreenPixelsX + 2 * Guard;
constexpr std::uint64_t Ones = 0x0101010101010101ULL;

std::array<std::uint8_t, static_cast<std::size_t>(Stride) * ScreenPixelsY> Mask{};
std::array<std::uint32_t, ScreenPixelsY> RowBuilt{};  // fill number that built the row
std::uint32_t FillNumber = 0;

// A seed pushed from the run [parent_left, parent_right] of the row above
// (dir 1) or below (dir -1); the first seed has dir 0.
struct Seed {
  int x, y;
  int dir;
  int parent_left, parent_right;
};

std::uint64_t Load8(const std::uint8_t* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Builds the mask of screen row `pixels` for the columns of the bounds, in
// chunks of a fixed length so that the compiler uses vector instructions.
constexpr int MaskChunk = 64;
static_assert(ScreenPixelsX % MaskChunk == 0);
void BuildMaskRow(const std::uint8_t* __restrict pixels, std::uint8_t* __restrict mask, std::uint8_t border,
                  int x1, int x2) {
  for (int chunk = x1 - x1 % MaskChunk; chunk <= x2; chunk += MaskChunk) {
    for (int x = chunk; x < chunk + MaskChunk; ++x) mask[x] = pixels[x] != border;
  }
}

// The mask row of screen row y, indexed by screen x; built on first use.
std::uint8_t* MaskRow(int y, const gfx::PixelRect& b, std::uint8_t border) {
  std::uint8_t* row = &Mask[static_cast<std::size_t>(y) * Stride] + Guard;
  if (RowBuilt[static_cast<std::size_t>(y)] != FillNumber) {
    RowBuilt[static_cast<std::size_t>(y)] = FillNumber;
    BuildMaskRow(&gfx::Frame[static_cast<std::size_t>(y) * ScreenPixelsX], row, border, b.x1, b.x2);
    std::memset(row - Guard, 0, static_cast<std::size_t>(Guard + b.x1));
    std::memset(row + b.x2 + 1, 0, static_cast<std::size_t>(ScreenPixelsX - 1 - b.x2 + Guard));
  }
  return row;
}

// Pushes one seed for every run of open pixels of row `ny` within
// [left, right]; the seeds remember the run [from_left, from_right] of row
// `from_y` that they were found from.
void PushRuns(const std::uint8_t* row, int ny, int left, int right, int from_y, int from_left, int from_right,
              std::vector<Seed>& stack) {
  const int dir = ny > from_y ? 1 : -1;
  const std::uint8_t* at = row + left;
  const std::uint8_t* const end = row + right + 1;
  while (at < end) {
    at = static_cast<const std::uint8_t*>(std::memchr(at, 1, static_cast<std::size_t>(end - at)));
    if (at == nullptr) return;
    stack.push_back({static_cast<int>(at - row), ny, dir, from_left, from_right});
    at = static_cast<const std::uint8_t*>(std::memchr(at, 0, static_cast<std::size_t>(end - at)));
    if (at == nullptr) return;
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
// row, which is painted at once and closed in the mask; the rows above and
// below are scanned under that run and one seed is pushed per open run found
// there. Pixels of the fill colour are repainted like any other, and the mask
// makes sure each is painted once. The stack lives on the heap.
void FloodFill(int x, int y, std::uint16_t border) {
  gfx::RequireGraphics();
  const gfx::PixelRect b = gfx::DrawBounds();
  const std::int64_t sx = std::int64_t{State.viewport.x1} + x;
  const std::int64_t sy = std::int64_t{State.viewport.y1} + y;
  if (sx < b.x1 || sx > b.x2 || sy < b.y1 || sy > b.y2) return;
  const std::uint8_t edge = static_cast<std::uint8_t>(border & 0x0F);
  const std::uint8_t paint =
      State.fill_pattern == EmptyFill ? 0 : static_cast<std::uint8_t>(State.fill_colour & 0x0F);

  if (++FillNumber == 0) {
    RowBuilt.fill(0);
    FillNumber = 1;
  }
  std::vector<Seed> stack;
  stack.push_back({static_cast<int>(sx), static_cast<int>(sy), 0, 0, -1});
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    std::uint8_t* row = MaskRow(s.y, b, edge);
    if (row[s.x] == 0) continue;
    // The guard column after the bounds is 0, so the search always ends.
    const int right = static_cast<int>(
        static_cast<const std::uint8_t*>(std::memchr(row + s.x, 0, static_cast<std::size_t>(b.x2 + 2 - s.x))) - row - 1);
    int left = s.x;
    for (;;) {
      const std::uint64_t word = Load8(row + left - 8);
      if (word == Ones) {
        left -= 8;
        continue;
      }
      left -= 8 - (63 - std::countl_zero(~word & Ones)) / 8 - 1;
      break;
    }
    const std::size_t count = static_cast<std::size_t>(right - left + 1);
    std::memset(row + left, 0, count);
    std::memset(&Frame[static_cast<std::size_t>(s.y) * ScreenPixelsX + static_cast<std::size_t>(left)], paint,
                count);
    // Onwards under the whole run; back towards the parent row only where the
    // run reaches past the parent's run, whose pixels are all painted.
    const int ahead = s.dir >= 0 ? 1 : -1;
    const int ahead_y = s.y + ahead;
    if (ahead_y >= b.y1 && ahead_y <= b.y2) PushRuns(MaskRow(ahead_y, b, edge), ahead_y, left, right, s.y, left, right, stack);
    const int back_y = s.y - ahead;
    if (back_y >= b.y1 && back_y <= b.y2) {
      const std::uint8_t* back = MaskRow(back_y, b, edge);
      if (s.dir == 0) {
        PushRuns(back, back_y, left, right, s.y, left, right, stack);
      } else {
        PushRuns(back, back_y, left, std::min(right, s.parent_left - 1), s.y, left, right, stack);
        PushRuns(back, back_y, std::max(left, s.parent_right + 1), right, s.y, left, right, stack);
      }
    }
  }
  gfx::MarkChanged();
}

}  // namespace kestrel
