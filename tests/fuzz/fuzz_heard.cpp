// Fuzz target: the heard file's reader on arbitrary text. What it accepts
// writes back as a file that reads as the same links and writes the same
// text again; merging the links with themselves keeps them and doubles the
// broadcasts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "heard/heardfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<HeardLink> links;
  std::string reason;
  if (!ParseHeardText(text, links, reason)) {
    FUZZ_CHECK(links.empty() && !reason.empty());
    return 0;
  }
  const std::string written = HeardFileText(links);
  std::vector<HeardLink> again;
  FUZZ_CHECK(ParseHeardText(written, again, reason));
  FUZZ_CHECK(again.size() == links.size());
  FUZZ_CHECK(HeardFileText(again) == written);
  std::vector<HeardLink> doubled = links;
  MergeHeard(doubled, links);
  FUZZ_CHECK(doubled.size() == links.size());
  for (std::size_t i = 0; i < links.size(); ++i) {
    FUZZ_CHECK(doubled[i].Broadcasts == 2 * links[i].Broadcasts);
    FUZZ_CHECK(doubled[i].Quality == links[i].Quality);
  }
  return 0;
}
