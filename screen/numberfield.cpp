// The panel's number field.
#include "screen/numberfield.h"

#include <string>

#include "machine/graphics.h"
#include "screen/layout.h"
#include "screen/status.h"

namespace kestrel {

namespace {

// Draws a caption and a number on one row, which is worked out from MapBottom at each call so that
// both stay aligned; the number can be redrawn alone.
int NumberFieldY() { return ScreenLayout.MapBottom - 16; }

}  // namespace

void DrawNumberLabel() {
  SetColor(ScreenLayout.ColText);
  OutTextXY(500, NumberFieldY(), "Nummer: ");
}

void DrawNumber(std::int16_t n) {
  ClearStrip(560, static_cast<std::int16_t>(NumberFieldY()), 4);
  SetColor(ScreenLayout.ColText);
  OutTextXY(560, NumberFieldY(), std::to_string(n));
}

}  // namespace kestrel
