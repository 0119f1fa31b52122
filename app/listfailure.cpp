// The failed list on the screen, then the run-time error report.
#include "app/listfailure.h"

#include <cstdlib>

#include "app/listchoice.h"
#include "app/textcolumn.h"
#include "digidb/digifile.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "mouse/cursor.h"
#include "runtime/runtime.h"

namespace kestrel {

namespace {

// Puts a failed list read on the screen if one is open, then ends the program. The close routine
// takes no arguments, so the failure is kept here for it. Key press and window close thus give the
// same report.
FileError Failure{0, ""};

[[noreturn]] void EndWithReport() { RunError(Failure.Code, Failure.Place); }

void ShowFailure() {
  HideMouse();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  ClearViewPort();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(12);
  OutTextXY(TextColumnX, 300, "The digipeater list cannot be read:");
  SetColor(15);
  OutTextXY(TextColumnX, 316, ShownPath(DigiFileName, std::getenv("HOME"), TextColumnWidth));
  OutTextXY(TextColumnX, 332,
            FileErrorReason(Failure.Code) + " (error " + std::to_string(Failure.Code) + ")");
  SetColor(7);
  // Empty unless the sample list was chosen.
  OutTextXY(TextColumnX, 348, ListHint());
  SetColor(14);
  OutTextXY(TextColumnX, 400, "press any key to end");
}

}  // namespace

void EndWithListFailure(const FileError& failure) {
  Failure = failure;
  if (ReportListFailureOnScreen() && GraphicsOpen()) {
    ShowFailure();
    // Replaces the normal end before the wait, so that closing the window during ReadKey still
    // reports the error instead of ending with status 0.
    SetCloseRoutine(EndWithReport);
    ReadKey();
  }
  EndWithReport();
}

}  // namespace kestrel
