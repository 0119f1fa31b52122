// The mouse module: presence test and reset of the interrupt-33h driver,
// click polling, and the cleanup step that hides the cursor at program end.
#include "mouse/mouse.h"

#include "mouse/cursor.h"
#include "mouse/mousestate.h"
#include "machine/graphics.h"
#include "machine/mousedriver.h"
#include "runtime/runtime.h"

namespace kestrel {

namespace {

constexpr std::uint16_t DriverInstalled = 0xFFFF;
constexpr std::uint8_t IretOpcode = 0xCF;

// The cleanup step that was registered before MouseExit.
CleanupStep PreviousExitProc = nullptr;

// A vector of 0000:0000 or one pointing at a bare interrupt return means
// that nothing answers at interrupt 33h; issuing it then would be unsafe.
bool DriverVectorPresent() {
  const std::uint16_t offset = PeekWord(0x0000, 0x00CC);
  const std::uint16_t segment = PeekWord(0x0000, 0x00CE);
  if (offset == 0 && segment == 0) return false;
  return PeekByte(segment, offset) != IretOpcode;
}

}  // namespace

void MouseInit() {
  MarkCursorImagesAbsent();
  PreviousExitProc = ExitProc;
  ExitProc = MouseExit;
  MouseReset();
}

void MouseReset() {
  ResetCursor();
  MouseState.ClickPending = false;
  MouseState.PrevButtons = 0;
  MouseState.LastClickX = 0;
  MouseState.LastClickY = 0;
  MouseState.PointerX = 0;
  MouseState.PointerY = 0;

  const std::uint8_t video_mode = PeekByte(0x0040, 0x0049);
  MouseState.TextDisplay = video_mode < 4 || video_mode == 7;
  MouseState.DriverPresent = false;

  if (!DriverVectorPresent()) return;

  MouseRegisters regs;
  regs.ax = 0;
  regs.bx = 0;
  Int33(regs);
  MouseState.DriverPresent = regs.ax == DriverInstalled;

  if (MouseState.DriverPresent) {
    MouseRegisters pos;
    pos.ax = 3;
    Int33(pos);
    MouseState.PointerX = static_cast<std::int16_t>(pos.cx);
    MouseState.PointerY = static_cast<std::int16_t>(pos.dx);
  } else {
    MouseState.PointerX = static_cast<std::int16_t>(GetMaxX() / 2);
    MouseState.PointerY = static_cast<std::int16_t>(GetMaxY() / 2);
  }

  ReleaseCursorImages();
}

void MousePoll() {
  if (!MouseState.DriverPresent) return;
  MouseRegisters regs;
  regs.ax = 3;
  Int33(regs);
  MouseState.PointerX = static_cast<std::int16_t>(regs.cx);
  MouseState.PointerY = static_cast<std::int16_t>(regs.dx);
  // A click is any change to a non-zero button word, so pressing a second
  // button or releasing one of two counts as well.
  const std::uint16_t buttons = regs.bx;
  if (buttons != 0 && buttons != MouseState.PrevButtons) {
    MouseState.LastClickX = MouseState.PointerX;
    MouseState.LastClickY = MouseState.PointerY;
    MouseState.ClickPending = true;
  }
  MouseState.PrevButtons = buttons;
}

bool MouseClicked() {
  const bool clicked = MouseState.ClickPending;
  MouseState.ClickPending = false;
  return clicked;
}

bool InRect(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t x2,
            std::int16_t y2) {
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

void MouseExit() {
  ExitProc = PreviousExitProc;
  if (CursorState.CursorShown) HideMouse();
}

}  // namespace kestrel
