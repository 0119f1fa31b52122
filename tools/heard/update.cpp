// Adding heard links to a list's link lists and taking stale ones out.
#include "tools/heard/update.h"

#include <set>

#include "digidb/linklist.h"
#include "digidb/listline.h"
#include "heard/stale.h"
#include "heard/utctime.h"
#include "tools/check/checks.h"

namespace kestrel {

namespace {

// Edits a copy of the list's lines in memory: stale links are taken out first, then heard links
// are added, and the lines are joined into the new file's bytes. The pairs taken out are
// remembered so that the second pass cannot add them again, which is why the passes cannot be
// swapped. A digipeater's number is also the index of its line, counted from 1.
bool Lists(const std::string& line, const LinkName& name) {
  bool found = false;
  ForEachLinkName(line,
                  [&](std::string_view, const LinkName& entry) { found = found || entry == name; });
  return found;
}

// The line with the entries of its link list that `keep` refuses left out.
template <typename Keep>
std::string Filtered(const std::string& line, Keep&& keep) {
  std::string entries;
  bool any = false;
  ForEachLinkName(line, [&](std::string_view entry, const LinkName& name) {
    if (!keep(name)) return;
    if (any) entries += ',';
    entries.append(entry);
    any = true;
  });
  // Expects both brackets in the line. With B refused, "(A,B,C)" becomes "(A,C)"; the text around
  // the brackets stays as it was.
  return line.substr(0, line.find('(') + 1) + entries + line.substr(line.find(')'));
}

}  // namespace

ListUpdate UpdateList(const ListRead& list, const std::vector<HeardLink>& heard,
                      const HeardAgainstList& against, int drop_days) {
  const Network& net = list.Net;
  std::vector<std::string> lines = list.Lines;
  ListUpdate update;

  // The links taken out, which no older broadcast puts back in either direction.
  std::set<std::pair<int, int>> dropped;
  if (drop_days >= 0) {
    const StaleEntries stale = FindStale(net, heard, drop_days);
    for (int l = 1; l <= net.LinkCount; ++l) {
      const int from = net.LinkFrom[l], to = net.LinkTo[l];
      // A pair listed twice is handled once: the filter takes out all entries of that name
      // together, so a second pass would only count it again.
      if (!stale.Links[l] || !dropped.insert({from, to}).second) continue;
      LinkName key;
      if (!MakeCallKey(net.Digis[to].Call, key)) key = MakeLinkName(net.Digis[to].Call);
      // Works on the line as already changed, so several removals from one line add up.
      lines[from] = Filtered(lines[from], [&](const LinkName& name) { return name != key; });
      update.Changes.push_back({from, MessageCall(net, from) + ": link to " + MessageCall(net, to) +
                                          " taken out, not heard since " +
                                          UtcIsoText(stale.Cutoff)});
      ++update.Removed;
    }
  }

  std::set<std::pair<int, int>> added;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const int from = against.FromDigi[i], to = against.ToDigi[i];
    // 0 is an end without a digipeater in the list. The insert comes last, so only pairs that pass
    // the other tests are recorded; it stops a second addition when two heard calls, such as
    // DB0FLE and DB0FLE-7, stand for one digipeater.
    if (from == 0 || to == 0 || from == to || dropped.count({from, to}) ||
        dropped.count({to, from}) || !added.insert({from, to}).second)
      continue;
    std::string& line = lines[from];
    const std::string call = MessageCall(net, to);
    // Only the sender's line counts: a link listed on the other side alone is still added here.
    if (Lists(line, MakeLinkName(call))) continue;
    const std::string what = MessageCall(net, from) + ": link to " + call;
    const std::size_t open = line.find('('), close = line.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
      update.Changes.push_back({from, what + " not added: the line has no link list"});
      continue;
    }
    // "()" and "(A,)" take the call without a comma, "(A)" becomes "(A,B)".
    const bool first = close == open + 1 || line[close - 1] == ',';
    const std::string grown =
        line.substr(0, close) + (first ? "" : ",") + call + line.substr(close);
    // Tested on the grown copy, so a line that would be too long stays unchanged.
    if (grown.size() > LineReadLength) {
      update.Changes.push_back(
          {from, what + " not added: the line would be longer than 255 characters"});
      continue;
    }
    line = grown;
    update.Changes.push_back({from, what + " added, heard " +
                                        Counted(static_cast<int>(heard[i].Broadcasts), "time") +
                                        ", last " + UtcIsoText(heard[i].LastHeard)});
    ++update.Added;
  }

  for (int n = 1; n <= net.DigiCount; ++n) update.Bytes += lines[n] + "\r\n";
  return update;
}

}  // namespace kestrel
