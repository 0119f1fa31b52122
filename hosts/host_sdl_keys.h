// The window's keys as PC key codes: what a key press of SDL means to the
// program, kept apart from the window so that it can be checked key by key.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>

namespace kestrel::host {

struct WindowKey {
  enum class Kind {
    None,              // nothing for the keyboard buffer (printable keys come as text)
    ToggleFullScreen,  // F11 or Alt+Enter: the window's own business
    Code,              // an ordinary key code
    Extended,          // 0, then `code` as the scan code
  };
  Kind kind = Kind::None;
  std::uint8_t code = 0;
};

// The meaning of a key press with the modifier state `mod`. Right Alt is AltGr
// on most European layouts: its characters arrive as text, so only left Alt
// makes Alt+letter and Alt+digit, and Ctrl with AltGr is not a control key.
WindowKey TranslateKeyDown(SDL_Keycode key, Uint16 mod);

// Whether a text input event under `mod` types its characters; false when
// the key press already gave an Alt or Ctrl key code.
bool AcceptsTextInput(Uint16 mod);

}  // namespace kestrel::host
