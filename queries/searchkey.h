// What the queries share: the entry on the status line and the key formed
// from it.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// The text of the last entry. Written by AskOnStatusLine (eight blanks, then
// what ReadField leaves in it); read by the queries that form their key from
// it.
extern std::string EntryBuffer;
// The key of the query running now. Written by each query from EntryBuffer;
// read by the same query's comparisons.
extern std::string SearchKey;

// Clears the status line in ColText, writes `prompt` at (prompt_x, StatusY),
// then reads at most CallLength characters into EntryBuffer, pre-filled with eight
// blanks, from (field_x, StatusY). Returns the code that ended the entry.
std::uint8_t AskOnStatusLine(std::int16_t prompt_x, const char* prompt, std::int16_t field_x,
                             bool clear_first);

// Erases the first 60 cells of the status line, where F4 and F5 ask and then
// answer; the rest of the line stays.
void ClearPromptAndEntry();

// "Rufzeichen nicht gefunden: " and `names` on the status line.
void ShowCallsNotFound(const std::string& names);

// The first CallLength characters of EntryBuffer, each put through UpCaseChar.
std::string UpCasedEntryKey();

}  // namespace kestrel
