// The headless host's controls for in-process tests: the memory screen, the
// mouse driver situation, the pointer, and the input script. Without Start()
// the host runs with its defaults: a screen can be opened, a driver answers
// with the pointer at (0, 0) and no button down, and the script is empty, so
// the first input request that finds the keyboard buffer empty ends the
// program with "script ended" and status 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/host.h"

namespace kestrel {

// Back to the defaults above; also empties the keyboard buffer.
void HeadlessReset();

// Whether OpenScreen succeeds (false is what --no-display sets).
void HeadlessSetScreenAvailable(bool available);
void HeadlessSetMouseSituation(host::MouseSituation situation);
// The driver's pointer in screen pixels and its button word (bit 0 left,
// 1 right, 2 middle).
void HeadlessSetMouse(std::int16_t x, std::int16_t y, std::uint16_t buttons);
// The driver cursor's state as functions 1 and 2 last left it.
bool HeadlessDriverCursorVisible();

// One parsed script line. A `click` becomes two steps (move and press, then
// release), each answering one input request; `pass N` answers N requests.
// `close` presses the window's close button. `file remove NAME` and
// `file write NAME FROM` (FROM's bytes replace NAME's) change a file of the
// current directory between two steps, so tests can change digimap.dat
// during a session; both names are plain file names. No name of a `file` or
// `shot` line holds a control byte.
struct ScriptStep {
  enum class Kind { Keys, Move, Press, Release, MoveAndPress, Pass, Close, Shot, FileRemove, FileWrite };
  Kind kind = Kind::Pass;
  std::vector<std::uint8_t> codes;  // Keys: the codes pushed, 0 before a scan code
  std::int16_t x = 0, y = 0;        // Move, MoveAndPress
  std::uint16_t buttons = 0;        // Press, Release, MoveAndPress: button bits
  int count = 1;                    // Pass: requests still to answer
  std::string file;                 // Shot, FileRemove, FileWrite: the file written or removed
  std::string from;                 // FileWrite: the file whose bytes are copied
};

// Parses one script line into `steps` (appended; none for blank and `#`
// lines). On a bad line returns false with `error` saying what is wrong.
bool ParseScriptLine(const std::string& line, std::vector<ScriptStep>& steps,
                     std::string& error);

// Replaces the script with the parsed lines of `text`. A bad line writes
// "script line N: ..." to standard error and ends the program with status 2.
void HeadlessLoadScript(const std::string& text);
// Steps not yet executed (a partly answered `pass` counts as one).
std::size_t HeadlessPendingSteps();

// The script's file steps, on a plain name of the current folder. Each acts
// on a regular file only and never through a symbolic link; on a refusal it
// returns false with `reason` saying why. RemovePlainFile never removes a
// folder. CopyPlainFile gives `to` the bytes of `from` (none for an empty
// `from`); it writes no file that has a second name (a hard link) and checks
// everything (`from` readable and not `to` itself, `to` writable) before it
// changes `to`.
bool RemovePlainFile(const std::string& name, std::string& reason);
bool CopyPlainFile(const std::string& from, const std::string& to, std::string& reason);

// The longest script the host reads.
inline constexpr std::size_t MaxScriptBytes = 4 * 1024 * 1024;
// Reads the script at `path`: a regular file (links followed) of at most
// MaxScriptBytes. A FIFO or a device is refused before anything is read.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& reason);

// Writes 640x480 palette indices (row by row) as an 8-bit palette PNG with the
// standard palette; palette index = colour number. When the file cannot be
// written returns false with `reason` saying why.
bool WriteIndexedPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                     std::string& reason);
// The current frame, as the script's `shot` writes it.
bool WriteScreenPng(const std::string& path, std::string& reason);

}  // namespace kestrel
