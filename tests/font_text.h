// Where the 8x8 font puts its pixels, read straight from the font table: the
// expectation for any text on the screen, independent of the text drawing.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kestrel::test {

// Texts placed at an x on one row, as the program writes them.
using PlacedTexts = std::vector<std::pair<int, std::string>>;

// Whether the glyph of `ch` sets the pixel at column dx, row dy (0..7 each).
bool GlyphPixel(char ch, int dx, int dy);

// Which pixels of the rectangle x1..x2, y1..y2 (row by row) the texts set
// when each is drawn at its x on row y, later texts over earlier ones.
std::vector<bool> FontTextMask(int x1, int y1, int x2, int y2, int y, const PlacedTexts& texts);

}  // namespace kestrel::test
