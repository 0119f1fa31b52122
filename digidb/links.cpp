// The link table: every line's link list matched against the calls of Digis.
#include "digidb/links.h"

#include <algorithm>
#include <string>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/locator.h"
#include "platform/textfile.h"

namespace kestrel {

std::array<std::int16_t, MaxLinks + 1> LinkFrom;
std::array<std::int16_t, MaxLinks + 1> LinkTo;
std::array<std::int16_t, MaxLinks + 1> LinkCost;
std::int16_t LinkCount = 0;

namespace {

constexpr std::size_t KeyWidth = 6;
using CallKey = std::array<char, KeyWidth>;

struct KeyEntry {
  CallKey Key;
  std::int16_t Number;
  bool operator<(const KeyEntry& other) const {
    return Key != other.Key ? Key < other.Key : Number < other.Number;
  }
};

// Call keys of all digipeaters, sorted by key and then by number, so that the
// matches of one name come out in ascending digipeater order. A call shorter
// than six characters has a shorter key, which no six-character name equals,
// so it is left out.
std::array<KeyEntry, MaxDigis> KeyIndex;
int KeyIndexSize = 0;

void BuildKeyIndex() {
  KeyIndexSize = 0;
  for (int m = 1; m <= DigiCount; ++m) {
    const std::string& call = Digis[m].Call;
    if (call.size() < KeyWidth) continue;
    KeyEntry& e = KeyIndex[KeyIndexSize++];
    for (std::size_t i = 0; i < KeyWidth; ++i) {
      e.Key[i] = call[i];
      UpCaseChar(e.Key[i]);
    }
    e.Number = static_cast<std::int16_t>(m);
  }
  std::sort(KeyIndex.begin(), KeyIndex.begin() + KeyIndexSize);
}

// The entry's first six characters, filled with blanks, upper-cased.
CallKey EntryName(const std::string& line, std::size_t begin, std::size_t end) {
  CallKey name;
  name.fill(' ');
  for (std::size_t i = 0; i < KeyWidth && begin + i < end; ++i) {
    name[i] = line[begin + i];
    UpCaseChar(name[i]);
  }
  return name;
}

void AddLinksTo(std::int16_t from, const CallKey& name, int& next_free) {
  const auto first = std::lower_bound(KeyIndex.begin(), KeyIndex.begin() + KeyIndexSize,
                                      KeyEntry{name, 0});
  for (auto it = first; it != KeyIndex.begin() + KeyIndexSize && it->Key == name; ++it) {
    if (next_free > MaxLinks) return;
    LinkFrom[next_free] = from;
    LinkTo[next_free] = it->Number;
    LinkCost[next_free] = 1;
    ++next_free;
  }
}

// The list runs from the line's first "(" to the first ")" behind it; entries
// are split at "," and a "," directly before the ")" adds no entry.
void AddLineLinks(std::int16_t from, const std::string& line, int& next_free) {
  const std::size_t open = line.find('(');
  if (open == std::string::npos) return;
  const std::size_t close = line.find(')', open + 1);
  if (close == std::string::npos) return;
  std::size_t pos = open + 1;
  while (pos != close) {
    const std::size_t end = std::min(line.find(',', pos), close);
    AddLinksTo(from, EntryName(line, pos, end), next_free);
    pos = end == close ? close : end + 1;
  }
}

}  // namespace

void BuildLinks() {
  BuildKeyIndex();
  TextFile file;
  file.Open(DigiFileName, "BuildLinks");
  int next_free = 1;
  for (int i = 1; i <= DigiCount; ++i) {
    AddLineLinks(static_cast<std::int16_t>(i), ReadDigiLine(file), next_free);
  }
  LinkCount = static_cast<std::int16_t>(next_free - 1);
  file.Close();
}

}  // namespace kestrel
