// The headless host: script lines, the one-step-per-request timing, the
// keyboard buffer behind it, the mouse driver situations and the PNG shots.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "machine/graphics.h"
#include "hosts/host_headless.h"
#include "machine/keyboard.h"
#include "machine/mousedriver.h"
#include "machine/palette.h"
#include "program_end.h"
#include "program_fixture.h"
#include "small_network.h"
#include "test_support.h"

namespace kestrel {
namespace {

using Codes = std::vector<std::uint8_t>;

// One script line and the bytes it must put in the keyboard buffer. A key without a character
// gives 0 and then its scan code, as a key read on a PC does.
struct KeyLineCase {
  const char* line;
  Codes codes;
};

TEST(HeadlessScript, KeyLinesGiveThePcKeyCodes) {
  // Key names ignore case. Ctrl with a letter gives its place in the alphabet, so Ctrl+Z is 26.
  // Only the first blank after the command word separates, so "key" with two blanks is the space
  // key; a CR at the end is dropped. A literal such as "\xC3" "D" is split because the hex escape
  // would otherwise take the D as a further digit.
  const KeyLineCase cases[] = {
      {"key F1", {0, 0x3B}},       {"key F10", {0, 0x44}},      {"key F11", {0, 0x85}},
      {"key f12", {0, 0x86}},      {"key Enter", {13}},         {"key Esc", {27}},
      {"key Backspace", {8}},      {"key Tab", {9}},            {"key Up", {0, 0x48}},
      {"key Down", {0, 0x50}},     {"key Left", {0, 0x4B}},     {"key Right", {0, 0x4D}},
      {"key Home", {0, 0x47}},     {"key End", {0, 0x4F}},      {"key PgUp", {0, 0x49}},
      {"key PgDn", {0, 0x51}},     {"key Ins", {0, 0x52}},      {"key Del", {0, 0x53}},
      {"key Alt+Q", {0, 0x10}},    {"key Alt+m", {0, 0x32}},    {"key Alt+X", {0, 0x2D}},
      {"key Ctrl+A", {1}},         {"key ctrl+z", {26}},        {"key ;", {';'}},
      {"key a", {'a'}},            {"key ö", {0x94}},           {"key  ", {' '}},
      {"key F2\r", {0, 0x3C}},     {"type Zürich ß", {'Z', 0x81, 'r', 'i', 'c', 'h', ' ', 0xE1}},
      {"type  two", {' ', 't', 'w', 'o'}},
      // Characters without a code page 437 form are dropped, and each byte
      // that starts no UTF-8 character is dropped alone.
      {"type a€b", {'a', 'b'}},
      {"type ßü", {0xE1, 0x81}},
      {"type \xC3" "D", {'D'}},
      {"type \x80\xFF" "x\xE2\x82", {'x'}},
      {"type \xF0\x9F\x98\x80!", {'!'}},
      {"type \xE2\x82" "F", {'F'}},
      {"code 0 0x3B 65 0xff", {0, 0x3B, 65, 255}},
  };
  for (const KeyLineCase& c : cases) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseScriptLine(c.line, steps, error)) << c.line << ": " << error;
    // A line gives one step however many codes it holds, so a whole typed text arrives at one
    // input request.
    ASSERT_EQ(steps.size(), 1u) << c.line;
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Keys) << c.line;
    EXPECT_EQ(steps[0].codes, c.codes) << c.line;
  }
}

