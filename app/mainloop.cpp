// The command loop: mouse poll, map click, one key, then every command in
// its fixed order.
#include "app/mainloop.h"

#include <array>

#include "app/extras.h"
#include "app/programend.h"
#include "machine/keyboard.h"
#include "machine/scancodes.h"
#include "map/mapdraw.h"
#include "map/markers.h"
#include "mouse/mouse.h"
#include "queries/autorouting.h"
#include "queries/findcall.h"
#include "queries/findfrequency.h"
#include "queries/identify.h"
#include "queries/printchart.h"
#include "queries/routelist.h"
#include "queries/service.h"
#include "screen/layout.h"
#include "screen/panel.h"
#include "screen/status.h"

namespace kestrel {

std::int16_t KeyCode = 0;
std::int16_t ClickX = 0, ClickY = 0;

namespace {

constexpr std::int16_t EndKey = ScanF10;
constexpr std::int16_t NoPanelLine = -1;
constexpr const char* NotImplemented = "Noch nicht implementiert";

struct Command {
  // Ordinary keys by character code, extended keys by scan code: one space.
  std::int16_t Code;
  // Top of the command's panel line, whose 9-pixel band is its hit rectangle.
  std::int16_t PanelY;
  void (*Run)();
};

// Every key and panel line the main loop tests, in the order it tests them in
// every pass; several may fire in one pass.
constexpr std::size_t CommandCount = 16;
using CommandTable = std::array<Command, CommandCount>;

// The commands without --extras: F7, F8 and F9 have no panel line and only
// say that they are not implemented.
constexpr CommandTable BaseCommands = {{
    {ScanF1, PanelLineF1, DrawMap},
    {ScanF2, PanelLineF2, DrawAllDigis},
    {ScanF3, PanelLineF3, DrawAllLinks},
    {ScanF4, PanelLineF4, FindDigiByCall},
    {ScanF5, PanelLineF5, FindDigisByFrequency},
    {ScanF8, NoPanelLine, [] { ShowStatus(NotImplemented); }},
    {ScanF7, NoPanelLine, [] { ShowStatus(NotImplemented); }},
    {ScanF6, PanelLineF6, Autorouting},
    {ScanF9, NoPanelLine, [] { ShowStatus(NotImplemented); }},
    {EndKey, PanelLineF10, EndKestrel},
    {'1', PanelLineKey1, [] { ApplyZoomPreset('1'); }},
    {'2', PanelLineKey2, [] { ApplyZoomPreset('2'); }},
    {'3', PanelLineKey3, [] { ApplyZoomPreset('3'); }},
    {'4', PanelLineKey4, [] { ApplyZoomPreset('4'); }},
    {'5', PanelLineKey5, [] { ApplyZoomPreset('5'); }},
    {'0', PanelLineKey0, [] { ApplyZoomPreset('0'); }},
}};

// With --extras the free keys take these places in the table, with panel
// lines to click.
constexpr std::array<Command, 3> ExtraCommands = {{
    {ScanF8, PanelLineF8, ShowRouteList},
    {ScanF7, PanelLineF7, ChangeService},
    {ScanF9, PanelLineF9, PrintChart},
}};

CommandTable CommandsInForce() {
  CommandTable commands = BaseCommands;
  if (!ExtrasOn()) return commands;
  for (Command& c : commands) {
    for (const Command& extra : ExtraCommands) {
      if (extra.Code == c.Code) c = extra;
    }
  }
  return commands;
}

bool Fires(const Command& c) {
  if (KeyCode == c.Code) return true;
  if (c.PanelY == NoPanelLine) return false;
  const ScreenSettings& s = ScreenLayout;
  return InRect(LastClickX, LastClickY, s.PanelX, c.PanelY, s.ScreenWidth,
                static_cast<std::int16_t>(c.PanelY + 8));
}

// At most one key per pass; an extended key's 0 is dropped.
std::int16_t ReadCommandKey() {
  if (!KeyPressed()) return 0;
  std::uint8_t code = ReadKey();
  if (code == 0) code = ReadKey();
  return code;
}

}  // namespace

void MainLoop() {
  const CommandTable commands = CommandsInForce();
  KeyCode = 32;
  while (KeyCode != EndKey) {
    // A pass without a click tests (0, 0), which lies in no panel rectangle.
    LastClickX = 0;
    LastClickY = 0;
    MousePoll();
    if (MouseClicked()) {
      MousePoll();
      ClickX = LastClickX;
      ClickY = LastClickY;
      if (LastClickX < ScreenLayout.PanelX) IdentifyDigiByClick(ClickX, ClickY);
    }
    KeyCode = ReadCommandKey();
    for (const Command& c : commands) {
      if (Fires(c)) c.Run();
    }
  }
}

}  // namespace kestrel
