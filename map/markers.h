// Digipeater markers, link lines and route hops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// Each expects the map viewport without clipping and leaves it so.
void DrawDigi(std::int16_t n);
void DrawDigiLinks(std::int16_t n);
void DrawHop(std::int16_t a, std::int16_t b);

// Marker colour of a node-kind text; kinds outside the eight codes get ColOther.
std::uint16_t KindColour(const std::string& kind);
// True when the kind text is one of the eight codes of the marker table.
bool IsKnownKind(const std::string& kind);
// The marker class of a kind text in plain words ("TheNet", "FlexNet", "BBS",
// "Other"), for the list maintainers' tools; unknown kinds are "Other".
std::string_view KindClassName(const std::string& kind);

}  // namespace kestrel
