// Captures built byte by byte for the tests of the capture reader, without
// the reader's own code: AX.25 addresses and frames, NET/ROM routing
// broadcasts, and the pcap, pcapng and KISS containers around them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::test {

// A call ("DB0FLE-7") as a 7-byte AX.25 address; `last` sets the extension
// bit of the SSID byte.
std::string AxAddress(const std::string& call, bool last);

struct RoutingEntry {
  std::string Destination, Mnemonic, Neighbour;
  int Quality;
};

// A UI frame from `source` to `destination` with protocol identifier `pid`
// and `info`.
std::string UiFrame(const std::string& destination, const std::string& source, int pid,
                    const std::string& info);
// A routing broadcast of `sender` with `mnemonic` and `entries`.
std::string RoutingFrame(const std::string& sender, const std::string& mnemonic,
                         const std::vector<RoutingEntry>& entries);

struct TimedFrame {
  std::uint32_t Time;
  std::string Bytes;  // for link type 202 with its KISS byte
};

// pcap with 24-byte header and 16-byte records; `big_endian` writes the other
// byte order, `nanoseconds` the magic of nanosecond times.
std::string PcapFile(const std::vector<TimedFrame>& frames, std::uint32_t link_type,
                     bool big_endian = false, bool nanoseconds = false);
// pcapng: a section header, one interface description of `link_type` (with
// if_tsresol `resolution` when not 6) and enhanced packet blocks.
std::string PcapngFile(const std::vector<TimedFrame>& frames, std::uint16_t link_type,
                       bool big_endian = false, std::uint8_t resolution = 6);
// One KISS frame: FEND, the command byte, the escaped bytes, FEND.
std::string KissFrame(const std::string& bytes, int port = 0, int command = 0);

}  // namespace kestrel::test
