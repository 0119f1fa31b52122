// The keyboard buffer between the hosts and the program.
#include "machine/keyboard.h"

#include <deque>

#include "machine/host.h"

namespace kestrel {

namespace {

std::deque<std::uint8_t> buffer;
bool close_requested = false;
CloseRoutine close_routine = nullptr;

// Runs after every call into the host, outside its event handling.
void AnswerCloseRequest() {
  if (!close_requested || close_routine == nullptr) return;
  close_requested = false;
  close_routine();
}

}  // namespace

bool KeyPressed() {
  if (buffer.empty()) host::PollInput();
  AnswerCloseRequest();
  return !buffer.empty();
}

std::uint8_t ReadKey() {
  while (buffer.empty()) {
    host::WaitInput();
    AnswerCloseRequest();
  }
  const std::uint8_t code = buffer.front();
  buffer.pop_front();
  return code;
}

void PushKeyCode(std::uint8_t code) { buffer.push_back(code); }

void PushExtendedKey(std::uint8_t scan_code) {
  buffer.push_back(0);
  buffer.push_back(scan_code);
}

void RequestClose() { close_requested = true; }

void ClearKeyboardBuffer() {
  buffer.clear();
  close_requested = false;
}

void SetCloseRoutine(CloseRoutine routine) { close_routine = routine; }

}  // namespace kestrel
