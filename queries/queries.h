// The commands that look something up and answer on the status line and map.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// The key a query forms from the first seven characters of EntryBuffer.
extern std::string SearchKey;
// Source and destination of the last Autorouting request.
extern std::int16_t RouteFrom, RouteTo;

// Map click at (ClickX, ClickY): marks and names the digipeaters in that
// tenth-of-a-degree cell.
void IdentifyDigiByClick();
// F4.
void FindDigiByCall();
// F5.
void FindDigisByFrequency();
// F6.
void Autorouting();

}  // namespace kestrel
