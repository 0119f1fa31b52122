// Screen geometry and colours, and opening the graphics display.
#include "screen/layout.h"

#include "machine/graphics.h"

namespace kestrel {

// Keeps one shared layout, all zeros until OpenGraphics fills it; SetMapViewPort takes its
// rectangle from there, so it needs a successful opening first.
ScreenSettings ScreenLayout;

void OpenGraphics() {
  std::int16_t driver = VGA;
  std::int16_t mode = VGAHi;
  InitGraph(driver, mode, "");
  // With any other driver value after InitGraph, the layout stays as it was.
  if (driver != VGA) return;
  ScreenSettings& s = ScreenLayout;
  s.MapLeft = 0;
  s.MapRight = 500;
  s.MapTop = 0;
  s.MapBottom = 460;
  s.ScreenHeight = 480;
  s.ScreenWidth = 640;
  // Panel and status line follow from the map edges set above: 500 + 2 = 502 and 460 + 10 = 470.
  s.PanelX = static_cast<std::int16_t>(s.MapRight + 2);
  s.StatusY = static_cast<std::int16_t>(s.MapBottom + 10);
  s.ColTheNet = 12;
  s.ColFlexNet = 12;
  s.ColBBS = 10;
  s.ColOther = 11;
  s.ColLink = 0;
  s.ColRoute = 14;
  s.ColText = 15;
  s.ColCoast = 15;
}

void SetMapViewPort(bool clip) {
  const ScreenSettings& s = ScreenLayout;
  SetViewPort(s.MapLeft, s.MapTop, s.MapRight, s.MapBottom, clip);
}

}  // namespace kestrel
