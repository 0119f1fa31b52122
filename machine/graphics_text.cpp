// Text output in the two fonts: the 8x8 bitmap font (all 256 code page 437
// codes) and the stroked triplex font (codes 32..127). Only the glyphs' own
// pixels are drawn; the background stays.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

int StrokeUnits(const std::string& text) {
  int units = 0;
  for (const char ch : text) {
    const StrokeGlyph& g = GlyphOf(static_cast<unsigned char>(ch));
    units += g.right - g.left;
  }
  return units;
}

// For each 8-bit glyph row, a word whose byte k is FFh where bit 7 - k is set:
// the row's pixels as a byte mask, leftmost pixel in the lowest byte.
constexpr std::array<std::uint64_t, 256> RowByteMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int col = 0; col < 8; ++col) {
      if ((bits & (0x80 >> col)) != 0)
        masks[static_cast<std::size_t>(bits)] |= std::uint64_t{0xFF} << (8 * col);
    }
  }
  return masks;
}();
static_assert(std::endian::native == std::endian::little,
              "glyph rows are blended as little-endian words");

// Size 1, the program's everyday text, blends each glyph row into the frame
// as one 8-byte word after cutting the row's bits to the bounds.
void DrawBitmapText(std::int64_t x, std::int64_t y, const std::string& text, int size) {
  const gfx::PixelRect b = gfx::DrawBounds();
  const std::uint8_t colour = static_cast<std::uint8_t>(gfx::State.colour & 0x0F);
  const std::int64_t cell = 8 * std::int64_t{size};
  std::int64_t cell_x = x;
  for (const char ch : text) {
    if (cell_x > b.x2) break;
    const std::int64_t left = cell_x;
    cell_x += cell;
    if (left + cell - 1 < b.x1) continue;
    const std::size_t glyph = static_cast<unsigned char>(ch) * std::size_t{8};
    for (int row = 0; row < 8; ++row) {
      std::uint8_t bits = Font8x8Rows[glyph + static_cast<std::size_t>(row)];
      if (bits == 0) continue;
      if (size == 1) {
        const std::int64_t py = y + row;
        if (py < b.y1 || py > b.y2) continue;
        if (left < b.x1) bits &= static_cast<std::uint8_t>(0xFF >> (b.x1 - left));
        if (left + 7 > b.x2) bits &= static_cast<std::uint8_t>(0xFF << (left + 7 - b.x2));
        if (left >= 0 && left + 7 < ScreenPixelsX) {
          std::uint8_t* dst = &gfx::Frame[static_cast<std::size_t>(py * ScreenPixelsX + left)];
          const std::uint64_t mask = RowByteMasks[bits];
          std::uint64_t word;
          std::memcpy(&word, dst, sizeof word);
          word = (word & ~mask) | (mask & (0x0101010101010101ULL * colour));
          std::memcpy(dst, &word, sizeof word);
          continue;
        }
        while (bits != 0) {
          const int col = std::countl_zero(bits);
          const std::int64_t px = left + col;
          gfx::Plot(static_cast<int>(px), static_cast<int>(py), colour);
          bits = static_cast<std::uint8_t>(bits & ~(0x80 >> col));
        }
        continue;
      }
      for (int col = 0; col < 8; ++col) {
        if ((bits & (0x80 >> col)) == 0) continue;
        for (int dy = 0; dy < size; ++dy) {
          const std::int64_t py = y + std::int64_t{row} * size + dy;
          if (py < b.y1 || py > b.y2) continue;
          for (int dx = 0; dx < size; ++dx) {
            const std::int64_t px = left + std::int64_t{col} * size + dx;
            if (px >= b.x1 && px <= b.x2)
              gfx::Plot(static_cast<int>(px), static_cast<int>(py), colour);
          }
        }
      }
    }
  }
  gfx::MarkChanged();
}

// Once a font unit spans several pixels the strokes are drawn with a square
// pen that wide, so that the parallel strokes of the triplex glyphs close up
// instead of showing as hatching.
void DrawStrokeText(std::int64_t x, std::int64_t y, const std::string& text, int size) {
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
  gfx::MarkChanged();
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

int TextWidth(const std::string& text) {
  gfx::RequireGraphics();
  if (State.font == TriplexFont)
    return static_cast<int>(UnitsToPixels(StrokeUnits(text), State.size));
  return static_cast<int>(text.size()) * 8 * State.size;
}

void OutTextXY(int x, int y, const std::string& text) {
  gfx::RequireGraphics();
  const std::int64_t ax = std::int64_t{State.viewport.x1} + x;
  const std::int64_t ay = std::int64_t{State.viewport.y1} + y;
  if (State.font == TriplexFont) {
    DrawStrokeText(ax, ay, text, State.size);
  } else {
    DrawBitmapText(ax, ay, text, State.size);
  }
}

void OutText(const std::string& text) {
  gfx::RequireGraphics();
  OutTextXY(State.cp_x, State.cp_y, text);
  State.cp_x += TextWidth(text);
}

}  // namespace kestrel
