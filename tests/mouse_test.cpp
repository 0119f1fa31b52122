// The mouse module: click polling against the scripted driver, InRect, the
// situations without a driver, the cleanup step, and panel clicks through
// the whole program.
#include <gtest/gtest.h>

#include <vector>

#include "mouse/cursor.h"
#include "mouse/mouse.h"
#include "hosts/host_headless.h"
#include "machine/mousedriver.h"
#include "runtime/runtime.h"
#include "program_end.h"
#include "program_fixture.h"
#include "small_network.h"
#include "test_support.h"

namespace kestrel {
namespace {

using host::MouseSituation;

// Adds up the call counts of functions 0 to 3, so a total of 0 shows that not even the reset
// reached the driver. A call of a higher function would not show here.
std::uint32_t AllInt33Calls() {
  std::uint32_t total = 0;
  for (std::uint16_t f = 0; f <= 3; ++f) total += Int33Calls(f);
  return total;
}

// Gives each test a working driver that has already been reset. Tests for another situation call
// StartWith again, which begins from a fresh headless host.
class MouseTest : public test::ProgramFixture {
 protected:
  MouseTest() : ProgramFixture({test::Module::Headless, test::Module::Mouse}) {}
  void SetUp() override {
    ProgramFixture::SetUp();
    StartWith(MouseSituation::Driver);
  }
  // The counters are cleared before MouseReset, so the calls made by the reset itself are counted;
  // the failed-reset test relies on finding exactly one call of function 0.
  static void StartWith(MouseSituation situation) {
    HeadlessReset();
    HeadlessSetMouseSituation(situation);
    ResetInt33Calls();
    MouseReset();
  }
};

// One poll: the pointer and button word fed to the driver, then the state expected afterwards.
// When `click` is false, the last click position must stay that of the step before.
struct PollStep {
  std::int16_t x, y;
  std::uint16_t buttons;
  bool click;                         // MouseClicked after this poll
  std::int16_t last_x, last_y;        // LastClickX/Y after this poll
};

// A click needs a button word that is not zero and differs from the previous poll's. So 1 to 3
// counts, and 3 back to 1 counts too although a button was let go, while 3 to 3 or 1 to 0 does
// not. MouseClicked is asked after each poll, so no click is carried into the next step.
TEST_F(MouseTest, ClickIsANonZeroButtonWordThatChanged) {
  struct Case {
    const char* name;
    std::vector<PollStep> steps;
  };
  const std::vector<Case> cases = {
      {"press, hold, release", {{10, 20, 1, true, 10, 20}, {11, 21, 1, false, 10, 20},
                                {12, 22, 0, false, 10, 20}}},
      {"second button joins and leaves", {{5, 6, 1, true, 5, 6}, {7, 8, 3, true, 7, 8},
                                          {9, 10, 1, true, 9, 10}, {11, 12, 0, false, 9, 10}}},
      {"middle alone", {{3, 4, 4, true, 3, 4}}},
      {"press and release between polls", {{1, 1, 0, false, 0, 0}, {2, 2, 0, false, 0, 0}}},
      {"positions taken without limits", {{-7, 900, 2, true, -7, 900}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs zeroed click state: the fourth expects a last position of (0, 0), but the
    // third leaves (3, 4) behind.
    StartWith(MouseSituation::Driver);
    int step = 0;
    for (const PollStep& s : c.steps) {
      SCOPED_TRACE(step++);
      HeadlessSetMouse(s.x, s.y, s.buttons);
      MousePoll();
      EXPECT_EQ(s.x, MouseState.PointerX);
      EXPECT_EQ(s.y, MouseState.PointerY);
      EXPECT_EQ(s.click, MouseClicked());
      EXPECT_EQ(s.last_x, LastClickX);
      EXPECT_EQ(s.last_y, LastClickY);
    }
  }
}

TEST_F(MouseTest, TwoClicksBeforeAskingLeaveOnePendingAtTheSecondPlace) {
  HeadlessSetMouse(10, 10, 1);
  MousePoll();
  // The release must be polled. Without it the button word would stay 1 and the press at (30, 40)
  // would not count as a second click.
  HeadlessSetMouse(20, 20, 0);
  MousePoll();
  HeadlessSetMouse(30, 40, 1);
  MousePoll();
  EXPECT_TRUE(MouseClicked());
  EXPECT_FALSE(MouseClicked());
  EXPECT_EQ(30, LastClickX);
  EXPECT_EQ(40, LastClickY);
}

TEST_F(MouseTest, ResetReadsThePointerAndForgetsPendingClicks) {
  HeadlessSetMouse(100, 200, 1);
  MousePoll();
  HeadlessSetMouse(300, 400, 1);
  // The reset has to fetch (300, 400) by itself, as no poll follows the move, and it must also
  // drop the click left pending by the poll at (100, 200).
  MouseReset();
  EXPECT_TRUE(MouseState.DriverPresent);
  EXPECT_EQ(300, MouseState.PointerX);
  EXPECT_EQ(400, MouseState.PointerY);
  EXPECT_FALSE(MouseClicked());
  EXPECT_EQ(0, LastClickX);
  // The button still held counts as new, since the reset cleared PrevButtons.
  MousePoll();
  EXPECT_TRUE(MouseClicked());
}

TEST_F(MouseTest, InRectIsInclusiveAndEmptyWhenInverted) {
  struct Case {
    std::int16_t x, y, x1, y1, x2, y2;
    bool inside;
  };
  // The corners and the points one pixel outside each edge pin the inclusive limits. A rectangle
  // with x1 = 10 and x2 = 9 holds nothing, not even x = 10.
  for (const Case& c : {Case{502, 50, 502, 50, 640, 58, true}, Case{640, 58, 502, 50, 640, 58, true},
                        Case{502, 58, 502, 50, 640, 58, true}, Case{640, 50, 502, 50, 640, 58, true},
                        Case{501, 54, 502, 50, 640, 58, false}, Case{641, 54, 502, 50, 640, 58, false},
                        Case{520, 49, 502, 50, 640, 58, false}, Case{520, 59, 502, 50, 640, 58, false},
                        Case{0, 0, 502, 50, 640, 58, false}, Case{3, 3, 3, 3, 3, 3, true},
                        Case{-5, -5, -10, -10, 0, 0, true}, Case{5, 5, 10, 0, 0, 10, false},
                        Case{5, 5, 0, 10, 10, 0, false}, Case{10, 10, 10, 10, 9, 10, false}}) {
    EXPECT_EQ(c.inside, InRect(c.x, c.y, c.x1, c.y1, c.x2, c.y2))
        << "(" << c.x << "," << c.y << ") in (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << ","
        << c.y2 << ")";
  }
}

TEST_F(MouseTest, WithoutAVectorTheDriverIsNeverCalled) {
  for (MouseSituation situation : {MouseSituation::None, MouseSituation::Iret}) {
    SCOPED_TRACE(static_cast<int>(situation));
    StartWith(situation);
    EXPECT_FALSE(MouseState.DriverPresent);
    EXPECT_EQ(0, MouseState.PointerX);
    EXPECT_EQ(0, MouseState.PointerY);
    // Values other than zero tell a poll that leaves the last click alone from one that clears it.
    LastClickX = 77;
    LastClickY = 88;
    HeadlessSetMouse(10, 10, 1);
    MousePoll();
    EXPECT_FALSE(MouseClicked());
    EXPECT_EQ(77, LastClickX);
    EXPECT_EQ(88, LastClickY);
    ShowMouse();  // text mode: nothing to draw
    HideMouse();
    EXPECT_EQ(0u, AllInt33Calls());
  }
}

// The reset is tried once and its failure is remembered: the later poll makes no call, so the
// total stays 1. The centre is half the highest coordinates, rounded down: 639 / 2 = 319 and 479 /
// 2 = 239.
TEST_F(MouseTest, FailedResetPutsThePointerAtTheScreenCentre) {
  StartWith(MouseSituation::Broken);
  EXPECT_FALSE(MouseState.DriverPresent);
  EXPECT_EQ(1u, Int33Calls(0));
  EXPECT_EQ(0u, Int33Calls(3));
  EXPECT_EQ(319, MouseState.PointerX);
  EXPECT_EQ(239, MouseState.PointerY);
  HeadlessSetMouse(10, 10, 1);
  MousePoll();
  EXPECT_FALSE(MouseClicked());
  EXPECT_EQ(1u, AllInt33Calls());
}

// Records the order in which cleanup steps ran.
std::vector<int> ran;
// The head of the chain as the test found it, kept at namespace scope because EarlierStep is a
// plain function and cannot capture it.
CleanupStep before_mouse = nullptr;
// Puts its predecessor back before doing its work, as a step in the ExitProc chain must for the
// chain to move on.
void EarlierStep() {
  ExitProc = before_mouse;
  ran.push_back(1);
}

// Builds the chain MouseExit, EarlierStep, then whatever was installed before. One entry in `ran`
// and the restored ExitProc show that MouseExit passed control on.
TEST_F(MouseTest, ExitStepRunsFirstHidesTheShownCursorOnceAndHandsTheChainBack) {
  struct Case {
    bool shown;
    std::uint32_t hides;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.shown);
    ran.clear();
    before_mouse = ExitProc;
    ExitProc = EarlierStep;
    MouseInit();
    EXPECT_EQ(&MouseExit, ExitProc);
    if (c.shown) ShowMouse();
    // Drops the calls made by MouseInit and ShowMouse, leaving only those of the cleanup to be
    // counted.
    ResetInt33Calls();
    try {
      EndProgram(0);
    } catch (const test::ProgramEnd& end) {
      EXPECT_EQ(0, end.status);
    }
    EXPECT_EQ(c.hides, Int33Calls(2));
    EXPECT_EQ(c.hides, AllInt33Calls());
    EXPECT_EQ(std::vector<int>{1}, ran);
    EXPECT_EQ(before_mouse, ExitProc);
    ExitProc = before_mouse;
  }
}

// The panel lines through the whole program: a click gives the same screen
// as the key (where clicks miss is tested in mainloop_test.cpp).
class PanelClickTest : public ::testing::Test {
 protected:
  // Runs the whole program in a new directory, so no run sees another's files. Enter leaves the
  // title first, and the picture is taken after the script. The checks are EXPECT because ASSERT
  // cannot be used in a function that returns a value; callers test `ok` instead.
  test::IndexedImage Screen(const std::string& script) {
    test::TempDir dir;
    EXPECT_TRUE(test::WriteSmallNetwork(dir.Path()));
    const test::RunResult run =
        test::RunHeadless(dir.Path(), "key Enter\n" + script + "shot s.png\n", {"--mouse=driver"});
    EXPECT_EQ(0, run.status) << run.err;
    return test::ReadIndexedPng(dir.File("s.png"));
  }
};

TEST_F(PanelClickTest, EveryCommandLineActsLikeItsKey) {
  struct Case {
    const char* key;
    int y;
    // F1 and 0 would redraw the start-up map unchanged, so links or markers are drawn first for
    // them to clear.
    const char* before;   // leaves something for the command to change
    const char* typing;   // an answer that finds something
    const char* missing;  // a question that finds nothing
  };
  for (const Case& c :
       {Case{"F1", 54, "key F3\n", "", ""}, Case{"F2", 64, "", "", ""}, Case{"F3", 74, "", "", ""},
        Case{"F4", 84, "", "type db0eee\nkey Enter\n", "type xx0xx\nkey Enter\n"},
        Case{"F5", 94, "", "type 438.300\nkey Enter\n", "type 999.999\nkey Enter\n"},
        Case{"F6", 104, "", "type db0aaa\nkey Enter\ntype g4lll\nkey Enter\n",
             "type db0aaa\nkey Enter\ntype f5iii\nkey Enter\n"},
        Case{"1", 184, "", "", ""}, Case{"2", 194, "", "", ""}, Case{"3", 204, "", "", ""},
        Case{"4", 214, "", "", ""}, Case{"5", 228, "", "", ""},
        Case{"0", 270, "key F2\n", "", ""}}) {
    SCOPED_TRACE(c.key);
    const std::string before = c.before;
    const test::IndexedImage unchanged = Screen(before + "pass\n");
    const test::IndexedImage by_key = Screen(before + "key " + c.key + "\n" + c.typing);
    const test::IndexedImage by_click =
        Screen(before + "click 600 " + std::to_string(c.y) + "\n" + c.typing);
    ASSERT_TRUE(unchanged.ok && by_key.ok && by_click.ok);
    // Without this, a key and a click that both did nothing would pass as equal.
    EXPECT_FALSE(by_key.pixels == unchanged.pixels) << "the key changed nothing";
    if (*c.missing != '\0') {
      const test::IndexedImage nothing = Screen(before + "key " + c.key + "\n" + c.missing);
      ASSERT_TRUE(nothing.ok);
      EXPECT_FALSE(by_key.pixels == nothing.pixels) << "the key found nothing";
    }
    EXPECT_TRUE(by_key.pixels == by_click.pixels);
  }
}

TEST_F(PanelClickTest, ClickOnF10EndsLikeTheKey) {
  test::TempDir dir;
  ASSERT_TRUE(test::WriteSmallNetwork(dir.Path()));
  const test::RunResult run =
      test::RunHeadless(dir.Path(), "key Enter\nclick 520 144\nshot never.png\n");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find("Programmende"));
  // The shot comes after the click in the script, so no picture may exist once the click has ended
  // the program.
  EXPECT_EQ("", test::ReadFileBytes(dir.File("never.png")));
}

}  // namespace
}  // namespace kestrel