TEST(HeadlessScript, BadLinesAreRefusedWithAReason) {
  // Command words are case sensitive, unlike key names, so "Key F1" fails. "key €" is refused,
  // while "type" drops such a character and goes on. A code must fit a byte, which puts 256 just
  // out of range.
  const char* bad[] = {"key Foo", "key F13",   "key",        "key Alt+;", "key Ctrl+1", "key €",
                       "type",    "code",      "code 256",   "code 0x",   "code 12a",   "code -1",
                       "mouse 1", "mouse a b", "click 1 2 3", "press up", "release",    "pass -1",
                       "pass x",  "shot",      "shot a b",   "jump 1 2",  "Key F1",     "close 1",
                       // File lines may touch plain names of the current directory only.
                       "file remove ../digimap.dat", "file remove /etc/passwd",
                       "file write digimap.dat ../secret", "file write . new.dat",
                       "file remove ..", "file remove", "file write digimap.dat",
                       "file copy a b"};
  for (const char* line : bad) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseScriptLine(line, steps, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(HeadlessScript, CommentsBlankLinesPassAndClick) {
  std::vector<ScriptStep> steps;
  std::string error;
  // "pass 0" is valid but stands for no step, so it adds nothing.
  for (const char* line : {"", "   ", "# key F1", "  # indented", "pass 0"}) {
    ASSERT_TRUE(ParseScriptLine(line, steps, error)) << line;
  }
  EXPECT_TRUE(steps.empty());

  ASSERT_TRUE(ParseScriptLine("pass", steps, error));
  ASSERT_TRUE(ParseScriptLine("pass 3", steps, error));
  ASSERT_TRUE(ParseScriptLine("click 10 -20", steps, error));
  ASSERT_TRUE(ParseScriptLine("press middle", steps, error));
  // The parser appends to steps, and a click gives two, a move with press and then a release: 1 +
  // 1 + 2 + 1 = 5. A bare pass counts 1. Buttons are bits: left is 1 and middle is 4.
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].count, 1);
  EXPECT_EQ(steps[1].count, 3);
  EXPECT_EQ(steps[2].kind, ScriptStep::Kind::MoveAndPress);
  EXPECT_EQ(steps[2].x, 10);
  EXPECT_EQ(steps[2].y, -20);
  EXPECT_EQ(steps[2].buttons, 1);
  EXPECT_EQ(steps[3].kind, ScriptStep::Kind::Release);
  EXPECT_EQ(steps[4].buttons, 4);
}

// The end of the program reaches these tests as a thrown test::ProgramEnd holding the status, so a
// test can catch it and go on.
class HeadlessHostTest : public test::ProgramFixture {
 protected:
  HeadlessHostTest() : ProgramFixture({test::Module::Headless}) {}
};

TEST_F(HeadlessHostTest, ExtendedKeyAtAKeyWaitLeavesItsScanCodePending) {
  HeadlessLoadScript("key F10\n");
  EXPECT_EQ(ReadKey(), 0);
  // The scan code is already in the buffer: no further script step runs.
  EXPECT_EQ(HeadlessPendingSteps(), 0u);
  // The script is used up, so running a further step here would end the program; the waiting code
  // prevents that.
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed());  // a test neither waits nor consumes
  EXPECT_EQ(ReadKey(), 0x44);
}

TEST_F(HeadlessHostTest, OneStepPerInputRequestWithAnEmptyBuffer) {
  HeadlessLoadScript("# start\npass 2\nclick 30 40\ntype ab\n");
  EXPECT_FALSE(KeyPressed());
  EXPECT_FALSE(KeyPressed());
  // Starting at 9 shows that ReadMouse really writes the 0. Reading the mouse runs no step, or the
  // click would already show as a 1.
  std::uint16_t buttons = 9;
  std::int16_t x = 0, y = 0;
  host::ReadMouse(buttons, x, y);
  EXPECT_EQ(buttons, 0);

  EXPECT_FALSE(KeyPressed());  // the click's move and press
  host::ReadMouse(buttons, x, y);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_FALSE(KeyPressed());  // its release
  host::ReadMouse(buttons, x, y);
  EXPECT_EQ(buttons, 0);

  // This one request puts both letters in the buffer, so the two reads below need no step.
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 'b');
}

TEST_F(HeadlessHostTest, KeyWaitRunsStepsUntilAKeyArrives) {
  HeadlessLoadScript("mouse 5 6\npress right\npass 3\ncode 65\nkey Esc\n");
  // The wait runs the move, the press, three passes and the code before it returns 65. Esc stays
  // as the one pending step. The press has no coordinates of its own, so the pointer keeps 5, 6.
  EXPECT_EQ(ReadKey(), 65);
  std::uint16_t buttons = 0;
  std::int16_t x = 0, y = 0;
  host::ReadMouse(buttons, x, y);
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(HeadlessPendingSteps(), 1u);
}

TEST_F(HeadlessHostTest, UsedUpScriptEndsTheProgramWithStatusZero) {
  HeadlessLoadScript("key a\n");
  EXPECT_EQ(ReadKey(), 'a');
  ::testing::internal::CaptureStderr();
  // Taking the last key did not end the program; the next request with an empty buffer must.
  // ADD_FAILURE is reached only if nothing was thrown.
  try {
    KeyPressed();
    ADD_FAILURE() << "the program did not end";
  } catch (const test::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "script ended\n");
}

