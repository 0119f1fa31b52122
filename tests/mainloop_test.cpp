// Command dispatch of the main loop: keys, panel clicks, their order, the
// shared key-code space and the end of the program.
#include "app/mainloop.h"

#include <gtest/gtest.h>

#include "map/markers.h"
#include "font_text.h"
#include "map_fixture.h"
#include "runtime/textfile.h"
#include "small_network.h"
#include "test_support.h"

namespace kestrel {
namespace {

class MainLoopTest : public test::MapScreenTest {
 protected:
  void SetUp() override {
    MapScreenTest::SetUp();
    FreshMap('0');
    AddDigi("DB0AAA ", " 1", 10.0L, 51.0L);  // inside Europe and Germany
  }

  // Runs the loop with `script` as input and, when `click` is set, the left
  // button pressed at (x, y) before the first pass. The end status.
  static int Run(const std::string& script, bool click = false, std::int16_t x = 0,
                 std::int16_t y = 0) {
    HeadlessLoadScript(script);
    MouseReset();  // no button held over from an earlier run
    if (click) HeadlessSetMouse(x, y, 1);
    return RunToEnd(MainLoop);
  }

  static bool MapHasOnly(std::initializer_list<std::uint8_t> colours) {
    for (int y = 0; y < 460; ++y) {
      for (int x = 0; x < 500; ++x) {
        if (std::find(colours.begin(), colours.end(), At(x, y)) == colours.end()) return false;
      }
    }
    return true;
  }
  static bool IsView(char key) {
    const GeoWindow now = ViewWindow;
    SetView(ViewRowForKey(key));
    const bool same = now.LonMin == ViewWindow.LonMin && now.LatMax == ViewWindow.LatMax;
    ViewWindow = now;
    return same;
  }
};

TEST_F(MainLoopTest, KeysOfTheSharedCodeSpace) {
  struct Case {
    const char* script;
    char start, view;
  };
  const Case cases[] = {
      {"key 1", '0', '1'},
      {"key 5", '0', '5'},
      {"key Alt+N", '0', '1'},
      {"key Alt+B", '1', '0'},
      {"code 0 0x35", '0', '5'},
      {"key 0", '3', '0'},
      {"key 1\nkey 2\nkey 3", '0', '3'},
  };
  for (const Case& c : cases) {
    FreshMap(c.start);
    EXPECT_EQ(Run(c.script), 0) << c.script;
    EXPECT_TRUE(GraphicsOpen()) << c.script;
    EXPECT_TRUE(IsView(c.view)) << c.script;
  }
}

TEST_F(MainLoopTest, SemicolonRedrawsLikeF1) {
  for (const char* script : {"key ;", "key F1"}) {
    FreshMap('0');
    PutPixel(250, 1, 4);  // in the sea
    Run(script);
    EXPECT_EQ(At(250, 1), 9) << script;
  }
}

TEST_F(MainLoopTest, LessThanMarksTheDigisLikeF2) {
  Run("key <");
  EXPECT_EQ(At(ProjectX(10.0L) + 2, ProjectY(51.0L)), 12);
}

TEST_F(MainLoopTest, F7F8F9AndTheirLettersAnswerNotImplemented) {
  for (const char* script : {"key F7", "key F8", "key F9", "key A", "key B", "key C"}) {
    SCOPED_TRACE(script);
    FreshMap('0');
    const std::vector<std::uint8_t> before = Frame();
    Run(script);
    const std::vector<std::uint8_t> after = Frame();
    // Above the status line nothing changes; on it, the message in white over
    // blocks of 9x15 pixels copied from the screen's corner, one every 8
    // pixels from column 1; the last that fits the screen ends at column 633.
    const std::vector<bool> text =
        test::FontTextMask(0, 470, 639, 479, 470, {{1, "Noch nicht implementiert"}});
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        std::uint8_t want = before[y * 640 + x];
        if (y >= 470 && x >= 1 && x <= 633) {
          want = before[(y - 470) * 640 + (x == 633 ? 8 : (x - 1) % 8)];
        }
        if (y >= 470 && text[(y - 470) * 640 + x]) want = 15;
        ASSERT_EQ(want, after[y * 640 + x]) << x << "," << y;
      }
    }
  }
}

TEST_F(MainLoopTest, AClickAndAKeyInOnePassActInTableOrder) {
  // The click on "F2=Draw digipeater" comes before key 1 in the table: the
  // markers are drawn on Europe and then cleared by the zoom, leaving only
  // the number field. The other way round the marker would stand on Germany.
  EXPECT_EQ(Run("key 1", true, 520, 64), 0);
  EXPECT_TRUE(IsView('1'));
  EXPECT_TRUE(MapHasOnly({2, 9, 15}));
  int number = 0;
  for (int y = 444; y < 452; ++y) {
    for (int x = 560; x < 568; ++x) number += At(x, y) == 15;
  }
  EXPECT_GT(number, 5);
}

