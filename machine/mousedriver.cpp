// Interrupt 33h and the few bytes of PC low memory the mouse module reads.
// Low memory is modelled only where it is read: the interrupt 33h vector, the
// first byte of the handler it points to, and the video-mode byte.
#include "machine/mousedriver.h"

#include <array>

#include "machine/graphics.h"
#include "machine/host.h"

namespace kestrel {

namespace {

constexpr std::uint32_t VectorAddress = 0x00CC;   // 0000:00CC, offset then segment
constexpr std::uint32_t VideoModeAddress = 0x0449;  // 0040:0049

// Where the vector points in each situation: a driver's entry (a far jump
// opcode, EAh) or a bare interrupt return (CFh) in the BIOS segment.
constexpr std::uint16_t DriverSegment = 0xC800, DriverOffset = 0x0010;
constexpr std::uint16_t IretSegment = 0xF000, IretOffset = 0xFF53;
constexpr std::uint8_t FarJumpOpcode = 0xEA;
constexpr std::uint8_t IretOpcode = 0xCF;

constexpr std::uint16_t DriverInstalled = 0xFFFF;
constexpr std::uint16_t DriverButtons = 3;

std::array<std::uint32_t, 256> calls{};

std::uint32_t Linear(std::uint16_t segment, std::uint16_t offset) {
  return ((static_cast<std::uint32_t>(segment) << 4) + offset) & 0xFFFFF;
}

struct Vector {
  std::uint16_t segment, offset;
  std::uint8_t first_byte;
};

Vector CurrentVector() {
  switch (host::Mouse()) {
    case host::MouseSituation::None:
      return {0, 0, 0};
    case host::MouseSituation::Iret:
      return {IretSegment, IretOffset, IretOpcode};
    case host::MouseSituation::Driver:
    case host::MouseSituation::Broken:
      break;
  }
  return {DriverSegment, DriverOffset, FarJumpOpcode};
}

}  // namespace

void Int33(MouseRegisters& regs) {
  if (regs.ax < calls.size()) ++calls[regs.ax];
  const host::MouseSituation situation = host::Mouse();
  // Without a vector the machine would jump into nowhere; an interrupt
  // return leaves every register as it was.
  if (situation == host::MouseSituation::None || situation == host::MouseSituation::Iret) return;
  const bool working = situation == host::MouseSituation::Driver;
  switch (regs.ax) {
    case 0:
      regs.ax = working ? DriverInstalled : 0;
      regs.bx = working ? DriverButtons : 0;
      break;
    case 1:
    case 2:
      if (working) host::ShowDriverCursor(regs.ax == 1);
      break;
    case 3: {
      std::uint16_t buttons = 0;
      std::int16_t x = 0, y = 0;
      if (working) host::ReadMouse(buttons, x, y);
      regs.bx = buttons;
      regs.cx = static_cast<std::uint16_t>(x);
      regs.dx = static_cast<std::uint16_t>(y);
      break;
    }
    default:
      break;
  }
}

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
  const std::uint32_t address = Linear(segment, offset);
  const Vector vector = CurrentVector();
  if (address >= VectorAddress && address < VectorAddress + 4) {
    const std::uint16_t word = address < VectorAddress + 2 ? vector.offset : vector.segment;
    return static_cast<std::uint8_t>((address & 1) == 0 ? word & 0xFF : word >> 8);
  }
  if (address == VideoModeAddress) return CurrentVideoMode();
  if ((vector.segment != 0 || vector.offset != 0) && address == Linear(vector.segment, vector.offset)) {
    return vector.first_byte;
  }
  return 0;
}

std::uint16_t PeekWord(std::uint16_t segment, std::uint16_t offset) {
  const std::uint8_t low = PeekByte(segment, offset);
  const std::uint8_t high = PeekByte(segment, static_cast<std::uint16_t>(offset + 1));
  return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t Int33Calls(std::uint16_t function) {
  return function < calls.size() ? calls[function] : 0;
}

void ResetInt33Calls() { calls.fill(0); }

}  // namespace kestrel
