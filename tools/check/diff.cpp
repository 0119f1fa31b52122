// Comparing two lists entry by entry and link by link.
#include "tools/check/diff.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "digidb/digifile.h"
#include "geo/greatcircle.h"

namespace kestrel {

namespace {

// The call loses only its trailing blanks because it is the key the lists are matched by. The last
// two members, Lat and Lon, start unset.
ComparedEntry EntryOf(const ListRead& list, int n) {
  const Digipeater& d = list.Net.Digis[n];
  ComparedEntry entry{TrimTrailingBlanks(d.Call),
                      Trimmed(d.Locator),
                      Trimmed(d.Kind),
                      Trimmed(d.Frequency),
                      TrimTrailingBlanks(LineDescription(list.Lines[n])),
                      {},
                      {}};
  const double lat = static_cast<double>(d.Lat), lon = static_cast<double>(d.Lon);
  // A NaN fails these comparisons too. Both values are set together or not at all, so MovedKm
  // tests only Lat.
  if (lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180) {
    entry.Lat = lat;
    entry.Lon = lon;
  }
  return entry;
}

// The entries of a list by call, each call's lines in list order.
std::map<std::string, std::vector<ComparedEntry>> EntriesByCall(const ListRead& list) {
  std::map<std::string, std::vector<ComparedEntry>> entries;
  for (int n = 1; n <= list.Net.DigiCount; ++n) {
    ComparedEntry entry = EntryOf(list, n);
    entries[entry.Call].push_back(std::move(entry));
  }
  return entries;
}

using LinkKey = std::pair<std::string, std::string>;  // the lower call first

// Bit 1: A lists B; bit 2: B lists A.
std::map<LinkKey, int> LinksByCalls(const Network& net) {
  std::map<LinkKey, int> links;
  for (int i = 1; i <= net.LinkCount; ++i) {
    const std::string from = TrimTrailingBlanks(net.Digis[net.LinkFrom[i]].Call);
    const std::string to = TrimTrailingBlanks(net.Digis[net.LinkTo[i]].Call);
    // Both directions of a link share one key. AA listing BB sets bit 1 under {AA, BB}, BB listing
    // AA sets bit 2 there, and both give 3. A link listed twice changes nothing, as the bits are
    // or-ed.
    if (from <= to) {
      links[{from, to}] |= 1;
    } else {
      links[{to, from}] |= 2;
    }
  }
  return links;
}

Listed ListedOf(int bits) {
  switch (bits) {
    case 1:
      return Listed::ByA;
    case 2:
      return Listed::ByB;
    case 3:
      return Listed::BothWays;
    default:
      return Listed::Not;
  }
}

bool EntryDiffers(const EntryChange& change) {
  return change.Moved() || change.KindChanged() || change.FrequencyChanged() ||
         change.DescriptionChanged();
}

}  // namespace

std::optional<double> EntryChange::MovedKm() const {
  if (!Old.Lat || !New.Lat) return std::nullopt;
  return GreatCircleKm(*Old.Lat, *Old.Lon, *New.Lat, *New.Lon);
}

ListDiff CompareLists(const ListRead& old_list, const ListRead& new_list) {
  ListDiff diff;
  const auto old_entries = EntriesByCall(old_list);
  const auto new_entries = EntriesByCall(new_list);
  for (const auto& [call, olds] : old_entries) {
    const auto found = new_entries.find(call);
    const std::size_t kept = found == new_entries.end() ? 0 : found->second.size();
    for (std::size_t k = 0; k < olds.size(); ++k) {
      // Lines of one call are paired by position. With three old lines and two new ones, the first
      // two pairs are compared and the third old line is removed.
      if (k >= kept) {
        diff.Removed.push_back(olds[k]);
        continue;
      }
      EntryChange change{olds[k], found->second[k]};
      if (EntryDiffers(change)) diff.Changed.push_back(std::move(change));
    }
  }
  for (const auto& [call, news] : new_entries) {
    const auto found = old_entries.find(call);
    const std::size_t had = found == old_entries.end() ? 0 : found->second.size();
    // Starts behind the lines already paired above: one old line and three new ones add the second
    // and third.
    for (std::size_t k = had; k < news.size(); ++k) diff.Added.push_back(news[k]);
  }

  const std::map<LinkKey, int> old_links = LinksByCalls(old_list.Net);
  const std::map<LinkKey, int> new_links = LinksByCalls(new_list.Net);
  std::map<LinkKey, LinkChange> links;
  // New stays Not here; a link the new list lacks keeps it and so counts as lost.
  for (const auto& [key, bits] : old_links) links[key] = {key.first, key.second, ListedOf(bits)};
  for (const auto& [key, bits] : new_links) {
    // try_emplace leaves a link known from the old list as it is, with its Old; a link only in the
    // new list starts with Old as Not.
    LinkChange& change = links.try_emplace(key, LinkChange{key.first, key.second}).first->second;
    change.New = ListedOf(bits);
  }
  for (auto& [key, change] : links) {
    // The map runs by A, then B, which gives diff.Links its order. Moving the changes out is fine,
    // as the map is not used again.
    if (change.Old != change.New) diff.Links.push_back(std::move(change));
  }
  return diff;
}

}  // namespace kestrel
