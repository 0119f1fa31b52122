// Digipeater markers, link lines and route hops.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kestrel {

// Each expects the map viewport without clipping and leaves it so.
void DrawDigi(std::int16_t n);
void DrawDigiLinks(std::int16_t n);
void DrawHop(std::int16_t a, std::int16_t b);
// DrawDigi for each of `numbers` in order; the screen ends as DrawDigi for
// each would leave it.
void DrawDigis(std::span<const std::int16_t> numbers);
// F2: every digipeater's marker, in line order; the screen ends as DrawDigi
// for each would leave it. Those the heard file leaves stale are dark grey.
void DrawAllDigis();
// F3: every digipeater's links, in line order; the screen ends as
// DrawDigiLinks for each would leave it. Those the heard file leaves stale
// are dark grey.
void DrawAllLinks();
// The crossed-out marker of every digipeater out of service, without touching
// the number field: the map shows them after every redraw and zoom.
void DrawOutOfServiceMarkers();

// Marker colour of a node-kind text; kinds outside the eight codes get ColOther.
std::uint16_t KindColour(const std::string& kind);

}  // namespace kestrel
