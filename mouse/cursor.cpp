// The cursor: functions 1 and 2 of the driver when one answers, otherwise a
// 16x16 software arrow put over the screen as (screen AND mask) OR cursor,
// with the block underneath saved to take it away again.
#include "mouse/cursor.h"

#include "mouse/mousestate.h"
#include "machine/graphics.h"
#include "machine/mousedriver.h"
#include "runtime/runtime.h"

namespace kestrel {

CursorRecord CursorState;

namespace {

constexpr std::array<std::uint16_t, 16> KeepAll = {
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
constexpr std::array<std::uint16_t, 16> PaintNone = {};

// Only the arrow is ever shown; the other shapes keep their hot spots but
// have transparent masks (every pixel kept, none painted).
constexpr CursorShape BlankShape(std::int16_t hot_x, std::int16_t hot_y) {
  return CursorShape{KeepAll, PaintNone, hot_x, hot_y};
}

}  // namespace

const std::array<CursorShape, CursorShapeCount + 1> CursorShapes = {{
    BlankShape(0, 0),  // entry 0, unused
    // 1: arrow pointing up and left, black outline, body in CursorColour.
    CursorShape{{0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                 0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F},
                {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                 0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000},
                -1, -1},
    BlankShape(5, 0),   // 2: arrow pointing up
    BlankShape(5, 15),  // 3: arrow pointing down
    BlankShape(0, 3),   // 4: arrow pointing left
    BlankShape(15, 3),  // 5: arrow pointing right
    BlankShape(5, 11),  // 6: check mark
    BlankShape(5, 0),   // 7: hand pointing up
    BlankShape(5, 15),  // 8: hand pointing down
    BlankShape(0, 7),   // 9: hand pointing left
    BlankShape(15, 7),  // 10: hand pointing right
    BlankShape(7, 7),   // 11: open hand
    BlankShape(7, 7),   // 12: hourglass
    BlankShape(7, 4),   // 13: flattened diagonal cross
    BlankShape(7, 4),   // 14: plus sign
    BlankShape(7, 8),   // 15: hollow rectangle
    BlankShape(7, 4),   // 16: thin cross-hair with an open centre
    BlankShape(7, 8),   // 17: circle with a cross-hair
    BlankShape(7, 8),   // 18: square with a cross-hair
    BlankShape(7, 7),   // 19: question mark in a circle
}};

namespace {

// Paints `mask` over the box at (bx, by): `one` where a bit is set, 0 where
// it is clear. Column c of a row is bit 15 - c.
void PaintMask(const std::array<std::uint16_t, 16>& mask, int bx, int by, std::uint16_t one) {
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      const bool set = (mask[r] >> (15 - c)) & 1u;
      PutPixel(bx + c, by + r, set ? one : 0);
    }
  }
}

// Allocates the three images, captures the background and both masks as
// screen blocks, and leaves the cursor drawn at (bx, by).
void BuildCursorImages(int bx, int by) {
  const CursorShape& shape = CursorShapes[CursorState.ShapeNumber];
  CursorState.ImageBytes = ImageSize(0, 0, 15, 15);
  CursorState.BackgroundImage = HeapAlloc(CursorState.ImageBytes);
  CursorState.ScreenMaskImage = HeapAlloc(CursorState.ImageBytes);
  CursorState.CursorMaskImage = HeapAlloc(CursorState.ImageBytes);

  GetImage(bx, by, bx + 15, by + 15, CursorState.BackgroundImage);
  PaintMask(shape.ScreenMask, bx, by, GetMaxColor());
  GetImage(bx, by, bx + 15, by + 15, CursorState.ScreenMaskImage);
  PaintMask(shape.CursorMask, bx, by, CursorState.CursorColour);
  GetImage(bx, by, bx + 15, by + 15, CursorState.CursorMaskImage);

  PutImage(bx, by, CursorState.BackgroundImage, CopyPut);
  PutImage(bx, by, CursorState.ScreenMaskImage, AndPut);
  PutImage(bx, by, CursorState.CursorMaskImage, OrPut);
}

// Moves the software cursor to the pointer: the old spot gets its saved block
// back, the new spot's block is saved and the arrow put over it.
void DrawSoftCursor() {
  if (CursorState.CursorShown) {
    PutImage(CursorState.DrawnX, CursorState.DrawnY, CursorState.BackgroundImage, CopyPut);
  }
  const CursorShape& shape = CursorShapes[CursorState.ShapeNumber];
  const int bx = MouseState.PointerX - shape.HotX;
  const int by = MouseState.PointerY - shape.HotY;
  if (CursorState.ImageBytes == 0) {
    BuildCursorImages(bx, by);
  } else {
    GetImage(bx, by, bx + 15, by + 15, CursorState.BackgroundImage);
    PutImage(bx, by, CursorState.ScreenMaskImage, AndPut);
    PutImage(bx, by, CursorState.CursorMaskImage, OrPut);
  }
  CursorState.DrawnX = static_cast<std::int16_t>(bx);
  CursorState.DrawnY = static_cast<std::int16_t>(by);
  CursorState.CursorShown = true;
}

// The program closes the display before its cleanup chain runs, so the erase
// at program end must draw nothing.
void EraseSoftCursor() {
  if (CursorState.BackgroundImage == nullptr || !GraphicsOpen()) return;
  PutImage(CursorState.DrawnX, CursorState.DrawnY, CursorState.BackgroundImage, CopyPut);
}

}  // namespace

void ShowMouse() {
  if (CursorState.ShowCount < 0) ++CursorState.ShowCount;
  if (MouseState.DriverPresent) {
    MouseRegisters regs;
    regs.ax = 1;
    Int33(regs);
    CursorState.CursorShown = true;
    return;
  }
  if (!MouseState.TextDisplay) DrawSoftCursor();
}

void HideMouse() {
  --CursorState.ShowCount;
  CursorState.CursorShown = false;
  if (MouseState.DriverPresent) {
    MouseRegisters regs;
    regs.ax = 2;
    Int33(regs);
    return;
  }
  if (CursorState.ShowCount == -1 && !MouseState.TextDisplay) EraseSoftCursor();
}

void ResetCursor() {
  CursorState.ShowCount = -1;
  CursorState.CursorShown = false;
  CursorState.ShapeNumber = 1;
}

void MarkCursorImagesAbsent() {
  CursorState.ImageBytes = 0;
  CursorState.BackgroundImage = nullptr;
  CursorState.ScreenMaskImage = nullptr;
  CursorState.CursorMaskImage = nullptr;
}

void ReleaseCursorImages() {
  if (CursorState.ImageBytes == 0) return;
  if (GraphicsOpen()) {
    PutImage(CursorState.DrawnX, CursorState.DrawnY, CursorState.BackgroundImage, CopyPut);
  }
  HeapFree(CursorState.BackgroundImage, CursorState.ImageBytes);
  HeapFree(CursorState.ScreenMaskImage, CursorState.ImageBytes);
  HeapFree(CursorState.CursorMaskImage, CursorState.ImageBytes);
  MarkCursorImagesAbsent();
}

}  // namespace kestrel
