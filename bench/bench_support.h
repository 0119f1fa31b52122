// What every benchmark stands on: the maximum list written to a scratch
// folder that is made current, read into a network of the benchmarks' own and
// loaded into the program's tables by the shell's loader, the memory screen
// open with the Europe view, the mouse without a driver (so the software
// cursor is drawn), and program end turned into an exception.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "digidb/network.h"

namespace kestrel::bench {

// The list file the benchmarks write, in the scratch folder.
inline constexpr const char* ListFile = "digimap.dat";

struct RoutePair {
  std::int16_t From = 0, To = 0;
  int Hops = 0;
};

struct MaxNetworkSetup {
  std::string FileText;
  // The pair with the most hops between them (the first such pair), and the
  // one with the most hops that Autorouting still prints (under 50 calls).
  RoutePair Longest, LongestShown;
};

// Prepared on the first call; later calls reload nothing. A failure to set
// up ends the process with a message.
const MaxNetworkSetup& MaxNetwork();

// ListFile as it stands (the maximum list, or its first lines after
// UseFirstLines), read as the list tools read it; the same list the program's
// tables hold after ResetToStartUp.
const Network& ListNetwork();

// Loads the program's tables again and puts back the Europe view and a
// cleared screen with its map, so that every benchmark starts from
// start-up's picture.
void ResetToStartUp();

// Makes the list file the first `lines` lines of the maximum list and starts
// from it as ResetToStartUp does; MaxDigis lines put the whole list back.
void UseFirstLines(int lines);

// Fewest hops from `from` to `to` by a plain queue over the link table of
// ListNetwork(), or -1.
int BreadthFirstHops(std::int16_t from, std::int16_t to);

// Queues `text` and Enter in the keyboard buffer.
void TypeLine(const std::string& text);

// Reads the whole list file with plain 4096-byte buffered reads; the byte sum.
std::uint64_t ReadFilePlain();

}  // namespace kestrel::bench
