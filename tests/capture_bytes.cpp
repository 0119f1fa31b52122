// Captures built byte by byte for the capture reader's tests.
#include "capture_bytes.h"

namespace kestrel::test {

namespace {

// Builds radio frames and the captures that hold them as byte strings, from the inside out.
// RoutingFrame fills an info field, UiFrame sets addresses, control and protocol bytes before it,
// and the container functions wrap finished frames. Put writes the numbers of pcap and pcapng in
// the caller's byte order; the frames inside are the same in either order.
void Put(std::string& out, std::uint64_t value, int bytes, bool big_endian) {
  for (int i = 0; i < bytes; ++i) {
    const int shift = 8 * (big_endian ? bytes - 1 - i : i);
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

}  // namespace

std::string AxAddress(const std::string& call, bool last) {
  const std::size_t dash = call.find('-');
  std::string base = call.substr(0, dash);
  // Shorter calls are filled with blanks and longer ones cut, which keeps the address at 7 bytes.
  base.resize(6, ' ');
  const int ssid = dash == std::string::npos ? 0 : std::stoi(call.substr(dash + 1));
  std::string out;
  for (const char c : base) out.push_back(static_cast<char>(static_cast<unsigned char>(c) << 1));
  // The SSID must lie in 0 to 15, or it spills into the bits of 0x60. SSID 7 in a last address
  // gives 0x60 + 0x0E + 1 = 0x6F.
  out.push_back(static_cast<char>(0x60 | ssid << 1 | (last ? 1 : 0)));
  return out;
}

std::string UiFrame(const std::string& destination, const std::string& source, int pid,
                    const std::string& info) {
  return AxAddress(destination, false) + AxAddress(source, true) + '\x03' + static_cast<char>(pid) +
         info;
}

std::string RoutingFrame(const std::string& sender, const std::string& mnemonic,
                         const std::vector<RoutingEntry>& entries) {
  std::string info = "\xFF" + mnemonic;
  // The signature byte and a six-character mnemonic make 7 bytes; each entry then adds 7 + 6 + 7 +
  // 1 = 21.
  info.resize(7, ' ');
  for (const RoutingEntry& e : entries) {
    std::string m = e.Mnemonic;
    m.resize(6, ' ');
    info += AxAddress(e.Destination, false) + m + AxAddress(e.Neighbour, false) +
            static_cast<char>(e.Quality);
  }
  return UiFrame("NODES", sender, 0xCF, info);
}

std::string PcapFile(const std::vector<TimedFrame>& frames, std::uint32_t link_type,
                     bool big_endian, bool nanoseconds) {
  std::string out;
  Put(out, nanoseconds ? 0xA1B23C4D : 0xA1B2C3D4, 4, big_endian);
  Put(out, 2, 2, big_endian);
  Put(out, 4, 2, big_endian);
  Put(out, 0, 4, big_endian);
  Put(out, 0, 4, big_endian);
  Put(out, 65535, 4, big_endian);
  Put(out, link_type, 4, big_endian);
  for (const TimedFrame& f : frames) {
    Put(out, f.Time, 4, big_endian);
    // The same 500 means microseconds or nanoseconds, depending on the magic written above.
    Put(out, 500, 4, big_endian);
    Put(out, f.Bytes.size(), 4, big_endian);
    Put(out, f.Bytes.size(), 4, big_endian);
    out += f.Bytes;
  }
  return out;
}

std::string PcapngFile(const std::vector<TimedFrame>& frames, std::uint16_t link_type,
                       bool big_endian, std::uint8_t resolution) {
  std::string out;
  Put(out, 0x0A0D0D0A, 4, big_endian);
  Put(out, 28, 4, big_endian);
  Put(out, 0x1A2B3C4D, 4, big_endian);
  Put(out, 1, 2, big_endian);
  Put(out, 0, 2, big_endian);
  // All ones stand for a section of unspecified length.
  Put(out, ~0ull, 8, big_endian);
  Put(out, 28, 4, big_endian);

  // Microseconds are the format's default, so resolution 6 needs no option. Otherwise the block
  // grows by 12 bytes: option header, padded value and end mark, 4 each.
  const bool option = resolution != 6;
  const std::uint32_t idb_length = 20 + (option ? 12 : 0);
  Put(out, 1, 4, big_endian);
  Put(out, idb_length, 4, big_endian);
  Put(out, link_type, 2, big_endian);
  Put(out, 0, 2, big_endian);
  Put(out, 65535, 4, big_endian);
  if (option) {
    Put(out, 9, 2, big_endian);
    Put(out, 1, 2, big_endian);
    out += static_cast<char>(resolution);
    out += std::string(3, '\0');
    Put(out, 0, 4, big_endian);  // opt_endofopt
  }
  Put(out, idb_length, 4, big_endian);

  for (const TimedFrame& f : frames) {
    std::uint64_t stamp = f.Time;
    // The high bit selects powers of two: 3 seconds become 3072 with 0x8A, but 3000 with 3.
    if (resolution & 0x80) {
      stamp <<= resolution & 0x7F;
    } else {
      for (int i = 0; i < resolution; ++i) stamp *= 10;
    }
    // Rounds up to a multiple of 4, so 5 bytes take 8; the length fields below still give the
    // unpadded 5.
    const std::size_t padded = (f.Bytes.size() + 3) & ~std::size_t{3};
    const std::uint32_t length = static_cast<std::uint32_t>(32 + padded);
    Put(out, 6, 4, big_endian);
    Put(out, length, 4, big_endian);
    Put(out, 0, 4, big_endian);
    // The upper half comes first in both byte orders, so the stamp cannot be written as one 8-byte
    // number.
    Put(out, stamp >> 32, 4, big_endian);
    Put(out, stamp & 0xFFFFFFFF, 4, big_endian);
    Put(out, f.Bytes.size(), 4, big_endian);
    Put(out, f.Bytes.size(), 4, big_endian);
    out += f.Bytes + std::string(padded - f.Bytes.size(), '\0');
    Put(out, length, 4, big_endian);
  }
  return out;
}

std::string KissFrame(const std::string& bytes, int port, int command) {
  std::string out = "\xC0";
  out.push_back(static_cast<char>(port << 4 | command));
  for (const char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    // 0xC0 ends a frame and 0xDB starts an escape, so neither may appear bare in the data: C0 DB
    // becomes DB DC DB DD.
    if (b == 0xC0) {
      out += "\xDB\xDC";
    } else if (b == 0xDB) {
      out += "\xDB\xDD";
    } else {
      out.push_back(c);
    }
  }
  return out + "\xC0";
}

}  // namespace kestrel::test
