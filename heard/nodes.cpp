// Decoding AX.25 addresses and NET/ROM routing broadcasts.
#include "heard/nodes.h"

namespace kestrel {

namespace {

// Checks an AX.25 frame from front to back and, when it is a NET/ROM routing broadcast, unpacks
// its table. DecodeFrame walks the 7-byte addresses until one carries the end bit, then looks at
// the control byte, the protocol identifier and the signature, and last at the entries. ReadCall
// and ReadMnemonic do no length checks, so each size test has to stay ahead of the reads it
// covers. The broadcast is filled in place during the last stage, so its contents count only when
// the result is Broadcast.
constexpr std::size_t AddressSize = 7;
constexpr std::size_t MaxAddresses = 10;  // destination, source, 8 digipeaters
constexpr std::size_t MnemonicSize = 6;
constexpr std::size_t EntrySize = 21;
constexpr unsigned char ControlUi = 0x03;
constexpr unsigned char PollBit = 0x10;
constexpr unsigned char PidNetRom = 0xCF;
constexpr unsigned char Signature = 0xFF;

unsigned char Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

// The call of the 7-byte address at `at`, "" when a character byte has its
// low bit set. The SSID byte's low bit is the caller's to judge.
bool ReadCall(std::string_view bytes, std::size_t at, std::string& call) {
  call.clear();
  // Characters travel shifted left by one bit: 0x96 becomes 0x4B, 'K'. The bit freed this way
  // marks the end of the address field and must be clear here.
  for (std::size_t i = 0; i < 6; ++i) {
    const unsigned char b = Byte(bytes, at + i);
    if (b & 1) return false;
    call.push_back(static_cast<char>(b >> 1));
  }
  while (!call.empty() && call.back() == ' ') call.pop_back();
  // The SSID sits in bits 1 to 4: 0x76 shifted is 0x3B, masked 11, written as "-11". Four bits
  // give at most 15, so the tens digit can only be 1.
  const int ssid = (Byte(bytes, at + 6) >> 1) & 0x0F;
  if (ssid != 0) {
    call.push_back('-');
    if (ssid >= 10) call.push_back('1');
    call.push_back(static_cast<char>('0' + ssid % 10));
  }
  return true;
}

// Takes blanks and zero bytes off the end only; those inside the text stay. The text is copied, so
// it does not depend on the frame's bytes.
void ReadMnemonic(std::string_view bytes, std::string& text) {
  while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.remove_suffix(1);
  text.assign(bytes);
}

}  // namespace

FrameKind DecodeFrame(std::string_view frame, NodesBroadcast& broadcast, std::string& damage) {
  std::string destination, source, call;
  std::size_t count = 0;
  bool last = false;
  while (!last) {
    const std::size_t at = count * AddressSize;
    if (frame.size() < at + AddressSize) {
      damage = "cut off in address " + std::to_string(count + 1) + " after " +
               std::to_string(frame.size()) + " bytes";
      return FrameKind::Damaged;
    }
    if (!ReadCall(frame, at, call)) {
      damage = "address " + std::to_string(count + 1) + " has the extension bit set in a character";
      return FrameKind::Damaged;
    }
    // The low bit of the SSID byte ends the address field. Further addresses after the source are
    // checked and counted, but their calls are dropped.
    last = (Byte(frame, at + 6) & 1) != 0;
    ++count;
    if (count == 1) destination = call;
    if (count == 2) source = call;
    if (last && count < 2) {
      damage = "the address field ends after the destination";
      return FrameKind::Damaged;
    }
    if (!last && count == MaxAddresses) {
      damage =
          "the address field does not end after " + std::to_string(MaxAddresses) + " addresses";
      return FrameKind::Damaged;
    }
  }
  std::size_t at = count * AddressSize;
  if (frame.size() <= at) {
    damage = "no control byte after the addresses";
    return FrameKind::Damaged;
  }
  // With the poll bit masked out, 0x13 and 0x03 both pass as UI. Other control values are valid
  // frames of no interest here, not damage.
  if ((Byte(frame, at) & ~PollBit) != ControlUi) return FrameKind::Other;
  if (frame.size() <= at + 1) {
    damage = "a UI frame without its protocol identifier";
    return FrameKind::Damaged;
  }
  // The size test above guarantees at + 2 is no more than the frame size, so substr does not
  // throw; a frame that ends with its identifier gives an empty view, hence the test for empty
  // before the signature is read.
  const std::string_view info = frame.substr(at + 2);
  if (Byte(frame, at + 1) != PidNetRom || destination != "NODES" || info.empty() ||
      Byte(info, 0) != Signature)
    return FrameKind::Other;

  if (info.size() < 1 + MnemonicSize) {
    damage = "a routing broadcast cut off in its header, " + std::to_string(info.size()) + " bytes";
    return FrameKind::Damaged;
  }
  if (source.empty()) {
    damage = "a routing broadcast from a blank call";
    return FrameKind::Damaged;
  }
  // Cannot wrap, as the header's 7 bytes were checked. An information field of 49 bytes leaves 42,
  // two entries; one of 7 bytes leaves 0, a broadcast without entries.
  const std::size_t table = info.size() - 1 - MnemonicSize;
  if (table % EntrySize != 0) {
    damage = "a routing broadcast with " + std::to_string(table) +
             " bytes after its header, no multiple of 21";
    return FrameKind::Damaged;
  }
  const std::size_t entries = table / EntrySize;
  if (entries > MaxNodesEntries) {
    damage = "a routing broadcast of " + std::to_string(entries) + " entries, more than 11";
    return FrameKind::Damaged;
  }
  broadcast.Sender = source;
  ReadMnemonic(info.substr(1, MnemonicSize), broadcast.Mnemonic);
  broadcast.Entries.resize(entries);
  for (std::size_t e = 0; e < entries; ++e) {
    const std::size_t start = 1 + MnemonicSize + e * EntrySize;
    NodesEntry& entry = broadcast.Entries[e];
    // An entry is the destination call at 0, its mnemonic at 7, the neighbour call at 13 and the
    // quality at 20. The SSID bytes at 6 and 19 are tested here because ReadCall leaves their low
    // bit to its caller.
    const bool calls_good =
        ReadCall(info, start, entry.Destination) && (Byte(info, start + 6) & 1) == 0 &&
        ReadCall(info, start + 13, entry.Neighbour) && (Byte(info, start + 19) & 1) == 0;
    if (!calls_good) {
      damage = "entry " + std::to_string(e + 1) + " has an extension bit set in a call";
      return FrameKind::Damaged;
    }
    if (entry.Destination.empty() || entry.Neighbour.empty()) {
      damage = "entry " + std::to_string(e + 1) + " has a blank call";
      return FrameKind::Damaged;
    }
    ReadMnemonic(info.substr(start + 7, MnemonicSize), entry.DestinationMnemonic);
    entry.Quality = Byte(info, start + 20);
  }
  return FrameKind::Broadcast;
}

}  // namespace kestrel
