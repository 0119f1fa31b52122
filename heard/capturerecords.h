// What the capture readers hand on and count: one AX.25 frame with its
// number and time, the faults found, the tally of a capture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

enum class CaptureFormat { Pcap, Pcapng, Kiss, Unknown };

// One AX.25 frame of a capture: addresses, control, PID and information,
// without a KISS byte and without the frame check sequence.
struct CapturedFrame {
  int Number = 0;          // 1-based in the capture, as tshark counts them
  std::int64_t Time = 0;   // seconds since 1970 UTC, fractions cut off
  std::string_view Bytes;  // valid during the call it is handed to
};

// A frame, or the file from one frame on, that could not be read. Frame 0
// means the file as a whole.
struct CaptureFault {
  int Frame = 0;
  std::string Text;
};

struct CaptureTally {
  CaptureFormat Format = CaptureFormat::Unknown;
  int Frames = 0;   // frames read, handed on or not
  int NotData = 0;  // KISS frames other than data frames (TNC commands), not handed on
  std::vector<CaptureFault> Faults;
};

using FrameSink = std::function<void(const CapturedFrame&)>;

}  // namespace kestrel
