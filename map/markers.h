// Digipeater markers, link lines and route hops.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// Each expects the map viewport without clipping and leaves it so.
void DrawDigi(std::int16_t n);
void DrawDigiLinks(std::int16_t n);
void DrawHop(std::int16_t a, std::int16_t b);
// F2: DrawDigi for every digipeater, in line order.
void DrawAllDigis();
// F3: DrawDigiLinks for every digipeater, in line order.
void DrawAllLinks();

// Marker colour of a node-kind text; kinds outside the eight codes get ColOther.
std::uint16_t KindColour(const std::string& kind);

}  // namespace kestrel
