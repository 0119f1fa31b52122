// F4: the digipeater with a typed call, its links and its description.
#include "queries/findcall.h"

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "map/markers.h"
#include "machine/graphics.h"
#include "runtime/textfile.h"
#include "queries/searchkey.h"
#include "screen/layout.h"
#include "screen/status.h"

namespace kestrel {

void FindDigiByCall() {
  AskOnStatusLine(1, "Eingabe des Rufzeichens :", 200, true);
  const std::int16_t y = ScreenLayout.StatusY;
  ClearPromptAndEntry();
  SearchKey = UpCasedEntryKey();

  TextFile file;
  file.Open(DigiFileName, "FindDigiByCall");
  for (std::int16_t n = 1; n <= DigiCount; ++n) {
    const std::string line = ReadDigiLine(file);
    // Only the user's entry is upper-cased: a call written in lower case in
    // the file is never found.
    if (SearchKey != LineCallPart(line)) continue;
    DrawDigi(n);
    DrawDigiLinks(n);
    SetColor(static_cast<std::uint16_t>(ScreenLayout.ColText));
    OutTextXY(1, y, "Digipeater:");
    OutTextXY(90, y, LineDescription(line));
  }
  file.Close();
}

}  // namespace kestrel
