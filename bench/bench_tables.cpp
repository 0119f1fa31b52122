// Loading the tables and the route search on the maximum list, read into a
// network of the benchmark's own, each beside the plain work it is held
// against.
#include <memory>

#include "bench_support.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/route.h"

namespace kestrel::bench {

namespace {

void StartUpTables(benchmark::State& state) {
  MaxNetwork();
  const auto net = std::make_unique<Network>();
  for (auto _ : state) {
    LoadDigis(*net, ListFile);
    BuildLinks(*net, ListFile);
    benchmark::DoNotOptimize(net->LinkCount);
  }
  if (net->DigiCount != MaxDigis || net->LinkCount != MaxLinks)
    state.SkipWithError("tables not full");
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
  const Network& net = ListNetwork();
  std::vector<std::int16_t> route;
  for (auto _ : state) {
    route = FindRoute(net, pair.From, pair.To);
    benchmark::DoNotOptimize(route.data());
  }
  const int hops = static_cast<int>(route.size()) - 1;
  state.counters["hops"] = hops;
  if (hops != pair.Hops) state.SkipWithError("not the fewest-hop route");
}
BENCHMARK(FindRouteLongest)->Unit(benchmark::kMicrosecond);

void BreadthFirstLongest(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().Longest;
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
