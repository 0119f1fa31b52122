// F8 with --extras: the route table drawn page by page over the map, which
// is saved first and put back whole.
#include "queries/routelist.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/routeplan.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/scancodes.h"
#include "queries/lastroute.h"
#include "screen/layout.h"
#include "screen/status.h"

namespace kestrel {

namespace {

// Draws a list of the last route in place of the map and then restores the screen. ShowRouteList
// measures LastRoute once, takes a SavedMap of the pixels and the current colour, and loops:
// DrawPage paints one page, NextKey waits, and the key turns the page or ends the loop. The saving
// has to come before the first DrawPage, which clears the map rectangle, and PutBack has to come
// after the last one. The coordinates below are shared by DrawPage and the page count, so they
// must change together.
constexpr int Left = 8;
constexpr int TitleY = 6;
constexpr int HeadingY = 22;
constexpr int FirstRowY = 38;
constexpr int RowHeight = 10;
constexpr int TotalY = 430;
constexpr int FooterY = 444;
// The 6 keeps a gap above the total: (430 - 6 - 38) / 10 gives 38 rows, the last starting at y =
// 38 + 37 * 10 = 408.
constexpr int RowsPerPage = (TotalY - 6 - FirstRowY) / RowHeight;
constexpr std::uint16_t Ground = 0;  // black

// The map rectangle's pixels in bands that each fit one image block.
class SavedMap {
 public:
  SavedMap() {
    const ScreenSettings& s = ScreenLayout;
    for (int top = s.MapTop; top < s.MapBottom; top += BandRows) {
      // MapBottom is exclusive while image corners are inclusive, hence the - 1. A map from 0 to
      // 450 would give bands 0-99, 100-199 and so on, the last one cut to 400-449.
      const int bottom = std::min(top + BandRows, static_cast<int>(s.MapBottom)) - 1;
      Band band{top, std::vector<std::uint8_t>(ImageSize(s.MapLeft, top, s.MapRight - 1, bottom))};
      GetImage(s.MapLeft, top, s.MapRight - 1, bottom, band.block.data());
      bands_.push_back(std::move(band));
    }
  }
  void PutBack() const {
    for (const Band& band : bands_)
      PutImage(ScreenLayout.MapLeft, band.top, band.block.data(), CopyPut);
  }

 private:
  static constexpr int BandRows = 100;
  struct Band {
    int top;
    std::vector<std::uint8_t> block;
  };
  std::vector<Band> bands_;
};

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Padded(std::string text, std::size_t width, bool right) {
  // Text that fills the column is returned uncut, which also keeps the unsigned subtraction below
  // from wrapping.
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

// The widths place the columns under the heading string in DrawPage: call at character 5, locator
// at 14, km ending at 28, frequency at 30. `position` counts from 1, and the first digipeater has
// no predecessor to measure from, so it shows "-".
std::string Row(std::size_t position, const RouteHop& hop) {
  const Digipeater& d = Digis[hop.Digi];
  return Padded(std::to_string(position), 3, true) + "  " +
         Padded(TrimTrailingBlanks(d.Call), 7, false) + "  " +
         Padded(TrimTrailingBlanks(d.Locator), 7, false) +
         Padded(position == 1 ? "-" : Fixed(hop.Km), 7, true) + "  " +
         TrimTrailingBlanks(d.Frequency);
}

void ClearMapArea() {
  const ScreenSettings& s = ScreenLayout;
  SetColor(Ground);
  for (int y = s.MapTop; y < s.MapBottom; ++y) Line(s.MapLeft, y, s.MapRight - 1, y);
}

void DrawPage(const PlannedRoute& route, int page, int pages) {
  const ScreenSettings& s = ScreenLayout;
  // Clearing leaves Ground as the drawing colour, so each part below needs its own SetColor first.
  ClearMapArea();
  SetColor(s.ColRoute);
  OutTextXY(Left, TitleY,
            "Route " + TrimTrailingBlanks(Digis[route.Hops.front().Digi].Call) + " - " +
                TrimTrailingBlanks(Digis[route.Hops.back().Digi].Call));
  SetColor(s.ColText);
  OutTextXY(Left, HeadingY, "  #  Call     Locator     km  Frequency");
  Line(Left, HeadingY + 10, s.MapRight - 1 - Left, HeadingY + 10);
  // `page` counts from 0. With 60 hops, page 1 runs from index 38 up to 60, and index 40 is drawn
  // as row 41 at y = 38 + 2 * 10 = 58.
  const std::size_t first = static_cast<std::size_t>(page) * RowsPerPage;
  const std::size_t end = std::min(route.Hops.size(), first + RowsPerPage);
  for (std::size_t i = first; i < end; ++i) {
    OutTextXY(Left, FirstRowY + RowHeight * static_cast<int>(i - first), Row(i + 1, route.Hops[i]));
  }
  const int hops = route.HopCount();
  OutTextXY(
      Left, TotalY,
      std::to_string(hops) + (hops == 1 ? " hop, " : " hops, ") + Fixed(route.TotalKm) + " km");
  OutTextXY(Left, FooterY,
            pages == 1 ? "Any key: back to the map"
                       : "Page " + std::to_string(page + 1) + " of " + std::to_string(pages) +
                             "  PgDn/PgUp: page, other keys: map");
}

// The next key as the main loop would see it: an extended key's 0 dropped.
std::uint8_t NextKey(bool& extended) {
  std::uint8_t code = ReadKey();
  // The flag must travel with the code, since a scan code may have the same value as an ordinary
  // character.
  extended = code == 0;
  if (extended) code = ReadKey();
  return code;
}

}  // namespace

void ShowRouteList() {
  if (LastRoute.empty()) {
    ShowStatus("Keine Route: zuerst F6=Autorouting");
    return;
  }
  const PlannedRoute route = MeasureRoute(ProgramNetwork, LastRoute);
  // Rounds up: 38 hops give 75 / 38 = 1 page, 39 give 76 / 38 = 2.
  const int pages = static_cast<int>((route.Hops.size() + RowsPerPage - 1) / RowsPerPage);
  const SavedMap saved;
  const std::uint16_t colour = GetColor();
  int page = 0;
  // PgDn on the last page and PgUp on the first leave the page as it is;
  // every other key puts the map back.
  int drawn = -1;
  for (;;) {
    // `drawn` starts at -1, which is no page, so the first pass draws; a key that leaves `page`
    // unchanged causes no redraw.
    if (page != drawn) DrawPage(route, page, pages);
    drawn = page;
    bool extended = false;
    const std::uint8_t key = NextKey(extended);
    if (extended && key == ScanPgDn) {
      page = std::min(page + 1, pages - 1);
    } else if (extended && key == ScanPgUp) {
      page = std::max(page - 1, 0);
    } else {
      break;
    }
  }
  saved.PutBack();
  SetColor(colour);
}

}  // namespace kestrel
