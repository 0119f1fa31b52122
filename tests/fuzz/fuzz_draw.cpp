// Fuzz target: arbitrary locators through LocatorToLonLat, the projection of
// every view and the marker, link and hop drawing. The input is cut into
// 8-byte records: a 7-character locator (the last one may be shorter) and the
// number of the digipeater it links to. Positions off the map must draw
// nothing on it, and clipped drawing must never reach the status line or the
// panel above the number field.
#include <algorithm>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <string>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "digidb/locator.h"
#include "fuzz_support.h"
#include "map/markers.h"
#include "map/view.h"
#include "machine/graphics.h"
#include "hosts/host_headless.h"
#include "program_end.h"
#include "screen/layout.h"

namespace {

using namespace kestrel;

constexpr int MaxFuzzDigis = 40;
constexpr int Margin = 10;  // beyond the marker's radius

void OpenScreenOnce() {
  static bool open = false;
  if (open) return;
  open = true;
  HeadlessReset();
  OpenGraphics();
  FUZZ_CHECK(GraphicsOpen());
  // Links are drawn in colour 0 on the real map; here they must show on the
  // cleared screen.
  ScreenLayout.ColLink = 13;
}

// Row by row with memcmp: a per-pixel loop would spend the fuzzer's time on
// its own comparisons.
bool AreaBlank(int x1, int y1, int x2, int y2) {
  static const std::uint8_t zeros[ScreenPixelsX] = {};
  const std::uint8_t* frame = FramePixels();
  for (int y = y1; y <= y2; ++y) {
    if (std::memcmp(frame + y * ScreenPixelsX + x1, zeros, x2 - x1 + 1) != 0) return false;
  }
  return true;
}

// Which side of the map a projected point lies beyond, as bits; 0 when it
// may touch the map.
unsigned OffSides(int x, int y) {
  const ScreenSettings& s = ScreenLayout;
  return (x < s.MapLeft - Margin ? 1u : 0u) | (x > s.MapRight + Margin ? 2u : 0u) |
         (y < s.MapTop - Margin ? 4u : 0u) | (y > s.MapBottom + Margin ? 8u : 0u);
}

// A projected value beyond the 16-bit range must stay on its own side of the
// map, never wrap round onto it.
void CheckSide(std::int16_t projected, long double exact, int centre) {
  if (exact < centre - 1) FUZZ_CHECK(projected < centre);
  if (exact > centre + 1) FUZZ_CHECK(projected > centre);
}

void CheckProjection(const Digipeater& d) {
  const ScreenSettings& s = ScreenLayout;
  const GeoWindow& v = ViewWindow;
  const long double sx = (s.MapRight - s.MapLeft) / (static_cast<long double>(v.LonMax) - v.LonMin);
  const long double sy = (s.MapBottom - s.MapTop) / (static_cast<long double>(v.LatMax) - v.LatMin);
  CheckSide(ProjectX(d.Lon), sx * (static_cast<long double>(d.Lon) - v.LonMin), 250);
  CheckSide(ProjectY(d.Lat), s.MapBottom - sy * (static_cast<long double>(d.Lat) - v.LatMin), 230);
}

void DrawView(char key) {
  SetView(ViewRowForKey(key));
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), false);
  ClearViewPort();
  SetMapViewPort(false);

  unsigned sides[MaxFuzzDigis + 1] = {};
  for (int n = 1; n <= DigiCount; ++n) {
    CheckProjection(Digis[n]);
    sides[n] = OffSides(ProjectX(Digis[n].Lon), ProjectY(Digis[n].Lat));
  }
  // Everything that lies wholly beyond one side first: the map stays blank.
  for (int n = 1; n <= DigiCount; ++n) {
    if (sides[n] != 0) DrawDigi(static_cast<std::int16_t>(n));
  }
  for (int k = 1; k <= LinkCount; ++k) {
    if ((sides[LinkFrom[k]] & sides[LinkTo[k]]) != 0) DrawHop(LinkFrom[k], LinkTo[k]);
  }
  const ScreenSettings& s = ScreenLayout;
  FUZZ_CHECK(AreaBlank(s.MapLeft, s.MapTop, s.MapRight - 1, s.MapBottom));

  for (int n = 1; n <= DigiCount; ++n) {
    DrawDigi(static_cast<std::int16_t>(n));
    DrawDigiLinks(static_cast<std::int16_t>(n));
  }
  for (int k = 1; k <= LinkCount; ++k) DrawHop(LinkFrom[k], LinkTo[k]);
  // Below the map and right of it above the number field nothing is drawn.
  FUZZ_CHECK(AreaBlank(0, s.MapBottom + 1, ScreenPixelsX - 1, ScreenPixelsY - 1));
  FUZZ_CHECK(AreaBlank(s.MapRight + 1, 0, ScreenPixelsX - 1, s.MapBottom - 17));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OpenScreenOnce();
  const std::size_t records = (size + 7) / 8;
  if (records == 0 || records > MaxFuzzDigis) return 0;
  DigiCount = static_cast<std::int16_t>(records);
  LinkCount = 0;
  for (std::size_t r = 0; r < records; ++r) {
    const std::size_t begin = r * 8;
    const std::size_t length = std::min<std::size_t>(7, size - begin);
    Digipeater& d = Digis[r + 1];
    d = Digipeater{};
    d.Locator.assign(reinterpret_cast<const char*>(data + begin), length);
    d.Kind = std::string(" ") + static_cast<char>('0' + r % 9);
    LocatorToLonLat(d.Locator, d.Lon, d.Lat);
    if (begin + 7 < size) {
      ++LinkCount;
      LinkFrom[LinkCount] = static_cast<std::int16_t>(r + 1);
      LinkTo[LinkCount] = static_cast<std::int16_t>(data[begin + 7] % records + 1);
      LinkCost[LinkCount] = 1;
    }
  }
  try {
    for (char key : ViewKeys) DrawView(key);
  } catch (const test::ProgramEnd&) {
    // The run-time error report is a documented way for drawing to end.
  }
  return 0;
}
