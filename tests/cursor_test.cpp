// The software arrow: where it lands, how it combines with the screen, what
// the saved block holds across redraws and hides, and the first map of the
// whole program in each driver situation.
#include <gtest/gtest.h>

#include <vector>

#include "mouse/cursor.h"
#include "mouse/mouse.h"
#include "machine/graphics.h"
#include "hosts/host_headless.h"
#include "machine/mousedriver.h"
#include "runtime/runtime.h"
#include "program_end.h"
#include "screen/layout.h"
#include "program_fixture.h"
#include "small_network.h"
#include "test_support.h"

namespace kestrel {
namespace {

using host::MouseSituation;
using Frame = std::vector<std::uint8_t>;

Frame CurrentFrame() {
  return Frame(FramePixels(), FramePixels() + ScreenPixelsX * ScreenPixelsY);
}

// Gives every pixel of the screen a colour that depends on `seed`, so that
// both the kept and the cleared bits of the masks show.
void PaintPattern(int seed) {
  for (int y = 0; y < ScreenPixelsY; ++y) {
    for (int x = 0; x < ScreenPixelsX; ++x) PutPixel(x, y, (x * 3 + y * 5 + seed) % 16);
  }
}

// `under` with the arrow put on it with its box corner at (bx, by).
Frame WithArrow(const Frame& under, int bx, int by) {
  Frame out = under;
  const CursorShape& arrow = CursorShapes[1];
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      std::uint8_t& p = out[(by + r) * ScreenPixelsX + bx + c];
      const bool keep = (arrow.ScreenMask[r] >> (15 - c)) & 1u;
      const bool paint = (arrow.CursorMask[r] >> (15 - c)) & 1u;
      p = static_cast<std::uint8_t>((keep ? p : 0) | (paint ? 15 : 0));
    }
  }
  return out;
}

class CursorTest : public test::ProgramFixture {
 protected:
  CursorTest()
      : ProgramFixture({test::Module::Headless, test::Module::Screen, test::Module::Mouse}) {}
  // Paints the pattern on the open screen and resets the mouse on it.
  static Frame StartOnScreen(MouseSituation situation) {
    HeadlessSetMouseSituation(situation);
    PaintPattern(0);
    ResetInt33Calls();
    MouseReset();
    return CurrentFrame();
  }
};

TEST_F(CursorTest, ArrowSitsByThePointerWithBlackOutlineAndWhiteBody) {
  struct Case {
    MouseSituation situation;
    int tip_x, tip_y;
    std::uint32_t driver_calls;
  };
  for (const Case& c : {Case{MouseSituation::None, 1, 1, 0}, Case{MouseSituation::Iret, 1, 1, 0},
                        Case{MouseSituation::Broken, 320, 240, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.situation));
    const Frame under = StartOnScreen(c.situation);
    ShowMouse();
    EXPECT_EQ(0, FramePixels()[c.tip_y * ScreenPixelsX + c.tip_x]);
    EXPECT_EQ(15, FramePixels()[(c.tip_y + 1) * ScreenPixelsX + c.tip_x + 1]);
    EXPECT_TRUE(CurrentFrame() == WithArrow(under, c.tip_x, c.tip_y));
    EXPECT_EQ(0, CursorState.ShowCount);
    EXPECT_TRUE(CursorState.CursorShown);
    EXPECT_EQ(c.driver_calls, Int33Calls(0) + Int33Calls(1) + Int33Calls(2) + Int33Calls(3));
    Restart();
  }
}

TEST_F(CursorTest, ShowingAgainChangesNothingAndBuildsNoNewImages) {
  StartOnScreen(MouseSituation::None);
  ShowMouse();
  const Frame shown = CurrentFrame();
  const std::uint32_t free_after_first = FreeMemory();
  ShowMouse();
  EXPECT_TRUE(CurrentFrame() == shown);
  EXPECT_EQ(free_after_first, FreeMemory());
}

TEST_F(CursorTest, RedrawsKeepTheFirstSavedPictureUnderTheArrow) {
  const Frame first = StartOnScreen(MouseSituation::None);
  ShowMouse();
  for (int redraw = 1; redraw <= 2; ++redraw) {
    PaintPattern(redraw);  // a redraw paints over the cursor, which stays "shown"
    const Frame repainted = CurrentFrame();
    ShowMouse();
    Frame expected = repainted;
    for (int r = 0; r < 16; ++r) {
      for (int c = 0; c < 16; ++c) {
        const int i = (1 + r) * ScreenPixelsX + 1 + c;
        expected[i] = WithArrow(first, 1, 1)[i];
      }
    }
    EXPECT_TRUE(CurrentFrame() == expected) << "after redraw " << redraw;
  }
}

