// The link table: every line's link list matched against the calls of Digis.
#include "digidb/links.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/linklist.h"
#include "runtime/textfile.h"

namespace kestrel {

std::array<std::int16_t, MaxLinks + 1> LinkFrom;
std::array<std::int16_t, MaxLinks + 1> LinkTo;
std::array<std::int16_t, MaxLinks + 1> LinkCost;
std::int16_t LinkCount = 0;

namespace {

// A six-character name packed into one integer, so that names compare as
// single numbers; equal names, and only they, give equal keys.
std::uint64_t PackName(const LinkName& name) {
  std::uint64_t key = 0;
  for (char c : name) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

struct KeyEntry {
  std::uint64_t Key;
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
    LinkName call_key;
    if (!MakeCallKey(Digis[m].Call, call_key)) continue;
    KeyIndex[KeyIndexSize] = {PackName(call_key), static_cast<std::int16_t>(m)};
    ++KeyIndexSize;
  }
  std::sort(KeyIndex.begin(), KeyIndex.begin() + KeyIndexSize);
}

void AddLinksTo(std::int16_t from, const LinkName& name, int& next_free) {
  const std::uint64_t key = PackName(name);
  const auto first = std::lower_bound(KeyIndex.begin(), KeyIndex.begin() + KeyIndexSize, KeyEntry{key, 0});
  for (auto it = first; it != KeyIndex.begin() + KeyIndexSize && it->Key == key; ++it) {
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
