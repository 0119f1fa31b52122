// The map background: panel and green land, the white outline, the sea; and
// the zoom presets, which clear the map and draw it in another view.
#include "map/mapdraw.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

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

}  // namespace

// Every polyline is drawn as MoveTo its first point and LineTo the others,
// so no line joins the previous current position to the outline. The points
// are projected first, all of them at once.
void DrawCoastOutline() {
  const OutlinePolylines& outline = OutlineInDoubles;
  const auto points =
      static_cast<std::size_t>(outline.First[static_cast<std::size_t>(outline.PolylineCount)]);
  std::array<std::int16_t, OutlineEntries> x;
  std::array<std::int16_t, OutlineEntries> y;
  ProjectPoints(ViewScales(), std::span(outline.Lon).first(points),
                std::span(outline.Lat).first(points), std::span(x).first(points),
                std::span(y).first(points));
  for (std::size_t k = 0; k < static_cast<std::size_t>(outline.PolylineCount); ++k) {
    const auto first = static_cast<std::size_t>(outline.First[k]);
    const auto count = static_cast<std::size_t>(outline.First[k + 1]) - first;
    DrawPolyline(std::span(x).subspan(first, count), std::span(y).subspan(first, count));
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
