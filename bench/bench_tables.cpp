// Start-up tables and the route search on the maximum list, each beside the
// plain work it is held against.
#include "bench_support.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/route.h"

namespace kestrel::bench {

namespace {

void StartUpTables(benchmark::State& state) {
  MaxNetwork();
  for (auto _ : state) {
    LoadDigis();
    BuildLinks();
    benchmark::DoNotOptimize(LinkCount);
  }
  if (DigiCount != MaxDigis || LinkCount != MaxLinks) state.SkipWithError("tables not full");
}
BENCHMARK(StartUpTables)->Unit(benchmark::kMicrosecond);

// The loader and the link builder each read the file once.
void ReadFileTwice(benchmark::State& state) {
  const auto& setup = MaxNetwork();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadFilePlain());
    benchmark::DoNotOptimize(ReadFilePlain());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                          static_cast<std::int64_t>(setup.FileText.size()));
}
BENCHMARK(ReadFileTwice)->Unit(benchmark::kMicrosecond);

void FindRouteLongest(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().Longest;
  ResetToStartUp();
  bool found = false;
  for (auto _ : state) {
    found = FindRoute(pair.From, pair.To);
    benchmark::DoNotOptimize(RouteList.data());
  }
  state.counters["hops"] = RouteLength - 1;
  if (!found || RouteLength - 1 != pair.Hops) state.SkipWithError("not the fewest-hop route");
}
BENCHMARK(FindRouteLongest)->Unit(benchmark::kMicrosecond);

void BreadthFirstLongest(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().Longest;
  ResetToStartUp();
  int hops = 0;
  for (auto _ : state) {
    hops = BreadthFirstHops(pair.From, pair.To);
    benchmark::DoNotOptimize(hops);
  }
  state.counters["hops"] = hops;
}
BENCHMARK(BreadthFirstLongest)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace kestrel::bench
