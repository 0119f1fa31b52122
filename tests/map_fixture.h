// A fixture for the map and shell tests: an open memory screen with the
// program's layout and the Europe view, the mouse reset on it, and empty
// digipeater and link tables. Everything is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "digidb/digis.h"
#include "digidb/links.h"
#include "map/mapdraw.h"
#include "map/view.h"
#include "mouse/mouse.h"
#include "machine/graphics.h"
#include "hosts/host_headless.h"
#include "machine/keyboard.h"
#include "program_end.h"
#include "program_fixture.h"
#include "screen/layout.h"

namespace kestrel::test {

class MapScreenTest : public ProgramFixture {
 protected:
  MapScreenTest()
      : ProgramFixture({Module::Tables, Module::Headless, Module::Screen, Module::Mouse,
                        Module::View}) {}

  void SetUp() override {
    ProgramFixture::SetUp();
    MouseReset();
  }

  // The whole screen cleared, then the map of `key`'s view, as after start-up.
  static void FreshMap(char key) {
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    ClearViewPort();
    SetView(ViewRowForKey(key));
    DrawMap();
  }

  static std::uint8_t At(int x, int y) { return FramePixels()[y * ScreenPixelsX + x]; }
  static std::vector<std::uint8_t> Frame() {
    return {FramePixels(), FramePixels() + ScreenPixelsX * ScreenPixelsY};
  }

  static void AddDigi(const std::string& call, const std::string& kind, long double lon,
                      long double lat) {
    Digipeater& d = Digis[++DigiCount];
    d.Call = call;
    d.Kind = kind;
    d.Lon = lon;
    d.Lat = lat;
  }

  static void AddLink(std::int16_t from, std::int16_t to) {
    ++LinkCount;
    LinkFrom[LinkCount] = from;
    LinkTo[LinkCount] = to;
    LinkCost[LinkCount] = 1;
  }

  // Runs `body` until the program ends; the end status.
  template <typename Body>
  static int RunToEnd(Body body) {
    try {
      body();
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }
};

}  // namespace kestrel::test
