// The 8x8 font's pixels from its table (see font_text.h).
#include "font_text.h"

#include <array>
#include <cstdint>

namespace kestrel::test {

namespace {
#include "font8x8_data.inc"
}  // namespace

bool GlyphPixel(char ch, int dx, int dy) {
  // The table holds eight bytes per character, one for each pixel row, so row 2 of 'A' (65) is
  // byte 522. The unsigned cast keeps codes above 127 from giving a negative index.
  const std::uint8_t row = Font8x8Rows[static_cast<unsigned char>(ch) * 8u + static_cast<unsigned>(dy)];
  // The top bit is the leftmost column: dx 0 tests 0x80, dx 7 tests 0x01.
  return (row & (0x80 >> dx)) != 0;
}

std::vector<bool> FontTextMask(int x1, int y1, int x2, int y2, int y, const PlacedTexts& texts) {
  const int width = x2 - x1 + 1;
  std::vector<bool> mask(static_cast<std::size_t>(width) * (y2 - y1 + 1), false);
  for (const auto& [x, text] : texts) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
          const int px = x + 8 * static_cast<int>(i) + dx, py = y + dy;
          // Clipping comes before the index is formed, and unset glyph pixels clear nothing, so
          // overlapping texts add up.
          if (px < x1 || px > x2 || py < y1 || py > y2 || !GlyphPixel(text[i], dx, dy)) continue;
          mask[static_cast<std::size_t>(py - y1) * width + (px - x1)] = true;
        }
      }
    }
  }
  return mask;
}

}  // namespace kestrel::test
