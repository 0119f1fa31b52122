// NET/ROM routing broadcasts: a UI frame (control 0x03, the poll bit
// ignored) to NODES with protocol identifier 0xCF, whose information field
// is the signature 0xFF, the sender's six-character mnemonic and up to 11
// entries of 21 bytes: destination call, its mnemonic, best neighbour call,
// best quality.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

inline constexpr int MaxNodesEntries = 11;

// Calls as heard, with the SSID after a "-" when it is not 0 ("DB0FLE-7");
// mnemonics without their padding blanks.
struct NodesEntry {
  std::string Destination;
  std::string DestinationMnemonic;
  std::string Neighbour;
  int Quality = 0;  // 0-255
};

struct NodesBroadcast {
  std::string Sender;  // the frame's source address
  std::string Mnemonic;
  std::vector<NodesEntry> Entries;
};

enum class FrameKind {
  Broadcast,  // a routing broadcast, decoded
  Other,      // a well-formed frame of another kind
  Damaged     // cut off or with bad address bits: nothing of it is taken
};

// Decodes one AX.25 frame (addresses to information, no FCS). A Broadcast
// fills `broadcast`; a Damaged frame says why in `damage`. An address whose
// character bytes have the low bit set, an address field that ends too soon
// or not at all, an information field of a routing broadcast that is cut in
// its header, is no multiple of 21 bytes after it or holds more than 11
// entries, and an entry's call with the low bit set in any byte, all make
// the frame Damaged.
FrameKind DecodeFrame(std::string_view frame, NodesBroadcast& broadcast, std::string& damage);

}  // namespace kestrel
