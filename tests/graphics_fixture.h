// Test fixture for the display services: opens the memory screen before each
// test and closes it after, and reads pixels back in screen coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "machine/graphics.h"
#include "hosts/host_headless.h"
#include "program_fixture.h"

namespace kestrel::test {

using Pixel = std::pair<int, int>;

class GraphicsTest : public ProgramFixture {
 protected:
  GraphicsTest() : ProgramFixture({Module::Headless, Module::Screen}) {}

  static std::uint8_t At(int x, int y) {
    return FramePixels()[static_cast<std::size_t>(y) * ScreenPixelsX + static_cast<std::size_t>(x)];
  }
  // Every pixel of the screen that is not colour 0.
  static std::set<Pixel> LitPixels() {
    std::set<Pixel> lit;
    for (int y = 0; y < ScreenPixelsY; ++y) {
      for (int x = 0; x < ScreenPixelsX; ++x) {
        if (At(x, y) != 0) lit.insert({x, y});
      }
    }
    return lit;
  }
  static void ClearScreen() {
    SetViewPort(0, 0, ScreenPixelsX - 1, ScreenPixelsY - 1, true);
    ClearViewPort();
  }
};

}  // namespace kestrel::test
