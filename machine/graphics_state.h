// The display services' shared state: the framebuffer and the BGI settings
// (colour, position, viewport, styles). Only machine/graphics*.cpp use it.
#pragma once

#include <array>
#include <cstdint>

#include "machine/graphics.h"

namespace kestrel::gfx {

inline constexpr int FrameBytes = ScreenPixelsX * ScreenPixelsY;

// An inclusive rectangle in screen pixels.
struct PixelRect {
  int x1, y1, x2, y2;
};

struct GraphState {
  bool open = false;
  std::uint8_t video_mode = TextVideoMode;
  std::uint32_t version = 0;
  PixelRect viewport{0, 0, ScreenPixelsX - 1, ScreenPixelsY - 1};
  bool clip = true;
  std::uint16_t colour = 15;
  std::uint16_t fill_pattern = SolidFill;
  std::uint16_t fill_colour = 15;
  std::uint16_t font = DefaultFont;
  std::uint16_t direction = HorizDir;
  std::uint16_t size = 1;
  int cp_x = 0;  // current position, viewport-relative
  int cp_y = 0;
};

// Written and read only by the display services (graphics*.cpp); the hosts
// read the frame through FramePixels.
extern GraphState State;
extern std::array<std::uint8_t, FrameBytes> Frame;

// Ends the program with the BGI error line unless a display is open.
void RequireGraphics();

// Where drawing may put pixels: the viewport when clipping is on, the
// screen when it is off.
PixelRect DrawBounds();

inline void MarkChanged() { ++State.version; }

// Puts one pixel given in screen coordinates, already known to lie inside
// DrawBounds(); the colour is taken to 4 bits.
inline void Plot(int x, int y, std::uint16_t colour) {
  Frame[static_cast<std::size_t>(y) * ScreenPixelsX + static_cast<std::size_t>(x)] =
      static_cast<std::uint8_t>(colour & 0x0F);
}

// Draws the Bresenham line between two points in screen coordinates (any
// 64-bit values), cut at `bounds`.
void DrawClippedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     const PixelRect& bounds, std::uint16_t colour);

}  // namespace kestrel::gfx
