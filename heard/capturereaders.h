// The readers of each capture format behind ReadCapture, and what they share:
// the link-layer header of pcap's link types, and little- or big-endian words.
#pragma once

#include <cstdint>
#include <string_view>

#include "heard/capturerecords.h"

namespace kestrel {

inline constexpr std::uint32_t LinkTypeAx25 = 3;
inline constexpr std::uint32_t LinkTypeAx25Kiss = 202;

// A 16- or 32-bit word at `at` of `bytes`, which holds it; `swapped` when the
// file's byte order is big-endian.
std::uint16_t Word16(std::string_view bytes, std::size_t at, bool swapped);
std::uint32_t Word32(std::string_view bytes, std::size_t at, bool swapped);

// Hands `packet`, a record of link type `link_type` (3 or 202), to `sink` as
// frame `number`: a KISS header byte is taken off, and a KISS frame other than
// data is counted, not handed on. A record of 0 bytes is a fault.
void HandOnPacket(std::string_view packet, std::uint32_t link_type, int number, std::int64_t time,
                  CaptureTally& tally, const FrameSink& sink);

void ReadPcap(std::string_view bytes, CaptureTally& tally, const FrameSink& sink);
void ReadPcapng(std::string_view bytes, CaptureTally& tally, const FrameSink& sink);
void ReadKiss(std::string_view bytes, std::int64_t time, CaptureTally& tally,
              const FrameSink& sink);

}  // namespace kestrel
