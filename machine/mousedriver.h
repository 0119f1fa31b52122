// The resident mouse driver behind software interrupt 33h, and the two PC
// system areas the mouse module reads: the interrupt vector table and the
// BIOS data area.
#pragma once

#include <cstdint>

namespace kestrel {

struct MouseRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// Issues interrupt 33h with the registers as given; the driver's answer comes
// back in them (functions 0 to 3 of the standard interface).
void Int33(MouseRegisters& regs);

// Reads of the PC's low memory: the vector of interrupt 33h at 0000:00CCh,
// the byte it points to, and the current-video-mode byte at 0040:0049h.
std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);
std::uint16_t PeekWord(std::uint16_t segment, std::uint16_t offset);

// For tests: how many times interrupt 33h was issued, per function number.
std::uint32_t Int33Calls(std::uint16_t function);
void ResetInt33Calls();

}  // namespace kestrel
