// Text output in the 8x8 and the triplex font.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics_fixture.h"

namespace kestrel::test {
namespace {

using GlyphRows = std::array<std::array<std::uint8_t, 8>, 256>;

// A background of every colour, so that a pixel put where none belongs, or
// one of the glyph's holes blended over, shows.
std::uint8_t Background(int x, int y) {
  return static_cast<std::uint8_t>((3 * x + 7 * y) % 16);
}

struct Rect {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
constexpr Rect Screen{0, 0, ScreenPixelsX - 1, ScreenPixelsY - 1};

class GraphicsText : public GraphicsTest {
 protected:
  // Every code's glyph rows as drawn alone in the open, a cell wholly inside
  // the bounds; bit 7 is the leftmost pixel.
  static GlyphRows OpenGlyphs() {
    GlyphRows glyphs{};
    SetColor(15);
    for (int code = 0; code < 256; ++code) {
      SetViewPort(0, 0, ScreenPixelsX - 1, ScreenPixelsY - 1, true);
      ClearViewPort();
      OutTextXY(0, 0, std::string(1, static_cast<char>(code)));
      for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
          if (At(col, row) == 15) glyphs[code][row] |= 0x80 >> col;
        }
      }
    }
    return glyphs;
  }

  // Draws `text` in size 1 at screen point (sx, sy) over the background with
  // the viewport `viewport`, and compares its cells and two pixels around
  // them with the open glyphs cut to the bounds (the viewport when clipping,
  // else the screen).
  static void ExpectCutText(const GlyphRows& glyphs, const std::string& text, int sx, int sy,
                            const Rect& viewport, bool clip, std::uint16_t colour) {
    const Rect area{std::max(sx - 2, 0), std::max(sy - 2, 0),
                    std::min(sx + 8 * static_cast<int>(text.size()) + 1, Screen.x2),
                    std::min(sy + 9, Screen.y2)};
    SetViewPort(0, 0, Screen.x2, Screen.y2, true);
    for (int y = area.y1; y <= area.y2; ++y) {
      for (int x = area.x1; x <= area.x2; ++x) PutPixel(x, y, Background(x, y));
    }
    SetViewPort(viewport.x1, viewport.y1, viewport.x2, viewport.y2, clip);
    SetColor(colour);
    OutTextXY(sx - viewport.x1, sy - viewport.y1, text);
    const Rect bounds = clip ? viewport : Screen;
    for (int y = area.y1; y <= area.y2; ++y) {
      for (int x = area.x1; x <= area.x2; ++x) {
        const int cell = x - sx >= 0 ? (x - sx) / 8 : -1;
        const int row = y - sy;
        const bool lit =
            bounds.Holds(x, y) && cell >= 0 && cell < static_cast<int>(text.size()) && row >= 0 &&
            row < 8 &&
            (glyphs[static_cast<unsigned char>(text[cell])][row] & (0x80 >> (x - sx) % 8)) != 0;
        ASSERT_EQ(At(x, y), lit ? colour & 0x0F : Background(x, y))
            << "text from code " << static_cast<int>(static_cast<unsigned char>(text[0])) << " at "
            << sx << "," << sy << ", pixel " << x << "," << y;
      }
    }
  }
};

struct Box {
  int left = ScreenPixelsX, top = ScreenPixelsY, right = -1, bottom = -1;
};

Box LitBox(const std::set<Pixel>& lit) {
  Box b;
  for (const auto& [x, y] : lit) {
    b.left = std::min(b.left, x);
    b.right = std::max(b.right, x);
    b.top = std::min(b.top, y);
    b.bottom = std::max(b.bottom, y);
  }
  return b;
}

TEST_F(GraphicsText, OutTextAdvancesByTheTextWidth) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  MoveTo(10, 20);
  OutText("A");
  EXPECT_EQ(GetX(), 18);
  EXPECT_EQ(GetY(), 20);
  OutText("\x94\x84");
  EXPECT_EQ(GetX(), 34);
  OutTextXY(100, 100, "xyz");
  EXPECT_EQ(GetX(), 34);
  SetTextStyle(DefaultFont, HorizDir, 2);
  EXPECT_EQ(TextWidth("abc"), 48);
}

