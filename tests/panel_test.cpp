// The side panel's texts, rules and legend, the strip eraser and the status
// message.
#include "screen/panel.h"
#include "screen/status.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "font_text.h"
#include "map_fixture.h"
#include "runtime/runtime.h"

namespace kestrel {
namespace {

using PanelTest = test::MapScreenTest;

// A text's top left corner in screen pixels and its palette colour. The comparison takes each text
// as 8 pixel rows high, y to y + 7.
struct Row {
  int x, y;
  std::string text;
  std::uint16_t colour;
};

// Every panel text but the credit line, with DigiCount 3 and LinkCount 1234.
// clang-format off
std::vector<Row> ExpectedRows() {
  // The free memory row reads FreeMemory() when this is called, so a match needs its first four
  // digits unchanged since DrawPanel ran.
  std::vector<Row> rows = {
      {502, 0, "KESTREL Ver 2.2", 15},       {502, 30, " ** FUNCTIONS **", 15},
      {502, 50, "F1=Redraw", 15},            {502, 60, "F2=Draw digipeater", 15},
      {502, 70, "F3=Draw Interlinks", 15},   {502, 80, "F4=Enter digicall", 15},
      {502, 90, "F5=Enter frequency", 15},   {502, 100, "F6=Autorouting", 15},
      {502, 110, "F7=", 15},                 {502, 120, "F8=", 15},
      {502, 130, "F9=Print chart", 15},      {502, 140, "F10=End", 15},
      {502, 160, " **** ZOOM ****", 15},     {502, 180, "1=Germany", 15},
      {502, 190, "2=Swiss/Austria.", 15},    {502, 200, "3=France/Spain", 15},
      {502, 210, "4=Benelux", 15},           {502, 220, "5=England", 15},
      {502, 230, "6=", 15},                  {502, 240, "7=", 15},
      {502, 250, "8=", 15},                  {502, 260, "9=", 15},
      {502, 270, "0=Europe", 15},            {502, 290, " ** Statistics **", 15},
      {502, 310, "No. of digis ", 15},       {612, 310, "3", 15},
      {502, 320, "No. of links ", 15},       {612, 320, "1234", 15},
      {502, 330, "Max. digis ", 15},         {602, 330, "1000", 15},
      {502, 340, "Max. links ", 15},         {602, 340, "2000", 15},
      {502, 360, "Free memory ", 15},        {502, 380, " * Colour code *", 15},
      {502, 400, "o = Thenet", 12},          {502, 410, "o = Flexnet", 12},
      {502, 420, "o = BBS Sys.", 10},        {502, 430, "o = Sonstige", 11},
  };
  // clang-format on
  // Six digits, cut to the first four.
  rows.push_back({602, 360, std::to_string(FreeMemory()).substr(0, 4), 15});
  return rows;
}

TEST_F(PanelTest, TextsStandAtTheirRowsInTheirColours) {
  DigiCount = 3;
  LinkCount = 1234;
  // From 100000 up the number has at least six digits, so the cut to four characters really drops
  // some.
  ASSERT_GE(FreeMemory(), 100000u);
  SetMapViewPort(false);
  DrawPanel();
  EXPECT_EQ(GetColor(), ScreenLayout.ColOther);
  const std::vector<std::uint8_t> panel = Frame();

  // The texts' pixels from the font table, on black.
  std::vector<std::uint8_t> expected(640 * 480, 0);
  std::vector<int> rows_y;
  for (const Row& r : ExpectedRows()) {
    // The mask spans columns 502 to 639, 138 to a row. For the "3" at 612,310 the top left pixel
    // of its cell is mask[110], which belongs at expected[310 * 640 + 612], index 199012.
    const std::vector<bool> mask = test::FontTextMask(502, r.y, 639, r.y + 7, r.y, {{r.x, r.text}});
    for (int dy = 0; dy < 8; ++dy) {
      for (int x = 502; x < 640; ++x) {
        // Only set pixels are written, so a number on the same row as its label, as at 310, does
        // not wipe the label out.
        if (mask[dy * 138 + (x - 502)]) expected[(r.y + dy) * 640 + x] = r.colour;
      }
    }
    rows_y.push_back(r.y);
  }

  // Compared only once all texts are in: a label's row checked inside the loop above would lack
  // the number that shares it. Each row is checked from 502 to the screen's edge, so stray pixels
  // beside a text fail too.
  for (int y : rows_y) {
    for (int dy = 0; dy < 8; ++dy) {
      for (int x = 502; x < 640; ++x) {
        const int i = (y + dy) * 640 + x;
        ASSERT_EQ(panel[i], expected[i]) << "row " << y << " at " << x << "," << y + dy;
      }
    }
  }
  // The credit line is ours to word; it must be there, in white.
  int credit = 0;
  for (int y = 10; y < 18; ++y) {
    for (int x = 502; x < 640; ++x) credit += panel[y * 640 + x] == 15;
  }
  EXPECT_GT(credit, 20);
}

TEST_F(PanelTest, RulesFrameTheMapAndDivideThePanel) {
  SetMapViewPort(false);
  DrawPanel();
  for (int y = 0; y <= 460; ++y) EXPECT_EQ(At(500, y), 15) << y;
  for (int x = 0; x < 640; ++x) EXPECT_EQ(At(x, 460), 15) << x;
  for (int y : {20, 150, 280, 370, 440}) {
    for (int x = 500; x < 640; ++x) EXPECT_EQ(At(x, y), 15) << x << "," << y;
  }
  // The land fill covers the map inside the frame and nothing else.
  EXPECT_EQ(At(0, 0), 2);
  // The last map pixel inside the corner where column 500 meets row 460.
  EXPECT_EQ(At(499, 459), 2);
  EXPECT_EQ(At(100, 470), 0);
  // Between the rule at 20 and the text at 30, where only the panel's background shows.
  EXPECT_EQ(At(510, 25), 0);
}

TEST_F(PanelTest, ClearStripTilesTheCornerBlock) {
  // last_column is x + 8 * count while the strip fits: blocks are 9 wide and step by 8, so 60 of
  // them from column 1 start at 1, 9 and so on to 473, and end at 481. The 80th would span 633 to
  // 641, so the 79th ends the strip at 633.
  struct Case {
    int x, y, count, last_column;
  };
  const Case cases[] = {
      {1, 470, 80, 633},  // the block at 633 would pass column 639 and is left out
      {1, 470, 60, 481},
      {560, 444, 4, 592},
  };
  // The nine columns of a row all differ, and so do the fifteen rows of a column, so a shifted
  // block or a wrong overlap shows up.
  auto corner = [](int bx, int by) { return static_cast<std::uint8_t>((bx + 3 * by) % 16); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    SetViewPort(0, 0, 639, 479, false);
    ClearViewPort();
    SetFillStyle(SolidFill, 5);
    // The cleared screen holds no border colour 15 to stop the fill. It must run before the corner
    // block is drawn, part of which it would paint over.
    FloodFill(300, 300, 15);
    for (int by = 0; by < 15; ++by) {
      for (int bx = 0; bx < 9; ++bx) PutPixel(bx, by, corner(bx, by));
    }
    const std::uint32_t free_before = FreeMemory();
    ClearStrip(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y),
               static_cast<std::int16_t>(c.count));
    EXPECT_EQ(FreeMemory(), free_before);
    // A strip at 470 is cut off by the bottom of the screen, so only block rows 0 to 9 can be
    // seen.
    const int last_row = std::min(c.y + 14, 479);
    for (int y = c.y - 2; y <= std::min(c.y + 16, 479); ++y) {
      for (int x = c.x - 1; x <= std::min(c.last_column + 6, 639); ++x) {
        const bool inside = x >= c.x && x <= c.last_column && y >= c.y && y <= last_row;
        // Each block overwrites the last column of the one before; the last
        // block drawn keeps its ninth column.
        const int bx = x == c.last_column ? 8 : (x - c.x) % 8;
        // In the strip of 60 from 1,470, pixel 9,470 wants corner(0, 0) = 0 and pixel 481,470
        // wants corner(8, 0) = 8.
        const std::uint8_t want = inside ? corner(bx, y - c.y) : 5;
        ASSERT_EQ(At(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST_F(PanelTest, StatusMessageReplacesTheOldTextFromColumnOne) {
  FreshMap('0');
  SetColor(4);
  OutTextXY(1, 470, "an older and much longer message text");
  ShowStatus("OK");
  const std::uint8_t sea = At(0, 0);
  // The sea must differ from the old text's 4 and the new text's 15, or leftovers would pass as
  // background.
  ASSERT_EQ(sea, 9);
  int text = 0;
  for (int y = 470; y < 480; ++y) {
    for (int x = 1; x <= 633; ++x) {
      const std::uint8_t c = At(x, y);
      // "OK" takes two cells of 8 pixels, columns 1 to 16 and rows 470 to 477. Beyond them any
      // remnant of the longer old message fails.
      if (x >= 17 || y >= 478) {
        ASSERT_EQ(c, sea) << x << "," << y;
      } else {
        ASSERT_TRUE(c == sea || c == 15) << x << "," << y;
        text += c == 15;
      }
    }
  }
  // A strip left blank would pass the loop above, so some white must be found.
  EXPECT_GT(text, 10);
  EXPECT_EQ(GetColor(), ScreenLayout.ColText);
}

}  // namespace
}  // namespace kestrel
