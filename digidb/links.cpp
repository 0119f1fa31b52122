// The link table: every line's link list matched against the calls of Digis.
#include "digidb/links.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/linklist.h"
#include "runtime/textfile.h"

namespace kestrel {

// Bound to the program's network before any code runs.
constinit std::array<std::int16_t, MaxLinks + 1>& LinkFrom = ProgramNetwork.LinkFrom;
constinit std::array<std::int16_t, MaxLinks + 1>& LinkTo = ProgramNetwork.LinkTo;
constinit std::array<std::int16_t, MaxLinks + 1>& LinkCost = ProgramNetwork.LinkCost;
constinit std::int16_t& LinkCount = ProgramNetwork.LinkCount;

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
std::vector<KeyEntry> KeyIndex(const Network& net) {
  std::vector<KeyEntry> index;
  index.reserve(static_cast<std::size_t>(net.DigiCount));
  for (int m = 1; m <= net.DigiCount; ++m) {
    LinkName call_key;
    if (!MakeCallKey(net.Digis[m].Call, call_key)) continue;
    index.push_back({PackName(call_key), static_cast<std::int16_t>(m)});
  }
  std::sort(index.begin(), index.end());
  return index;
}

void AddLinksTo(Network& net, const std::vector<KeyEntry>& index, std::int16_t from,
                const LinkName& name, int& next_free) {
  const std::uint64_t key = PackName(name);
  const auto first = std::lower_bound(index.begin(), index.end(), KeyEntry{key, 0});
  for (auto it = first; it != index.end() && it->Key == key; ++it) {
    if (next_free > MaxLinks) return;
    net.LinkFrom[next_free] = from;
    net.LinkTo[next_free] = it->Number;
    net.LinkCost[next_free] = 1;
    ++next_free;
  }
}

}  // namespace

void BuildLinks(Network& net, const std::string& file_name) {
  const std::vector<KeyEntry> index = KeyIndex(net);
  TextFile file;
  file.Open(file_name, "BuildLinks");
  int next_free = 1;
  for (int i = 1; i <= net.DigiCount; ++i) {
    const auto from = static_cast<std::int16_t>(i);
    ForEachLinkName(ReadDigiLine(file), [&](std::string_view, const LinkName& name) {
      AddLinksTo(net, index, from, name, next_free);
    });
  }
  net.LinkCount = static_cast<std::int16_t>(next_free - 1);
  file.Close();
}

void BuildLinks() {
  BuildLinks(ProgramNetwork, DigiFileName);
}

}  // namespace kestrel
