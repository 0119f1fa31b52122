// The command loop: mouse poll, map click, one key, then every command in
// its fixed order.
#include "app/mainloop.h"

#include <array>

#include "app/layout.h"
#include "app/panel.h"
#include "digidb/digis.h"
#include "map/mapdraw.h"
#include "map/markers.h"
#include "map/view.h"
#include "mouse/mouse.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "queries/queries.h"

namespace kestrel {

std::int16_t KeyCode = 0;
std::int16_t ClickX = 0, ClickY = 0;

namespace {

constexpr std::int16_t EndKey = 0x44;  // F10
constexpr std::int16_t NoPanelLine = -1;
constexpr const char* NotImplemented = "Noch nicht implementiert";

void DrawAllDigis() {
  for (std::int16_t n = 1; n <= DigiCount; ++n) DrawDigi(n);
}

void DrawAllLinks() {
  for (std::int16_t n = 1; n <= DigiCount; ++n) DrawDigiLinks(n);
}

void EndKestrel() {
  CloseGraph();
  TextMode(3);
  ConsoleWriteLine("Programmende");
  EndProgram(0);
}

struct Command {
  // Ordinary keys by character code, extended keys by scan code: one space.
  std::int16_t Code;
  // Top of the command's panel line, whose 9-pixel band is its hit rectangle.
  std::int16_t PanelY;
  void (*Run)();
};

// Tested in this order in every pass; several may fire in one pass.
constexpr std::array<Command, 16> Commands = {{
    {0x3B, 50, DrawMap},
    {0x3C, 60, DrawAllDigis},
    {0x3D, 70, DrawAllLinks},
    {0x3E, 80, FindDigiByCall},
    {0x3F, 90, FindDigisByFrequency},
    {0x42, NoPanelLine, [] { ShowStatus(NotImplemented); }},
    {0x41, NoPanelLine, [] { ShowStatus(NotImplemented); }},
    {0x40, 100, Autorouting},
    {0x43, NoPanelLine, [] { ShowStatus(NotImplemented); }},
    {EndKey, 140, EndKestrel},
    {0x31, 180, [] { ApplyZoomPreset('1'); }},
    {0x32, 190, [] { ApplyZoomPreset('2'); }},
    {0x33, 200, [] { ApplyZoomPreset('3'); }},
    {0x34, 210, [] { ApplyZoomPreset('4'); }},
    {0x35, 220, [] { ApplyZoomPreset('5'); }},
    {0x30, 270, [] { ApplyZoomPreset('0'); }},
}};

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
      if (LastClickX < ScreenLayout.PanelX) IdentifyDigiByClick();
    }
    KeyCode = ReadCommandKey();
    for (const Command& c : Commands) {
      if (Fires(c)) c.Run();
    }
  }
}

}  // namespace kestrel
