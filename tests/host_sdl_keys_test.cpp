// The window's key translation, key by key, with SDL's own key and modifier
// constants; the expected codes are the PC's, written out as numbers.
#include "hosts/host_sdl_keys.h"

#include <gtest/gtest.h>

namespace kestrel::host {
namespace {

using Kind = WindowKey::Kind;

// Kind::Code carries a character code, as 13 for Enter, and Kind::Extended the code of a key or
// combination that has no character. The rows also fix which modifier wins: left Alt goes before
// Ctrl, while right Alt leaves letters and digits to text input even with Ctrl held.
TEST(WindowKeys, KeyPressesGiveThePcCodes) {
  struct Case {
    const char* name;
    SDL_Keycode key;
    Uint16 mod;
    Kind kind;
    std::uint8_t code;
  };
  // Where the expected codes run in order the ends stand for the rest: Ctrl+A to Ctrl+Z are 1 to
  // 26, Alt+1 to Alt+0 are 0x78 to 0x81. F12 breaks the run of F1 to F10 and needs its own row.
  // Shift or Alt changes nothing on a function key, but either Alt turns Enter into the
  // full-screen switch.
  const Case cases[] = {
      {"F1", SDLK_F1, KMOD_NONE, Kind::Extended, 0x3B},
      {"F2", SDLK_F2, KMOD_NONE, Kind::Extended, 0x3C},
      {"F6", SDLK_F6, KMOD_NONE, Kind::Extended, 0x40},
      {"F10", SDLK_F10, KMOD_NONE, Kind::Extended, 0x44},
      {"F12", SDLK_F12, KMOD_NONE, Kind::Extended, 0x86},
      {"Shift+F1 is F1", SDLK_F1, KMOD_LSHIFT, Kind::Extended, 0x3B},
      {"Alt+F4 is F4", SDLK_F4, KMOD_LALT, Kind::Extended, 0x3E},
      {"Enter", SDLK_RETURN, KMOD_NONE, Kind::Code, 13},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, Kind::Code, 13},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, Kind::Code, 27},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, Kind::Code, 8},
      {"Tab", SDLK_TAB, KMOD_NONE, Kind::Code, 9},
      {"Up", SDLK_UP, KMOD_NONE, Kind::Extended, 0x48},
      {"Down", SDLK_DOWN, KMOD_NONE, Kind::Extended, 0x50},
      {"Left", SDLK_LEFT, KMOD_NONE, Kind::Extended, 0x4B},
      {"Right", SDLK_RIGHT, KMOD_NONE, Kind::Extended, 0x4D},
      {"Home", SDLK_HOME, KMOD_NONE, Kind::Extended, 0x47},
      {"End", SDLK_END, KMOD_NONE, Kind::Extended, 0x4F},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, Kind::Extended, 0x49},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, Kind::Extended, 0x51},
      {"Ins", SDLK_INSERT, KMOD_NONE, Kind::Extended, 0x52},
      {"Del", SDLK_DELETE, KMOD_NONE, Kind::Extended, 0x53},
      {"F11", SDLK_F11, KMOD_NONE, Kind::ToggleFullScreen, 0},
      {"left Alt+Enter", SDLK_RETURN, KMOD_LALT, Kind::ToggleFullScreen, 0},
      {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, Kind::ToggleFullScreen, 0},
      {"Alt+A", SDLK_a, KMOD_LALT, Kind::Extended, 0x1E},
      {"Alt+M", SDLK_m, KMOD_LALT, Kind::Extended, 0x32},
      {"Alt+Z", SDLK_z, KMOD_LALT | KMOD_LSHIFT, Kind::Extended, 0x2C},
      {"Alt+1", SDLK_1, KMOD_LALT, Kind::Extended, 0x78},
      {"Alt+9", SDLK_9, KMOD_LALT, Kind::Extended, 0x80},
      {"Alt+0", SDLK_0, KMOD_LALT, Kind::Extended, 0x81},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, Kind::Code, 1},
      {"right Ctrl+Z", SDLK_z, KMOD_RCTRL, Kind::Code, 26},
      {"Alt before Ctrl", SDLK_a, KMOD_LALT | KMOD_LCTRL, Kind::Extended, 0x1E},
      {"Ctrl+digit is nothing", SDLK_1, KMOD_LCTRL, Kind::None, 0},
      // AltGr: right Alt, often reported together with left Ctrl.
      {"AltGr+Q is text", SDLK_q, KMOD_RALT, Kind::None, 0},
      {"Ctrl+AltGr+Q is text", SDLK_q, KMOD_LCTRL | KMOD_RALT, Kind::None, 0},
      {"AltGr+7 is text", SDLK_7, KMOD_RALT, Kind::None, 0},
      {"a letter is text", SDLK_a, KMOD_NONE, Kind::None, 0},
      {"a digit is text", SDLK_5, KMOD_LSHIFT, Kind::None, 0},
      {"space is text", SDLK_SPACE, KMOD_NONE, Kind::None, 0},
      {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, Kind::None, 0},
      {"a lone modifier", SDLK_LALT, KMOD_LALT, Kind::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowKey key = TranslateKeyDown(c.key, c.mod);
    EXPECT_EQ(static_cast<int>(c.kind), static_cast<int>(key.kind));
    // Compared as int because GoogleTest prints a std::uint8_t as a character, which makes a
    // failure hard to read.
    EXPECT_EQ(int{c.code}, int{key.code});
  }
}

// The counterpart of the table above. Left Alt or Ctrl with a letter already gave a key there, so
// its text is refused here; AltGr gave Kind::None there, so its text has to be let through or the
// character would be lost.
TEST(WindowKeys, TextIsTypedUnlessAltOrCtrlMadeAKey) {
  struct Case {
    const char* name;
    Uint16 mod;
    bool typed;
  };
  // Right Alt is what decides: left Ctrl alone refuses text, left Ctrl together with right Alt
  // accepts it.
  for (const Case& c : {Case{"no modifier", KMOD_NONE, true}, Case{"Shift", KMOD_LSHIFT, true},
                        Case{"Caps Lock", KMOD_CAPS, true}, Case{"AltGr", KMOD_RALT, true},
                        Case{"Ctrl with AltGr", KMOD_LCTRL | KMOD_RALT, true},
                        Case{"left Alt", KMOD_LALT, false}, Case{"left Ctrl", KMOD_LCTRL, false},
                        Case{"right Ctrl", KMOD_RCTRL, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.typed, AcceptsTextInput(c.mod));
  }
}

}  // namespace
}  // namespace kestrel::host
