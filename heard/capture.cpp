// Telling capture formats apart and handing on their records.
#include "heard/capture.h"

#include "heard/capturereaders.h"

namespace kestrel {

namespace {

// Recognises a capture by its first bytes and passes it to the reader for that format. The reader
// hands frames to the sink and fills in the tally, which goes back to the caller with the format
// already set. Bytes of no known format yield a single fault and no frames.
constexpr std::uint32_t PcapMicroseconds = 0xA1B2C3D4;
constexpr std::uint32_t PcapNanoseconds = 0xA1B23C4D;
constexpr std::uint32_t PcapngSectionHeader = 0x0A0D0D0A;
constexpr unsigned char Fend = 0xC0;

}  // namespace

const char* CaptureFormatName(CaptureFormat format) {
  switch (format) {
    case CaptureFormat::Pcap:
      return "pcap";
    case CaptureFormat::Pcapng:
      return "pcapng";
    case CaptureFormat::Kiss:
      return "KISS stream";
    case CaptureFormat::Unknown:
      break;
  }
  return "unknown";
}

CaptureFormat CaptureFormatOf(std::string_view bytes) {
  // Word32 reads four bytes unchecked, so shorter input may only be tested for FEND.
  if (bytes.size() >= 4) {
    // The bytes D4 C3 B2 A1 give the microsecond magic unswapped, A1 B2 C3 D4 give it swapped.
    for (const bool swapped : {false, true}) {
      const std::uint32_t magic = Word32(bytes, 0, swapped);
      if (magic == PcapMicroseconds || magic == PcapNanoseconds) return CaptureFormat::Pcap;
    }
    // The block type reads the same in both byte orders.
    if (Word32(bytes, 0, false) == PcapngSectionHeader) return CaptureFormat::Pcapng;
  }
  if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) == Fend) return CaptureFormat::Kiss;
  return CaptureFormat::Unknown;
}

CaptureTally ReadCapture(std::string_view bytes, std::int64_t untimed, const FrameSink& sink) {
  CaptureTally tally;
  tally.Format = CaptureFormatOf(bytes);
  switch (tally.Format) {
    case CaptureFormat::Pcap:
      ReadPcap(bytes, tally, sink);
      break;
    case CaptureFormat::Pcapng:
      ReadPcapng(bytes, tally, sink);
      break;
    case CaptureFormat::Kiss:
      ReadKiss(bytes, untimed, tally, sink);
      break;
    case CaptureFormat::Unknown:
      // Frame 0 marks the fault as one of the whole file.
      tally.Faults.push_back(
          {0, bytes.empty()
                  ? "an empty file"
                  : "neither pcap, pcapng nor a KISS stream (which starts with FEND, 0xC0)"});
      break;
  }
  return tally;
}

}  // namespace kestrel
