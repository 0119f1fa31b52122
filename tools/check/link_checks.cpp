// Checks of the link lists: every entry's name against the calls, links that
// only one side lists, hops too long for radio, and the link capacity.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "digidb/capacities.h"
#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/linklist.h"
#include "digidb/links.h"
#include "geo/greatcircle.h"
#include "tools/check/checks.h"

namespace kestrel {

namespace {

constexpr double LongestHopKm = 150.0;

using LinkPair = std::pair<int, int>;

// The digipeaters each six-character name reaches, in ascending order, the
// way the link builder matches them.
std::map<LinkName, std::vector<int>> CallIndex() {
  std::map<LinkName, std::vector<int>> index;
  for (int m = 1; m <= DigiCount; ++m) {
    LinkName key;
    if (MakeCallKey(Digis[m].Call, key)) index[key].push_back(m);
  }
  return index;
}

std::string LineList(const std::vector<int>& lines) {
  std::string text;
  for (int m : lines) text += (text.empty() ? "" : ", ") + std::to_string(m);
  return text;
}

std::string WholeKm(double km) {
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.0f", km);
  return figure;
}

// Great-circle distance between two entries' positions.
double DistanceKm(int a, int b) {
  return GreatCircleKm(static_cast<double>(Digis[a].Lat), static_cast<double>(Digis[a].Lon),
                       static_cast<double>(Digis[b].Lat), static_cast<double>(Digis[b].Lon));
}

// Checks one line's entries; appends the links the builder makes of them.
void CheckLinkList(const CheckInput& in, int n, const std::map<LinkName, std::vector<int>>& index,
                   std::vector<LinkPair>& links, Findings& out) {
  const LinkListForm form = ForEachLinkName(in.Lines[n], [&](std::string_view entry, const LinkName& name) {
    const std::string text = TrimTrailingBlanks(std::string(entry));
    const auto found = index.find(name);
    const std::vector<int> none;
    const std::vector<int>& matches = found == index.end() ? none : found->second;
    for (int m : matches) links.emplace_back(n, m);
    if (text.empty()) {
      out.push_back({n, false, "empty entry in the link list (two commas in a row?)"});
    } else if (text.find(' ') != std::string::npos) {
      out.push_back({n, false,
                     "link entry \"" + text + "\" contains a blank" +
                         (matches.empty() ? ": it matches no call" : "")});
    } else if (matches.empty()) {
      out.push_back({n, false, "link to " + text + ": no digipeater has this call"});
    } else if (matches.size() > 1) {
      out.push_back({n, false,
                     "link to " + text + " matches " + std::to_string(matches.size()) +
                         " digipeaters (lines " + LineList(matches) + "): each of them gets a link"});
    }
    for (int m : matches) {
      if (m == n) out.push_back({n, false, ShownCall(n) + " lists itself as a link"});
    }
  });
  if (form == LinkListForm::NoOpening) {
    out.push_back({n, true, "no link list: \"(\" is missing (write \"()\" for a digipeater without links)"});
  } else if (form == LinkListForm::NoClosing) {
    out.push_back({n, true, "link list not closed: \")\" is missing, so the line gives no links"});
  } else if (form == LinkListForm::ClosedBeforeOpening) {
    out.push_back({n, true, "link list broken: \")\" stands before \"(\", so the line gives no links"});
  }
}

void CheckBothSides(const std::vector<LinkPair>& links, Findings& out) {
  const std::set<LinkPair> listed(links.begin(), links.end());
  std::set<LinkPair> reported;
  for (const auto& [a, b] : links) {
    if (a == b || listed.count({b, a}) != 0 || !reported.insert({a, b}).second) continue;
    out.push_back({a, false,
                   ShownCall(a) + " links to " + ShownCall(b) + " (line " + std::to_string(b) +
                       "), but " + ShownCall(b) + " does not list " + ShownCall(a) +
                       ": routes use this link in one direction only"});
  }
}

// Each pair once, at the first line that lists it.
void CheckHopLengths(const std::vector<LinkPair>& links, const std::set<int>& misplaced, Findings& out) {
  std::set<LinkPair> seen;
  for (const auto& [a, b] : links) {
    if (a == b || misplaced.count(a) != 0 || misplaced.count(b) != 0) continue;
    if (!seen.insert({std::min(a, b), std::max(a, b)}).second) continue;
    const double km = DistanceKm(a, b);
    if (km <= LongestHopKm) continue;
    out.push_back({a, false,
                   "link " + ShownCall(a) + " - " + ShownCall(b) + " (line " + std::to_string(b) + ") is " +
                       WholeKm(km) + " km long, more than a radio hop of " + WholeKm(LongestHopKm) +
                       " km: is a locator wrong?"});
  }
}

// The table keeps the first MaxLinks links in line order; every line with a
// link behind that is named.
void CheckCapacity(const std::vector<LinkPair>& links, Findings& out) {
  std::map<int, int> dropped;
  for (std::size_t k = MaxLinks; k < links.size(); ++k) ++dropped[links[k].first];
  for (const auto& [line, count] : dropped) {
    out.push_back({line, true,
                   "link table full (" + std::to_string(MaxLinks) + " links): " +
                       Counted(count, "link") + " of this line " + (count == 1 ? "is" : "are") +
                       " not on the map"});
  }
}

}  // namespace

void CheckLinks(const CheckInput& in, Findings& out) {
  const auto index = CallIndex();
  std::vector<LinkPair> links;
  std::set<int> misplaced;
  for (int n = 1; n <= DigiCount; ++n) {
    if (IsEmptyEntry(in, n)) continue;
    CheckLinkList(in, n, index, links, out);
    if (!IsValidLocator(Digis[n].Locator)) misplaced.insert(n);
  }
  CheckBothSides(links, out);
  CheckHopLengths(links, misplaced, out);
  CheckCapacity(links, out);
}

}  // namespace kestrel
