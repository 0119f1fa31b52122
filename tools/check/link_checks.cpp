// Checks of the link lists: every entry's name against the calls, links that
// only one side lists, hops too long for radio, and the link capacity.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "digidb/capacities.h"
#include "digidb/digifile.h"
#include "digidb/linklist.h"
#include "digidb/typedcall.h"
#include "geo/greatcircle.h"
#include "tools/check/checks.h"

namespace kestrel {

namespace {

constexpr double LongestHopKm = 150.0;

// One distinct name of a line's link list: the digipeaters it reaches and
// how often the list holds it. Repeats are counted here and reported once, so
// the report grows with the list, not with the links a repeat makes.
struct ListedName {
  LinkName name;
  std::string text;  // its first entry, without trailing blanks
  int times = 0;
  const std::vector<int>* matches = nullptr;
};

// The names each line lists, in the order of their first entry.
using ListedNames = std::vector<std::vector<ListedName>>;

// The digipeaters each six-character name reaches, in ascending order, the
// way the link builder matches them.
std::map<LinkName, std::vector<int>> CallIndex(const Network& net) {
  std::map<LinkName, std::vector<int>> index;
  for (int m = 1; m <= net.DigiCount; ++m) {
    LinkName key;
    if (MakeCallKey(net.Digis[m].Call, key)) index[key].push_back(m);
  }
  return index;
}

constexpr std::size_t ShownLines = 5;

// "1, 2, 3", or the first few and how many more.
std::string LineList(const std::vector<int>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < ShownLines; ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  }
  if (lines.size() > ShownLines) text += " and " + std::to_string(lines.size() - ShownLines) + " more";
  return text;
}

std::string Repeats(int times) { return times == 1 ? "" : " (" + std::to_string(times) + " times in the list)"; }

// "; did you mean A, B" for the calls of the list closest to a link name
// that matches none (code page 437), or nothing.
std::string Suggestions(const Network& net, const LinkName& name) {
  std::string text;
  for (const std::string& call :
       ClosestCalls(net, TrimTrailingBlanks(std::string(name.begin(), name.end())))) {
    text += (text.empty() ? "; did you mean " : ", ") + call;
  }
  return text;
}

std::string WholeKm(double km) {
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.0f", km);
  return figure;
}

// Great-circle distance between two entries' positions.
double DistanceKm(const Network& net, int a, int b) {
  return GreatCircleKm(static_cast<double>(net.Digis[a].Lat), static_cast<double>(net.Digis[a].Lon),
                       static_cast<double>(net.Digis[b].Lat),
                       static_cast<double>(net.Digis[b].Lon));
}

// A name that reaches several digipeaters, reported once for all the lines
// that list it.
struct SharedName {
  std::string text;         // as the first line lists it
  const std::vector<int>* matches = nullptr;
  std::vector<int> listed_on;  // the lines that list it
};

// Checks one line's entries, each distinct entry once; returns the names the
// line lists. Names that reach several digipeaters are gathered in `shared`.
std::vector<ListedName> CheckLinkList(const CheckInput& in, int n,
                                      const std::map<LinkName, std::vector<int>>& index,
                                      std::map<LinkName, SharedName>& shared, Findings& out) {
  const Network& net = in.Net;
  struct Entry {
    std::string text;
    LinkName name;
  };
  std::vector<Entry> entries;
  const LinkListForm form = ForEachLinkName(in.Lines[n], [&](std::string_view entry, const LinkName& name) {
    entries.push_back({TrimTrailingBlanks(std::string(entry)), name});
  });
  static const std::vector<int> none;
  std::map<std::string, int> times_of_text;
  for (const Entry& e : entries) ++times_of_text[e.text];
  std::vector<ListedName> listed;
  std::map<LinkName, std::size_t> listed_at;
  bool lists_itself = false;
  for (const Entry& e : entries) {
    const auto found = index.find(e.name);
    const std::vector<int>& matches = found == index.end() ? none : found->second;
    const auto [at, is_new] = listed_at.try_emplace(e.name, listed.size());
    if (is_new) listed.push_back({e.name, e.text, 0, &matches});
    ++listed[at->second].times;
    const bool plain = !e.text.empty() && e.text.find(' ') == std::string::npos;
    if (is_new && plain && matches.size() > 1) {
      SharedName& name = shared[e.name];
      if (name.listed_on.empty()) name = {e.text, &matches, {}};
      if (name.listed_on.empty() || name.listed_on.back() != n) name.listed_on.push_back(n);
    }
    // Each distinct text once, where it first stands.
    const auto text_times = times_of_text.find(e.text);
    if (text_times->second == 0) continue;
    const std::string repeats = Repeats(text_times->second);
    text_times->second = 0;
    if (e.text.empty()) {
      out.push_back({n, false, "empty entry in the link list (two commas in a row?)" + repeats});
    } else if (e.text.find(' ') != std::string::npos) {
      out.push_back({n, false,
                     "link entry \"" + e.text + "\" contains a blank" +
                         (matches.empty() ? ": it matches no call" : "") + repeats});
    } else if (matches.empty()) {
      out.push_back({n, false,
                     "link to " + e.text + ": no digipeater has this call" + repeats +
                         Suggestions(net, e.name)});
    }
    if (!lists_itself && std::binary_search(matches.begin(), matches.end(), n)) {
      lists_itself = true;
      out.push_back({n, false, MessageCall(net, n) + " lists itself as a link"});
    }
  }
  if (form == LinkListForm::NoOpening) {
    out.push_back({n, true, "no link list: \"(\" is missing (write \"()\" for a digipeater without links)"});
  } else if (form == LinkListForm::NoClosing) {
    out.push_back({n, true, "link list not closed: \")\" is missing, so the line gives no links"});
  } else if (form == LinkListForm::ClosedBeforeOpening) {
    out.push_back({n, true, "link list broken: \")\" stands before \"(\", so the line gives no links"});
  }
  return listed;
}

// One finding per line and listed name, however many digipeaters share it.
void CheckBothSides(const Network& net, const ListedNames& names, Findings& out) {
  // Each line's names, sorted, to look up whether it lists a call.
  std::vector<std::vector<LinkName>> sorted(names.size());
  for (std::size_t n = 0; n < names.size(); ++n) {
    for (const ListedName& listed : names[n]) sorted[n].push_back(listed.name);
    std::sort(sorted[n].begin(), sorted[n].end());
  }
  for (int a = 1; a <= net.DigiCount; ++a) {
    LinkName key;
    const bool reachable = MakeCallKey(net.Digis[a].Call, key);
    for (const ListedName& listed : names[a]) {
      std::vector<int> one_sided;
      for (int b : *listed.matches) {
        if (b != a && !(reachable && std::binary_search(sorted[b].begin(), sorted[b].end(), key))) {
          one_sided.push_back(b);
        }
      }
      if (one_sided.size() == 1) {
        const int b = one_sided[0];
        out.push_back({a, false,
                       MessageCall(net, a) + " links to " + MessageCall(net, b) + " (line " +
                           std::to_string(b) + "), but " + MessageCall(net, b) + " does not list " +
                           MessageCall(net, a) + ": routes use this link in one direction only"});
      } else if (one_sided.size() > 1) {
        out.push_back({a, false,
                       MessageCall(net, a) + " links to " +
                           Counted(static_cast<int>(one_sided.size()), "digipeater") + " called " +
                           listed.text + " (lines " + LineList(one_sided) +
                           "), but none of them lists " + MessageCall(net, a) +
                           ": routes use these links in one direction only"});
      }
    }
  }
}

// Each pair once, at the first line that lists it; one finding per line and
// listed name.
void CheckHopLengths(const Network& net, const ListedNames& names, const std::set<int>& misplaced,
                     Findings& out) {
  const std::size_t side = static_cast<std::size_t>(net.DigiCount) + 1;
  std::vector<bool> seen(side * side);
  for (int a = 1; a <= net.DigiCount; ++a) {
    for (const ListedName& listed : names[a]) {
      std::vector<int> long_hops;
      double longest = 0;
      for (int b : *listed.matches) {
        if (a == b || misplaced.count(a) != 0 || misplaced.count(b) != 0) continue;
        const std::size_t pair = static_cast<std::size_t>(std::min(a, b)) * side + std::max(a, b);
        if (seen[pair]) continue;
        seen[pair] = true;
        const double km = DistanceKm(net, a, b);
        if (km <= LongestHopKm) continue;
        long_hops.push_back(b);
        longest = std::max(longest, km);
      }
      if (long_hops.size() == 1) {
        const int b = long_hops[0];
        out.push_back({a, false,
                       "link " + MessageCall(net, a) + " - " + MessageCall(net, b) + " (line " +
                           std::to_string(b) + ") is " + WholeKm(longest) +
                           " km long, more than a radio hop of " + WholeKm(LongestHopKm) +
                           " km: is a locator wrong?"});
      } else if (long_hops.size() > 1) {
        out.push_back({a, false,
                       Counted(static_cast<int>(long_hops.size()), "link") + " of " +
                           MessageCall(net, a) + " to digipeaters called " + listed.text +
                           " (lines " + LineList(long_hops) + ") are up to " + WholeKm(longest) +
                           " km long, more than a radio hop of " + WholeKm(LongestHopKm) +
                           " km: is a locator wrong?"});
      }
    }
  }
}

// The table keeps the first MaxLinks links in line order; every line with a
// link behind that is named. A name listed twice makes its links twice.
void CheckCapacity(const Network& net, const ListedNames& names, Findings& out) {
  long before = 0;
  for (int n = 1; n <= net.DigiCount; ++n) {
    long made = 0;
    for (const ListedName& listed : names[n]) made += static_cast<long>(listed.times) * listed.matches->size();
    const long kept = std::clamp(static_cast<long>(MaxLinks) - before, 0L, made);
    before += made;
    const long dropped = made - kept;
    if (dropped == 0) continue;
    const int count = static_cast<int>(std::min<long>(dropped, 1L << 30));
    out.push_back({n, true,
                   "link table full (" + std::to_string(MaxLinks) + " links): " + Counted(count, "link") +
                       " of this line " + (count == 1 ? "is" : "are") + " not on the map"});
  }
}

// At the first line that lists it, with the other lines that do.
void ReportSharedNames(const std::map<LinkName, SharedName>& shared, Findings& out) {
  for (const auto& [key, name] : shared) {
    const std::vector<int> others(name.listed_on.begin() + 1, name.listed_on.end());
    out.push_back({name.listed_on[0], false,
                   "link to " + name.text + " matches " + std::to_string(name.matches->size()) +
                       " digipeaters (lines " + LineList(*name.matches) + "): each of them gets a link" +
                       (others.empty() ? "" : "; " + Counted(static_cast<int>(others.size()), "more line") +
                                                  " list it (" + LineList(others) + ")")});
  }
}

}  // namespace

void CheckLinks(const CheckInput& in, Findings& out) {
  const Network& net = in.Net;
  const auto index = CallIndex(net);
  ListedNames names(static_cast<std::size_t>(net.DigiCount) + 1);
  std::map<LinkName, SharedName> shared;
  std::set<int> misplaced;
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (IsEmptyEntry(in, n)) continue;
    names[n] = CheckLinkList(in, n, index, shared, out);
    if (!IsValidLocator(net.Digis[n].Locator)) misplaced.insert(n);
  }
  ReportSharedNames(shared, out);
  CheckBothSides(net, names, out);
  CheckHopLengths(net, names, misplaced, out);
  CheckCapacity(net, names, out);
}

}  // namespace kestrel
