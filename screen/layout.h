// Screen geometry and colour settings, written once when graphics open.
#pragma once

#include <cstdint>

namespace kestrel {

struct ScreenSettings {
  std::int16_t MapLeft, MapRight, MapTop, MapBottom;
  std::int16_t ScreenHeight, ScreenWidth;
  std::int16_t PanelX, StatusY;
  std::int16_t ColTheNet, ColFlexNet, ColBBS, ColOther;
  std::int16_t ColLink, ColRoute, ColText, ColCoast;
};

// Written only by OpenGraphics (once at start-up); read by everything that
// draws, by the projection and by the main loop's panel hit tests.
extern ScreenSettings ScreenLayout;

// Opens the display (driver 9, mode 2) and, when that worked, sets
// ScreenLayout. A failure is not reported here.
void OpenGraphics();

// The map rectangle as the viewport, origin (0, 0), with or without clipping.
void SetMapViewPort(bool clip);

}  // namespace kestrel