TEST_F(GraphicsText, BitmapGlyphSitsInItsCellFromTheTopLeftCorner) {
  SetColor(14);
  OutTextXY(40, 30, "\x94");  // o with diaeresis: dots over an o
  const Box box = LitBox(LitPixels());
  EXPECT_EQ(box.left, 40);
  EXPECT_EQ(box.top, 30);
  EXPECT_LE(box.right, 47);
  EXPECT_LE(box.bottom, 37);
  // The dots are separated from the body by an empty row.
  int empty_rows = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    bool any = false;
    for (int x = 40; x < 48; ++x) any = any || At(x, y) != 0;
    empty_rows += !any;
  }
  EXPECT_GE(empty_rows, 1);
  for (const auto& [x, y] : LitPixels()) EXPECT_EQ(At(x, y), 14);
}

TEST_F(GraphicsText, EveryCodeAboveTheControlsHasAGlyph) {
  for (const int code : {0x41, 0x61, 0x81, 0x84, 0x8E, 0x94, 0x99, 0x9A, 0xE1, 0xDB}) {
    ClearScreen();
    OutTextXY(0, 0, std::string(1, static_cast<char>(code)));
    EXPECT_FALSE(LitPixels().empty()) << code;
  }
}

TEST_F(GraphicsText, SizeScalesTheBitmapCell) {
  OutTextXY(0, 0, "\xDB");  // full block
  SetTextStyle(DefaultFont, HorizDir, 3);
  OutTextXY(100, 0, "\xDB");
  const std::set<Pixel> lit = LitPixels();
  const Box small = LitBox({lit.begin(), lit.lower_bound({100, 0})});
  const Box large = LitBox({lit.lower_bound({100, 0}), lit.end()});
  EXPECT_EQ(3 * (small.right - small.left + 1), large.right - large.left + 1);
  EXPECT_EQ(3 * (small.bottom - small.top + 1), large.bottom - large.top + 1);
}

TEST_F(GraphicsText, TextIsCutAtTheEdgesNeverWrapped) {
  OutTextXY(636, 476, "\xDB\xDB");
  const Box box = LitBox(LitPixels());
  EXPECT_GE(box.left, 636);
  EXPECT_GE(box.top, 476);
  SetViewPort(100, 100, 103, 103, true);
  OutTextXY(-2, -2, "\xDB");
  for (const auto& [x, y] : LitPixels()) {
    EXPECT_TRUE((x >= 636 && y >= 476) || (x >= 100 && x <= 103 && y >= 100 && y <= 103))
        << x << "," << y;
  }
}

TEST_F(GraphicsText, ACellCutByTheBoundsShowsItsOpenPixelsInsideThem) {
  const GlyphRows glyphs = OpenGlyphs();
  constexpr int Cx = 100, Cy = 100;  // the cell's top-left corner
  std::vector<Rect> cuts;
  for (int k = 1; k < 8; ++k) {
    cuts.push_back({Cx + k, 0, Screen.x2, Screen.y2});
    cuts.push_back({0, 0, Cx + 7 - k, Screen.y2});
    cuts.push_back({0, Cy + k, Screen.x2, Screen.y2});
    cuts.push_back({0, 0, Screen.x2, Cy + 7 - k});
    cuts.push_back({Cx + k, Cy + 8 - k, Cx + 7, Cy + 7});
    cuts.push_back({Cx + 3, Cy + 2, Cx + 3 + k / 2, Cy + 2 + k});  // cut on all four sides
  }
  for (int code = 0; code < 256; ++code) {
    // Colours above 15 keep their low four bits; colour 0 is drawn too.
    const auto colour = static_cast<std::uint16_t>(code % 2 == 0 ? code % 16 : code);
    for (const Rect& cut : cuts) {
      ASSERT_NO_FATAL_FAILURE(ExpectCutText(glyphs, std::string(1, static_cast<char>(code)), Cx, Cy,
                                            cut, true, colour));
    }
  }
}

