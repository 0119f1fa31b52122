// kestrel-heard's reading on a day of routing broadcasts of the maximum
// list: every digipeater broadcasting every five minutes, 288 000 frames of
// eleven entries (its four grid neighbours and seven digipeaters two hops
// off), read, decoded and gathered into links, beside one plain pass that
// sums the capture's bytes.
#include <cstdint>
#include <string>

#include "bench_support.h"
#include "heard/collect.h"
#include "max_network.h"

namespace kestrel::bench {

namespace {

constexpr int GridDigis = GridColumns * GridRows;
constexpr int BroadcastsPerDay = 24 * 60 / 5;
constexpr std::uint32_t Midnight = 1798070400;  // 2026-12-24T00:00:00Z

void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::string Address(const std::string& call, bool last) {
  std::string out;
  for (std::size_t i = 0; i < 6; ++i)
    out.push_back(static_cast<char>((i < call.size() ? call[i] : ' ') << 1));
  out.push_back(static_cast<char>(0x60 | (last ? 1 : 0)));
  return out;
}

// Line number of the grid neighbour `dc` columns east and `dr` rows north of n.
int Neighbour(int n, int dc, int dr) {
  const int col = (n - 1) % GridColumns, row = (n - 1) / GridColumns;
  return ((row + dr + GridRows) % GridRows) * GridColumns + (col + dc + GridColumns) % GridColumns +
         1;
}

// The routing broadcast of line n: four direct entries, seven two hops off.
std::string Broadcast(int n) {
  static const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  static const int far[7][4] = {{2, 0, 1, 0}, {-2, 0, -1, 0}, {0, 2, 0, 1}, {0, -2, 0, -1},
                                {1, 1, 1, 0}, {-1, 1, -1, 0}, {1, -1, 1, 0}};
  std::string info = "\xFF" + MaxNetworkCall(n);
  for (const auto& s : steps) {
    const std::string call = MaxNetworkCall(Neighbour(n, s[0], s[1]));
    info += Address(call, false) + call + Address(call, false) + static_cast<char>(192);
  }
  for (const auto& f : far) {
    const std::string dest = MaxNetworkCall(Neighbour(n, f[0], f[1]));
    const std::string via = MaxNetworkCall(Neighbour(n, f[2], f[3]));
    info += Address(dest, false) + dest + Address(via, false) + static_cast<char>(140);
  }
  return Address("NODES", false) + Address(MaxNetworkCall(n), true) + "\x03\xCF" + info;
}

const std::string& DayCapture() {
  static const std::string capture = [] {
    std::string out;
    Put32(out, 0xA1B2C3D4);
    Put32(out, 0x00040002);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 65535);
    Put32(out, 3);
    std::string frames[GridDigis + 1];
    for (int n = 1; n <= GridDigis; ++n) frames[n] = Broadcast(n);
    out.reserve(out.size() +
                static_cast<std::size_t>(BroadcastsPerDay) * GridDigis * (16 + frames[1].size()));
    for (int slot = 0; slot < BroadcastsPerDay; ++slot) {
      for (int n = 1; n <= GridDigis; ++n) {
        Put32(out, Midnight + slot * 300 + n % 300);
        Put32(out, 0);
        Put32(out, static_cast<std::uint32_t>(frames[n].size()));
        Put32(out, static_cast<std::uint32_t>(frames[n].size()));
        out += frames[n];
      }
    }
    return out;
  }();
  return capture;
}

void HeardDay(benchmark::State& state) {
  const std::string& capture = DayCapture();
  std::size_t links = 0;
  long broadcasts = 0;
  for (auto _ : state) {
    HeardNetwork heard;
    AddCapture("day.pcap", capture, 0, "", heard);
    links = heard.Links.size();
    broadcasts = heard.Captures[0].Broadcasts;
    benchmark::DoNotOptimize(heard.Links.data());
  }
  state.counters["frames"] = static_cast<double>(broadcasts);
  state.counters["links"] = static_cast<double>(links);
  state.counters["MB"] = static_cast<double>(capture.size()) / 1e6;
}
BENCHMARK(HeardDay)->Unit(benchmark::kMillisecond);

// The least any reader does: every byte of the capture touched once.
void CaptureByteSum(benchmark::State& state) {
  const std::string& capture = DayCapture();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const char c : capture) sum += static_cast<unsigned char>(c);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(CaptureByteSum)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kestrel::bench
