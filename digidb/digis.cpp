// The digipeater table's loader.
#include "digidb/digis.h"

#include <utility>

#include "digidb/digifile.h"
#include "digidb/locator.h"
#include "runtime/textfile.h"

namespace kestrel {

// Bound to the program's network before any code runs.
constinit std::array<Digipeater, MaxDigis + 1>& Digis = ProgramNetwork.Digis;
constinit std::int16_t& DigiCount = ProgramNetwork.DigiCount;

// The end test follows the reading, so an empty file still gives one (empty)
// entry; reading stops once the table is full.
void LoadDigis(Network& net, const std::string& file_name) {
  TextFile file;
  file.Open(file_name, "LoadDigis");
  int n = 1;
  net.DigiCount = 0;
  do {
    DigiFields f = ReadDigiFields(file);
    file.SkipLine();
    Digipeater& d = net.Digis[n];
    d.Call = std::move(f.Call);
    d.Locator = std::move(f.Locator);
    d.Kind = std::move(f.Kind);
    d.Frequency = std::move(f.Frequency);
    LocatorToLonLat(d.Locator, d.Lon, d.Lat);
    ++n;
  } while (!file.Eof() && n <= MaxDigis);
  net.DigiCount = static_cast<std::int16_t>(n - 1);
  file.Close();
}

void LoadDigis() {
  LoadDigis(ProgramNetwork, DigiFileName);
}

}  // namespace kestrel
