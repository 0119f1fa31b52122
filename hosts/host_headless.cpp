// The headless host: a memory screen, the mouse driver situation chosen on the
// command line, and input from a script. One script step runs each time the
// program asks for input with the keyboard buffer empty.
#include "hosts/host_headless.h"

#include <cstdio>
#include <deque>
#include <sstream>
#include <string_view>

#include "machine/host.h"
#include "machine/keyboard.h"
#include "runtime/commandline.h"
#include "runtime/console.h"
#include "runtime/runtime.h"

namespace kestrel {

namespace {

// Stands in for screen, mouse and input devices with one global state that a script changes step
// by step. Start reads the options and queues the script; from then on each PollInput or WaitInput
// call runs one step, which pushes keys, changes the mouse, acts on files or asks for the program
// to close. The program sees the effects through the keyboard buffer, ReadMouse and the other host
// functions. When the steps run out, the next request for input ends the program with status 0.
struct HeadlessState {
  bool screen_available = true;
  host::MouseSituation situation = host::MouseSituation::Driver;
  std::int16_t x = 0, y = 0;
  std::uint16_t buttons = 0;
  bool cursor_visible = false;
  std::deque<ScriptStep> script;
};

// Shared by the host functions and the Headless ones, so a setting made through either is seen by
// both. HeadlessReset brings it back to the defaults.
HeadlessState State;

// The message can quote script text and file names, so control characters are escaped before they
// reach the terminal.
[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "kestrel-headless: %s\n", ControlsEscaped(message).c_str());
  EndProgram(2);
}

void RunNextStep() {
  if (State.script.empty()) {
    std::fputs("script ended\n", stderr);
    EndProgram(0);
  }
  // A reference into the queue, since Pass counts down in place. It must not be used after the pop
  // at the end.
  ScriptStep& step = State.script.front();
  switch (step.kind) {
    case ScriptStep::Kind::Keys:
      // All codes of the step go into the buffer at once, so one request for input can deliver
      // several keys.
      for (std::uint8_t code : step.codes) PushKeyCode(code);
      break;
    case ScriptStep::Kind::Move:
      State.x = step.x;
      State.y = step.y;
      break;
    case ScriptStep::Kind::MoveAndPress:
      State.x = step.x;
      State.y = step.y;
      // Position and button change in the same step, so the program cannot see the press at the
      // old place.
      State.buttons |= step.buttons;
      break;
    case ScriptStep::Kind::Press:
      // Adds to the buttons already held: with 1 down, pressing 2 gives 3, and releasing 1 then
      // leaves 2.
      State.buttons |= step.buttons;
      break;
    case ScriptStep::Kind::Release:
      State.buttons &= static_cast<std::uint16_t>(~step.buttons);
      break;
    case ScriptStep::Kind::Pass:
      // Returns without the pop while requests remain: a count of 3 uses up three requests, the
      // third of which removes the step.
      if (--step.count > 0) return;
      break;
    case ScriptStep::Kind::Close:
      RequestClose();
      break;
    case ScriptStep::Kind::Shot: {
      std::string reason;
      // A step that fails ends the run with status 2, so a later step does not work on a missing
      // or outdated file.
      if (!WriteScreenPng(step.file, reason)) Fail("cannot write " + step.file + ": " + reason);
      break;
    }
    case ScriptStep::Kind::FileRemove: {
      std::string reason;
      if (!RemovePlainFile(step.file, reason)) Fail("cannot remove " + step.file + ": " + reason);
      break;
    }
    case ScriptStep::Kind::FileWrite: {
      std::string reason;
      if (!CopyPlainFile(step.from, step.file, reason)) {
        Fail("cannot write " + step.file + " from " + step.from + ": " + reason);
      }
      break;
    }
  }
  State.script.pop_front();
}

// Used for reading the options and for both kinds of refusal, so they share the same usage text. A
// new option needs a line here as well as a branch in Start.
constexpr CommandText HeadlessCommand{
    "kestrel-headless",
    "usage: kestrel-headless [--mouse=driver|none|iret|broken] [--no-display] [--extras]\n"
    "                        [--heard HEARD [--stale-days N]] [--desktop] SCRIPT\n"
    "                        [FILE | --file FILE]\n"
    "       kestrel-headless --help | --version\n",
    "\n"
    "Runs KESTREL with a memory screen and its input read from SCRIPT, one line\n"
    "each time the program asks for input; \"shot NAME.png\" lines write the screen.\n"
    "FILE (or --file FILE) is the digipeater list read at start-up and by every\n"
    "query (default digimap.dat in the current folder).\n"
    "\n"
    "--mouse=WHAT  what answers as the mouse driver: a driver (the default), none,\n"
    "  an interrupt return, or a driver whose reset fails\n"
    "--no-display  the screen cannot be opened\n"
    "--extras  also F7 out of service, F8 route list, F9 print chart\n"
    "--heard HEARD  with --extras: F2 and F3 draw what the heard file did not hear\n"
    "  within --stale-days N days (default 30) of its newest time in dark grey\n"
    "--desktop  as started from the desktop menu (see kestrel --help)\n"
    "\n"
    "Exit status: the program's own; 2 for a bad command line or script.\n"};

}  // namespace

