// The program's list and its tables' names, bound to it before any code runs.
#include "digidb/programnetwork.h"

#include "digidb/digis.h"
#include "digidb/links.h"

namespace kestrel {

Network ProgramNetwork;

constinit std::array<Digipeater, MaxDigis + 1>& Digis = ProgramNetwork.Digis;
constinit std::int16_t& DigiCount = ProgramNetwork.DigiCount;
constinit std::array<std::int16_t, MaxLinks + 1>& LinkFrom = ProgramNetwork.LinkFrom;
constinit std::array<std::int16_t, MaxLinks + 1>& LinkTo = ProgramNetwork.LinkTo;
constinit std::array<std::int16_t, MaxLinks + 1>& LinkCost = ProgramNetwork.LinkCost;
constinit std::int16_t& LinkCount = ProgramNetwork.LinkCount;

}  // namespace kestrel
