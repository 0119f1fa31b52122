// Digipeater markers, link lines and route hops, and the number field at the
// bottom of the side panel.
#include "map/markers.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/layout.h"
#include "app/panel.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "map/view.h"
#include "platform/graphics.h"

namespace kestrel {

namespace {

enum class KindClass { TheNet, FlexNet, BBS, Other };

struct KindEntry {
  std::string_view Kind;
  KindClass Class;
};

constexpr std::array<KindEntry, 8> KindTable = {{
    {" 0", KindClass::Other},
    {" 1", KindClass::FlexNet},
    {" 2", KindClass::BBS},
    {" 3", KindClass::TheNet},
    {" 4", KindClass::Other},
    {" 6", KindClass::Other},
    {" 7", KindClass::FlexNet},
    {" 8", KindClass::BBS},
}};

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

int NumberFieldY() {
  return ScreenLayout.MapBottom - 16;
}

void DrawNumberLabel() {
  SetColor(ScreenLayout.ColText);
  OutTextXY(500, NumberFieldY(), "Nummer: ");
}

// Four cells from x 560, cleared first so no digit of a longer number stays.
void DrawNumber(std::int16_t n) {
  ClearStrip(560, static_cast<std::int16_t>(NumberFieldY()), 4);
  SetColor(ScreenLayout.ColText);
  OutTextXY(560, NumberFieldY(), std::to_string(n));
}

}  // namespace

std::uint16_t KindColour(const std::string& kind) {
  for (const KindEntry& e : KindTable) {
    if (e.Kind == kind) return ClassColour(e.Class);
  }
  return ScreenLayout.ColOther;
}

bool IsKnownKind(const std::string& kind) {
  for (const KindEntry& e : KindTable) {
    if (e.Kind == kind) return true;
  }
  return false;
}

std::string_view KindClassName(const std::string& kind) {
  KindClass c = KindClass::Other;
  for (const KindEntry& e : KindTable) {
    if (e.Kind == kind) c = e.Class;
  }
  switch (c) {
    case KindClass::TheNet:
      return "TheNet";
    case KindClass::FlexNet:
      return "FlexNet";
    case KindClass::BBS:
      return "BBS";
    case KindClass::Other:
      break;
  }
  return "Other";
}

void DrawDigi(std::int16_t n) {
  DrawNumberLabel();
  SetMapViewPort(true);
  const Digipeater& d = Digis[n];
  const int x = ProjectX(d.Lon);
  const int y = ProjectY(d.Lat);
  SetColor(KindColour(d.Kind));
  Circle(x, y, 2);
  SetMapViewPort(false);
  DrawNumber(n);
}

// Only the links listed on n's own line: a link listed at both ends is drawn
// once from each. The table is grouped by LinkFrom in ascending order, so n's
// links are the run found by a binary search, in table order.
void DrawDigiLinks(std::int16_t n) {
  DrawNumberLabel();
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
  SetMapViewPort(false);
  DrawNumber(n);
}

void DrawHop(std::int16_t a, std::int16_t b) {
  SetMapViewPort(true);
  SetColor(ScreenLayout.ColRoute);
  Line(ProjectX(Digis[a].Lon), ProjectY(Digis[a].Lat), ProjectX(Digis[b].Lon),
       ProjectY(Digis[b].Lat));
  SetMapViewPort(false);
}

}  // namespace kestrel
