// Whole-number scaling of the screen into a window.
#include "hosts/screenfit.h"

#include <algorithm>

#include "machine/graphics.h"

namespace kestrel {

// Derives a whole-number scale and centring offsets from the window size, and maps window
// positions back by undoing the two.
ScreenFit FitScreen(int width, int height) {
  const int scale = std::max(1, std::min(width / ScreenPixelsX, height / ScreenPixelsY));
  return {scale, (width - ScreenPixelsX * scale) / 2, (height - ScreenPixelsY * scale) / 2};
}

void WindowToScreen(const ScreenFit& fit, int window_x, int window_y, std::int16_t& x,
                    std::int16_t& y) {
  // Clamping before the division sends the bars to the nearest edge pixel: at scale 2, 1279 gives
  // 639.
  const int sx = std::clamp(window_x - fit.left, 0, ScreenPixelsX * fit.scale - 1) / fit.scale;
  const int sy = std::clamp(window_y - fit.top, 0, ScreenPixelsY * fit.scale - 1) / fit.scale;
  x = static_cast<std::int16_t>(sx);
  y = static_cast<std::int16_t>(sy);
}

}  // namespace kestrel
