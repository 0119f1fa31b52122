// The mouse module's record: what the driver answered and where the pointer
// and the last click are.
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

// Written by MouseReset and MousePoll, and by the main loop, which zeroes
// LastClickX/LastClickY at the start of every pass; read by the cursor (the
// driver's presence, the display mode, the pointer) and the main loop.
extern MouseRecord MouseState;
inline std::int16_t& LastClickX = MouseState.LastClickX;
inline std::int16_t& LastClickY = MouseState.LastClickY;

}  // namespace kestrel
