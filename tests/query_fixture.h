// A memory screen with a small network loaded from a scratch folder, for the
// query tests: the queries run in-process with their typing queued in the
// keyboard buffer, and the screen is read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "font_text.h"
#include "program_fixture.h"
#include "test_support.h"

namespace kestrel::test {

// One line of the list file in its fixed columns, with CR LF.
std::string DigiLine(const std::string& call, const std::string& locator,
                     const std::string& links, const std::string& description = "",
                     const std::string& kind = " 3", const std::string& frequency = " 438.300");

class QueryScreen : public ProgramFixture {
 protected:
  QueryScreen()
      : ProgramFixture({Module::Tables, Module::Folder, Module::Keyboard, Module::Headless,
                        Module::Screen, Module::View}) {}

  // Writes `file_text` as digimap.dat in the current folder, sets the Europe
  // view, paints the map green (so black link lines show) and loads the
  // digipeaters and links.
  void LoadNetwork(const std::string& file_text);
  // Rewrites digimap.dat after loading, as if someone changed it meanwhile.
  void ReplaceFile(const std::string& file_text);
  void RemoveFile();

  // Queues `text` and Enter for the next ReadField.
  static void Type(const std::string& text);

  static std::int16_t X(std::int16_t n);
  static std::int16_t Y(std::int16_t n);
  static std::uint8_t Pixel(int x, int y);
  // The marker circle of n is on the screen in its kind's colour.
  static bool Marked(std::int16_t n);
  // A pixel of `colour` within one pixel of the middle of the line a-b.
  static bool LineDrawn(std::int16_t a, std::int16_t b, std::uint8_t colour);
  static bool HopDrawn(std::int16_t a, std::int16_t b) { return LineDrawn(a, b, 14); }

  // Which pixels of the rectangle hold the text colour.
  static std::vector<bool> TextMask(int x1, int y1, int x2, int y2);
  // The status line holds exactly `texts` in the text colour.
  static void ExpectStatusLine(const PlacedTexts& texts);

};

}  // namespace kestrel::test
