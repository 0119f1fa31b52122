// The queries on the maximum list: the three that read the list file (map
// click, call, frequency) beside one plain read of the file, and Autorouting
// over the longest route it still prints beside a plain breadth-first search.
// The typing is queued in the keyboard buffer before each run.
#include "bench_support.h"
#include "map/view.h"
#include "max_network.h"
#include "queries/autorouting.h"
#include "queries/findcall.h"
#include "queries/findfrequency.h"
#include "queries/identify.h"
#include "queries/lastroute.h"
#include "runtime/textfile.h"

namespace kestrel::bench {

namespace {

// Runs `query` once per iteration; a program end inside it spoils the run.
template <typename Query>
void RunQuery(benchmark::State& state, Query query) {
  try {
    for (auto _ : state) query();
  } catch (const FileError& failure) {
    state.SkipWithError(failure.what());
  }
}

void ReadFileOnce(benchmark::State& state) {
  const auto& setup = MaxNetwork();
  for (auto _ : state) benchmark::DoNotOptimize(ReadFilePlain());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(setup.FileText.size()));
}
BENCHMARK(ReadFileOnce)->Unit(benchmark::kMicrosecond);

// A click on the last line's marker: the whole file is read to reach it.
void ClickIdentify(benchmark::State& state) {
  ResetToStartUp();
  const Digipeater& last = ListNetwork().Digis[ListNetwork().DigiCount];
  const std::int16_t x = ProjectX(last.Lon);
  const std::int16_t y = ProjectY(last.Lat);
  RunQuery(state, [x, y] { IdentifyDigiByClick(x, y); });
}
BENCHMARK(ClickIdentify)->Unit(benchmark::kMicrosecond);

// F4 for the last line's call.
void F4FindCall(benchmark::State& state) {
  ResetToStartUp();
  const std::string call = MaxNetworkCall(ListNetwork().DigiCount);
  RunQuery(state, [&call] {
    TypeLine(call);
    FindDigiByCall();
  });
}
BENCHMARK(F4FindCall)->Unit(benchmark::kMicrosecond);

// F5 for the frequency of every other line: 500 markers.
void F5FindFrequency(benchmark::State& state) {
  ResetToStartUp();
  RunQuery(state, [] {
    TypeLine(CommonFrequency);
    FindDigisByFrequency();
  });
}
BENCHMARK(F5FindFrequency)->Unit(benchmark::kMicrosecond);

void F6Autorouting(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().LongestShown;
  ResetToStartUp();
  const std::string from = MaxNetworkCall(pair.From);
  const std::string to = MaxNetworkCall(pair.To);
  RunQuery(state, [&] {
    TypeLine(from);
    TypeLine(to);
    Autorouting();
  });
  const int hops = static_cast<int>(LastRoute.size()) - 1;
  state.counters["hops"] = hops;
  if (hops != pair.Hops) state.SkipWithError("not the expected route");
}
BENCHMARK(F6Autorouting)->Unit(benchmark::kMicrosecond);

void BreadthFirstShown(benchmark::State& state) {
  const RoutePair pair = MaxNetwork().LongestShown;
  for (auto _ : state) benchmark::DoNotOptimize(BreadthFirstHops(pair.From, pair.To));
}
BENCHMARK(BreadthFirstShown)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace kestrel::bench
