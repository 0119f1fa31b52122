// Raw KISS streams as a TNC sends them to its host: frames between FEND
// bytes, FESC TFEND and FESC TFESC standing for FEND and FESC inside them, the
// first byte of each the command (low nibble, 0 for data) and the port (high
// nibble).
#include <string>

#include "heard/capturereaders.h"

namespace kestrel {

namespace {

constexpr unsigned char Fend = 0xC0;
constexpr unsigned char Fesc = 0xDB;
constexpr unsigned char Tfend = 0xDC;
constexpr unsigned char Tfesc = 0xDD;

std::string Hex(unsigned char byte) {
  constexpr char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

}  // namespace

void ReadKiss(std::string_view bytes, std::int64_t time, CaptureTally& tally,
              const FrameSink& sink) {
  std::string frame;
  int number = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Between frames: FENDs in a row are the line's idle state.
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == Fend) ++at;
    if (at == bytes.size()) return;
    ++number;
    frame.clear();
    std::string fault;
    for (; at < bytes.size() && static_cast<unsigned char>(bytes[at]) != Fend; ++at) {
      unsigned char byte = static_cast<unsigned char>(bytes[at]);
      if (byte == Fesc) {
        const unsigned char next =
            at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : Fend;
        if (next == Tfend || next == Tfesc) {
          byte = next == Tfend ? Fend : Fesc;
          ++at;
        } else if (fault.empty()) {
          fault = "FESC followed by " + Hex(next) + ", neither TFEND nor TFESC";
        }
      }
      frame.push_back(static_cast<char>(byte));
    }
    if (at == bytes.size()) {
      ++tally.Frames;
      tally.Faults.push_back({number, "the stream ends inside this frame, " +
                                          std::to_string(frame.size()) +
                                          " bytes without a closing FEND"});
      return;
    }
    if (!fault.empty()) {
      ++tally.Frames;
      tally.Faults.push_back({number, fault});
      continue;
    }
    HandOnPacket(frame, LinkTypeAx25Kiss, number, time, tally, sink);
  }
}

}  // namespace kestrel
