// The machine underneath the program. Exactly one host is linked into each
// executable: the SDL window host or the headless host, each in hosts/.
// Above machine/ only main() includes this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/commandline.h"

namespace kestrel::host {

// Called once by main() before the program's initialisation, with the
// command line. The host takes its own options and operands; every other
// option goes to `program_option`, and the operands left for the program are
// returned (at most one: the list file). --help, --version and a command line
// the host cannot make sense of end the process, as does a UsageError that
// `program_option` throws.
std::vector<std::string> Start(int argc, char** argv, const OptionReader& program_option);

// A command line the program cannot make sense of: "NAME: MESSAGE" and the
// executable's usage on standard error, then the end with status 2.
[[noreturn]] void RefuseCommandLine(const std::string& message);

// InitGraph asks for a screen; false when none can be opened.
bool OpenScreen();
// CloseGraph / TextMode: the graphics screen is gone.
void CloseScreen();

// KeyPressed found the keyboard buffer empty: take in pending input without
// blocking for long (the window host waits a few milliseconds).
void PollInput();
// ReadKey found the keyboard buffer empty: block until input arrives. Returns
// when at least one key code may have been pushed.
void WaitInput();

// What answers at interrupt 33h.
enum class MouseSituation { Driver, None, Iret, Broken };
MouseSituation Mouse();
// Function 3 of a present driver: buttons (bit 0 left, 1 right, 2 middle)
// and the pointer in 640x480 screen pixels.
void ReadMouse(std::uint16_t& buttons, std::int16_t& x, std::int16_t& y);
// Functions 1 and 2: the driver's own cursor.
void ShowDriverCursor(bool visible);

}  // namespace kestrel::host
