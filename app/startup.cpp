// Module initialisation and the start-up sequence up to the first map.
#include "app/startup.h"

#include "app/listchoice.h"
#include "app/textcolumn.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "map/mapdraw.h"
#include "map/view.h"
#include "mouse/cursor.h"
#include "mouse/mouse.h"
#include "screen/layout.h"

namespace kestrel {

void InitialiseModules() {
  // Run-time support, the display services (no screen open yet) and the
  // keyboard and console are ready once their statics are; the mouse module
  // comes last because it registers a cleanup step and resets the driver
  // while the screen is still in text mode.
  MouseInit();
}

namespace {

// After a start from the desktop menu: which list is read, above the
// progress lines. A start from the command line shows nothing here.
void ShowListNote() {
  if (ListNote().empty()) return;
  SetColor(7);
  OutTextXY(TextColumnX, 300, ListNote());
  if (!ListHint().empty()) OutTextXY(TextColumnX, 312, ListHint());
}

}  // namespace

void StartUp() {
  OpenGraphics();
  MouseReset();
  SetView(ViewRowForKey('0'));

  // With no display open, this first style call ends the program.
  SetTextStyle(TriplexFont, HorizDir, 8);
  SetColor(9);
  OutTextXY(60, 60, "KESTREL");
  SetColor(11);
  OutTextXY(65, 65, "KESTREL");
  SetColor(15);
  OutTextXY(70, 70, "KESTREL");

  SetTextStyle(TriplexFont, HorizDir, 4);
  SetColor(7);
  OutTextXY(120, 180, "KESTREL Ver 2.2");
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(120, 220, "A map of the packet-radio network and its routes");

  ShowListNote();
  SetColor(2);
  OutTextXY(TextColumnX, 340, "digipeater loading");
  LoadDigis();
  OutTextXY(TextColumnX, 360, "building link table");
  BuildLinks();
  SetColor(14);
  OutTextXY(TextColumnX, 400, "press any key to continue");

  // Exactly one code: an extended key leaves its scan code for the main loop.
  ReadKey();
  ClearViewPort();
  DrawMap();
  ShowMouse();
}

}  // namespace kestrel
