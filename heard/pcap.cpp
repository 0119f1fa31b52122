// The classic pcap format: a 24-byte file header, then records of a 16-byte
// header (seconds, micro- or nanoseconds, captured and original length) and
// the captured bytes, all in the byte order of the magic number.
#include <string>

#include "heard/capturereaders.h"

namespace kestrel {

namespace {

constexpr std::size_t FileHeaderSize = 24;
constexpr std::size_t RecordHeaderSize = 16;

}  // namespace

void ReadPcap(std::string_view bytes, CaptureTally& tally, const FrameSink& sink) {
  if (bytes.size() < FileHeaderSize) {
    tally.Faults.push_back(
        {0, "the pcap file header is cut off after " + std::to_string(bytes.size()) + " bytes"});
    return;
  }
  const bool swapped = (Word32(bytes, 0, false) >> 24) != 0xA1;
  // The upper bits of the link type field may carry FCS flags.
  const std::uint32_t link_type = Word32(bytes, 20, swapped) & 0xFFFF;
  if (link_type != LinkTypeAx25 && link_type != LinkTypeAx25Kiss) {
    tally.Faults.push_back({0, "link type " + std::to_string(link_type) +
                                   ", neither AX.25 (3) nor AX.25 with KISS (202)"});
    return;
  }
  std::size_t at = FileHeaderSize;
  for (int number = 1; at < bytes.size(); ++number) {
    const std::size_t left = bytes.size() - at;
    if (left < RecordHeaderSize) {
      tally.Faults.push_back(
          {number, "the record header is cut off after " + std::to_string(left) + " bytes"});
      return;
    }
    const std::uint32_t seconds = Word32(bytes, at, swapped);
    const std::uint32_t length = Word32(bytes, at + 8, swapped);
    at += RecordHeaderSize;
    if (length > bytes.size() - at) {
      tally.Faults.push_back({number, "a record of " + std::to_string(length) + " bytes, but " +
                                          std::to_string(bytes.size() - at) +
                                          " are left in the file"});
      return;
    }
    HandOnPacket(bytes.substr(at, length), link_type, number, seconds, tally, sink);
    at += length;
  }
}

}  // namespace kestrel
