// The heard file: the links the network's routing broadcasts told of, kept
// across captures as CSV.
//
// Header `from,to,quality,first_heard,last_heard,broadcasts`, records ending
// in CR LF, one record per directed link: `from` and `to` are calls as heard,
// with the SSID when it is not 0 (`DB0FLE-7`); quality 0-255; the times UTC
// in ISO 8601 (`2026-12-24T18:03:11Z`), first no later than last; broadcasts
// at least 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

struct HeardLink {
  std::string From, To;                        // upper case, "-SSID" only when not 0
  int Quality = 0;                             // of the latest broadcast that told of the link
  std::int64_t FirstHeard = 0, LastHeard = 0;  // seconds since 1970, UTC
  long Broadcasts = 0;
};

// Reads the heard file at `path` into `links` (in the file's order). False
// with `reason` (UTF-8, naming the row for a bad record) when the file cannot
// be read, the header is missing, a record is malformed or a directed link
// stands twice; `links` is then empty. Blank lines are passed over; a call
// is taken in upper case and "-0" is dropped.
bool ReadHeardFile(const std::string& path, std::vector<HeardLink>& links, std::string& reason);

// ReadHeardFile on the file's text; `reason` without the path.
bool ParseHeardText(const std::string& text, std::vector<HeardLink>& links, std::string& reason);

// The text of a heard file holding `links`, sorted by from and to.
std::string HeardFileText(const std::vector<HeardLink>& links);

// Adds `more` to `into`: a directed link already there keeps the earlier
// first and the later last time, the sum of the broadcasts and the quality
// of the later last time (of `more` on a tie); a new one is appended.
void MergeHeard(std::vector<HeardLink>& into, const std::vector<HeardLink>& more);

}  // namespace kestrel
