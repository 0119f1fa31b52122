// The mouse module: driver access, click polling, start and end.
#pragma once

#include <cstdint>

namespace kestrel {

struct MouseRecord {
  bool DriverPresent = false;
  std::int16_t PointerX = 0, PointerY = 0;
  std::uint16_t PrevButtons = 0;
  bool ClickPending = false;
  std::int16_t LastClickX = 0, LastClickY = 0;
  bool TextDisplay = true;
};

extern MouseRecord MouseState;
inline std::int16_t& LastClickX = MouseState.LastClickX;
inline std::int16_t& LastClickY = MouseState.LastClickY;

void MouseInit();
void MouseReset();
void MousePoll();
bool MouseClicked();
// Inclusive on all four edges; false for every point of an inverted rectangle.
bool InRect(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t x2,
            std::int16_t y2);
void MouseExit();

}  // namespace kestrel
