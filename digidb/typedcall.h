// Calls typed on a command line, matched the way the map's queries match
// what is typed into their entry field, and beyond that rule every call the
// list holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "digidb/calllength.h"
#include "digidb/network.h"

namespace kestrel {

struct CallLookup {
  int Digi = 0;       // 1..net.DigiCount when found
  std::string Error;  // otherwise why not, in UTF-8, naming the typed call
  // When the call was found without the SSID it was typed with, a sentence
  // that says so, in UTF-8 ("DB0FLE-7 taken as DB0FLE, ..."); else empty.
  std::string Note;
};

// `typed` (UTF-8) is converted to code page 437, upper-cased character by
// character with UpCaseChar and padded with blanks to seven characters, then
// compared with each Call of net.Digis unchanged; the last matching line
// wins. That is the map's rule, which knows upper-case ASCII only. When it
// finds nothing, typed and listed calls are compared with the case of every
// letter code page 437 has in both cases left aside (so "db0äöu" names a
// DB0ÄÖU, and a call listed in lower case can be named), the last matching
// line winning again. When that finds nothing either and the call ends in an
// SSID (-0 to -15), the call without it is looked up and Note says so. A call
// longer than the field, an empty one or one that matches nothing gives an
// Error; for the last it names the closest calls of the list.
CallLookup LookUpCall(const Network& net, const std::string& typed);

// The distinct calls of `net` (code page 437, without trailing blanks) fewest
// edits away from `key` (code page 437) with case left aside as above, in
// list order, at most three of them; none when all are more than three edits
// off. A call equal to `key` is never among them.
std::vector<std::string> ClosestCalls(const Network& net, const std::string& key);

}  // namespace kestrel
