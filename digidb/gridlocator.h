// Grid locators as text: telling a well-formed one and finding the one of a
// position, for the tools that move the list to and from other formats.
#pragma once

#include <string>

namespace kestrel {

// Two letters A-R, two digits, two letters A-X, in either case, in the first
// six characters; what follows them does not count.
bool IsValidLocator(const std::string& locator);

// The six-character locator, in upper case, of the sub-square that holds the
// position (degrees east, degrees north); empty outside -180..180 and -90..90.
// The eastern and northern edges belong to the last sub-square.
std::string LocatorOfPosition(double lon, double lat);

}  // namespace kestrel
