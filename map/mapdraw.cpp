// The map background: panel and green land, the white outline, the sea; and
// the zoom presets, which clear the map and draw it in another view.
#include "map/mapdraw.h"

#include <array>

#include "geo/outline.h"
#include "machine/graphics.h"
#include "map/markers.h"
#include "map/view.h"
#include "mouse/cursor.h"
#include "screen/layout.h"
#include "screen/panel.h"

namespace kestrel {

namespace {

constexpr std::uint16_t SeaColour = 9;
// The sea fill stops at white whatever ColCoast says.
constexpr std::uint16_t SeaBorder = 15;
// The walk ends with the last point of the last polyline; the marker after it
// only closes the table.
constexpr int LastOutlinePoint = OutlineEntries - 1;

}  // namespace

// Moves to the first point of every polyline and draws on to the others, so
// no line joins the previous current position to the outline. The points are
// projected first, all of them, so that their independent projections overlap
// rather than each waiting for the line before it.
void DrawCoastOutline() {
  const ProjectionScales scales = ViewScales();
  struct Pixel {
    std::int16_t x, y;
  };
  std::array<Pixel, OutlineEntries> projected;
  for (int i = 1; i <= LastOutlinePoint; ++i) {
    if (Outline[i].Lat != PenUpMarker) {
      projected[static_cast<std::size_t>(i)] = {ProjectLon(scales, Outline[i].Lon),
                                                ProjectLat(scales, Outline[i].Lat)};
    }
  }
  int i = 1;
  for (;;) {
    if (Outline[i].Lat == PenUpMarker) {
      ++i;
      MoveTo(projected[static_cast<std::size_t>(i)].x, projected[static_cast<std::size_t>(i)].y);
    } else {
      LineTo(projected[static_cast<std::size_t>(i)].x, projected[static_cast<std::size_t>(i)].y);
    }
    if (i == LastOutlinePoint) break;
    ++i;
  }
}

void FillSea() {
  SetFillStyle(SolidFill, SeaColour);
  for (int j = 1; j <= FillSeeds.SeedCount; ++j) {
    FloodFill(FillSeeds.Seeds[j].x, FillSeeds.Seeds[j].y, SeaBorder);
  }
}

// The panel first, since its land fill covers the whole map rectangle.
void DrawMap() {
  SetMapViewPort(false);
  DrawPanel();
  SetMapViewPort(true);
  SetColor(ScreenLayout.ColCoast);
  DrawCoastOutline();
  FillSea();
  SetMapViewPort(false);
  DrawOutOfServiceMarkers();
  ShowMouse();
}

void DrawMapAfresh() {
  ClearViewPort();
  DrawMap();
}

void ApplyZoomPreset(char key) {
  SetView(ViewRowForKey(key));
  DrawMapAfresh();
}

}  // namespace kestrel
