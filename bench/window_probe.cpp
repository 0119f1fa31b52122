// Start-up of the kestrel window measured from outside, by polling the X
// server every millisecond: the time from starting the program to its title
// screen on show (the yellow prompt line presented), and from pressing Enter
// there to the map on show (the white rule at the map's right edge).
// Keys are sent with xdotool. Usage: kestrel_window_probe KESTREL
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ScreenWidth = 640, ScreenHeight = 480;
constexpr unsigned long PromptYellow = 0xFFFF55, RuleWhite = 0xFFFFFF;
constexpr auto PollEvery = std::chrono::milliseconds(1);
constexpr auto GiveUpAfter = std::chrono::seconds(5);

double MsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The first window below `under` named `name`, or 0.
Window FindWindow(Display* display, Window under, const char* name) {
  char* window_name = nullptr;
  if (XFetchName(display, under, &window_name) != 0 && window_name != nullptr) {
    const bool same = std::strcmp(window_name, name) == 0;
    XFree(window_name);
    if (same) return under;
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) found = FindWindow(display, children[i], name);
  if (children != nullptr) XFree(children);
  return found;
}

// True when a pixel of `colour` shows in the screen rectangle x, y, w, h of
// the window, the screen being fitted as the window host fits it.
bool ColourShows(Display* display, Window window, int x, int y, int w, int h, unsigned long colour) {
  XWindowAttributes a;
  if (XGetWindowAttributes(display, window, &a) == 0 || a.map_state != IsViewable) return false;
  int scale = std::min(a.width / ScreenWidth, a.height / ScreenHeight);
  if (scale < 1) scale = 1;
  const int left = (a.width - ScreenWidth * scale) / 2, top = (a.height - ScreenHeight * scale) / 2;
  XImage* image = XGetImage(display, window, left + x * scale, top + y * scale, static_cast<unsigned>(w * scale),
                            static_cast<unsigned>(h * scale), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool shows = false;
  for (int row = 0; row < h * scale && !shows; ++row) {
    for (int col = 0; col < w * scale && !shows; ++col) shows = (XGetPixel(image, col, row) & 0xFFFFFF) == colour;
  }
  XDestroyImage(image);
  return shows;
}

template <typename Test>
bool PollUntil(Test test) {
  const Clock::time_point start = Clock::now();
  while (!test()) {
    if (Clock::now() - start > GiveUpAfter) return false;
    std::this_thread::sleep_for(PollEvery);
  }
  return true;
}

void SendKey(Window window, const char* key) {
  const std::string command = "xdotool windowfocus " + std::to_string(window) + " key " + key + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "xdotool failed: %s\n", key);
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s KESTREL\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);  // windows may vanish while they are looked at
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (freopen("/dev/null", "w", stdout) == nullptr || freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }
  Window window = 0;
  // Looked for anew each time: a window may be replaced while it starts.
  const bool titled = PollUntil([&] {
    window = FindWindow(display, DefaultRootWindow(display), "KESTREL");
    return window != 0 && ColourShows(display, window, 100, 400, 200, 8, PromptYellow);
  });
  const double to_title = MsSince(start);
  bool mapped = false;
  double to_map = 0;
  if (titled) {
    const Clock::time_point key = Clock::now();
    SendKey(window, "Return");
    mapped = PollUntil([&] { return ColourShows(display, window, 500, 100, 1, 1, RuleWhite); });
    to_map = MsSince(key);
    SendKey(window, "F10");
  }
  int status = 0;
  if (!mapped) kill(child, SIGTERM);
  waitpid(child, &status, 0);
  XCloseDisplay(display);
  if (!titled || !mapped) {
    std::fprintf(stderr, "the %s never showed\n", titled ? "map" : "title");
    return 1;
  }
  std::printf("%.1f %.1f\n", to_title, to_map);
  return 0;
}
