// The status line and the strip eraser.
#include "screen/status.h"

#include "machine/graphics.h"
#include "runtime/runtime.h"
#include "screen/layout.h"

namespace kestrel {

// Erases by stamping copies of the screen's top-left block, so whatever that corner shows at the
// time of the call becomes the strip's background; ShowStatus writes its text only after that.
void ClearStrip(std::int16_t x, std::int16_t y, std::int16_t count) {
  const std::uint16_t bytes = ImageSize(0, 0, 8, 14);
  void* block = HeapAlloc(bytes);
  GetImage(0, 0, 8, 14, block);
  for (int i = 0; i < count; ++i) PutImage(x + 8 * i, y, block, CopyPut);
  HeapFree(block, bytes);
}

void ClearStatusLine() {
  ClearStrip(1, ScreenLayout.StatusY, StatusLineCells);
}

void ShowStatus(const char* text) {
  SetColor(ScreenLayout.ColText);
  ClearStatusLine();
  OutTextXY(1, ScreenLayout.StatusY, text);
}

}  // namespace kestrel
