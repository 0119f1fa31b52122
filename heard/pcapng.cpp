// The pcapng format: blocks of type, length, body and the length again, in
// the byte order the section header's magic number gives. Interface blocks
// give the link type and the time resolution of the packet blocks after them.
#include <string>
#include <vector>

#include "heard/capturereaders.h"

namespace kestrel {

namespace {

// Walks a capture block by block and passes the AX.25 packets to HandOnPacket with their frame
// number and time in seconds. The byte order and the interface table belong to the current section
// and are set anew by each section header, and packet blocks look up their link type and time
// resolution in that table. A fault in the block structure ends the reading, since the start of
// the next block is then unknown; a fault within a packet block is noted and costs that packet
// only.
constexpr std::uint32_t SectionHeader = 0x0A0D0D0A;
constexpr std::uint32_t InterfaceDescription = 1;
constexpr std::uint32_t ObsoletePacket = 2;
constexpr std::uint32_t SimplePacket = 3;
constexpr std::uint32_t EnhancedPacket = 6;
constexpr std::uint32_t ByteOrderMagic = 0x1A2B3C4D;
constexpr std::uint16_t OptionTimeResolution = 9;

struct Interface {
  std::uint32_t LinkType = 0;
  std::uint8_t Resolution = 6;  // if_tsresol: 10^-6 s unless an option says otherwise
};

// Whole seconds of a timestamp of `resolution` units (if_tsresol: the
// high bit set for a power of two, clear for a power of ten).
std::int64_t Seconds(std::uint64_t stamp, std::uint8_t resolution) {
  const unsigned exponent = resolution & 0x7F;
  // A shift by 64 or more is undefined in C++, and a 64-bit stamp in such units is under one
  // second anyway. Resolution 0x8A means units of 2^-10 s, so a stamp of 2560 gives 2.
  if (resolution & 0x80) return exponent >= 64 ? 0 : static_cast<std::int64_t>(stamp >> exponent);
  // 10^19 is the largest power of ten that fits in 64 bits; with finer units any stamp is less
  // than a second.
  if (exponent > 19) return 0;
  std::uint64_t units = 1;
  for (unsigned i = 0; i < exponent; ++i) units *= 10;
  return static_cast<std::int64_t>(stamp / units);
}

// The interface's time resolution from the options of its block's body.
std::uint8_t TimeResolution(std::string_view options, bool swapped) {
  std::size_t at = 0;
  // The subtraction relies on `at` not passing the end. Block lengths are checked to be multiples
  // of 4, so the options are too, and rounding up a length that fits cannot overshoot.
  while (options.size() - at >= 4) {
    const std::uint16_t code = Word16(options, at, swapped);
    const std::uint16_t length = Word16(options, at + 2, swapped);
    if (code == 0 || length > options.size() - at - 4) break;
    if (code == OptionTimeResolution && length == 1)
      return static_cast<std::uint8_t>(options[at + 4]);
    // Values are padded to 4 bytes: a length of 1 moves on by 8, a length of 4 also by 8, a length
    // of 5 by 12.
    at += 4 + ((length + 3u) & ~3u);
  }
  return 6;
}

}  // namespace

void ReadPcapng(std::string_view bytes, CaptureTally& tally, const FrameSink& sink) {
  bool swapped = false;
  std::vector<Interface> interfaces;
  int number = 1;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t left = bytes.size() - at;
    if (left < 12) {
      tally.Faults.push_back({number, "a block cut off after " + std::to_string(left) + " bytes"});
      return;
    }
    // Can be read before the byte order is known: the section header's type has the same four
    // bytes in both directions.
    const std::uint32_t type = Word32(bytes, at, false);
    if (type == SectionHeader) {
      const std::uint32_t magic = Word32(bytes, at + 8, false);
      if (magic != ByteOrderMagic && Word32(bytes, at + 8, true) != ByteOrderMagic) {
        tally.Faults.push_back({number, "a section header without the byte-order magic"});
        return;
      }
      swapped = magic != ByteOrderMagic;
      // Interface numbers start from 0 again in each section.
      interfaces.clear();
    }
    const std::uint32_t length = Word32(bytes, at + 4, swapped);
    // Type and two lengths make 12 bytes. A smaller value would wrap the body size below, and a
    // length of 0 would keep the loop on this block for good.
    if (length < 12 || length % 4 != 0 || length > left) {
      tally.Faults.push_back({number, "a block of " + std::to_string(length) + " bytes, but " +
                                          std::to_string(left) + " are left in the file"});
      return;
    }
    const std::string_view body = bytes.substr(at + 8, length - 12);
    const std::uint32_t block = swapped ? Word32(bytes, at, true) : type;
    // Moves on before the body is looked at, so every `continue` below goes to the next block.
    at += length;
    if (block == InterfaceDescription) {
      // Ends the reading, because leaving this interface out would shift the numbers of those
      // after it.
      if (body.size() < 8) {
        tally.Faults.push_back(
            {number, "an interface block of " + std::to_string(length) + " bytes"});
        return;
      }
      interfaces.push_back({Word16(body, 0, swapped), TimeResolution(body.substr(8), swapped)});
      continue;
    }
    if (block != EnhancedPacket && block != SimplePacket && block != ObsoletePacket) continue;

    // Only packet blocks take a number. A structural fault therefore carries the number the next
    // packet would have had.
    const int frame = number++;
    std::uint32_t iface = 0;
    std::uint64_t stamp = 0;
    std::string_view packet;
    if (block == SimplePacket) {
      if (body.size() < 4) {
        tally.Faults.push_back({frame, "a packet block of " + std::to_string(length) + " bytes"});
        ++tally.Frames;
        continue;
      }
      // This block holds only the original length, and substr stops at the end of the body when
      // that is larger. It has no interface or time, so interface 0 and stamp 0 stand.
      packet = body.substr(4, Word32(body, 0, swapped));
    } else {
      // Both blocks: interface, time high and low, captured and original length.
      constexpr std::size_t head = 20;
      if (body.size() < head) {
        tally.Faults.push_back({frame, "a packet block of " + std::to_string(length) + " bytes"});
        ++tally.Frames;
        continue;
      }
      // The obsolete block has a 16-bit interface number followed by a drop count, which a 32-bit
      // read would mix in.
      iface = block == EnhancedPacket ? Word32(body, 0, swapped) : Word16(body, 0, swapped);
      stamp = static_cast<std::uint64_t>(Word32(body, 4, swapped)) << 32 | Word32(body, 8, swapped);
      const std::uint32_t captured = Word32(body, 12, swapped);
      // The body was found to hold the 20-byte head, so the subtraction cannot wrap.
      if (captured > body.size() - head) {
        tally.Faults.push_back({frame, "a packet of " + std::to_string(captured) +
                                           " bytes in a block of " + std::to_string(length)});
        ++tally.Frames;
        continue;
      }
      packet = body.substr(head, captured);
    }
    // Also catches a simple packet that comes before any interface block of its section.
    if (iface >= interfaces.size()) {
      tally.Faults.push_back(
          {frame, "a packet of interface " + std::to_string(iface) + ", which no block describes"});
      ++tally.Frames;
      continue;
    }
    const Interface& i = interfaces[iface];
    if (i.LinkType != LinkTypeAx25 && i.LinkType != LinkTypeAx25Kiss) {
      tally.Faults.push_back({frame, "link type " + std::to_string(i.LinkType) +
                                         ", neither AX.25 (3) nor AX.25 with KISS (202)"});
      ++tally.Frames;
      continue;
    }
    HandOnPacket(packet, i.LinkType, frame, Seconds(stamp, i.Resolution), tally, sink);
  }
}

}  // namespace kestrel
