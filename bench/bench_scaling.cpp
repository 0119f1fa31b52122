// The commands on the first 100, 300 and 1000 lines of the maximum list, so
// that a step growing faster than the list shows: each runs as in the
// full-size benchmarks, and the list is put back whole afterwards.
#include <string>

#include "app/listload.h"
#include "bench_support.h"
#include "map/markers.h"
#include "map/view.h"
#include "max_network.h"
#include "queries/findcall.h"
#include "queries/findfrequency.h"
#include "queries/identify.h"
#include "runtime/textfile.h"

namespace kestrel::bench {

namespace {

// Runs `command` once per iteration on the first state.range(0) lines.
template <typename Command>
void OnFirstLines(benchmark::State& state, Command command) {
  UseFirstLines(static_cast<int>(state.range(0)));
  try {
    for (auto _ : state) command();
  } catch (const FileError& failure) {
    state.SkipWithError(failure.what());
  }
  state.counters["digis"] = ListNetwork().DigiCount;
  state.counters["links"] = ListNetwork().LinkCount;
  UseFirstLines(MaxDigis);
}

void ScaleStartUp(benchmark::State& state) {
  OnFirstLines(state, [] { LoadProgramList(ListFile); });
}

void ScaleF2(benchmark::State& state) { OnFirstLines(state, DrawAllDigis); }

void ScaleF3(benchmark::State& state) { OnFirstLines(state, DrawAllLinks); }

void ScaleClick(benchmark::State& state) {
  OnFirstLines(state, [] {
    const Network& net = ListNetwork();
    IdentifyDigiByClick(ProjectX(net.Digis[net.DigiCount].Lon),
                        ProjectY(net.Digis[net.DigiCount].Lat));
  });
}

void ScaleF4(benchmark::State& state) {
  OnFirstLines(state, [] {
    TypeLine(MaxNetworkCall(ListNetwork().DigiCount));
    FindDigiByCall();
  });
}

void ScaleF5(benchmark::State& state) {
  OnFirstLines(state, [] {
    TypeLine(CommonFrequency);
    FindDigisByFrequency();
  });
}

}  // namespace

BENCHMARK(ScaleStartUp)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleF2)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleF3)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleClick)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleF4)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleF5)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace kestrel::bench