TEST_F(HeadlessHostTest, BadScriptLineEndsWithStatusTwoAndTheLineNumber) {
  ::testing::internal::CaptureStderr();
  try {
    HeadlessLoadScript("key F1\n\nkey Foo\n");
    ADD_FAILURE() << "the program did not end";
  } catch (const test::ProgramEnd& end) {
    EXPECT_EQ(end.status, 2);
  }
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("script line 3: unknown key name 'Foo'"),
            std::string::npos);
}

// What a program finds in one state of the mouse driver. 0000:00CC is the vector of interrupt 33h,
// as 0x33 * 4 = 0xCC, with the offset first and the segment two bytes on.
struct SituationCase {
  host::MouseSituation situation;
  std::uint16_t offset, segment;  // the vector at 0000:00CC
  bool iret_at_vector;
  std::uint16_t reset_ax;         // function 0's answer
  bool reads_pointer;             // function 3 gives the host's pointer
};

TEST_F(HeadlessHostTest, MouseDriverSituations) {
  // Broken has the same vector as Driver and differs only in its answers, so the vector alone does
  // not tell whether the mouse works. Iret points at a bare interrupt return, 0xCF.
  const SituationCase cases[] = {
      {host::MouseSituation::Driver, 0x0010, 0xC800, false, 0xFFFF, true},
      {host::MouseSituation::None, 0, 0, false, 0, false},
      {host::MouseSituation::Iret, 0xFF53, 0xF000, true, 0, false},
      {host::MouseSituation::Broken, 0x0010, 0xC800, false, 0, false},
  };
  for (const SituationCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.situation));
    // Each round starts afresh, because the call counts checked at its end must hold for this
    // situation alone.
    HeadlessReset();
    ResetInt33Calls();
    HeadlessSetMouseSituation(c.situation);
    HeadlessSetMouse(123, 45, 5);
    EXPECT_EQ(PeekWord(0x0000, 0x00CC), c.offset);
    EXPECT_EQ(PeekWord(0x0000, 0x00CE), c.segment);
    EXPECT_EQ(PeekByte(0x0000, 0x00CE), c.segment & 0xFF);
    if (c.offset != 0 || c.segment != 0) {
      EXPECT_EQ(PeekByte(c.segment, c.offset) == 0xCF, c.iret_at_vector);
    }

    MouseRegisters reset;
    Int33(reset);
    EXPECT_EQ(reset.ax, c.reset_ax);

    MouseRegisters show;
    show.ax = 1;
    Int33(show);
    EXPECT_EQ(HeadlessDriverCursorVisible(), c.situation == host::MouseSituation::Driver);

    MouseRegisters read;
    read.ax = 3;
    Int33(read);
    if (c.reads_pointer) {
      // 5 is the left and middle buttons together, 1 + 4.
      EXPECT_EQ(read.bx, 5);
      EXPECT_EQ(read.cx, 123);
      EXPECT_EQ(read.dx, 45);
    } else if (c.situation == host::MouseSituation::Broken) {
      EXPECT_EQ(read.bx | read.cx | read.dx, 0);
    }
    MouseRegisters hide;
    hide.ax = 2;
    Int33(hide);
    // The same registers are used again, so function 2 must leave ax at 2 for its count to reach
    // two. Calls are counted in every situation, even with no driver.
    Int33(hide);
    EXPECT_FALSE(HeadlessDriverCursorVisible());
    EXPECT_EQ(Int33Calls(0), 1u);
    EXPECT_EQ(Int33Calls(1), 1u);
    EXPECT_EQ(Int33Calls(2), 2u);
    EXPECT_EQ(Int33Calls(3), 1u);
  }
}

TEST_F(HeadlessHostTest, VideoModeByteFollowsTheDisplay) {
  // The BIOS keeps the current video mode in this byte. Both segment forms give one address: 0x40
  // * 16 + 0x49 = 0x449.
  EXPECT_EQ(PeekByte(0x0040, 0x0049), CurrentVideoMode());
  EXPECT_EQ(PeekByte(0x0000, 0x0449), CurrentVideoMode());  // same byte, other segment
  std::int16_t driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
  ASSERT_EQ(driver, VGA);
  EXPECT_EQ(PeekByte(0x0040, 0x0049), GraphicsVideoMode);
  CloseGraph();
  EXPECT_EQ(PeekByte(0x0040, 0x0049), TextVideoMode);
}

