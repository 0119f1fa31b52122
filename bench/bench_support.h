// What every benchmark stands on: the maximum list written to a scratch
// folder that is made current, the tables loaded from it, the memory screen
// open with the Europe view, the mouse without a driver (so the software
// cursor is drawn), and program end turned into an exception.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace kestrel::bench {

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

// Loads the tables again and puts back the Europe view and a cleared screen
// with its map, so that every benchmark starts from start-up's picture.
void ResetToStartUp();

// Makes the list file the first `lines` lines of the maximum list and starts
// from it as ResetToStartUp does; MaxDigis lines put the whole list back.
void UseFirstLines(int lines);

// Fewest hops from `from` to `to` by a plain queue over the link table, or -1.
int BreadthFirstHops(std::int16_t from, std::int16_t to);

// Queues `text` and Enter in the keyboard buffer.
void TypeLine(const std::string& text);

// Reads the whole list file with plain 4096-byte buffered reads; the byte sum.
std::uint64_t ReadFilePlain();

}  // namespace kestrel::bench
