// Fuzz target: arbitrary bytes as the sheet kestrel-import reads. Every entry
// it accepts is written as a line that holds no line end or Ctrl-Z, fits the
// whole-line readers and reads back to the same parts; every error names a
// row of the sheet.
#include <cstddef>
#include <cstdint>
#include <string>

#include "digidb/listline.h"
#include "fuzz_support.h"
#include "tools/import/sheet.h"

namespace {

using namespace kestrel;

bool SameParts(const ListEntry& a, const ListEntry& b) {
  return a.Call == b.Call && a.Locator == b.Locator && a.Kind == b.Kind && a.Frequency == b.Frequency &&
         a.Extra == b.Extra && a.Links == b.Links && a.Description == b.Description;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const SheetEntries sheet = ReadSheet(text);
  int rows = 1;
  for (char c : text) rows += c == '\n' || c == '\r' ? 1 : 0;
  for (const RowError& e : sheet.Errors) FUZZ_CHECK(e.Row >= 2 && e.Row <= rows);
  for (const ListEntry& entry : sheet.Entries) {
    FUZZ_CHECK(EntryProblems(entry).empty());
    const std::string line = ListLineOf(entry);
    FUZZ_CHECK(line.size() <= LineReadLength);
    FUZZ_CHECK(line.find_first_of(std::string("\r\n\x1a", 3)) == std::string::npos);
    FUZZ_CHECK(SameParts(EntryOfLine(line), entry));
  }
  return 0;
}
