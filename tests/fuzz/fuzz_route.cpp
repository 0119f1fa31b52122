// Fuzz target: arbitrary bytes as digimap.dat, read as the list tools read it
// (table, links, whole lines), then the route planning kestrel-route does on
// it: typed calls, routes with digipeaters out of service, alternatives and
// their bottleneck, reach, weak points and their chains. The first line of
// the input holds the typed calls (FROM, TO, then calls out of service,
// blank-separated); the rest is the list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "digidb/bottleneck.h"
#include "digidb/digifile.h"
#include "digidb/reach.h"
#include "digidb/routeplan.h"
#include "digidb/typedcall.h"
#include "digidb/weakchains.h"
#include "digidb/weakpoints.h"
#include "fuzz_support.h"
#include "runtime/textfile.h"
#include "tools/common/listread.h"

namespace {

using namespace kestrel;

// Links have a direction: a link from a to b says nothing of one from b to a. Entries count from
// 1.
bool Linked(const Network& net, int a, int b) {
  for (int k = 1; k <= net.LinkCount; ++k) {
    if (net.LinkFrom[k] == a && net.LinkTo[k] == b) return true;
  }
  return false;
}

void CheckRoute(const Network& net, const PlannedRoute& route, int from, int to,
                const OutOfService& out) {
  // No route is a valid answer here; the caller weighs it against the bottleneck.
  if (!route.Found()) return;
  FUZZ_CHECK(route.Hops.front().Digi == from && route.Hops.back().Digi == to);
  for (std::size_t i = 1; i < route.Hops.size(); ++i) {
    const int n = route.Hops[i].Digi;
    FUZZ_CHECK(Linked(net, route.Hops[i - 1].Digi, n));
    // Only hops after the first are tested, and the destination is exempt, so the out-of-service
    // rule covers just the digipeaters passed through.
    FUZZ_CHECK(n == to || !out.Digis[n]);
    FUZZ_CHECK(route.Hops[i].Km >= 0 && route.Hops[i].BearingDeg >= 0 &&
               route.Hops[i].BearingDeg < 360);
  }
}

void PlanOnTheList(const Network& net, const std::vector<std::string>& typed) {
  std::vector<int> digis;
  for (const std::string& call : typed) {
    const CallLookup found = LookUpCall(net, call);
    // Both sides are bools, so != demands exactly one of them: a number in the table or an error
    // text.
    FUZZ_CHECK((found.Digi >= 1 && found.Digi <= net.DigiCount) != !found.Error.empty());
    if (found.Digi != 0) digis.push_back(found.Digi);
  }
  OutOfService out;
  out.Digis.assign(net.DigiCount + 1, false);
  // Positions count only the calls that were found. If the first of four typed calls is unknown,
  // the second becomes the start, the third the destination, and only the fourth goes out of
  // service.
  for (std::size_t i = 2; i < digis.size(); ++i) out.Digis[digis[i]] = true;

  // With no call found only the weak points are checked; one adds the reach, and a route needs two
  // different ends.
  if (!digis.empty()) {
    const int from = digis[0];
    // The same call may be typed again among those out of service; the start must stay usable.
    out.Digis[from] = false;
    const std::vector<ReachRow> rows = ReachTable(net, from, out);
    for (const ReachRow& row : rows) FUZZ_CHECK(row.Hops != 0 && (row.Hops < 0) == (row.Next == 0));
    if (digis.size() >= 2 && digis[1] != from) {
      const int to = digis[1];
      // Cleared only after the reach table, which may therefore still see the destination out of
      // service.
      out.Digis[to] = false;
      const PlannedRoute route = PlanRoute(net, from, to, out);
      CheckRoute(net, route, from, to, out);
      std::vector<bool> used(net.DigiCount + 1, false);
      for (const RouteHop& hop : route.Hops) used[hop.Digi] = true;
      const std::vector<PlannedRoute> alternatives = PlanAlternatives(net, route, 3, out);
      const Bottleneck limit = FindBottleneck(net, from, to, out);
      // The route and its alternatives share no digipeater between the ends, so each counts as a
      // separate way: two alternatives need at least three ways.
      FUZZ_CHECK(limit.Ways == 0 ? !route.Found()
                                 : limit.Ways > static_cast<int>(alternatives.size()));
      for (int n : limit.Digis) FUZZ_CHECK(n != from && n != to && !out.Digis[n]);
      for (const PlannedRoute& other : alternatives) {
        CheckRoute(net, other, from, to, out);
        FUZZ_CHECK(other.HopCount() >= route.HopCount());
        // The loop leaves out both ends, which all routes share. Marking each inner digipeater
        // also keeps later alternatives apart from earlier ones.
        for (std::size_t i = 1; i + 1 < other.Hops.size(); ++i) {
          FUZZ_CHECK(!used[other.Hops[i].Digi]);
          used[other.Hops[i].Digi] = true;
        }
      }
    }
  }
  const std::vector<WeakPoint> points = FindWeakPoints(net);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::vector<int> cut = points[i].CutOff.Members();
    // A failed check aborts, so front and back below are reached only with a member present.
    FUZZ_CHECK(!cut.empty() && cut.size() == points[i].CutOff.Size());
    FUZZ_CHECK(cut.front() >= 1 && cut.back() <= net.DigiCount);
    // Largest cut first; equal sizes may follow each other.
    FUZZ_CHECK(i == 0 || points[i - 1].CutOff.Size() >= points[i].CutOff.Size());
  }
  std::vector<int> chained(points.size(), 0);
  for (const WeakChain& chain : ChainWeakPoints(points)) {
    // Counts how often each weak point is placed, since a chain must neither drop nor repeat one.
    // An index out of range makes at() throw, which the catch for file errors does not take.
    for (std::size_t index : chain.Points) ++chained.at(index);
  }
  FUZZ_CHECK(std::all_of(chained.begin(), chained.end(), [](int times) { return times == 1; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t end_of_calls = input.find('\n');
  // Without a line feed the whole input is calls and the list is empty.
  const std::string calls_line = input.substr(0, end_of_calls);
  const std::string list =
      end_of_calls == std::string::npos ? std::string() : input.substr(end_of_calls + 1);
  std::vector<std::string> typed;
  std::istringstream words(calls_line);
  // At most eight words are kept: two ends and up to six out of service.
  for (std::string word; words >> word && typed.size() < 8;) typed.push_back(word);

  const kestrel::fuzz::ScratchDir scratch;
  kestrel::fuzz::WriteDigimap(reinterpret_cast<const std::uint8_t*>(list.data()), list.size());
  try {
    PlanOnTheList(ReadList(DefaultDigiFileName, "fuzz route")->Net, typed);
  } catch (const FileError&) {
    // A failed access to the list is a documented way for a pass to end.
  }
  return 0;
}
