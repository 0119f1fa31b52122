// The link table: every line's link list matched against the calls of Digis.
#include "digidb/links.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/linklist.h"
#include "platform/textfile.h"

namespace kestrel {

std::array<std::int16_t, MaxLinks + 1> LinkFrom;
std::array<std::int16_t, MaxLinks + 1> LinkTo;
std::array<std::int16_t, MaxLinks + 1> LinkCost;
std::int16_t LinkCount = 0;

namespace {

struct KeyEntry {
  LinkName Key;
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
    KeyEntry& e = KeyIndex[KeyIndexSize];
    if (!MakeCallKey(Digis[m].Call, e.Key)) continue;
    e.Number = static_cast<std::int16_t>(m);
    ++KeyIndexSize;
  }
  std::sort(KeyIndex.begin(), KeyIndex.begin() + KeyIndexSize);
}

void AddLinksTo(std::int16_t from, const LinkName& name, int& next_free) {
  const auto first =
      std::lower_bound(KeyIndex.begin(), KeyIndex.begin() + KeyIndexSize, KeyEntry{name, 0});
  for (auto it = first; it != KeyIndex.begin() + KeyIndexSize && it->Key == name; ++it) {
    if (next_free > MaxLinks) return;
    LinkFrom[next_free] = from;
    LinkTo[next_free] = it->Number;
    LinkCost[next_free] = 1;
    ++next_free;
  }
}

void AddLineLinks(std::int16_t from, const std::string& line, int& next_free) {
  ForEachLinkName(
      line, [&](std::string_view, const LinkName& name) { AddLinksTo(from, name, next_free); });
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
