// Digipeater markers, link lines and route hops.
#include "map/markers.h"

#include <algorithm>

#include "digidb/digis.h"
#include "digidb/kinds.h"
#include "digidb/links.h"
#include "map/view.h"
#include "platform/graphics.h"
#include "screen/layout.h"
#include "screen/numberfield.h"

namespace kestrel {

namespace {

std::uint16_t ClassColour(KindClass c) {
  const ScreenSettings& s = ScreenLayout;
  switch (c) {
    case KindClass::TheNet:
      return s.ColTheNet;
    case KindClass::FlexNet:
      return s.ColFlexNet;
    case KindClass::BBS:
      return s.ColBBS;
    case KindClass::Other:
      break;
  }
  return s.ColOther;
}

}  // namespace

std::uint16_t KindColour(const std::string& kind) { return ClassColour(ClassOfKind(kind)); }

namespace {

// n's marker, on the map with clipping on; leaves the viewport there.
void PlotDigiMarker(std::int16_t n) {
  SetMapViewPort(true);
  const Digipeater& d = Digis[n];
  const int x = ProjectX(d.Lon);
  const int y = ProjectY(d.Lat);
  SetColor(KindColour(d.Kind));
  Circle(x, y, 2);
}

// The lines listed on n's own line: a link listed at both ends is drawn once
// from each. The table is grouped by LinkFrom in ascending order, so n's links
// are the run found by a binary search, in table order. Leaves the map
// viewport set with clipping on.
void PlotDigiLinks(std::int16_t n) {
  SetMapViewPort(true);
  const int x0 = ProjectX(Digis[n].Lon);
  const int y0 = ProjectY(Digis[n].Lat);
  const auto links_end = LinkFrom.begin() + LinkCount + 1;
  const auto first = std::lower_bound(LinkFrom.begin() + 1, links_end, n);
  for (auto at = first; at != links_end && *at == n; ++at) {
    const std::size_t i = static_cast<std::size_t>(at - LinkFrom.begin());
    const Digipeater& to = Digis[LinkTo[i]];
    const int x1 = ProjectX(to.Lon);
    const int y1 = ProjectY(to.Lat);
    SetColor(ScreenLayout.ColLink);
    Line(x0, y0, x1, y1);
  }
}

// Runs `plot` for every digipeater in line order, and leaves the screen as
// drawing the label, the plot and the number for each would: the number
// field lies outside the map, and each number rewrites the whole field, so
// only the last number counts; the label's first column lies on the map's
// right edge, so the label is drawn once more before the last plot.
void PlotAll(void (*plot)(std::int16_t)) {
  if (DigiCount < 1) return;
  for (std::int16_t n = 1; n < DigiCount; ++n) plot(n);
  SetMapViewPort(false);
  DrawNumberLabel();
  plot(DigiCount);
  SetMapViewPort(false);
  DrawNumber(DigiCount);
}

}  // namespace

void DrawDigi(std::int16_t n) {
  DrawNumberLabel();
  PlotDigiMarker(n);
  SetMapViewPort(false);
  DrawNumber(n);
}

void DrawDigiLinks(std::int16_t n) {
  DrawNumberLabel();
  PlotDigiLinks(n);
  SetMapViewPort(false);
  DrawNumber(n);
}

void DrawAllDigis() { PlotAll(PlotDigiMarker); }

void DrawAllLinks() { PlotAll(PlotDigiLinks); }

void DrawHop(std::int16_t a, std::int16_t b) {
  SetMapViewPort(true);
  SetColor(ScreenLayout.ColRoute);
  Line(ProjectX(Digis[a].Lon), ProjectY(Digis[a].Lat), ProjectX(Digis[b].Lon),
       ProjectY(Digis[b].Lat));
  SetMapViewPort(false);
}

}  // namespace kestrel