TEST_F(GraphicsText, LongTextsAreCutAtBothEndsAndAtTheScreensEdges) {
  const GlyphRows glyphs = OpenGlyphs();
  struct Case {
    int sx, sy;
    Rect viewport;
    bool clip;
  };
  const Case cases[] = {
      {48, 60, {61, 40, 145, 300}, true},  // cells cut at both ends, the rows whole
      {48, 36, {61, 40, 145, 300}, true},  // the top rows cut as well
      {-3, 100, Screen, true},             // cut by the screen's edges
      {ScreenPixelsX - 8 * 16 + 5, 100, Screen, true},
      {20, -3, Screen, true},
      {20, ScreenPixelsY - 5, Screen, true},
      {-13, 200, {100, 100, 200, 200}, false},  // clipping off: the screen bounds
      {ScreenPixelsX - 8 * 16 + 3, ScreenPixelsY - 7, {100, 100, 200, 200}, false},
  };
  for (int first = 0; first < 256; first += 16) {
    std::string text;
    for (int code = first; code < first + 16; ++code) text += static_cast<char>(code);
    for (const Case& c : cases) {
      ASSERT_NO_FATAL_FAILURE(ExpectCutText(glyphs, text, c.sx, c.sy, c.viewport, c.clip,
                                            static_cast<std::uint16_t>(first / 16)));
    }
  }
}

TEST_F(GraphicsText, LargerSizesDrawEveryOpenPixelAsASquare) {
  const GlyphRows glyphs = OpenGlyphs();
  for (const int size : {2, 3}) {
    for (int code = 0; code < 256; ++code) {
      ClearScreen();
      SetColor(9);
      SetTextStyle(DefaultFont, HorizDir, static_cast<std::uint16_t>(size));
      OutTextXY(30, 40, std::string(1, static_cast<char>(code)));
      // The cell and two pixels around it.
      for (int y = 38; y < 42 + 8 * size; ++y) {
        for (int x = 28; x < 32 + 8 * size; ++x) {
          const int col = (x - 30) / size, row = (y - 40) / size;
          const bool lit =
              x >= 30 && y >= 40 && col < 8 && row < 8 && (glyphs[code][row] & (0x80 >> col)) != 0;
          ASSERT_EQ(At(x, y), lit ? 9 : 0) << "size " << size << ", code " << code;
        }
      }
    }
  }
}

TEST_F(GraphicsText, TriplexTitleFitsTheScreenFromItsTopLeftCorner) {
  SetTextStyle(TriplexFont, HorizDir, 8);
  const int title = TextWidth("KESTREL");
  EXPECT_GE(title, 400);
  EXPECT_LE(title, 480);
  OutTextXY(70, 70, "KESTREL");
  const Box big = LitBox(LitPixels());
  EXPECT_GE(big.left, 70);  // the first glyph's side bearing lies between
  EXPECT_LE(big.left, 78);
  EXPECT_NEAR(big.top, 70, 2);
  EXPECT_LE(big.right, 70 + title);
  EXPECT_GE(big.bottom - big.top, 50);  // capitals, not a thin line of text

  ClearScreen();
  SetTextStyle(TriplexFont, HorizDir, 4);
  EXPECT_NEAR(2 * TextWidth("KESTREL"), title, 1);
  const int version = TextWidth("KESTREL Ver 2.2");
  EXPECT_LT(120 + version, ScreenPixelsX);
  MoveTo(120, 180);
  OutText("KESTREL Ver 2.2");
  EXPECT_EQ(GetX(), 120 + version);
  const Box small = LitBox(LitPixels());
  EXPECT_NEAR(small.top, 180, 2);
  EXPECT_LT(small.right, ScreenPixelsX);
  EXPECT_NEAR(2 * (small.bottom - small.top), big.bottom - big.top, 3);
}

TEST_F(GraphicsText, TriplexStrokesAreClippedAndUseTheCurrentColour) {
  SetViewPort(0, 0, 99, 479, true);
  SetColor(11);
  SetTextStyle(TriplexFont, HorizDir, 4);
  OutTextXY(60, 10, "WWW");
  const std::set<Pixel> lit = LitPixels();
  ASSERT_FALSE(lit.empty());
  for (const auto& [x, y] : lit) {
    ASSERT_LE(x, 99);
    ASSERT_EQ(At(x, y), 11);
  }
}

}  // namespace
}  // namespace kestrel::test
