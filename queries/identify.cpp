// The map click: marks and names the digipeaters in the clicked
// tenth-of-a-degree cell.
#include "queries/identify.h"

#include <cmath>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "map/markers.h"
#include "map/view.h"
#include "machine/graphics.h"
#include "runtime/textfile.h"
#include "screen/layout.h"
#include "screen/status.h"

namespace kestrel {

namespace {

// The cell row or column of a position in tenths of a degree, halves to the
// even neighbour. Ten times a stored Real is exact, so only the rounding
// decides a tie, and a tie can only come from the click position.
// rint rounds as nearbyint does; it may raise the inexact flag, which nothing
// reads, and spares saving and restoring the floating-point environment.
long double TenthCell(Real degrees) {
  return std::rint(10.0L * static_cast<long double>(degrees));
}

}  // namespace

void IdentifyDigiByClick(std::int16_t click_x, std::int16_t click_y) {
  Real click_lon;
  Real click_lat;
  PixelToLonLat(click_x, click_y, click_lon, click_lat);

  const std::uint16_t text_colour = static_cast<std::uint16_t>(ScreenLayout.ColText);
  const std::int16_t y = ScreenLayout.StatusY;
  SetColor(text_colour);
  ClearStatusLine();

  const long double lat_cell = TenthCell(click_lat);
  const long double lon_cell = TenthCell(click_lon);

  TextFile file;
  file.Open(DigiFileName, "IdentifyDigiByClick");
  bool first_shown = false;
  for (std::int16_t n = 1; n <= DigiCount; ++n) {
    const std::string line = ReadDigiLine(file);
    if (TenthCell(Digis[n].Lat) != lat_cell || TenthCell(Digis[n].Lon) != lon_cell) continue;
    DrawDigi(n);
    SetColor(text_colour);
    if (!first_shown) {
      OutTextXY(1, y, "Digipeater:");
      OutTextXY(150, y, LineDescription(line));
      OutTextXY(90, y, LineCallPart(line));
      first_shown = true;
    } else {
      // Every later match lands on the same place, over the one before.
      OutTextXY(ScreenLayout.PanelX, y, "+ " + LineCallPart(line));
    }
  }
  file.Close();
}

}  // namespace kestrel
