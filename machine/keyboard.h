// The BIOS-style keyboard buffer. Hosts put key codes in; the program takes
// them out. An extended key is two codes: 0, then its scan code.
#pragma once

#include <cstdint>

namespace kestrel {

// True when a key code waits; neither waits nor consumes. With the buffer
// empty it first lets the host take in pending input.
bool KeyPressed();
// Waits for and removes the next key code, without echo.
std::uint8_t ReadKey();

// For hosts: append codes to the buffer.
void PushKeyCode(std::uint8_t code);
void PushExtendedKey(std::uint8_t scan_code);
// For hosts: the user asked to close the window. The next KeyPressed or
// ReadKey answers it by running the close routine.
void RequestClose();
// For tests: drop every waiting code and a pending close request.
void ClearKeyboardBuffer();

// The program's answer to a close request: its own end, which does not
// return. Until one is set, a close request waits unanswered.
using CloseRoutine = void (*)();
void SetCloseRoutine(CloseRoutine routine);

}  // namespace kestrel
