// What the capture readers share: words in either byte order, and the
// records of pcap's two link types handed on as AX.25 frames.
#include "heard/capturereaders.h"

namespace kestrel {

std::uint16_t Word16(std::string_view bytes, std::size_t at, bool swapped) {
  const auto b = [&](std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return swapped ? static_cast<std::uint16_t>(b(0) << 8 | b(1))
                 : static_cast<std::uint16_t>(b(1) << 8 | b(0));
}

std::uint32_t Word32(std::string_view bytes, std::size_t at, bool swapped) {
  const auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return swapped ? b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)
                 : b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

void HandOnPacket(std::string_view packet, std::uint32_t link_type, int number, std::int64_t time,
                  CaptureTally& tally, const FrameSink& sink) {
  ++tally.Frames;
  if (packet.empty()) {
    tally.Faults.push_back({number, "a record of 0 bytes"});
    return;
  }
  if (link_type == LinkTypeAx25Kiss) {
    if ((static_cast<unsigned char>(packet[0]) & 0x0F) != 0) {
      ++tally.NotData;
      return;
    }
    packet.remove_prefix(1);
  }
  sink(CapturedFrame{number, time, packet});
}

}  // namespace kestrel
