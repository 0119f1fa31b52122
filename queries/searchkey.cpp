// The status-line entry and the search key shared by the queries.
#include "queries/searchkey.h"

#include "digidb/calllength.h"
#include "digidb/locator.h"
#include "machine/graphics.h"
#include "screen/entry.h"
#include "screen/layout.h"
#include "screen/status.h"

namespace kestrel {

// Asks for a call on the status line and turns the entry into an upper-case key. AskOnStatusLine
// has to run first, because UpCasedEntryKey reads whatever the last entry left in EntryBuffer.
std::string EntryBuffer;
std::string SearchKey;

std::uint8_t AskOnStatusLine(std::int16_t prompt_x, const char* prompt, std::int16_t field_x,
                             bool clear_first) {
  SetColor(static_cast<std::uint16_t>(ScreenLayout.ColText));
  if (clear_first) ClearStatusLine();
  OutTextXY(prompt_x, ScreenLayout.StatusY, prompt);
  EntryBuffer = "        ";
  return ReadField(field_x, ScreenLayout.StatusY, EntryBuffer,
                   static_cast<std::int16_t>(CallLength));
}

void ClearPromptAndEntry() {
  constexpr std::int16_t PromptAndEntryCells = 60;
  ClearStrip(1, ScreenLayout.StatusY, PromptAndEntryCells);
}

void ShowCallsNotFound(const std::string& names) {
  ShowStatus(("Rufzeichen nicht gefunden: " + names).c_str());
}

std::string UpCasedEntryKey() {
  // Works on a copy, so EntryBuffer keeps the text as entered. Trailing blanks stay in the key;
  // ChangeService compares it with them and trims only the text it shows.
  std::string key = EntryBuffer.substr(0, CallLength);
  for (char& ch : key) UpCaseChar(ch);
  return key;
}

}  // namespace kestrel
