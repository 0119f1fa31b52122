// The keyboard buffer between the hosts and the program.
#include "platform/keyboard.h"

#include <deque>

#include "platform/host.h"

namespace kestrel {

namespace {

std::deque<std::uint8_t> buffer;

}  // namespace

bool KeyPressed() {
  // Codes already waiting skip the poll.
  if (buffer.empty()) host::PollInput();
  return !buffer.empty();
}

// Checks again after each wait, because front on an empty deque is undefined.
std::uint8_t ReadKey() {
  while (buffer.empty()) host::WaitInput();
  const std::uint8_t code = buffer.front();
  buffer.pop_front();
  return code;
}

void PushKeyCode(std::uint8_t code) { buffer.push_back(code); }

void PushExtendedKey(std::uint8_t scan_code) {
  // Taking this key needs two ReadKey calls; between them KeyPressed stays true for the scan code.
  buffer.push_back(0);
  buffer.push_back(scan_code);
}

void ClearKeyboardBuffer() { buffer.clear(); }

}  // namespace kestrel
