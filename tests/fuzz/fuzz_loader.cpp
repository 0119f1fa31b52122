// Fuzz target: arbitrary bytes as digimap.dat through the loader and both
// reading patterns. Every reader must see line n as entry n: the frequency
// reader's fields and the whole-line reader's call part agree with the table.
#include <cstddef>
#include <cstdint>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "fuzz_support.h"
#include "runtime/textfile.h"

namespace {

using namespace kestrel;

bool CleanField(const std::string& field, std::size_t width) {
  return field.size() <= width && field.find('\r') == std::string::npos &&
         field.find('\x1a') == std::string::npos;
}

void CheckTable() {
  FUZZ_CHECK(DigiCount >= 1 && DigiCount <= MaxDigis);
  for (int n = 1; n <= DigiCount; ++n) {
    const Digipeater& d = Digis[n];
    FUZZ_CHECK(CleanField(d.Call, 7));
    FUZZ_CHECK(CleanField(d.Locator, 7));
    FUZZ_CHECK(CleanField(d.Kind, 2));
    FUZZ_CHECK(CleanField(d.Frequency, 8));
  }
}

void FieldPass() {
  TextFile file;
  file.Open(DigiFileName, "fuzz field pass");
  for (int n = 1; n <= DigiCount; ++n) {
    const DigiFieldsWithExtra f = ReadDigiFieldsWithExtra(file);
    const Digipeater& d = Digis[n];
    FUZZ_CHECK(f.Fields.Call == d.Call && f.Fields.Locator == d.Locator);
    FUZZ_CHECK(f.Fields.Kind == d.Kind && f.Fields.Frequency == d.Frequency);
    FUZZ_CHECK(CleanField(f.Extra, 3));
  }
  file.Close();
}

void LinePass() {
  TextFile file;
  file.Open(DigiFileName, "fuzz line pass");
  for (int n = 1; n <= DigiCount; ++n) {
    const std::string line = ReadDigiLine(file);
    FUZZ_CHECK(CleanField(line, 255));
    FUZZ_CHECK(LineCallPart(line) == Digis[n].Call);
    FUZZ_CHECK(LineDescription(line).size() <= 60);
  }
  file.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kestrel::fuzz::ScratchDir scratch;
  kestrel::fuzz::WriteDigimap(data, size);
  try {
    LoadDigis();
    CheckTable();
    FieldPass();
    LinePass();
  } catch (const FileError&) {
    // A failed access to the list is a documented way for a pass to end.
  }
  return 0;
}
