// F5: every digipeater whose frequency field holds exactly the typed text.
#include "queries/findfrequency.h"

#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "map/markers.h"
#include "queries/searchkey.h"
#include "runtime/textfile.h"
#include "screen/layout.h"
#include "screen/status.h"

namespace kestrel {

void FindDigisByFrequency() {
  AskOnStatusLine(1, "Eingabe der Frequenz : ", 200, true);
  ClearPromptAndEntry();
  // The file's frequency field is a blank and seven characters; the key is
  // compared as typed, without upper-casing.
  SearchKey = " " + EntryBuffer.substr(0, 7);

  TextFile file;
  file.Open(DigiFileName, "FindDigisByFrequency");
  std::vector<std::int16_t> matches;
  matches.reserve(static_cast<std::size_t>(DigiCount));
  for (std::int16_t n = 1; n <= DigiCount; ++n) {
    if (ReadDigiFrequencyAlone(file) == SearchKey) matches.push_back(n);
  }
  file.Close();
  // Marked together after the reading, as one by one during it.
  DrawDigis(matches);
}

}  // namespace kestrel
