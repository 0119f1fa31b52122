// The calls of a tool's request looked up in the list: the ends of a route
// (or the one digipeater a question starts from) and the digipeaters --avoid
// takes out of service, with the messages every tool gives about them.
#pragma once

#include <string>
#include <vector>

#include "digidb/network.h"
#include "digidb/route.h"

namespace kestrel {

struct RequestDigis {
  std::vector<int> Ends;     // one per call, in the order given
  std::vector<int> Avoided;  // of --avoid, each once, in the order first given
  OutOfService Out;          // the avoided ones, for the route search
  std::string Error;         // why the request fails, without the tool's name; empty when it holds
  std::vector<std::string>
      Notes;  // calls taken without their SSID, one sentence each (CallLookup::Note)
};

// Looks up `ends` (FROM TO, or one call) and `avoid` in `net` with
// LookUpCall. `ends_option` is the option that gave the ends ("--route") and
// leads a message or note about one of them; empty when they are operands. Two ends
// naming one digipeater, or an end among `avoid`, fail the request.
RequestDigis LookUpRequest(const Network& net, const std::vector<std::string>& ends, const std::string& ends_option,
                           const std::vector<std::string>& avoid);

// The request's notes as lines for standard error, each led by "TOOL: ".
std::string NoteLines(const RequestDigis& request, const std::string& tool);

}  // namespace kestrel
