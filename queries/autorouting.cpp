// F6: asks for a source and a destination call, then prints and draws the
// fewest-hop route between them, or says why there is none.
#include "queries/autorouting.h"

#include <string>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/route.h"
#include "machine/graphics.h"
#include "map/markers.h"
#include "map/outofservice.h"
#include "queries/lastroute.h"
#include "queries/searchkey.h"
#include "queries/service.h"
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
  ClearStatusLine();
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

const std::string NoConnection = "Kein Connect m\x94glich";  // 94h: o umlaut

void ShowNoConnection(const std::string& text = NoConnection) {
  SetColor(static_cast<std::uint16_t>(ScreenLayout.ColText));
  ClearStatusLine();
  OutTextXY(60, ScreenLayout.StatusY, text);
}

bool RouteShown(bool found) { return found && RouteLength < MaxShownRoute; }

// True when RouteList holds a route to show; otherwise the status line says
// that there is no connection. With digipeaters out of service the route
// keeps off them and an end that is out has no connection; when only they
// stand in the way, the answer says how many are out.
bool RouteToShow() {
  const std::vector<std::int16_t> out = DigisOutOfService();
  if (out.empty()) {
    if (RouteShown(FindRoute(RouteFrom, RouteTo))) return true;
    ShowNoConnection();
    return false;
  }
  const bool ends_in_service = !IsOutOfService(RouteFrom) && !IsOutOfService(RouteTo);
  if (ends_in_service && RouteShown(FindRoute(RouteFrom, RouteTo, &UserOutOfService))) return true;
  if (RouteShown(FindRoute(RouteFrom, RouteTo))) {
    ShowNoConnection(NoConnection + " - " + OutOfServiceCountText(out.size()));
  } else {
    ShowNoConnection();
  }
  return false;
}

}  // namespace

void Autorouting() {
  LastRoute.clear();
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
    ShowCallsNotFound(names);
    return;
  }

  if (RouteToShow()) {
    ShowRoute();
    LastRoute.assign(RouteList.begin() + 1, RouteList.begin() + 1 + RouteLength);
  }
}

}  // namespace kestrel
