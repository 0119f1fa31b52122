// Calls typed on a command line, matched the way the map's queries match
// what is typed into their entry field.
#pragma once

#include <cstddef>
#include <string>

#include "digidb/calllength.h"
#include "digidb/network.h"

namespace kestrel {

struct CallLookup {
  int Digi = 0;       // 1..net.DigiCount when found
  std::string Error;  // otherwise why not, in UTF-8, naming the typed call
};

// `typed` (UTF-8) is converted to code page 437, upper-cased character by
// character with UpCaseChar and padded with blanks to seven characters, then
// compared with each Call of net.Digis unchanged; the last matching line wins. A call
// longer than the field, an empty one or one that matches nothing gives an
// Error; for the last it names the closest calls of the list.
CallLookup LookUpCall(const Network& net, const std::string& typed);

}  // namespace kestrel
