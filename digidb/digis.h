// The digipeater table: entry n is line n of the list file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "digidb/capacities.h"
#include "digidb/network.h"
#include "digidb/programnetwork.h"

namespace kestrel {

// The program's table: references to ProgramNetwork.Digis and .DigiCount,
// bound at constant initialisation. Written only by the no-argument LoadDigis
// (once at start-up); read by the link builder, the route search, the drawing
// and the queries.
extern std::array<Digipeater, MaxDigis + 1>& Digis;
extern std::int16_t& DigiCount;

// Fills net.Digis and net.DigiCount from `file` (relative to the current
// directory). Reads at most MaxDigis lines; further lines are not read.
void LoadDigis(Network& net, const std::string& file);

// LoadDigis(ProgramNetwork, DigiFileName).
void LoadDigis();

}  // namespace kestrel