TEST(HeadlessPng, ShotIsAnEightBitPaletteImageOfColourNumbers) {
  test::TempDir dir;
  std::vector<std::uint8_t> pixels(640 * 480);
  // 640 * 7 is a multiple of 16, so without i / 640 all rows would be equal. That term shifts each
  // row by one colour, and a row out of place shows.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16);
  const std::string path = dir.File("shot.png");
  std::string reason;
  ASSERT_TRUE(WriteIndexedPng(path, pixels.data(), 640, 480, reason)) << reason;

  const std::string bytes = test::ReadFileBytes(path);
  // Before the bit depth stand 8 bytes of signature, 8 of chunk length and name, and 4 each for
  // width and height, which puts it at 24 and the colour type at 25.
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[24], 8);  // IHDR bit depth
  EXPECT_EQ(bytes[25], 3);  // IHDR colour type: palette

  const test::IndexedImage image = test::ReadIndexedPng(path);
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  EXPECT_EQ(image.pixels, pixels);
  ASSERT_EQ(image.palette.size(), 48u);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(image.palette[i * 3], StandardPalette[i].r);
    EXPECT_EQ(image.palette[i * 3 + 1], StandardPalette[i].g);
    EXPECT_EQ(image.palette[i * 3 + 2], StandardPalette[i].b);
  }
  // The writer does not create the missing directory; it fails and hands back the system's reason.
  EXPECT_FALSE(WriteIndexedPng(dir.File("missing/shot.png"), pixels.data(), 640, 480, reason));
  EXPECT_EQ(reason, std::strerror(ENOENT));
}

TEST(HeadlessProgram, CommandLineAndScriptErrorsEndWithStatusTwo) {
  test::TempDir dir;
  const test::RunResult bad_line = test::RunHeadless(dir.Path(), "pass\nkey Nope\n");
  EXPECT_EQ(bad_line.status, 2);
  EXPECT_NE(bad_line.err.find("script line 2"), std::string::npos) << bad_line.err;

  // A step that cannot be done names its file and the reason.
  ASSERT_TRUE(test::WriteSmallNetwork(dir.Path()));
  // The line itself parses, since the folder is not looked for then. The failure comes when the
  // step runs and tries to write.
  const test::RunResult bad_shot = test::RunHeadless(dir.Path(), "shot missing/a.png\n");
  EXPECT_EQ(bad_shot.status, 2);
  EXPECT_NE(bad_shot.err.find("cannot write missing/a.png: " + std::string(std::strerror(ENOENT))),
            std::string::npos)
      << bad_shot.err;

  const test::RunResult bad_option = test::RunHeadless(dir.Path(), "", {"--mouse=wireless"});
  EXPECT_EQ(bad_option.status, 2);
  EXPECT_NE(bad_option.err.find("usage"), std::string::npos) << bad_option.err;

  const test::RunResult no_script = test::RunProgram(KESTREL_HEADLESS_EXE, {}, dir.Path());
  EXPECT_EQ(no_script.status, 2);
}

// On the map a '?' would open F5's entry and swallow the F10 behind it.
TEST(HeadlessProgram, CharactersWithoutACodePage437FormOpenNothing) {
  test::TempDir dir;
  ASSERT_TRUE(test::CopySampleDigimap(dir.Path()));
  for (const char* typed : {"\u20ac", "\xC3", "\xFF"}) {
    const test::RunResult run = test::RunHeadless(dir.Path(), std::string("key Enter\ntype ") + typed + "\nkey F10\n");
    // Status 0 would also fit a script that ran out, so the text on stdout is what proves that F10
    // ended the program.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Programmende\n") << typed;
  }
}

TEST(HeadlessProgram, TitleShotThenScriptEnd) {
  test::TempDir dir;
  ASSERT_TRUE(test::WriteSmallNetwork(dir.Path()));
  const test::RunResult run = test::RunHeadless(dir.Path(), "shot title.png\nkey Enter\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("script ended"), std::string::npos) << run.err;
  const test::IndexedImage title = test::ReadIndexedPng(dir.File("title.png"));
  ASSERT_TRUE(title.ok);
  // The yellow prompt's row band holds colour 14 and nothing of it elsewhere
  // near the top of the screen.
  int yellow_in_prompt = 0, yellow_above = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Each yellow pixel lands in one of two counts: rows 400 to 407, or all other rows, those
      // below the band included.
      if (title.At(x, y) != 14) continue;
      (y >= 400 && y < 408 ? yellow_in_prompt : yellow_above)++;
    }
  }
  EXPECT_GT(yellow_in_prompt, 0);
  EXPECT_EQ(yellow_above, 0);
}

}  // namespace
}  // namespace kestrel
