// Locator conversion and the one upper-casing rule of call comparisons.
#pragma once

#include <string>

#include "runtime/real.h"

namespace kestrel {

// The centre of the locator's sub-square. Only the first six characters count;
// a missing character counts as its position's base character.
void LocatorToLonLat(const std::string& locator, Real& lon, Real& lat);

// Codes 97 and above are reduced by 32; all others stay.
void UpCaseChar(char& ch);

}  // namespace kestrel
