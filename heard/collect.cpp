// Gathering the links that routing broadcasts tell of.
#include "heard/collect.h"

#include <algorithm>
#include <array>

namespace kestrel {

namespace {

// The link `from` -> `to` in `heard`, made when it is new.
HeardLink& LinkOf(const std::string& from, const std::string& to, HeardNetwork& heard) {
  // The blank keeps the two calls apart in the key, and their order makes A to B another link than
  // B to A.
  std::string key;
  key.reserve(from.size() + to.size() + 1);
  key.append(from).push_back(' ');
  key.append(to);
  // The size is taken before the new link is appended, so it is the position that link will get.
  const auto [place, added] = heard.LinkIndex.try_emplace(std::move(key), heard.Links.size());
  if (added) {
    HeardLink link;
    link.From = from;
    link.To = to;
    heard.Links.push_back(std::move(link));
  }
  // The reference holds only until the next link is appended, as the vector may then move its
  // elements.
  return heard.Links[place->second];
}

// Captures may come in any order of time. After quality 200 at time 100, quality 90 at time 50
// moves FirstHeard to 50 but leaves the quality at 200. On equal times the one counted last wins.
void Count(HeardLink& link, int quality, std::int64_t time) {
  if (link.Broadcasts == 0 || time < link.FirstHeard) link.FirstHeard = time;
  if (link.Broadcasts == 0 || time >= link.LastHeard) {
    link.LastHeard = time;
    link.Quality = quality;
  }
  ++link.Broadcasts;
}

void NoteMnemonic(const std::string& call, const std::string& mnemonic, HeardNetwork& heard) {
  // An empty mnemonic must not wipe out one already known.
  if (mnemonic.empty()) return;
  const auto known = heard.Mnemonics.find(call);
  if (known == heard.Mnemonics.end()) {
    heard.Mnemonics.emplace(call, mnemonic);
  } else if (known->second != mnemonic) {
    known->second = mnemonic;
  }
}

}  // namespace

// Works in two passes: the entries are first boiled down to one quality per neighbour, then each
// neighbour is counted once.
void AddBroadcast(const NodesBroadcast& broadcast, std::int64_t time, const std::string& station,
                  HeardNetwork& heard) {
  struct Neighbour {
    const std::string* Call;
    int Quality;
    bool Direct;
  };
  // Each entry takes at most one slot, so the array is large enough as long as Entries holds no
  // more than MaxNodesEntries. The slots point into the broadcast's own strings.
  std::array<Neighbour, MaxNodesEntries> neighbours;
  std::size_t count = 0;
  for (const NodesEntry& entry : broadcast.Entries) {
    const bool direct = entry.Destination == entry.Neighbour;
    Neighbour* known = std::find_if(neighbours.begin(), neighbours.begin() + count,
                                    [&](const Neighbour& n) { return *n.Call == entry.Neighbour; });
    // Entries through one neighbour with qualities 100 and 150 give 150; its direct entry of 120
    // then replaces that, and a later indirect 180 changes nothing.
    if (known == neighbours.begin() + count) {
      neighbours[count++] = {&entry.Neighbour, entry.Quality, direct};
    } else if (direct && !known->Direct) {
      *known = {&entry.Neighbour, entry.Quality, true};
    } else if (direct == known->Direct) {
      known->Quality = std::max(known->Quality, entry.Quality);
    }
    NoteMnemonic(entry.Destination, entry.DestinationMnemonic, heard);
  }
  // Noted after the entries, so that the sender's own word on its mnemonic prevails.
  NoteMnemonic(broadcast.Sender, broadcast.Mnemonic, heard);
  for (std::size_t i = 0; i < count; ++i) {
    // A sender naming itself as neighbour would make a link to itself, which ParseHeardText
    // refuses.
    if (*neighbours[i].Call == broadcast.Sender) continue;
    Count(LinkOf(broadcast.Sender, *neighbours[i].Call, heard), neighbours[i].Quality, time);
  }
  if (!station.empty() && station != broadcast.Sender)
    Count(LinkOf(station, broadcast.Sender, heard), 0, time);
}

void AddCapture(const std::string& name, std::string_view bytes, std::int64_t untimed,
                const std::string& station, HeardNetwork& heard) {
  CaptureSummary summary;
  summary.Name = name;
  NodesBroadcast broadcast;
  std::string damage;
  // Kept apart until the reading is over, because assigning ReadCapture's result replaces the
  // whole tally.
  std::vector<CaptureFault> damaged;
  summary.Tally = ReadCapture(bytes, untimed, [&](const CapturedFrame& frame) {
    switch (DecodeFrame(frame.Bytes, broadcast, damage)) {
      case FrameKind::Broadcast:
        ++summary.Broadcasts;
        AddBroadcast(broadcast, frame.Time, station, heard);
        break;
      case FrameKind::Other:
        ++summary.Other;
        break;
      case FrameKind::Damaged:
        damaged.push_back({frame.Number, damage});
        break;
    }
  });
  std::vector<CaptureFault>& faults = summary.Tally.Faults;
  faults.insert(faults.end(), damaged.begin(), damaged.end());
  // Puts both kinds of fault in frame order, those of the whole file (frame 0) first; within one
  // frame the reader's faults stay ahead.
  std::stable_sort(faults.begin(), faults.end(),
                   [](const CaptureFault& a, const CaptureFault& b) { return a.Frame < b.Frame; });
  heard.Captures.push_back(std::move(summary));
}

}  // namespace kestrel
