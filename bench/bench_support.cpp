// The common ground of the benchmarks (see bench_support.h).
#include "bench_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/listload.h"
#include "digidb/capacities.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "hosts/host_headless.h"
#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "map/mapdraw.h"
#include "map/view.h"
#include "max_network.h"
#include "mouse/mouse.h"
#include "queries/autorouting.h"
#include "screen/layout.h"

namespace kestrel::bench {

namespace {

std::string ScratchDir;
// Created on the first WriteListText and refilled in place afterwards, so references handed out by
// ListNetwork stay valid when UseFirstLines changes the list.
std::unique_ptr<Network> BenchList;

[[noreturn]] void SetupFailed(const std::string& what) {
  std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
  std::exit(3);
}

void RemoveScratch() {
  if (!ScratchDir.empty()) std::filesystem::remove_all(ScratchDir);
}

void WriteListText(const std::string& text) {
  std::FILE* out = std::fopen(ListFile, "wb");
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0) {
    SetupFailed("cannot write the list file");
  }
  if (!BenchList) BenchList = std::make_unique<Network>();
  LoadDigis(*BenchList, ListFile);
  BuildLinks(*BenchList, ListFile);
}

void WriteListFile(const std::string& text) {
  // mkdtemp writes the chosen name back into its argument, hence a writable buffer. A temporary
  // path too long for it loses trailing X's, and mkdtemp then refuses the template.
  std::array<char, 64> dir_template{};
  std::snprintf(dir_template.data(), dir_template.size(), "%s",
                (std::filesystem::temp_directory_path() / "kestrel-bench-XXXXXX").c_str());
  if (mkdtemp(dir_template.data()) == nullptr) SetupFailed("no scratch folder");
  ScratchDir = dir_template.data();
  // SetupFailed leaves through std::exit, so a failure from here on removes the folder too.
  std::atexit(RemoveScratch);
  // ListFile is a relative name, so the folder must be current before WriteListText runs.
  if (chdir(ScratchDir.c_str()) != 0) SetupFailed("cannot enter " + ScratchDir);
  WriteListText(text);
}

// Breadth-first hop counts from `from` (-1 unreached), stopping once `to` is
// taken from the queue; `to` 0 reaches everything reachable.
void HopsFrom(const Network& net, std::int16_t from, std::int16_t to,
              std::array<int, MaxDigis + 1>& hops) {
  std::array<std::int16_t, MaxDigis + 1> first{};
  // Counting down leaves the lowest link number of each digipeater: with links 1 and 2 both from
  // digipeater 1, first[1] becomes 2, then 1. Links count from 1, so 0 means none.
  for (int k = net.LinkCount; k >= 1; --k) first[net.LinkFrom[k]] = static_cast<std::int16_t>(k);
  hops.fill(-1);
  // A digipeater gets its hop count as it is queued and is skipped from then on, so none enters
  // twice and MaxDigis places suffice.
  std::array<std::int16_t, MaxDigis> queue{};
  int head = 0, tail = 0;
  hops[from] = 0;
  queue[tail++] = from;
  while (head < tail) {
    const std::int16_t c = queue[head++];
    if (c == to) return;
    // Relies on the links of one digipeater standing next to each other in the table; the walk
    // ends at the first link from another.
    for (int k = first[c]; k != 0 && k <= net.LinkCount && net.LinkFrom[k] == c; ++k) {
      const std::int16_t t = net.LinkTo[k];
      if (hops[t] >= 0) continue;
      hops[t] = hops[c] + 1;
      queue[tail++] = t;
    }
  }
}

MaxNetworkSetup Prepare() {
  MaxNetworkSetup setup;
  setup.FileText = MaxNetworkText();
  WriteListFile(setup.FileText);
  HeadlessReset();
  HeadlessSetMouseSituation(host::MouseSituation::None);
  OpenGraphics();
  if (!GraphicsOpen()) SetupFailed("no memory screen");
  MouseReset();
  LoadProgramList(ListFile);
  // Read directly, not through ListNetwork: that would re-enter MaxNetwork while its static is
  // still being initialised by this call.
  const Network& net = *BenchList;
  if (net.DigiCount != MaxDigis || net.LinkCount != MaxLinks) {
    SetupFailed("the list gave " + std::to_string(net.DigiCount) + " digipeaters and " +
                std::to_string(net.LinkCount) + " links");
  }
  std::array<int, MaxDigis + 1> hops;
  for (std::int16_t s = 1; s <= net.DigiCount; ++s) {
    HopsFrom(net, s, 0, hops);
    for (std::int16_t t = 1; t <= net.DigiCount; ++t) {
      // The strict comparison keeps the first of equally long pairs, and an unreached -1 never
      // beats the initial 0. A route of h hops names h + 1 calls, which is what the next line
      // holds against MaxShownRoute.
      if (hops[t] > setup.Longest.Hops) setup.Longest = {s, t, hops[t]};
      if (hops[t] > setup.LongestShown.Hops && hops[t] + 1 < MaxShownRoute) setup.LongestShown = {s, t, hops[t]};
    }
  }
  return setup;
}

}  // namespace

const MaxNetworkSetup& MaxNetwork() {
  static const MaxNetworkSetup setup = Prepare();
  return setup;
}

const Network& ListNetwork() {
  MaxNetwork();
  return *BenchList;
}

void ResetToStartUp() {
  MaxNetwork();
  LoadProgramList(ListFile);
  ClearKeyboardBuffer();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  ClearViewPort();
  SetView(ViewRowForKey('0'));
  DrawMap();
}

void UseFirstLines(int lines) {
  const std::string& text = MaxNetwork().FileText;
  std::size_t end = 0;
  for (int n = 0; n < lines && end != std::string::npos; ++n) {
    // `end` moves just past each line feed: in "a\nb\nc\n" two lines give 4. If the text runs out
    // first, it becomes npos and substr takes everything.
    end = text.find('\n', end);
    if (end != std::string::npos) ++end;
  }
  WriteListText(text.substr(0, end));
  ResetToStartUp();
}

int BreadthFirstHops(std::int16_t from, std::int16_t to) {
  std::array<int, MaxDigis + 1> hops;
  HopsFrom(ListNetwork(), from, to, hops);
  return hops[to];
}

void TypeLine(const std::string& text) {
  // Going through uint8_t keeps characters above 127 from turning negative where char is signed.
  for (char ch : text) PushKeyCode(static_cast<std::uint8_t>(ch));
  PushKeyCode(13);
}

std::uint64_t ReadFilePlain() {
  std::FILE* in = std::fopen(ListFile, "rb");
  if (in == nullptr) return 0;
  std::array<unsigned char, 4096> buffer;
  std::uint64_t sum = 0;
  std::size_t got;
  // Only the `got` bytes just read are summed, since the last block is usually short.
  while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
    for (std::size_t i = 0; i < got; ++i) sum += buffer[i];
  }
  std::fclose(in);
  return sum;
}

}  // namespace kestrel::bench