// A click inside a command line's rectangle does what its key does; anywhere
// else on the panel (gaps between lines, lines without a command, headings)
// it does nothing. A stray pixel in the sea shows any redraw.
TEST_F(MainLoopTest, PanelClicksHitOnlyTheirRectangles) {
  struct Case {
    std::int16_t x, y;
    const char* key;  // the line's key, or nullptr where a click does nothing
  };
  const Case cases[] = {
      {502, 60, "F2"},     {639, 68, "F2"},     {640, 70, "F3"},     {520, 78, "F3"},
      {520, 59, nullptr},  {520, 69, nullptr},  {520, 79, nullptr},  {520, 89, nullptr},
      {520, 99, nullptr},  {520, 110, nullptr}, {520, 114, nullptr}, {520, 120, nullptr},
      {520, 130, nullptr}, {520, 30, nullptr},  {520, 34, nullptr},  {520, 164, nullptr},
      {520, 230, nullptr}, {520, 234, nullptr}, {520, 310, nullptr}, {520, 400, nullptr},
  };
  auto start = [] {
    FreshMap('0');
    PutPixel(250, 1, 4);
    return Frame();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const std::vector<std::uint8_t> before = start();
    Run("pass 1", true, c.x, c.y);
    const std::vector<std::uint8_t> clicked = Frame();
    if (c.key == nullptr) {
      EXPECT_TRUE(clicked == before);
      continue;
    }
    start();
    Run(std::string("key ") + c.key);
    EXPECT_FALSE(Frame() == before) << "the key changed nothing";
    EXPECT_TRUE(Frame() == clicked);
  }
}

TEST_F(MainLoopTest, ClicksLeftOfThePanelGoToTheMapQuery) {
  // Without a list file the map query's file access fails; a panel click
  // never gets there.
  test::TempDir dir;
  test::ScopedCurrentDir in(dir.Path());
  struct Case {
    std::int16_t x, y;
    bool query;
  };
  const Case cases[] = {{100, 200, true}, {100, 470, true},  {500, 100, true},
                        {501, 10, true},  {502, 470, false}, {600, 300, false}};
  for (const Case& c : cases) {
    bool query_ran = false;
    try {
      Run("pass 1", true, c.x, c.y);
    } catch (const FileError& failure) {
      query_ran = failure.Place == "IdentifyDigiByClick (opening digimap.dat)";
    }
    EXPECT_EQ(query_ran, c.query) << c.x << "," << c.y;
  }
}

TEST_F(MainLoopTest, F10AndUpperCaseDCloseTheGraphicsAndEnd) {
  struct Case {
    const char* script;
    bool click;
  };
  const Case cases[] = {{"key F10", false}, {"key D", false}, {"pass 1", true}};
  for (const Case& c : cases) {
    HeadlessReset();
    OpenGraphics();
    EXPECT_EQ(Run(c.script, c.click, 560, 144), 0) << c.script;
    EXPECT_FALSE(GraphicsOpen()) << c.script;
    EXPECT_EQ(CurrentVideoMode(), TextVideoMode) << c.script;
    // The script is left unfinished: F10 ended the loop in its own pass.
    HeadlessLoadScript("");
  }
}

TEST_F(MainLoopTest, LowerCaseDIsNoCommand) {
  EXPECT_EQ(Run("key d"), 0);
  EXPECT_TRUE(GraphicsOpen());
}

// The window's close button ends the program the way F10 does, wherever the
// program waits for input: at the title, in the main loop, in a text entry.
TEST(MainLoopProgram, TheCloseButtonEndsLikeF10Everywhere) {
  test::TempDir dir;
  ASSERT_TRUE(test::WriteSmallNetwork(dir.Path()));
  for (const char* script : {"close\nkey Enter\n", "key Enter\nclose\nkey 1\n",
                             "key Enter\nkey F4\ntype DB0\nclose\ntype AAA\n",
                             "key Enter\nkey F6\ntype DB0AAA\nkey Enter\nclose\nkey Enter\n"}) {
    const test::RunResult r = test::RunHeadless(dir.Path(), script);
    EXPECT_EQ(r.status, 0) << script;
    EXPECT_EQ(r.out, "Programmende\n") << script;
    EXPECT_EQ(r.err.find("script ended"), std::string::npos) << script << r.err;
  }
}

TEST(MainLoopProgram, DEndsTheProgramWithProgrammende) {
  test::TempDir dir;
  ASSERT_TRUE(test::WriteSmallNetwork(dir.Path()));
  const test::RunResult r = test::RunHeadless(dir.Path(), "key Enter\nkey D\nkey 1\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Programmende\n");
  EXPECT_EQ(r.err.find("script ended"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kestrel