// The keyboard buffer is kept outside State, so keys pushed by an earlier script have to be
// cleared separately.
void HeadlessReset() {
  State = HeadlessState{};
  ClearKeyboardBuffer();
}

void HeadlessSetScreenAvailable(bool available) {
  State.screen_available = available;
}
void HeadlessSetMouseSituation(host::MouseSituation situation) {
  State.situation = situation;
}

// Sets the buttons as a whole, unlike the script's press and release steps, which change single
// bits.
void HeadlessSetMouse(std::int16_t x, std::int16_t y, std::uint16_t buttons) {
  State.x = x;
  State.y = y;
  State.buttons = buttons;
}

bool HeadlessDriverCursorVisible() {
  return State.cursor_visible;
}

// Parses every line before the queue is touched, then replaces what was left of an earlier script
// instead of adding to it.
void HeadlessLoadScript(const std::string& text) {
  std::deque<ScriptStep> script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::vector<ScriptStep> steps;
    std::string error;
    if (!ParseScriptLine(line, steps, error)) {
      Fail("script line " + std::to_string(number) + ": " + error);
    }
    // A line may give several steps. They are queued singly, so each takes its own request for
    // input.
    script.insert(script.end(), steps.begin(), steps.end());
  }
  State.script = std::move(script);
}

// A Pass step counts as one until its last request has been used up.
std::size_t HeadlessPendingSteps() {
  return State.script.size();
}

namespace host {

// Tries this host's own options first and hands the others to `program_option`, whose answer is
// passed on. The script is loaded before returning, so the first request for input already finds
// its steps.
std::vector<std::string> Start(int argc, char** argv, const OptionReader& program_option) {
  const std::vector<std::string> operands = ReadCommandLine(
      argc, argv, HeadlessCommand, 2, [&](std::string_view arg, OptionValues& values) {
        if (arg == "--no-display") {
          State.screen_available = false;
        } else if (arg == "--mouse=driver") {
          State.situation = MouseSituation::Driver;
        } else if (arg == "--mouse=none") {
          State.situation = MouseSituation::None;
        } else if (arg == "--mouse=iret") {
          State.situation = MouseSituation::Iret;
        } else if (arg == "--mouse=broken") {
          State.situation = MouseSituation::Broken;
        } else {
          return program_option(arg, values);
        }
        return true;
      });
  // Must come before operands[0] is read.
  if (operands.empty()) RefuseCommandLine(HeadlessCommand, "no script given");
  const std::string& script_path = operands[0];
  std::string text, reason;
  if (!ReadScriptFile(script_path, text, reason))
    Fail("cannot read script " + script_path + ": " + reason);
  HeadlessLoadScript(text);
  // The script's path is the host's own affair; the program gets what follows it, so "a.txt
  // my.dat" gives "my.dat" alone.
  return {operands.begin() + 1, operands.end()};
}

// Lets the program refuse an argument with only a message, while the usage text comes from this
// host.
void RefuseCommandLine(const std::string& message) {
  kestrel::RefuseCommandLine(HeadlessCommand, message);
}

// Only reports the setting, so --no-display or HeadlessSetScreenAvailable must take effect before
// this call.
bool OpenScreen() {
  return State.screen_available;
}
void CloseScreen() {}

void PollInput() {
  RunNextStep();
}
// Does not block: as in PollInput, running a step is what makes input arrive, and waiting for
// anything else would hang.
void WaitInput() {
  RunNextStep();
}

MouseSituation Mouse() {
  return State.situation;
}

// Reading changes nothing, so repeated calls between two steps give the same values.
void ReadMouse(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y) {
  buttons = State.buttons;
  x = State.x;
  y = State.y;
}

// Nothing is drawn; the flag is kept for HeadlessDriverCursorVisible to report.
void ShowDriverCursor(bool visible) {
  State.cursor_visible = visible;
}

}  // namespace host

}  // namespace kestrel
