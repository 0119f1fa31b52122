// Looking up the calls of a tool's request.
#include "tools/common/calls.h"

#include <algorithm>

#include "digidb/typedcall.h"

namespace kestrel {

// Ends are looked up before the avoided calls, and the first failure returns at once with Error
// set. What was gathered until then stays in the request, but Out.Digis is not sized yet, so Error
// must be checked before Out is used.
RequestDigis LookUpRequest(const Network& net, const std::vector<std::string>& ends, const std::string& ends_option,
                           const std::vector<std::string>& avoid) {
  RequestDigis request;
  for (const std::string& typed : ends) {
    const CallLookup found = LookUpCall(net, typed);
    if (found.Digi == 0) {
      request.Error = ends_option.empty() ? found.Error : ends_option + ": " + found.Error;
      return request;
    }
    request.Ends.push_back(found.Digi);
    if (!found.Note.empty())
      request.Notes.push_back(ends_option.empty() ? found.Note : ends_option + ": " + found.Note);
  }
  // The numbers are compared, not the typed texts, so two spellings that lead to one entry are
  // caught too. A request with a single end skips this check.
  if (request.Ends.size() == 2 && request.Ends[0] == request.Ends[1]) {
    request.Error = ends[0] + " and " + ends[1] + " name the same digipeater: a route needs two";
    return request;
  }
  for (const std::string& typed : avoid) {
    const CallLookup found = LookUpCall(net, typed);
    if (found.Digi == 0) {
      request.Error = "--avoid: " + found.Error;
      return request;
    }
    if (!found.Note.empty()) request.Notes.push_back("--avoid: " + found.Note);
    if (std::find(request.Ends.begin(), request.Ends.end(), found.Digi) != request.Ends.end()) {
      request.Error = "--avoid: " + typed + " is an end of the route, not a digipeater on the way";
      return request;
    }
    // A call repeated in `avoid` adds its number once, though its note is added each time.
    if (std::find(request.Avoided.begin(), request.Avoided.end(), found.Digi) ==
        request.Avoided.end())
      request.Avoided.push_back(found.Digi);
  }
  // Digipeaters count from 1, so slot 0 stays unused: with 5 digipeaters and 3 avoided there are
  // six flags, and flag 3 is true.
  request.Out.Digis.assign(net.DigiCount + 1, false);
  for (int n : request.Avoided) request.Out.Digis[n] = true;
  return request;
}

std::string NoteLines(const RequestDigis& request, const std::string& tool) {
  std::string text;
  for (const std::string& note : request.Notes) text += tool + ": " + note + "\n";
  return text;
}

}  // namespace kestrel
