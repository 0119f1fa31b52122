// The status-line entry and the search key shared by the queries.
#include "queries/searchkey.h"

#include "digidb/locator.h"
#include "machine/graphics.h"
#include "screen/entry.h"
#include "screen/layout.h"
#include "screen/status.h"

namespace kestrel {

std::string EntryBuffer;
std::string SearchKey;

namespace {
constexpr std::int16_t KeyLength = 7;
}  // namespace

std::uint8_t AskOnStatusLine(std::int16_t prompt_x, const char* prompt, std::int16_t field_x,
                             bool clear_first) {
  SetColor(static_cast<std::uint16_t>(ScreenLayout.ColText));
  if (clear_first) ClearStrip(1, ScreenLayout.StatusY, 80);
  OutTextXY(prompt_x, ScreenLayout.StatusY, prompt);
  EntryBuffer = "        ";
  return ReadField(field_x, ScreenLayout.StatusY, EntryBuffer, KeyLength);
}

void ShowCallsNotFound(const std::string& names) {
  ShowStatus(("Rufzeichen nicht gefunden: " + names).c_str());
}

std::string UpCasedEntryKey() {
  std::string key = EntryBuffer.substr(0, KeyLength);
  for (char& ch : key) UpCaseChar(ch);
  return key;
}

}  // namespace kestrel
