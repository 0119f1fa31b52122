// The window's keys as PC key codes (see host_sdl_keys.h).
#include "hosts/host_sdl_keys.h"

#include "machine/scancodes.h"

namespace kestrel::host {

namespace {

// Turns one SDL key press into a WindowKey by trying meanings in a fixed order: full-screen
// toggle, left Alt with a letter or digit, Ctrl with a letter, then the named keys.
// AcceptsTextInput uses the same modifier tests, so a press that gave an Alt or Ctrl code does not
// also type its character.
constexpr WindowKey Code(std::uint8_t code) { return {WindowKey::Kind::Code, code}; }
constexpr WindowKey Extended(std::uint8_t scan) { return {WindowKey::Kind::Extended, scan}; }

WindowKey NamedKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Code(CodeEnter);
    case SDLK_ESCAPE: return Code(CodeEsc);
    case SDLK_BACKSPACE: return Code(CodeBackspace);
    case SDLK_TAB: return Code(CodeTab);
    case SDLK_F12: return Extended(ScanF12);
    case SDLK_UP: return Extended(ScanUp);
    case SDLK_DOWN: return Extended(ScanDown);
    case SDLK_LEFT: return Extended(ScanLeft);
    case SDLK_RIGHT: return Extended(ScanRight);
    case SDLK_HOME: return Extended(ScanHome);
    case SDLK_END: return Extended(ScanEnd);
    case SDLK_PAGEUP: return Extended(ScanPgUp);
    case SDLK_PAGEDOWN: return Extended(ScanPgDn);
    case SDLK_INSERT: return Extended(ScanIns);
    case SDLK_DELETE: return Extended(ScanDel);
    default: break;
  }
  // F1 to F10 have consecutive key codes and take consecutive scan codes: F3 gives ScanF1 + 2.
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    return Extended(static_cast<std::uint8_t>(ScanF1 + (key - SDLK_F1)));
  }
  return {};
}

bool AltHeld(Uint16 mod) { return (mod & KMOD_LALT) != 0; }
bool CtrlHeld(Uint16 mod) { return (mod & KMOD_CTRL) != 0 && (mod & KMOD_RALT) == 0; }

}  // namespace

WindowKey TranslateKeyDown(SDL_Keycode key, Uint16 mod) {
  // Tested first, or Alt+Enter would come out as a plain Enter; keypad Enter with Alt still does.
  if (key == SDLK_F11 || (key == SDLK_RETURN && (mod & KMOD_ALT) != 0)) {
    return {WindowKey::Kind::ToggleFullScreen, 0};
  }
  if (AltHeld(mod) && key >= SDLK_a && key <= SDLK_z) return Extended(AltLetterScan[key - SDLK_a]);
  if (AltHeld(mod) && key >= SDLK_0 && key <= SDLK_9) {
    // The table runs 1 to 9 and then 0, so Alt+5 reads index 4 and Alt+0 index 9.
    return Extended(AltDigitScan[key == SDLK_0 ? 9 : key - SDLK_1]);
  }
  if (CtrlHeld(mod) && key >= SDLK_a && key <= SDLK_z) {
    return Code(CtrlLetterCode(static_cast<char>('a' + (key - SDLK_a))));
  }
  // Printable keys are left to the text input event, so none counts twice.
  return NamedKey(key);
}

bool AcceptsTextInput(Uint16 mod) { return !AltHeld(mod) && !CtrlHeld(mod); }

}  // namespace kestrel::host
