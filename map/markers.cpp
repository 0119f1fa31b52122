// Digipeater markers, link lines and route hops.
#include "map/markers.h"

#include <algorithm>
#include <vector>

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

struct Spot {
  int x, y;
};

Spot SpotOf(const ProjectionScales& scales, std::int16_t n) {
  return {ProjectLon(scales, Digis[n].Lon), ProjectLat(scales, Digis[n].Lat)};
}

// Where every digipeater lies in the current view, 1-based.
std::vector<Spot> AllSpots() {
  const ProjectionScales scales = ViewScales();
  std::vector<Spot> spots(static_cast<std::size_t>(DigiCount) + 1);
  for (std::int16_t n = 1; n <= DigiCount; ++n) spots[static_cast<std::size_t>(n)] = SpotOf(scales, n);
  return spots;
}

// n's marker, on the map with clipping on; leaves the viewport there.
template <typename SpotOfDigi>
void PlotDigiMarker(std::int16_t n, SpotOfDigi spot) {
  SetMapViewPort(true);
  const Spot at = spot(n);
  SetColor(KindColour(Digis[n].Kind));
  Circle(at.x, at.y, 2);
}

// The lines listed on n's own line: a link listed at both ends is drawn once
// from each. The table is grouped by LinkFrom in ascending order, so n's links
// are the run found by a binary search, in table order. Leaves the map
// viewport set with clipping on.
template <typename SpotOfDigi>
void PlotDigiLinks(std::int16_t n, SpotOfDigi spot) {
  SetMapViewPort(true);
  const Spot from = spot(n);
  const auto links_end = LinkFrom.begin() + LinkCount + 1;
  const auto first = std::lower_bound(LinkFrom.begin() + 1, links_end, n);
  for (auto at = first; at != links_end && *at == n; ++at) {
    const std::size_t i = static_cast<std::size_t>(at - LinkFrom.begin());
    const Spot to = spot(LinkTo[i]);
    SetColor(ScreenLayout.ColLink);
    Line(from.x, from.y, to.x, to.y);
  }
}

// Runs `plot` for every digipeater in line order, and leaves the screen as
// drawing the label, the plot and the number for each would: the number
// field lies outside the map, and each number rewrites the whole field, so
// only the last number counts; the label's first column lies on the map's
// right edge, so the label is drawn once more before the last plot. Every
// position is projected once.
template <typename Plot>
void PlotAll(Plot plot) {
  if (DigiCount < 1) return;
  const std::vector<Spot> spots = AllSpots();
  const auto spot = [&spots](std::int16_t n) { return spots[static_cast<std::size_t>(n)]; };
  for (std::int16_t n = 1; n < DigiCount; ++n) plot(n, spot);
  SetMapViewPort(false);
  DrawNumberLabel();
  plot(DigiCount, spot);
  SetMapViewPort(false);
  DrawNumber(DigiCount);
}

// Projects each digipeater as it is asked for.
Spot ProjectedSpot(std::int16_t n) { return SpotOf(ViewScales(), n); }

}  // namespace

void DrawDigi(std::int16_t n) {
  DrawNumberLabel();
  PlotDigiMarker(n, ProjectedSpot);
  SetMapViewPort(false);
  DrawNumber(n);
}

void DrawDigiLinks(std::int16_t n) {
  DrawNumberLabel();
  PlotDigiLinks(n, ProjectedSpot);
  SetMapViewPort(false);
  DrawNumber(n);
}

void DrawAllDigis() {
  PlotAll([](std::int16_t n, const auto& spot) { PlotDigiMarker(n, spot); });
}

void DrawAllLinks() {
  PlotAll([](std::int16_t n, const auto& spot) { PlotDigiLinks(n, spot); });
}

void DrawHop(std::int16_t a, std::int16_t b) {
  SetMapViewPort(true);
  SetColor(ScreenLayout.ColRoute);
  Line(ProjectX(Digis[a].Lon), ProjectY(Digis[a].Lat), ProjectX(Digis[b].Lon),
       ProjectY(Digis[b].Lat));
  SetMapViewPort(false);
}

}  // namespace kestrel
