// The text entry field: what is stored, what is echoed, what is erased.
#include "screen/entry.h"

#include <gtest/gtest.h>

#include "map_fixture.h"
#include "runtime/runtime.h"
#include "screen/status.h"

namespace kestrel {
namespace {

// Feeds key codes to the text field and checks both the string it leaves and the pixels it draws.
// Enter queues the codes and then runs ReadField on them. The echo tests call PromptScreen first,
// because CellShows and CellBlank compare the field's cells with a plain ground. CellShows itself
// draws on the screen, so whole frames are compared without it in between.
class EntryTest : public test::MapScreenTest {
 protected:
  static constexpr int FieldX = 200, FieldY = 300;

  // The map, with the field's row erased as a prompt's ClearStrip leaves it.
  static void PromptScreen() {
    FreshMap('0');
    ClearStrip(1, FieldY, 60);
  }

  // ReadField edits `text` in place and accepts at most 7 characters, so the last of the eight
  // default blanks stays. Free memory is measured once the codes are queued, so only the call
  // itself counts.
  static std::string Enter(const std::vector<std::uint8_t>& codes, std::string text = "        ") {
    for (std::uint8_t c : codes) PushKeyCode(c);
    const std::uint32_t free_before = FreeMemory();
    SetColor(15);
    ReadField(FieldX, FieldY, text, 7);
    EXPECT_EQ(FreeMemory(), free_before);
    return text;
  }

  // The 8x8 cell of character k of the field against the same character
  // drawn on its own on the same ground.
  static bool CellShows(int k, std::uint8_t code) {
    // An earlier call may have left its character here, so the comparison cell is cleared first.
    ClearStrip(300, 400, 1);
    SetColor(15);
    OutTextXY(300, 400, std::string(1, static_cast<char>(code)));
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        if (At(FieldX + 8 * k + dx, FieldY + dy) != At(300 + dx, 400 + dy)) return false;
      }
    }
    return true;
  }
  static bool CellBlank(int k) {
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        if (At(FieldX + 8 * k + dx, FieldY + dy) != At(0, 0)) return false;
      }
    }
    return true;
  }
};

constexpr std::uint8_t Bs = 8, Cr = 13, Esc = 27;

TEST_F(EntryTest, StoresWhatWasTyped) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> codes;
    std::string text;
  };
  // With eight letters typed H is dropped, so Backspace removes G and leaves ABCDEF. F1 arrives as
  // 0 and 0x3B: the 0 is ignored and 0x3B is stored as a semicolon.
  const Case cases[] = {
      {"eighth ignored", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', Cr}, "ABCDEFG "},
      {"Backspace after the eighth", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', Bs, Cr}, "ABCDEF  "},
      {"Backspace first", {Bs, Bs, 'X', Cr}, "X       "},
      {"two, Backspace, Enter", {'D', 'B', Bs, Cr}, "D       "},
      {"F1 enters ;", {0, 0x3B, Cr}, ";       "},
      {"cursor keys and Delete", {0, 'H', 0, 'K', 0, 'S', Cr}, "HKS     "},
      {"high codes", {0x84, 0xE1, 0xFF, Cr}, "\x84\xE1\xFF     "},
      {"Esc keeps it", {'a', 'b', Esc}, "ab      "},
      {"control codes ignored", {9, 1, 127, 'Q', Cr}, "\x7FQ      "},
  };
  for (const Case& c : cases) EXPECT_EQ(Enter(c.codes), c.text) << c.name;
}

TEST_F(EntryTest, BackspaceRestoresTheCallersFill) {
  // B and C give way to the fill's own 2 and 3, not to blanks.
  EXPECT_EQ(Enter({'A', 'B', 'C', Bs, Bs, Cr}, "12345678"), "A2345678");
}

TEST_F(EntryTest, EchoesAcceptedCharactersOnly) {
  PromptScreen();
  Enter({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', Cr});
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(CellShows(k, static_cast<std::uint8_t>('A' + k))) << k;
  EXPECT_TRUE(CellBlank(7));
}

TEST_F(EntryTest, HighCodesAreEchoed) {
  PromptScreen();
  Enter({0x84, 0xDB, Cr});
  EXPECT_TRUE(CellShows(0, 0x84));
  EXPECT_TRUE(CellShows(1, 0xDB));
}

TEST_F(EntryTest, BackspaceErasesTheCellWithTheCornerGround) {
  PromptScreen();
  Enter({'W', 'M', Bs, Cr});
  EXPECT_TRUE(CellShows(0, 'W'));
  EXPECT_TRUE(CellBlank(1));
}

TEST_F(EntryTest, BackspaceBeforeAnyCharacterDrawsNothing) {
  PromptScreen();
  // Taken after the prompt is drawn, so a later difference can only come from the field.
  const std::vector<std::uint8_t> before = Frame();
  EXPECT_EQ(Enter({Bs, Bs, Cr}), "        ");
  EXPECT_EQ(Frame(), before);
}

}  // namespace
}  // namespace kestrel
