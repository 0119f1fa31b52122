// Capture files of AX.25 frames as a receiver records them: pcap and pcapng
// (link type 3, AX.25, and 202, AX.25 behind a KISS header byte) and raw KISS
// byte streams from a TNC, told apart by their first bytes, never by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "heard/capturerecords.h"

namespace kestrel {

// "pcap", "pcapng", "KISS stream", "unknown".
const char* CaptureFormatName(CaptureFormat format);

// pcap and pcapng by their magic numbers in either byte order; a KISS stream
// starts with FEND (0xC0). Anything else is Unknown.
CaptureFormat CaptureFormatOf(std::string_view bytes);

// Hands every AX.25 frame of `bytes` to `sink` in order. Frames of a KISS
// stream, which carries no times, get `untimed`. A damaged record is counted
// in the tally's faults and passed over; a record whose length runs past the
// end, an unknown link type or an unknown format ends the reading there.
CaptureTally ReadCapture(std::string_view bytes, std::int64_t untimed, const FrameSink& sink);

}  // namespace kestrel
