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

namespace {

// Call (7), separator, locator (7), separator, kind (2), separator: what
// stands in front of the frequency field on a line of the list.
constexpr int WidthBeforeFrequency = 7 + 1 + 7 + 1 + 2 + 1;
constexpr int FrequencyWidth = 8;

}  // namespace

void FindDigisByFrequency() {
  AskOnStatusLine(1, "Eingabe der Frequenz : ", 200, true);
  ClearPromptAndEntry();
  // The file's frequency field is a blank and seven characters; the key is
  // compared as typed, without upper-casing.
  SearchKey = " " + EntryBuffer.substr(0, 7);

  // Only the frequency field is taken from each line: a field stops at the
  // line's end, so passing over the fields in front of it as one stretch
  // leaves the file where reading them one by one would.
  TextFile file;
  file.Open(DigiFileName, "FindDigisByFrequency");
  std::vector<std::int16_t> matches;
  matches.reserve(static_cast<std::size_t>(DigiCount));
  for (std::int16_t n = 1; n <= DigiCount; ++n) {
    file.SkipField(WidthBeforeFrequency);
    if (file.ReadField(FrequencyWidth) == SearchKey) matches.push_back(n);
    file.SkipLine();
  }
  file.Close();
  // Marked together after the reading, as one by one during it.
  DrawDigis(matches);
}

}  // namespace kestrel
