// Drawing on the memory screen at full size: the map in every view, the
// redraw and zoom commands, F2 and F3, and the software cursor, beside the
// plain memory writes they are held against.
#include <array>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "machine/graphics.h"
#include "map/mapdraw.h"
#include "map/markers.h"
#include "map/view.h"
#include "mouse/cursor.h"
#include "mouse/mouse.h"
#include "screen/layout.h"
#include "screen/panel.h"

namespace kestrel::bench {

namespace {

void ClearScreen() {
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  ClearViewPort();
}

// One write of the whole 640x480 frame.
void FrameMemset(benchmark::State& state) {
  std::vector<std::uint8_t> frame(ScreenPixelsX * ScreenPixelsY);
  std::uint8_t colour = 0;
  for (auto _ : state) {
    std::memset(frame.data(), colour++ & 15, frame.size());
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(frame.data());
}
BENCHMARK(FrameMemset)->Unit(benchmark::kMicrosecond);

// DrawMap alone, each time on a cleared screen; the argument indexes
// ViewKeys. The clearing stays outside the time, which is taken by hand:
// pausing the benchmark's timer reads the thread's processor time twice an
// iteration, about half a microsecond that would count as drawing.
void DrawMapFresh(benchmark::State& state) {
  ResetToStartUp();
  SetView(ViewRowForKey(ViewKeys[state.range(0)]));
  for (auto _ : state) {
    ClearScreen();
    const auto start = std::chrono::steady_clock::now();
    DrawMap();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel(std::string("view ") + ViewKeys[state.range(0)]);
}
BENCHMARK(DrawMapFresh)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The steps of DrawMap drawn afresh in view 0, each timed alone, repeated
// on the picture the steps before it leave on a cleared screen. A step
// repeated on its own result lights the same pixels again (a fill reaches
// its region through its own colour), so no step needs its start put back.
void PanelDrawn() {
  ClearScreen();
  SetMapViewPort(false);
  DrawPanel();
}
void OutlineDrawn() {
  PanelDrawn();
  SetMapViewPort(true);
  SetColor(ScreenLayout.ColCoast);
  DrawCoastOutline();
}

struct MapPart {
  const char* name;
  void (*before)();  // untimed, once
  void (*step)();
};
const std::array<MapPart, 6> MapParts = {{
    {"panel: rules, land fill, texts", PanelDrawn, [] { DrawPanel(); }},
    {"land fill",
     [] {
       PanelDrawn();
       SetFillStyle(SolidFill, 2);
     },
     [] { FloodFill(1, 1, ScreenLayout.ColText); }},
    {"outline",
     [] {
       PanelDrawn();
       SetMapViewPort(true);
       SetColor(ScreenLayout.ColCoast);
     },
     [] { DrawCoastOutline(); }},
    {"sea fill", OutlineDrawn, [] { FillSea(); }},
    {"out-of-service markers and cursor", [] {},
     [] {
       DrawOutOfServiceMarkers();
       ShowMouse();
     }},
    // The fill's seed put on the border colour, so the fill finds nothing.
    {"panel without the land fill: rules, texts",
     [] {
       PanelDrawn();
       PutPixel(1, 1, ScreenLayout.ColText);
     },
     [] { DrawPanel(); }},
}};

void DrawMapPart(benchmark::State& state) {
  ResetToStartUp();
  const MapPart& part = MapParts[static_cast<std::size_t>(state.range(0))];
  part.before();
  for (auto _ : state) part.step();
  state.SetLabel(part.name);
}
BENCHMARK(DrawMapPart)
    ->DenseRange(0, static_cast<int>(MapParts.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

// F1: the map drawn again over the one already shown.
void F1Redraw(benchmark::State& state) {
  ResetToStartUp();
  for (auto _ : state) DrawMap();
}
BENCHMARK(F1Redraw)->Unit(benchmark::kMicrosecond);

// Keys 0 to 5: set the view, clear the map, draw it.
void ZoomPreset(benchmark::State& state) {
  ResetToStartUp();
  const char key = ViewKeys[state.range(0)];
  for (auto _ : state) ApplyZoomPreset(key);
  state.SetLabel(std::string("key ") + key);
}
BENCHMARK(ZoomPreset)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// F2: the command itself, every digipeater's marker.
void F2AllDigis(benchmark::State& state) {
  ResetToStartUp();
  for (auto _ : state) DrawAllDigis();
}
BENCHMARK(F2AllDigis)->Unit(benchmark::kMicrosecond);

// F3: the command itself, every digipeater's links.
void F3AllLinks(benchmark::State& state) {
  ResetToStartUp();
  for (auto _ : state) DrawAllLinks();
}
BENCHMARK(F3AllLinks)->Unit(benchmark::kMicrosecond);

// A later show of the software cursor, moving between two places on the map.
void ShowMouseMove(benchmark::State& state) {
  ResetToStartUp();
  ShowMouse();  // builds the images
  std::int16_t x = 100;
  for (auto _ : state) {
    x = static_cast<std::int16_t>(x == 100 ? 300 : 100);
    MouseState.PointerX = x;
    MouseState.PointerY = 200;
    ShowMouse();
  }
  if (CursorState.ImageBytes == 0 || !CursorState.CursorShown) {
    state.SkipWithError("no software cursor");
  }
}
BENCHMARK(ShowMouseMove)->Unit(benchmark::kNanosecond);

// The first show after a reset, which turns the masks into images.
void ShowMouseFirst(benchmark::State& state) {
  ResetToStartUp();
  for (auto _ : state) {
    state.PauseTiming();
    ReleaseCursorImages();
    CursorState.CursorShown = false;
    state.ResumeTiming();
    ShowMouse();
  }
  if (CursorState.ImageBytes == 0) state.SkipWithError("no software cursor");
}
BENCHMARK(ShowMouseFirst)->Unit(benchmark::kNanosecond);

// What a later show needs at least: four 16x16 block copies in the frame.
void CursorBlockCopies(benchmark::State& state) {
  std::vector<std::uint8_t> frame(ScreenPixelsX * ScreenPixelsY);
  std::array<std::uint8_t, 256> block{};
  int x = 100;
  for (auto _ : state) {
    x = x == 100 ? 300 : 100;
    for (int copy = 0; copy < 4; ++copy) {
      for (int r = 0; r < 16; ++r) {
        std::uint8_t* row = frame.data() + (200 + r) * ScreenPixelsX + x;
        if (copy == 1) {
          std::memcpy(block.data() + 16 * r, row, 16);
        } else {
          std::memcpy(row, block.data() + 16 * r, 16);
        }
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CursorBlockCopies)->Unit(benchmark::kNanosecond);

}  // namespace

}  // namespace kestrel::bench
