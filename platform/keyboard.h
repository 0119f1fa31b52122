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
// For tests: drop every waiting code.
void ClearKeyboardBuffer();

}  // namespace kestrel