TEST_F(CursorTest, HideTakesTheCountBelowZeroAndShowsTheSavedBlock) {
  const Frame under = StartOnScreen(MouseSituation::None);
  ShowMouse();
  ShowMouse();
  HideMouse();
  EXPECT_EQ(-1, CursorState.ShowCount);
  EXPECT_FALSE(CursorState.CursorShown);
  EXPECT_TRUE(CurrentFrame() == under);

  HideMouse();
  EXPECT_EQ(-2, CursorState.ShowCount);
  EXPECT_TRUE(CurrentFrame() == under);

  // Without a driver every show draws, whatever the count.
  ShowMouse();
  EXPECT_EQ(-1, CursorState.ShowCount);
  EXPECT_TRUE(CurrentFrame() == WithArrow(under, 1, 1));
}

TEST_F(CursorTest, TextModeDrawsAndAllocatesNothing) {
  CloseGraph();
  HeadlessSetMouseSituation(MouseSituation::None);
  MouseReset();  // the display is not open: any drawing would end the program
  ASSERT_TRUE(MouseState.TextDisplay);
  const std::uint32_t free_before = FreeMemory();
  EXPECT_NO_THROW({
    ShowMouse();
    ShowMouse();
    HideMouse();
  });
  EXPECT_EQ(free_before, FreeMemory());
  EXPECT_EQ(0, CursorState.ImageBytes);
}

TEST_F(CursorTest, HidingAfterTheDisplayClosedDrawsNothing) {
  StartOnScreen(MouseSituation::None);
  ShowMouse();
  CloseGraph();
  EXPECT_NO_THROW(HideMouse());
  EXPECT_EQ(-1, CursorState.ShowCount);
}

TEST_F(CursorTest, ResetWithAVectorPutsTheBlockBackAndReleasesTheImages) {
  const Frame under = StartOnScreen(MouseSituation::Broken);
  const std::uint32_t free_before = FreeMemory();
  ShowMouse();
  EXPECT_LT(FreeMemory(), free_before);
  MouseReset();
  EXPECT_TRUE(CurrentFrame() == under);
  EXPECT_EQ(free_before, FreeMemory());
  EXPECT_EQ(0, CursorState.ImageBytes);
}

TEST_F(CursorTest, ImagesThatDoNotFitEndWithError203) {
  StartOnScreen(MouseSituation::None);
  const std::size_t hog_bytes = FreeMemory() - ImageSize(0, 0, 15, 15) / 2;
  void* hog = HeapAlloc(hog_bytes);
  try {
    ShowMouse();
    ADD_FAILURE() << "the cursor images fitted";
  } catch (const test::ProgramEnd& end) {
    EXPECT_EQ(203, end.status);
  }
  HeapFree(hog, hog_bytes);
  MarkCursorImagesAbsent();  // none of them was allocated
}

// The first map of the whole program: the driver's own cursor is not part of
// the frame, so the driver run shows the map that the arrow must lie over.
TEST(CursorProgramTest, ArrowLiesOverTheFirstMapWithoutADriver) {
  auto first_map = [](const std::string& mouse) {
    test::TempDir dir;
    EXPECT_TRUE(test::WriteSmallNetwork(dir.Path()));
    const test::RunResult run =
        test::RunHeadless(dir.Path(), "key Enter\nshot s.png\nkey F10\n", {"--mouse=" + mouse});
    EXPECT_EQ(0, run.status) << mouse << ": " << run.err;
    EXPECT_NE(std::string::npos, run.out.find("Programmende")) << mouse;
    return test::ReadIndexedPng(dir.File("s.png"));
  };
  const test::IndexedImage map = first_map("driver");
  ASSERT_TRUE(map.ok);
  for (const auto& [mouse, tip] : {std::pair{"none", 1}, std::pair{"iret", 1}}) {
    const test::IndexedImage shot = first_map(mouse);
    ASSERT_TRUE(shot.ok);
    EXPECT_TRUE(shot.pixels == WithArrow(map.pixels, tip, tip)) << mouse;
  }
  const test::IndexedImage broken = first_map("broken");
  ASSERT_TRUE(broken.ok);
  EXPECT_TRUE(broken.pixels == WithArrow(map.pixels, 320, 240));
}

}  // namespace
}  // namespace kestrel
