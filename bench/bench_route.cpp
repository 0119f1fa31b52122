// What kestrel-route computes on the maximum list, each beside a plain
// breadth-first search of the same link table: the longest fewest-hop route
// with its distances, five alternatives to it, the reach of its source, and
// the weak points, also on chains of 100 and 1000; and loading the tables,
// which every command does first.
#include <memory>

#include "bench_support.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/reach.h"
#include "digidb/routeplan.h"
#include "digidb/weakpoints.h"

namespace kestrel::bench {

namespace {

void RoutePlanLongest(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().Longest;
  const Network& net = ListNetwork();
  const OutOfService none;
  PlannedRoute route;
  for (auto _ : state) {
    route = PlanRoute(net, pair.From, pair.To, none);
    benchmark::DoNotOptimize(route.TotalKm);
  }
  state.counters["hops"] = route.HopCount();
  if (route.HopCount() != pair.Hops) state.SkipWithError("not the expected route");
}
BENCHMARK(RoutePlanLongest)->Unit(benchmark::kMicrosecond);

void RouteAlternatives5(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().Longest;
  const Network& net = ListNetwork();
  const OutOfService none;
  std::size_t found = 0;
  for (auto _ : state) {
    const PlannedRoute route = PlanRoute(net, pair.From, pair.To, none);
    found = PlanAlternatives(net, route, 5, none).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["alternatives"] = static_cast<double>(found);
}
BENCHMARK(RouteAlternatives5)->Unit(benchmark::kMicrosecond);

void RouteBreadthFirstLongest(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().Longest;
  for (auto _ : state) benchmark::DoNotOptimize(BreadthFirstHops(pair.From, pair.To));
}
BENCHMARK(RouteBreadthFirstLongest)->Unit(benchmark::kMicrosecond);

void RouteReach(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().Longest;
  const Network& net = ListNetwork();
  const OutOfService none;
  for (auto _ : state) benchmark::DoNotOptimize(ReachTable(net, pair.From, none).size());
}
BENCHMARK(RouteReach)->Unit(benchmark::kMicrosecond);

// Destination 0: the plain search runs on until every digipeater is reached.
void RouteBreadthFirstAll(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().Longest;
  for (auto _ : state) benchmark::DoNotOptimize(BreadthFirstHops(pair.From, 0));
}
BENCHMARK(RouteBreadthFirstAll)->Unit(benchmark::kMicrosecond);

void RouteWeakPoints(benchmark::State& state) {
  const Network& net = ListNetwork();
  std::size_t found = 0;
  for (auto _ : state) {
    found = FindWeakPoints(net).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["weak_points"] = static_cast<double>(found);
}
BENCHMARK(RouteWeakPoints)->Unit(benchmark::kMicrosecond);

// A chain of range(0) digipeaters, each linked both ways to the next, built in
// memory: every inner digipeater and every link is a weak point.
void WeakPointsChain(benchmark::State& state) {
  const auto net = std::make_unique<Network>();
  const int count = static_cast<int>(state.range(0));
  net->DigiCount = static_cast<std::int16_t>(count);
  for (int n = 1; n <= count; ++n) {
    for (int m : {n - 1, n + 1}) {
      if (m < 1 || m > count) continue;
      const int k = ++net->LinkCount;
      net->LinkFrom[k] = static_cast<std::int16_t>(n);
      net->LinkTo[k] = static_cast<std::int16_t>(m);
      net->LinkCost[k] = 1;
    }
  }
  std::size_t found = 0;
  for (auto _ : state) {
    found = FindWeakPoints(*net).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["weak_points"] = static_cast<double>(found);
  if (found != static_cast<std::size_t>(2 * count - 3))
    state.SkipWithError("not every inner point found");
}
BENCHMARK(WeakPointsChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void RouteLoadTables(benchmark::State& state) {
  MaxNetwork();
  const auto net = std::make_unique<Network>();
  for (auto _ : state) {
    LoadDigis(*net, ListFile);
    BuildLinks(*net, ListFile);
    benchmark::DoNotOptimize(net->LinkCount);
  }
}
BENCHMARK(RouteLoadTables)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace kestrel::bench
