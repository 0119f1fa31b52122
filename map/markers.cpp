// Digipeater markers, link lines and route hops.
#include "map/markers.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "digidb/digis.h"
#include "digidb/kinds.h"
#include "digidb/links.h"
#include "machine/graphics.h"
#include "map/heardmarks.h"
#include "map/outofservice.h"
#include "map/view.h"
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

constexpr std::uint16_t OutOfServiceColour = 8;  // dark grey
constexpr std::uint16_t StaleColour = 8;         // dark grey
constexpr int CrossReach = 3;

// n's marker in `colour`, crossed out while n is out of service, on the map
// with clipping on; leaves the viewport there.
template <typename SpotOfDigi>
void PlotDigiMarker(std::int16_t n, SpotOfDigi spot, std::uint16_t colour) {
  SetMapViewPort(true);
  const Spot at = spot(n);
  SetColor(colour);
  Circle(at.x, at.y, 2);
  if (!IsOutOfService(n)) return;
  SetColor(OutOfServiceColour);
  Line(at.x - CrossReach, at.y - CrossReach, at.x + CrossReach, at.y + CrossReach);
  Line(at.x - CrossReach, at.y + CrossReach, at.x + CrossReach, at.y - CrossReach);
}

// The lines listed on n's own line, link i in link_colour(i): a link listed
// at both ends is drawn once from each. The table is grouped by LinkFrom in
// ascending order, so n's links are the run found by a binary search, in
// table order. Leaves the map viewport set with clipping on.
template <typename SpotOfDigi, typename LinkColour>
void PlotDigiLinks(std::int16_t n, SpotOfDigi spot, LinkColour link_colour) {
  SetMapViewPort(true);
  const Spot from = spot(n);
  const auto links_end = LinkFrom.begin() + LinkCount + 1;
  const auto first = std::lower_bound(LinkFrom.begin() + 1, links_end, n);
  for (auto at = first; at != links_end && *at == n; ++at) {
    const std::size_t i = static_cast<std::size_t>(at - LinkFrom.begin());
    const Spot to = spot(LinkTo[i]);
    SetColor(link_colour(i));
    Line(from.x, from.y, to.x, to.y);
  }
}

// Runs `plot` for each of `numbers` in order, and leaves the screen as
// drawing the label, the plot and the number for each would: the number
// field lies outside the map, and each number rewrites the whole field, so
// only the last number counts; the label's first column lies on the map's
// right edge, so the label is drawn once more before the last plot.
template <typename Plot, typename SpotOfDigi>
void PlotEach(std::span<const std::int16_t> numbers, Plot plot, SpotOfDigi spot) {
  if (numbers.empty()) return;
  for (std::size_t k = 0; k + 1 < numbers.size(); ++k) plot(numbers[k], spot);
  SetMapViewPort(false);
  DrawNumberLabel();
  plot(numbers.back(), spot);
  SetMapViewPort(false);
  DrawNumber(numbers.back());
}

std::vector<std::int16_t> EveryDigi() {
  std::vector<std::int16_t> numbers;
  for (std::int16_t n = 1; n <= DigiCount; ++n) numbers.push_back(n);
  return numbers;
}

// Projects each digipeater as it is asked for.
Spot ProjectedSpot(std::int16_t n) { return SpotOf(ViewScales(), n); }

std::uint16_t MarkerColour(std::int16_t n) { return KindColour(Digis[n].Kind); }

std::uint16_t LinkColour(std::size_t) { return ScreenLayout.ColLink; }

}  // namespace

void DrawDigi(std::int16_t n) {
  DrawNumberLabel();
  PlotDigiMarker(n, ProjectedSpot, MarkerColour(n));
  SetMapViewPort(false);
  DrawNumber(n);
}

void DrawDigiLinks(std::int16_t n) {
  DrawNumberLabel();
  PlotDigiLinks(n, ProjectedSpot, LinkColour);
  SetMapViewPort(false);
  DrawNumber(n);
}

void DrawDigis(std::span<const std::int16_t> numbers) {
  const ProjectionScales scales = ViewScales();
  PlotEach(
      numbers, [](std::int16_t n, const auto& spot) { PlotDigiMarker(n, spot, MarkerColour(n)); },
      [&scales](std::int16_t n) { return SpotOf(scales, n); });
}

void DrawAllDigis() {
  const std::optional<StaleEntries> stale = StaleOfProgramList();
  if (!stale) return DrawDigis(EveryDigi());
  const ProjectionScales scales = ViewScales();
  PlotEach(
      EveryDigi(),
      [&stale](std::int16_t n, const auto& spot) {
        PlotDigiMarker(n, spot, stale->Digis[n] ? StaleColour : MarkerColour(n));
      },
      [&scales](std::int16_t n) { return SpotOf(scales, n); });
}

void DrawOutOfServiceMarkers() {
  const std::vector<std::int16_t> out = DigisOutOfService();
  if (out.empty()) return;
  const ProjectionScales scales = ViewScales();
  for (std::int16_t n : out) {
    PlotDigiMarker(
        n, [&scales](std::int16_t m) { return SpotOf(scales, m); }, MarkerColour(n));
  }
  SetMapViewPort(false);
}

// Every position is projected once, though most are the end of several links.
void DrawAllLinks() {
  const std::vector<Spot> spots = AllSpots();
  const std::optional<StaleEntries> stale = StaleOfProgramList();
  PlotEach(
      EveryDigi(),
      [&stale](std::int16_t n, const auto& spot) {
        if (!stale) return PlotDigiLinks(n, spot, LinkColour);
        PlotDigiLinks(n, spot, [&stale](std::size_t i) {
          return stale->Links[i] ? StaleColour : static_cast<std::uint16_t>(ScreenLayout.ColLink);
        });
      },
      [&spots](std::int16_t n) { return spots[static_cast<std::size_t>(n)]; });
}

void DrawHop(std::int16_t a, std::int16_t b) {
  SetMapViewPort(true);
  SetColor(ScreenLayout.ColRoute);
  Line(ProjectX(Digis[a].Lon), ProjectY(Digis[a].Lat), ProjectX(Digis[b].Lon),
       ProjectY(Digis[b].Lat));
  SetMapViewPort(false);
}

}  // namespace kestrel
