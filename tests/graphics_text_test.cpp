// Text output in the 8x8 and the triplex font.
#include <algorithm>

#include "graphics_fixture.h"

namespace kestrel::test {
namespace {

using GraphicsText = GraphicsTest;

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
    EXPECT_TRUE((x >= 636 && y >= 476) || (x >= 100 && x <= 103 && y >= 100 && y <= 103)) << x << "," << y;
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
