// The map background: panel and green land, the white outline, the sea; and
// the zoom presets, which clear the map and draw it in another view.
#include "map/mapdraw.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "geo/outline.h"
#include "machine/graphics.h"
#include "machine/graphics_memo.h"
#include "map/markers.h"
#include "map/view.h"
#include "mouse/cursor.h"
#include "runtime/runtime.h"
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

namespace {

// What DrawMap draws from besides the screen and the display settings.
DrawingInputs MapInputs() {
  const ScreenSettings& s = ScreenLayout;
  DrawingInputs in = {ViewWindow.LonMin,
                      ViewWindow.LonMax,
                      ViewWindow.LatMin,
                      ViewWindow.LatMax,
                      static_cast<long double>(FreeMemory()),
                      static_cast<long double>(DigiCount),
                      static_cast<long double>(LinkCount),
                      static_cast<long double>(FillSeeds.SeedCount),
                      static_cast<long double>(PanelShowsExtras())};
  for (int j = 1; j <= FillSeeds.SeedCount; ++j) {
    in.push_back(FillSeeds.Seeds[j].x);
    in.push_back(FillSeeds.Seeds[j].y);
  }
  for (std::int16_t v : {s.MapLeft, s.MapRight, s.MapTop, s.MapBottom, s.ScreenHeight,
                         s.ScreenWidth, s.PanelX, s.StatusY, s.ColTheNet, s.ColFlexNet, s.ColBBS,
                         s.ColOther, s.ColLink, s.ColRoute, s.ColText, s.ColCoast}) {
    in.push_back(v);
  }
  return in;
}

void DrawBackground() {
  SetMapViewPort(false);
  DrawPanel();
  SetMapViewPort(true);
  SetColor(ScreenLayout.ColCoast);
  DrawCoastOutline();
  FillSea();
  SetMapViewPort(false);
}

// The background as last drawn from each start, one memo per set of inputs
// (in practice per view), the oldest replaced when all are taken. Written
// and read only by DrawMap and ForgetDrawnMaps.
constexpr std::size_t RememberedMaps = 6;
std::array<DrawingMemo, RememberedMaps> DrawnMaps;
std::size_t OldestDrawnMap = 0;

DrawingMemo& MemoFor(const DrawingInputs& inputs) {
  for (DrawingMemo& memo : DrawnMaps) {
    if (memo.RecordedFor(inputs)) return memo;
  }
  DrawingMemo& memo = DrawnMaps[OldestDrawnMap];
  OldestDrawnMap = (OldestDrawnMap + 1) % RememberedMaps;
  return memo;
}

}  // namespace

// Drawing the background again from the same screen, settings and inputs
// gives the same pixels, so a remembered result is put back instead; a
// cleared map in a view drawn before costs a compare and a copy of the frame.
void DrawMap() {
  const DrawingInputs inputs = MapInputs();
  MemoFor(inputs).Run(inputs, DrawBackground);
  DrawOutOfServiceMarkers();
  ShowMouse();
}

void ForgetDrawnMaps() {
  for (DrawingMemo& memo : DrawnMaps) memo.Forget();
  OldestDrawnMap = 0;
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
