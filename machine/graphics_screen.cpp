// Display services: opening and closing the screen, the framebuffer, the
// viewport, colour, current position and single pixels.
#include "machine/graphics.h"

#include <algorithm>
#include <cstring>

#include "runtime/console.h"
#include "machine/graphics_state.h"
#include "machine/host.h"
#include "runtime/runtime.h"

namespace kestrel {

namespace gfx {

GraphState State;
// On a cache line, as every row then is (640 is ten lines): a fill's wide
// writes from a row's start then touch one line each.
alignas(64) std::array<std::uint8_t, FrameBytes> Frame{};

void RequireGraphics() {
  if (State.open) return;
  ConsoleWriteLine("BGI Error: Graphics not initialized (use InitGraph)");
  EndProgram(1);
}

PixelRect DrawBounds() {
  if (State.clip) return State.viewport;
  return {0, 0, ScreenPixelsX - 1, ScreenPixelsY - 1};
}

}  // namespace gfx

using gfx::Frame;
using gfx::State;

void InitGraph(std::int16_t& driver, std::int16_t& mode, const std::string& /*path*/) {
  if (!host::OpenScreen()) {
    driver = grNotDetected;
    return;
  }
  const std::uint32_t version = State.version;
  State = gfx::GraphState{};
  State.version = version;
  State.open = true;
  State.video_mode = GraphicsVideoMode;
  State.colour = GetMaxColor();
  Frame.fill(0);
  gfx::MarkChanged();
  driver = VGA;
  mode = VGAHi;
}

void CloseGraph() {
  if (State.open) host::CloseScreen();
  State.open = false;
  State.video_mode = TextVideoMode;
}

void TextMode(std::int16_t /*mode*/) { CloseGraph(); }

bool GraphicsOpen() { return State.open; }

// A rectangle that does not lie on the screen with x1 <= x2 and y1 <= y2 is
// refused and the viewport stays as it was.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  gfx::RequireGraphics();
  if (x1 < 0 || y1 < 0 || x2 >= ScreenPixelsX || y2 >= ScreenPixelsY || x1 > x2 || y1 > y2) return;
  State.viewport = {x1, y1, x2, y2};
  State.clip = clip;
  State.cp_x = 0;
  State.cp_y = 0;
}

void ClearViewPort() {
  gfx::RequireGraphics();
  const gfx::PixelRect& v = State.viewport;
  const std::size_t width = static_cast<std::size_t>(v.x2 - v.x1 + 1);
  for (int y = v.y1; y <= v.y2; ++y) {
    std::memset(&Frame[static_cast<std::size_t>(y) * ScreenPixelsX + static_cast<std::size_t>(v.x1)], 0, width);
  }
  State.cp_x = 0;
  State.cp_y = 0;
  gfx::MarkChanged();
}

void SetColor(std::uint16_t colour) {
  gfx::RequireGraphics();
  State.colour = colour;
}

std::uint16_t GetColor() { return State.colour; }

void MoveTo(int x, int y) {
  gfx::RequireGraphics();
  State.cp_x = x;
  State.cp_y = y;
}

void MoveRel(int dx, int dy) {
  gfx::RequireGraphics();
  State.cp_x += dx;
  State.cp_y += dy;
}

int GetX() { return State.cp_x; }
int GetY() { return State.cp_y; }

void PutPixel(int x, int y, std::uint16_t colour) {
  gfx::RequireGraphics();
  const std::int64_t ax = std::int64_t{State.viewport.x1} + x;
  const std::int64_t ay = std::int64_t{State.viewport.y1} + y;
  const gfx::PixelRect b = gfx::DrawBounds();
  if (ax < b.x1 || ax > b.x2 || ay < b.y1 || ay > b.y2) return;
  gfx::Plot(static_cast<int>(ax), static_cast<int>(ay), colour);
  gfx::MarkChanged();
}

// Pixels off the screen read as colour 0.
std::uint16_t GetPixel(int x, int y) {
  gfx::RequireGraphics();
  const std::int64_t ax = std::int64_t{State.viewport.x1} + x;
  const std::int64_t ay = std::int64_t{State.viewport.y1} + y;
  if (ax < 0 || ax >= ScreenPixelsX || ay < 0 || ay >= ScreenPixelsY) return 0;
  return Frame[static_cast<std::size_t>(ay) * ScreenPixelsX + static_cast<std::size_t>(ax)];
}

std::uint16_t GetMaxColor() { return 15; }
std::int16_t GetMaxX() { return ScreenPixelsX - 1; }
std::int16_t GetMaxY() { return ScreenPixelsY - 1; }

std::uint8_t CurrentVideoMode() { return State.video_mode; }

const std::uint8_t* FramePixels() { return Frame.data(); }
std::uint32_t FrameVersion() { return State.version; }

}  // namespace kestrel
