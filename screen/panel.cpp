// The side panel with its rules, command list, statistics and colour legend.
#include "screen/panel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "digidb/capacities.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "machine/graphics.h"
#include "runtime/runtime.h"
#include "screen/layout.h"

namespace kestrel {

namespace {

// Draws the panel in one pass, from the rules down to the legend. The command lines come from a
// fixed table, in which TextInForce swaps the entries of the free keys according to a flag that is
// set beforehand and kept between calls. The statistics are read at the moment of drawing, so a
// changed count shows only after another DrawPanel.
constexpr std::uint16_t LandColour = 2;

struct PanelText {
  std::int16_t y;
  std::string_view text;
};

// The fixed lines above the statistics, top to bottom.
constexpr std::array<PanelText, 25> HeadTexts = {{
    {0, "KESTREL Ver 2.2"},
    {10, "Packet-radio map"},
    {30, " ** FUNCTIONS **"},
    {PanelLineF1, "F1=Redraw"},
    {PanelLineF2, "F2=Draw digipeater"},
    {PanelLineF3, "F3=Draw Interlinks"},
    {PanelLineF4, "F4=Enter digicall"},
    {PanelLineF5, "F5=Enter frequency"},
    {PanelLineF6, "F6=Autorouting"},
    {PanelLineF7, "F7="},
    {PanelLineF8, "F8="},
    {PanelLineF9, "F9=Print chart"},
    {PanelLineF10, "F10=End"},
    {160, " **** ZOOM ****"},
    {PanelLineKey1, "1=Germany"},
    {PanelLineKey2, "2=Swiss/Austria."},
    {PanelLineKey3, "3=France/Spain"},
    {PanelLineKey4, "4=Benelux"},
    {PanelLineKey5, "5=England"},
    {230, "6="},
    {240, "7="},
    {250, "8="},
    {260, "9="},
    {PanelLineKey0, "0=Europe"},
    {290, " ** Statistics **"},
}};

// The command lines of the free keys when the program runs with --extras.
constexpr std::array<PanelText, 2> ExtrasTexts = {{
    {PanelLineF7, "F7=Out of service"},
    {PanelLineF8, "F8=Route list"},
}};

bool ExtrasShown = false;

// Entries are matched by their y alone: with the flag set, the line at y 110 reads "F7=Out of
// service" instead of "F7=". An entry of ExtrasTexts whose y is missing from HeadTexts would never
// be drawn.
std::string_view TextInForce(const PanelText& t) {
  if (ExtrasShown) {
    for (const PanelText& e : ExtrasTexts) {
      if (e.y == t.y) return e.text;
    }
  }
  return t.text;
}

// A statistic's value is shown as plain decimal text cut to its first four
// characters.
void DrawStatistic(int y, std::string_view label, int value_x, long value) {
  const int x = ScreenLayout.PanelX;
  OutTextXY(x, y, label);
  // A 64-bit long needs at most 20 characters with its sign, so to_chars cannot run out of room
  // here. It writes no terminating NUL; the length comes from the end pointer.
  std::array<char, 24> digits;
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  // The leading digits are kept, without rounding: 12345 shows as 1234.
  OutTextXY(x + value_x, y,
            std::string_view(digits.data(), std::min<std::ptrdiff_t>(end - digits.data(), 4)));
}

}  // namespace

void DrawPanel() {
  const ScreenSettings& s = ScreenLayout;
  SetColor(s.ColText);
  Line(s.MapRight, s.MapTop, s.MapRight, s.MapBottom);
  Line(s.MapLeft, s.MapBottom, s.ScreenWidth, s.MapBottom);
  for (int y : {20, 150, 280, 370, 440}) Line(s.MapRight, y, s.ScreenWidth, y);

  // The fill spreads until it meets ColText, so the rules must already stand in exactly that
  // colour; otherwise the green would run past them.
  SetFillStyle(SolidFill, LandColour);
  FloodFill(1, 1, s.ColText);

  for (const PanelText& t : HeadTexts) OutTextXY(s.PanelX, t.y, TextInForce(t));
  DrawStatistic(310, "No. of digis ", 110, DigiCount);
  DrawStatistic(320, "No. of links ", 110, LinkCount);
  DrawStatistic(330, "Max. digis ", 100, MaxDigis);
  DrawStatistic(340, "Max. links ", 100, MaxLinks);
  DrawStatistic(360, "Free memory ", 100, static_cast<long>(FreeMemory()));
  OutTextXY(s.PanelX, s.MapBottom - 80, " * Colour code *");

  const std::array<PanelText, 4> legend = {{
      {static_cast<std::int16_t>(s.MapBottom - 60), "o = Thenet"},
      {static_cast<std::int16_t>(s.MapBottom - 50), "o = Flexnet"},
      {static_cast<std::int16_t>(s.MapBottom - 40), "o = BBS Sys."},
      {static_cast<std::int16_t>(s.MapBottom - 30), "o = Sonstige"},
  }};
  // Paired with legend by index, so both arrays must keep the same order.
  const std::array<std::int16_t, 4> colours = {s.ColTheNet, s.ColFlexNet, s.ColBBS, s.ColOther};
  for (int k = 0; k < 4; ++k) {
    SetColor(colours[k]);
    OutTextXY(s.PanelX, legend[k].y, legend[k].text);
  }
}

// Only stores the flag; lines already on the screen keep their text until the next DrawPanel.
void SetPanelExtras(bool shown) {
  ExtrasShown = shown;
}
bool PanelShowsExtras() {
  return ExtrasShown;
}

}  // namespace kestrel
