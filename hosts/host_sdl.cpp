// The window host: one SDL window titled KESTREL showing the screen at a
// whole-number scale, real keys and a real mouse. Everything runs on the
// program's thread from its input calls; the frame is presented from there
// when its pixels have changed, at most about 60 times a second and always
// before the program blocks waiting for input.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/host_sdl_keys.h"
#include "hosts/screenfit.h"
#include "machine/graphics.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/palette.h"
#include "runtime/commandline.h"
#include "runtime/console.h"

namespace kestrel::host {

namespace {

constexpr Uint32 FrameIntervalMs = 16;
// How long ReadKey without a window sleeps before it looks again.
constexpr int IdleWaitMs = 10;

struct SdlState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::array<Uint32, ScreenPixelsX * ScreenPixelsY> rgb{};
  std::array<std::uint8_t, ScreenPixelsX * ScreenPixelsY>
      shown{};                       // the colour numbers last presented
  std::array<Uint32, 16> colours{};  // ARGB of each colour number
  std::uint32_t presented_version = 0;
  bool needs_present = true;  // the window lost its contents (exposed, resized)
  Uint32 last_present = 0;
  std::uint16_t buttons = 0;
  std::int16_t x = 0, y = 0;
  bool cursor_visible = false;
};

SdlState Sdl;

ScreenFit CurrentFit() {
  int width = 0, height = 0;
  SDL_GetWindowSize(Sdl.window, &width, &height);
  return FitScreen(width, height);
}

void SetColours() {
  for (std::size_t n = 0; n < Sdl.colours.size(); ++n) {
    const PaletteRgb& c = StandardPalette[n];
    Sdl.colours[n] = 0xFF000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
  }
}

void Present() {
  const std::uint8_t* pixels = FramePixels();
  std::copy(pixels, pixels + Sdl.shown.size(), Sdl.shown.begin());
  for (std::size_t i = 0; i < Sdl.rgb.size(); ++i) Sdl.rgb[i] = Sdl.colours[pixels[i] & 0x0F];
  SDL_UpdateTexture(Sdl.texture, nullptr, Sdl.rgb.data(), ScreenPixelsX * 4);

  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(Sdl.renderer, &out_w, &out_h);
  const ScreenFit fit = FitScreen(out_w, out_h);
  const SDL_Rect target{fit.left, fit.top, ScreenPixelsX * fit.scale, ScreenPixelsY * fit.scale};
  SDL_SetRenderDrawColor(Sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(Sdl.renderer);
  SDL_RenderCopy(Sdl.renderer, Sdl.texture, nullptr, &target);
  SDL_RenderPresent(Sdl.renderer);

  Sdl.presented_version = FrameVersion();
  Sdl.needs_present = false;
  Sdl.last_present = SDL_GetTicks();
}

// A frame drawn again with the very pixels on show needs no present; a held
// zoom key redraws the same map at the key repeat rate.
void SkipUnchangedFrame() {
  if (Sdl.needs_present || FrameVersion() == Sdl.presented_version) return;
  if (std::equal(Sdl.shown.begin(), Sdl.shown.end(), FramePixels()))
    Sdl.presented_version = FrameVersion();
}

bool PresentPending() {
  SkipUnchangedFrame();
  return Sdl.needs_present || FrameVersion() != Sdl.presented_version;
}

// Milliseconds until a pending frame may be shown; 0 when it may be now.
Uint32 PresentDelay() {
  const Uint32 since = SDL_GetTicks() - Sdl.last_present;
  return since >= FrameIntervalMs ? 0 : FrameIntervalMs - since;
}

void PresentIfDue(bool now) {
  if (PresentPending() && (now || PresentDelay() == 0)) Present();
}

void ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(Sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(Sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Sdl.needs_present = true;
}

void KeyDown(const SDL_KeyboardEvent& event) {
  const WindowKey key = TranslateKeyDown(event.keysym.sym, event.keysym.mod);
  switch (key.kind) {
    case WindowKey::Kind::ToggleFullScreen:
      if (event.repeat == 0) ToggleFullScreen();
      break;
    case WindowKey::Kind::Code:
      PushKeyCode(key.code);
      break;
    case WindowKey::Kind::Extended:
      PushExtendedKey(key.code);
      break;
    case WindowKey::Kind::None:
      break;
  }
}

void TextInput(const SDL_TextInputEvent& event) {
  if (!AcceptsTextInput(static_cast<Uint16>(SDL_GetModState()))) return;
  for (char c : Utf8ToCp437(event.text)) PushKeyCode(static_cast<std::uint8_t>(c));
}

void MovePointer(int window_x, int window_y) {
  WindowToScreen(CurrentFit(), window_x, window_y, Sdl.x, Sdl.y);
}

std::uint16_t ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

// Handles one event; true when the button word changed, after which the
// caller stops so that the program polls the new state before the next
// change (a quick click is never lost between two polls), and after a close
// request, which the program answers before anything else.
bool HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The program answers it once the host has returned: it ends the way
      // its own end command does.
      RequestClose();
      return true;
    case SDL_KEYDOWN:
      KeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      TextInput(event.text);
      break;
    case SDL_MOUSEMOTION:
      MovePointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MovePointer(event.button.x, event.button.y);
      const std::uint16_t bit = ButtonBit(event.button.button);
      const std::uint16_t before = Sdl.buttons;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        Sdl.buttons |= bit;
      } else {
        Sdl.buttons &= static_cast<std::uint16_t>(~bit);
      }
      return Sdl.buttons != before;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Sdl.needs_present = true;
      }
      break;
    default:
      break;
  }
  return false;
}

void HandlePendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (HandleEvent(event)) return;
  }
}

