// Fitting the 640x480 screen into a window: the largest whole-number scale,
// centred with black bars, and the way back from window to screen pixels.
#pragma once

#include <cstdint>

namespace kestrel {

struct ScreenFit {
  int scale;     // window pixels per screen pixel, at least 1
  int left, top; // window position of the screen's top-left pixel
};

// The fit of the screen into an area of width x height window pixels. An area
// smaller than the screen still gets scale 1 (the picture is cut).
ScreenFit FitScreen(int width, int height);

// A window position as a screen pixel, clamped to 0..639 and 0..479.
void WindowToScreen(const ScreenFit& fit, int window_x, int window_y, std::int16_t& x,
                    std::int16_t& y);

}  // namespace kestrel
