// Remembered drawings: put back only when the screen, the display settings
// and the inputs are those the drawing started from, and then exactly as the
// drawing left them.
#include "machine/graphics_memo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "graphics_fixture.h"

namespace kestrel {
namespace {

class GraphicsMemoTest : public test::GraphicsTest {
 protected:
  // Reads the screen as it draws, so its result depends on the start.
  void Draw() {
    ++drawn;
    SetColor(static_cast<std::uint16_t>(GetPixel(5, 5) + 3));
    Line(0, 0, 100, 40);
    MoveTo(7, 9);
    SetFillStyle(SolidFill, 4);
  }
  static std::vector<std::uint8_t> Frame() {
    return {FramePixels(), FramePixels() + ScreenPixelsX * ScreenPixelsY};
  }
  static void Start() {
    ClearScreen();
    SetViewPort(10, 10, 300, 200, true);
    SetColor(1);
    SetFillStyle(SolidFill, 15);
    MoveTo(0, 0);
  }
  int drawn = 0;
  DrawingMemo memo;
};

TEST_F(GraphicsMemoTest, SameStartPutsBackScreenAndSettings) {
  Start();
  memo.Run({1.0L}, [&] { Draw(); });
  const std::vector<std::uint8_t> drawn_frame = Frame();
  Start();
  memo.Run({1.0L}, [&] { Draw(); });
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(Frame(), drawn_frame);
  EXPECT_EQ(GetColor(), 3);  // the pixel at (5, 5) of the viewport was 0
  EXPECT_EQ(GetX(), 7);
  EXPECT_EQ(GetY(), 9);
  // The settings are back too: the viewport and its clipping.
  PutPixel(-1, 0, 9);
  EXPECT_EQ(At(9, 10), 0);
  PutPixel(0, 0, 9);
  EXPECT_EQ(At(10, 10), 9);
}

TEST_F(GraphicsMemoTest, AnyDifferenceDrawsAgain) {
  struct Case {
    const char* what;
    void (*change)();
    long double recorded, asked;
  };
  const Case cases[] = {
      {"a pixel", [] { PutPixel(290, 190, 2); }, 1.0L, 1.0L},
      {"the colour", [] { SetColor(2); }, 1.0L, 1.0L},
      {"the position", [] { MoveTo(1, 0); }, 1.0L, 1.0L},
      {"the viewport", [] { SetViewPort(10, 10, 300, 201, true); }, 1.0L, 1.0L},
      {"the clipping", [] { SetViewPort(10, 10, 300, 200, false); }, 1.0L, 1.0L},
      {"an input", [] {}, 1.0L, 2.0L},
      {"an input's sign", [] {}, 0.0L, -0.0L},
  };
  for (const Case& c : cases) {
    DrawingMemo fresh;
    Start();
    fresh.Run({c.recorded}, [&] { Draw(); });
    drawn = 0;
    Start();
    c.change();
    fresh.Run({c.asked}, [&] { Draw(); });
    EXPECT_EQ(drawn, 1) << c.what;
  }
}

TEST_F(GraphicsMemoTest, DrawingThatLeavesIsNotRemembered) {
  Start();
  EXPECT_THROW(memo.Run({}, [&] {
    Draw();
    throw std::runtime_error("left");
  }),
               std::runtime_error);
  EXPECT_FALSE(memo.RecordedFor({}));
  Start();
  memo.Run({}, [&] { Draw(); });
  EXPECT_EQ(drawn, 2);
  EXPECT_TRUE(memo.RecordedFor({}));
  memo.Forget();
  EXPECT_FALSE(memo.RecordedFor({}));
}

}  // namespace
}  // namespace kestrel