// SDL falls back to drivers that show nothing when no display server is
// reachable; those count as no screen unless the user asked for one.
bool RealDisplay() {
  if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && SDL_strcmp(driver, "offscreen") != 0 &&
         SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "evdev") != 0;
}

constexpr CommandText KestrelCommand{
    "kestrel",
    "usage: kestrel [--extras [--heard HEARD [--stale-days N]]] [--desktop]\n"
    "               [FILE | --file FILE]\n"
    "       kestrel --help | --version\n",
    "\n"
    "Shows an amateur packet-radio network on a map: the digipeaters of a list,\n"
    "their interlinks, a digipeater found by call or frequency, the route with\n"
    "the fewest hops. FILE (or --file FILE) is the list read at start-up and by\n"
    "every query (default digimap.dat in the current folder).\n"
    "\n"
    "--extras  also F7 out of service, F8 route list, F9 print chart\n"
    "--heard HEARD  with --extras: F2 and F3 draw what the heard file (of\n"
    "  kestrel-heard) did not hear within --stale-days N days (default 30) of its\n"
    "  newest time in dark grey\n"
    "--desktop  as started from the desktop menu: without FILE the list is\n"
    "  $XDG_DATA_HOME/kestrel/digimap.dat (~/.local/share/kestrel/digimap.dat),\n"
    "  or the installed sample when there is none; the title screen names the\n"
    "  list, and a list that cannot be read is reported in the window. The\n"
    "  menu entry runs kestrel --desktop --extras.\n"
    "\n"
    "Keys: F1 redraw, F2 digipeaters, F3 interlinks, F4 find a call, F5 find a\n"
    "frequency, F6 route, 1-5 and 0 zoom, F10 end; F11 full screen.\n"
    "With --extras: F7 takes a digipeater out of service or back in (F6 keeps\n"
    "off it), F8 shows the last route as a table (PgDn/PgUp page it), F9 writes\n"
    "the view as a PDF chart kestrel-YYYYMMDD-HHMMSS.pdf in the current folder.\n"
    "Exit status: 0 at the end, 1 without a display, 2 for a bad command line,\n"
    "the system's error number when the list cannot be read.\n"};

}  // namespace

std::vector<std::string> Start(int argc, char** argv, const OptionReader& program_option) {
  std::vector<std::string> operands =
      ReadCommandLine(argc, argv, KestrelCommand, 1, program_option);
  // Ctrl+C in the terminal stops the program outright; only the window's
  // close button takes the program's own way out.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return operands;
}

void RefuseCommandLine(const std::string& message) {
  kestrel::RefuseCommandLine(KestrelCommand, message);
}

bool OpenScreen() {
  if (Sdl.window != nullptr) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!RealDisplay()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_Rect usable{0, 0, ScreenPixelsX, ScreenPixelsY};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    SDL_GetDisplayBounds(0, &usable);
  }
  const int scale = FitScreen(usable.w, usable.h).scale;
  Sdl.window = SDL_CreateWindow("KESTREL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                ScreenPixelsX * scale, ScreenPixelsY * scale, SDL_WINDOW_RESIZABLE);
  // The software renderer on the display server's own window surface, not
  // on one backed by OpenGL: no GL library is loaded and no GL context made,
  // which cost tens of milliseconds at start-up, and a frame shown only when
  // its pixels change needs no more. The SDL_RENDER_DRIVER and
  // SDL_FRAMEBUFFER_ACCELERATION environment variables still pick others.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (Sdl.window != nullptr) Sdl.renderer = SDL_CreateRenderer(Sdl.window, -1, 0);
  if (Sdl.renderer != nullptr) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    Sdl.texture = SDL_CreateTexture(Sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, ScreenPixelsX, ScreenPixelsY);
  }
  if (Sdl.texture == nullptr) {
    CloseScreen();
    return false;
  }
  SetColours();
  SDL_SetWindowMinimumSize(Sdl.window, ScreenPixelsX, ScreenPixelsY);
  SDL_ShowCursor(Sdl.cursor_visible ? SDL_ENABLE : SDL_DISABLE);
  SDL_StartTextInput();
  Sdl.needs_present = true;
  return true;
}

void CloseScreen() {
  if (Sdl.texture != nullptr) SDL_DestroyTexture(Sdl.texture);
  if (Sdl.renderer != nullptr) SDL_DestroyRenderer(Sdl.renderer);
  if (Sdl.window != nullptr) SDL_DestroyWindow(Sdl.window);
  Sdl.texture = nullptr;
  Sdl.renderer = nullptr;
  Sdl.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With nothing to present the wait lasts until an event comes: the main loop
// has nothing to do before then, so an idle window never wakes.
void PollInput() {
  if (Sdl.window == nullptr) return;
  PresentIfDue(false);
  if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    // With a frame waiting, sleep in the event wait only until it is due.
    SDL_Event event;
    const bool got = PresentPending()
                         ? SDL_WaitEventTimeout(&event, static_cast<int>(PresentDelay())) != 0
                         : SDL_WaitEvent(&event) != 0;
    if (got && HandleEvent(event)) return;
  }
  HandlePendingEvents();
  PresentIfDue(false);
}

void WaitInput() {
  if (Sdl.window == nullptr) {
    SDL_Delay(IdleWaitMs);
    return;
  }
  PresentIfDue(true);
  SDL_Event event;
  if (SDL_WaitEvent(&event) != 0 && !HandleEvent(event)) HandlePendingEvents();
}

MouseSituation Mouse() {
  return MouseSituation::Driver;
}

void ReadMouse(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y) {
  buttons = Sdl.buttons;
  x = Sdl.x;
  y = Sdl.y;
}

void ShowDriverCursor(bool visible) {
  Sdl.cursor_visible = visible;
  if (Sdl.window != nullptr) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace kestrel::host
