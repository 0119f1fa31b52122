// Saved image blocks. Layout: two little-endian 16-bit words, width - 1 and
// height - 1, then one byte per pixel (the colour number), row by row.
#include <algorithm>
#include <cstring>

#include "machine/graphics.h"
#include "machine/graphics_state.h"

namespace kestrel {

namespace {

// Copies rectangles between the frame and caller-owned blocks that carry their own size in a
// header. GetImage writes the header and pixels, and PutImage takes the size back from that
// header, so both must agree on the layout. Both add the viewport's origin to the coordinates but
// do not clip to the viewport.
constexpr std::uint32_t HeaderBytes = 4;
// ImageSize's answer for a block too large for a 16-bit size; no such block
// is read or written.
constexpr std::uint16_t BlockTooLarge = 0xFFFF;

// Accepts corners in either order and counts both ends: (0,0)-(9,4) is 10 x 5 pixels plus the
// header, 54 bytes. A size of exactly 65535 also counts as too large, since that value is the
// marker.
std::uint32_t BlockBytes(int x1, int y1, int x2, int y2) {
  const std::int64_t w = (x2 > x1 ? std::int64_t{x2} - x1 : std::int64_t{x1} - x2) + 1;
  const std::int64_t h = (y2 > y1 ? std::int64_t{y2} - y1 : std::int64_t{y1} - y2) + 1;
  const std::int64_t bytes = HeaderBytes + w * h;
  return bytes >= BlockTooLarge ? BlockTooLarge : static_cast<std::uint32_t>(bytes);
}

void PutWord(std::uint8_t* at, int value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

int GetWord(const std::uint8_t* at) { return at[0] | (at[1] << 8); }

}  // namespace

using gfx::Frame;
using gfx::State;

std::uint16_t ImageSize(int x1, int y1, int x2, int y2) {
  return static_cast<std::uint16_t>(BlockBytes(x1, y1, x2, y2));
}

// Reads the block regardless of clipping; pixels off the screen read as 0.
void GetImage(int x1, int y1, int x2, int y2, void* block) {
  gfx::RequireGraphics();
  // Leaves the block untouched, header included. Past this point the width and height fit the
  // header's 16-bit words.
  if (BlockBytes(x1, y1, x2, y2) == BlockTooLarge) return;
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int w = std::max(x1, x2) - left + 1;
  const int h = std::max(y1, y2) - top + 1;
  auto* out = static_cast<std::uint8_t*>(block);
  PutWord(out, w - 1);
  PutWord(out + 2, h - 1);
  out += HeaderBytes;
  const std::int64_t ax0 = std::int64_t{State.viewport.x1} + left;
  const std::int64_t ay0 = std::int64_t{State.viewport.y1} + top;
  // A block wholly on the screen is copied row by row; otherwise each pixel is tested below.
  if (ax0 >= 0 && ay0 >= 0 && ax0 + w <= ScreenPixelsX && ay0 + h <= ScreenPixelsY) {
    for (int r = 0; r < h; ++r, out += w) {
      std::memcpy(out, &Frame[static_cast<std::size_t>((ay0 + r) * ScreenPixelsX + ax0)],
                  static_cast<std::size_t>(w));
    }
    return;
  }
  for (int r = 0; r < h; ++r) {
    const std::int64_t ay = ay0 + r;
    for (int c = 0; c < w; ++c) {
      const std::int64_t ax = ax0 + c;
      const bool on = ax >= 0 && ax < ScreenPixelsX && ay >= 0 && ay < ScreenPixelsY;
      *out++ = on ? Frame[static_cast<std::size_t>(ay * ScreenPixelsX + ax)] : 0;
    }
  }
}

void PutImage(int x, int y, const void* block, std::uint16_t mode) {
  gfx::RequireGraphics();
  // An unknown mode draws nothing, which lets the switch's default stand for AndPut.
  if (mode > AndPut) return;
  const auto* in = static_cast<const std::uint8_t*>(block);
  const int w = GetWord(in) + 1;
  const int h = GetWord(in + 2) + 1;
  in += HeaderBytes;
  const std::int64_t ax = std::int64_t{State.viewport.x1} + x;
  const std::int64_t ay = std::int64_t{State.viewport.y1} + y;
  if (ax < 0 || ay < 0 || ax + w - 1 > ScreenPixelsX - 1) return;
  // From row 470 a block 20 high draws 10 rows; from row 480 or lower the count is zero or
  // negative, so nothing is drawn or marked changed.
  const std::int64_t rows = std::min<std::int64_t>(h, ScreenPixelsY - ay);
  for (std::int64_t r = 0; r < rows; ++r) {
    std::uint8_t* dst = &Frame[static_cast<std::size_t>((ay + r) * ScreenPixelsX + ax)];
    const std::uint8_t* src = in + r * w;
    switch (mode) {
      case CopyPut:
        // The mask keeps the frame within 16 colours whatever bytes the block holds.
        for (int c = 0; c < w; ++c) dst[c] = src[c] & 0x0F;
        break;
      case XorPut:
        for (int c = 0; c < w; ++c) dst[c] = (dst[c] ^ src[c]) & 0x0F;
        break;
      case OrPut:
        for (int c = 0; c < w; ++c) dst[c] = (dst[c] | src[c]) & 0x0F;
        break;
      default:
        for (int c = 0; c < w; ++c) dst[c] = (dst[c] & src[c]) & 0x0F;
        break;
    }
  }
  if (rows > 0) gfx::MarkChanged();
}

}  // namespace kestrel
