// Text output in the two fonts: the 8x8 bitmap font (all 256 code page 437
// codes) and the stroked triplex font (codes 32..127). Only the glyphs' own
// pixels are drawn; the background stays.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "machine/graphics.h"
#include "machine/graphics_state.h"

namespace kestrel {

namespace {

#include "font8x8_data.inc"

inline constexpr std::int8_t StrokePenUp = -128;
struct StrokePoint {
  std::int8_t x, y;
};
struct StrokeGlyph {
  std::int8_t left, right;  // side bearings: the glyph's cell in x
  std::uint16_t first, count;
};

#include "triplex_data.inc"

// Font units above the baseline at which the capitals start; the text's top
// edge is put there.
constexpr int StrokeTop = -12;
// Size s draws one font unit as 3s/8 pixels, so size 4 (the native size)
// gives a cap height of about 32 pixels.
constexpr int StrokeScaleNum = 3;
constexpr int StrokeScaleDen = 8;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int64_t UnitsToPixels(std::int64_t units, int size) {
  return FloorDiv(units * size * StrokeScaleNum * 2 + StrokeScaleDen, StrokeScaleDen * 2);
}

// Codes without a stroke glyph take the space's cell and draw nothing.
const StrokeGlyph& GlyphOf(unsigned char code) {
  if (code < 32 || code > 127) return TriplexGlyphs[0];
  return TriplexGlyphs[code - 32];
}

int StrokeUnits(std::string_view text) {
  int units = 0;
  for (const char ch : text) {
    const StrokeGlyph& g = GlyphOf(static_cast<unsigned char>(ch));
    units += g.right - g.left;
  }
  return units;
}

// Cells of size `size` from screen x, y, each pixel put only where it lies
// inside `b`: the path for every size and for cells cut by the bounds.
void PlotCells(std::int64_t x, std::int64_t y, std::string_view text, int size,
               const gfx::PixelRect& b, std::uint8_t colour) {
  const std::int64_t cell = 8 * std::int64_t{size};
  std::int64_t left = x;
  for (const char ch : text) {
    if (left > b.x2) break;
    if (left + cell - 1 >= b.x1) {
      // Size 1 cuts each row's bits to the columns inside the bounds.
      std::uint8_t columns = 0xFF;
      if (size == 1) {
        if (left < b.x1) columns &= static_cast<std::uint8_t>(0xFF >> (b.x1 - left));
        if (left + 7 > b.x2) columns &= static_cast<std::uint8_t>(0xFF << (left + 7 - b.x2));
      }
      const std::size_t glyph = static_cast<unsigned char>(ch) * std::size_t{8};
      for (int row = 0; row < 8; ++row) {
        const std::uint8_t bits = Font8x8Rows[glyph + static_cast<std::size_t>(row)] & columns;
        for (int dy = 0; dy < size && bits != 0; ++dy) {
          const std::int64_t py = y + std::int64_t{row} * size + dy;
          if (py < b.y1 || py > b.y2) continue;
          for (std::uint8_t rest = bits; rest != 0; rest &= static_cast<std::uint8_t>(rest - 1)) {
            const int col = 7 - std::countr_zero(rest);
            for (int dx = 0; dx < size; ++dx) {
              const std::int64_t px = left + std::int64_t{col} * size + dx;
              if (px >= b.x1 && px <= b.x2)
                gfx::Plot(static_cast<int>(px), static_cast<int>(py), colour);
            }
          }
        }
      }
    }
    left += cell;
  }
}

// Every glyph's eight rows as masks, glyph by glyph: byte k of a row's word
// is 0Fh where the row's bit 7 - k is set, so the leftmost pixel is the
// lowest byte. Frame bytes are colour numbers below 16, as every writer
// takes its colours to four bits, so the low four bits of a byte are all of
// it.
constexpr std::array<std::uint64_t, 2048> GlyphRowMasks = [] {
  std::array<std::uint64_t, 2048> masks{};
  for (std::size_t i = 0; i < masks.size(); ++i) {
    for (int col = 0; col < 8; ++col) {
      if ((Font8x8Rows[i] & (0x80 >> col)) != 0) masks[i] |= std::uint64_t{0x0F} << (8 * col);
    }
  }
  return masks;
}();
static_assert(std::endian::native == std::endian::little,
              "glyph rows are blended as little-endian words");

// Two 8-byte rows side by side, blended as one 16-byte vector.
using RowPair = std::uint64_t __attribute__((vector_size(16)));

// The frame bytes `words` with the mask's bytes set to the ink. Colour 15,
// the program's text colour, has all four bits, so its blend is an OR.
template <bool AllBits, typename Words>
Words Blended(Words words, Words mask, Words ink) {
  if constexpr (AllBits) {
    return words | mask;
  } else {
    return words ^ ((words ^ ink) & mask);
  }
}

template <bool AllBits, typename Words>
void BlendAt(std::uint8_t* dst, Words mask, Words ink) {
  Words words;
  std::memcpy(&words, dst, sizeof words);
  words = Blended<AllBits>(words, mask, ink);
  std::memcpy(dst, &words, sizeof words);
}

// Size-1 cells side by side from `top_left`, all of them inside the screen,
// two cells at a time: each of their rows is one 16-byte blend, the masks
// of two rows of a glyph one load.
template <bool AllBits>
void BlendCellsIn(std::uint8_t* top_left, std::string_view text, std::uint64_t ink) {
  const RowPair ink2 = {ink, ink};
  const auto masks_of = [](char ch) {
    return &GlyphRowMasks[static_cast<unsigned char>(ch) * std::size_t{8}];
  };
  std::uint8_t* cell = top_left;
  std::size_t i = 0;
  for (; i + 2 <= text.size(); i += 2, cell += 16) {
    const std::uint64_t* a = masks_of(text[i]);
    const std::uint64_t* b = masks_of(text[i + 1]);
    std::uint8_t* dst = cell;
    for (int row = 0; row < 8; row += 2, dst += 2 * ScreenPixelsX) {
      RowPair a_rows, b_rows;
      std::memcpy(&a_rows, a + row, sizeof a_rows);
      std::memcpy(&b_rows, b + row, sizeof b_rows);
      BlendAt<AllBits>(dst, __builtin_shufflevector(a_rows, b_rows, 0, 2), ink2);
      BlendAt<AllBits>(dst + ScreenPixelsX, __builtin_shufflevector(a_rows, b_rows, 1, 3), ink2);
    }
  }
  if (i < text.size()) {
    const std::uint64_t* a = masks_of(text[i]);
    for (int row = 0; row < 8; ++row) BlendAt<AllBits>(cell + row * ScreenPixelsX, a[row], ink);
  }
}

void BlendCells(std::uint8_t* top_left, std::string_view text, std::uint8_t colour) {
  const std::uint64_t ink = 0x0101010101010101ULL * colour;
  if (colour == 0x0F) {
    BlendCellsIn<true>(top_left, text, ink);
  } else {
    BlendCellsIn<false>(top_left, text, ink);
  }
}

void DrawBitmapText(std::int64_t x, std::int64_t y, std::string_view text, int size) {
  const gfx::PixelRect b = gfx::DrawBounds();
  const std::uint8_t colour = static_cast<std::uint8_t>(gfx::State.colour & 0x0F);
  if (size != 1 || y < b.y1 || y + 7 > b.y2) {
    PlotCells(x, y, text, size, b, colour);
    return;
  }
  // The cells wholly inside the bounds in x are [first, last).
  const std::int64_t count = static_cast<std::int64_t>(text.size());
  const std::int64_t first = std::clamp<std::int64_t>((b.x1 - x + 7) / 8, 0, count);
  const std::int64_t right = b.x2 - 7 - x;  // the last whole cell's left edge at most
  const std::int64_t last =
      right < 0 ? first : std::clamp<std::int64_t>(right / 8 + 1, first, count);
  const auto ufirst = static_cast<std::size_t>(first);
  const auto ulast = static_cast<std::size_t>(last);
  if (first > 0) PlotCells(x, y, text.substr(0, ufirst), 1, b, colour);
  if (last > first) {
    BlendCells(&gfx::Frame[static_cast<std::size_t>(y * ScreenPixelsX + x + 8 * first)],
               text.substr(ufirst, ulast - ufirst), colour);
  }
  if (ulast < text.size()) PlotCells(x + 8 * last, y, text.substr(ulast), 1, b, colour);
}

// Once a font unit spans several pixels the strokes are drawn with a square
// pen that wide, so that the parallel strokes of the triplex glyphs close up
// instead of showing as hatching.
void DrawStrokeText(std::int64_t x, std::int64_t y, std::string_view text, int size) {
  const gfx::PixelRect b = gfx::DrawBounds();
  const std::uint16_t colour = gfx::State.colour;
  const int pen_width =
      std::max(1, (size * StrokeScaleNum * 2 + StrokeScaleDen) / (StrokeScaleDen * 2));
  std::int64_t pen = 0;  // font units from the text's left edge
  for (const char ch : text) {
    const StrokeGlyph& g = GlyphOf(static_cast<unsigned char>(ch));
    bool down = false;
    std::int64_t last_x = 0;
    std::int64_t last_y = 0;
    for (int i = 0; i < g.count; ++i) {
      const StrokePoint p = TriplexPoints[static_cast<std::size_t>(g.first + i)];
      if (p.x == StrokePenUp) {
        down = false;
        continue;
      }
      const std::int64_t px = x + UnitsToPixels(pen + p.x - g.left, size);
      const std::int64_t py = y + UnitsToPixels(p.y - StrokeTop, size);
      if (down) {
        for (int oy = 0; oy < pen_width; ++oy) {
          for (int ox = 0; ox < pen_width; ++ox) {
            gfx::DrawClippedLine(last_x + ox, last_y + oy, px + ox, py + oy, b, colour);
          }
        }
      }
      last_x = px;
      last_y = py;
      down = true;
    }
    pen += g.right - g.left;
  }
}

}  // namespace

using gfx::State;

// Only the horizontal direction is drawn; sizes of 0 count as 1.
void SetTextStyle(std::uint16_t font, std::uint16_t direction, std::uint16_t size) {
  gfx::RequireGraphics();
  State.font = font == TriplexFont ? TriplexFont : DefaultFont;
  State.direction = direction;
  State.size = size == 0 ? 1 : size;
}

int TextWidth(std::string_view text) {
  gfx::RequireGraphics();
  if (State.font == TriplexFont)
    return static_cast<int>(UnitsToPixels(StrokeUnits(text), State.size));
  return static_cast<int>(text.size()) * 8 * State.size;
}

void OutTextXY(int x, int y, std::string_view text) {
  gfx::RequireGraphics();
  const std::int64_t ax = std::int64_t{State.viewport.x1} + x;
  const std::int64_t ay = std::int64_t{State.viewport.y1} + y;
  if (State.font == TriplexFont) {
    DrawStrokeText(ax, ay, text, State.size);
  } else {
    DrawBitmapText(ax, ay, text, State.size);
  }
  gfx::MarkChanged();
}

void OutText(std::string_view text) {
  gfx::RequireGraphics();
  OutTextXY(State.cp_x, State.cp_y, text);
  State.cp_x += TextWidth(text);
}

}  // namespace kestrel
