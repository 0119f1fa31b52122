// F6: asks for a source and a destination call, then prints and draws the
// fewest-hop route between them, or says why there is none.
#include "queries/autorouting.h"

#include <string>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/route.h"
#include "map/markers.h"
#include "platform/graphics.h"
#include "queries/searchkey.h"
#include "screen/layout.h"
#include "screen/status.h"

namespace kestrel {

std::int16_t RouteFrom = 0;
std::int16_t RouteTo = 0;

namespace {

// Marks every digipeater whose call equals SearchKey and keeps the highest
// number in `found`. Returns false when nothing matched; `found` is then left
// as an earlier request set it, and the caller must not use it.
bool MarkMatchingCalls(std::int16_t& found) {
  bool matched = false;
  for (std::int16_t n = 1; n <= DigiCount; ++n) {
    if (SearchKey != Digis[n].Call) continue;
    DrawDigi(n);
    found = n;
    matched = true;
  }
  return matched;
}

void ShowRoute() {
  const std::int16_t y = ScreenLayout.StatusY;
  SetColor(static_cast<std::uint16_t>(ScreenLayout.ColText));
  ClearStrip(1, y, 80);
  OutTextXY(1, y, Digis[RouteFrom].Call);
  OutTextXY(50, y, "conn. to");
  OutTextXY(120, y, Digis[RouteTo].Call);
  OutTextXY(180, y, "via");
  for (std::int16_t k = 2; k <= RouteLength - 1; ++k) {
    DrawDigi(RouteList[k]);
    OutTextXY(100 + 60 * k, y, Digis[RouteList[k]].Call);
    DrawHop(RouteList[k - 1], RouteList[k]);
  }
  DrawHop(RouteList[RouteLength - 1], RouteList[RouteLength]);
}

void ShowNoConnection() {
  SetColor(static_cast<std::uint16_t>(ScreenLayout.ColText));
  ClearStrip(1, ScreenLayout.StatusY, 80);
  OutTextXY(60, ScreenLayout.StatusY, "Kein Connect m\x94glich");  // 94h: o umlaut
}

}  // namespace

void Autorouting() {
  AskOnStatusLine(1, "Quellrufzeichen ? :", 160, true);
  SearchKey = UpCasedEntryKey();
  const std::string source_key = SearchKey;
  const bool source_found = MarkMatchingCalls(RouteFrom);

  AskOnStatusLine(220, "Zielrufzeichen ? :", 380, false);
  SearchKey = UpCasedEntryKey();
  const bool destination_found = MarkMatchingCalls(RouteTo);

  // A call that matched nothing is named instead of searching with a number
  // left over from an earlier request (or none at all).
  if (!source_found || !destination_found) {
    std::string names;
    if (!source_found) names = TrimTrailingBlanks(source_key);
    if (!destination_found) {
      if (!source_found) names += ", ";
      names += TrimTrailingBlanks(SearchKey);
    }
    ShowStatus(("Rufzeichen nicht gefunden: " + names).c_str());
    return;
  }

  if (FindRoute(RouteFrom, RouteTo) && RouteLength < MaxShownRoute) {
    ShowRoute();
  } else {
    ShowNoConnection();
  }
}

}  // namespace kestrel
