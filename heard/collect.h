// What the routing broadcasts of captures told, gathered capture by capture:
// the directed links heard, the mnemonics of the calls, and what was passed
// over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "heard/capture.h"
#include "heard/heardfile.h"
#include "heard/nodes.h"

namespace kestrel {

// One capture file as read.
struct CaptureSummary {
  std::string Name;
  CaptureTally Tally;
  long Broadcasts = 0;  // routing broadcasts decoded
  long Other = 0;       // well-formed frames of other kinds, passed over
};

struct HeardNetwork {
  // One per directed link S -> N: N is the best neighbour of an entry in a
  // broadcast of S, or S was heard by the receiving station N. In the order
  // first heard.
  std::vector<HeardLink> Links;
  // call -> its latest mnemonic, of senders and destinations
  std::unordered_map<std::string, std::string> Mnemonics;
  std::vector<CaptureSummary> Captures;
  std::unordered_map<std::string, std::size_t> LinkIndex;  // "FROM TO" -> position in Links
};

// Adds one broadcast of `time` to `heard`. Each best neighbour of the
// broadcast makes one link from the sender, counted once however many
// entries name it. Its quality is that of the entry whose destination is the
// neighbour itself (the link's own quality) or, without such an entry, the
// best quality of the entries through it, which the link's cannot be below.
// A `station` ("" for none) adds the link station -> sender, quality 0.
void AddBroadcast(const NodesBroadcast& broadcast, std::int64_t time, const std::string& station,
                  HeardNetwork& heard);

// Reads the capture `bytes`, named `name` in the summary, into `heard`.
// `untimed` stands for the time of a KISS stream's frames.
void AddCapture(const std::string& name, std::string_view bytes, std::int64_t untimed,
                const std::string& station, HeardNetwork& heard);

}  // namespace kestrel
