// The digipeater table and its loader.
#include "digidb/digis.h"

#include <utility>

#include "digidb/digifile.h"
#include "digidb/locator.h"
#include "runtime/textfile.h"

namespace kestrel {

std::array<Digipeater, MaxDigis + 1> Digis;
std::int16_t DigiCount = 0;

// The end test follows the reading, so an empty file still gives one (empty)
// entry; reading stops once the table is full.
void LoadDigis() {
  TextFile file;
  file.Open(DigiFileName, "LoadDigis");
  int n = 1;
  DigiCount = 0;
  do {
    DigiFields f = ReadDigiFields(file);
    file.SkipLine();
    Digipeater& d = Digis[n];
    d.Call = std::move(f.Call);
    d.Locator = std::move(f.Locator);
    d.Kind = std::move(f.Kind);
    d.Frequency = std::move(f.Frequency);
    LocatorToLonLat(d.Locator, d.Lon, d.Lat);
    ++n;
  } while (!file.Eof() && n <= MaxDigis);
  DigiCount = static_cast<std::int16_t>(n - 1);
  file.Close();
}

}  // namespace kestrel
