// The reports of kestrel-heard: what the captures held and how the links
// heard stand against the list, as text and as JSON.
#pragma once

#include <string>

#include "digidb/network.h"
#include "heard/collect.h"
#include "heard/listmatch.h"

namespace kestrel {

// What a report is made of. Links are those of `heard.Links`, which the
// report sorts by their ends.
struct HeardReport {
  const Network& Net;
  const HeardNetwork& Heard;
  const std::vector<HeardLink>&
      Links;  // the links heard: of the captures, with the heard file's when one is kept
  const HeardAgainstList& Against;
};

// One line per capture ("FILE: FORMAT, N frames, ..."), then one per fault
// ("FILE: frame N: ..."); UTF-8 with control bytes escaped.
std::string CaptureLines(const HeardNetwork& heard);

// The text report: each section a heading line with its count, then one
// indented line per item.
std::string HeardText(const HeardReport& report);

// The same as one JSON object, the captures and their faults with it.
std::string HeardJson(const HeardReport& report);

// The positions of `links`, in the order of their from and then to calls.
std::vector<std::size_t> SortedLinks(const std::vector<HeardLink>& links);

}  // namespace kestrel
