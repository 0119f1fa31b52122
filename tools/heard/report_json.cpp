// The JSON report of kestrel-heard: one object, arrays in the order of the
// text report.
#include "heard/utctime.h"
#include "tools/check/checks.h"
#include "tools/common/texts.h"
#include "tools/heard/reports.h"

namespace kestrel {

namespace {

// Gives the number beside the call, so that a reader can tell apart entries that share a call.
std::string Digi(const Network& net, int n) {
  return "{\"call\":" + JsonText(MessageCall(net, n)) + ",\"number\":" + std::to_string(n) + "}";
}

// Returns the array with its own brackets, which is why HeardJson adds only a key before it and a
// comma after. An empty vector gives "[]".
std::string Pairs(const Network& net, const std::vector<DigiPair>& pairs) {
  std::string out = "[";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // One operand has to be a std::string, as two character pointers cannot be added; the same
    // holds for the other joins in this file.
    out += (i ? ",\n" : "\n") + std::string("{\"a\":") + Digi(net, pairs[i].first) +
           ",\"b\":" + Digi(net, pairs[i].second) + "}";
  }
  return out + "]";
}

// "other" adds two counts, the frames passed over here and those the capture's tally marks as not
// data, just as CaptureLines does, so both reports show the same number.
std::string Captures(const HeardNetwork& heard) {
  std::string out = "[";
  for (std::size_t i = 0; i < heard.Captures.size(); ++i) {
    const CaptureSummary& c = heard.Captures[i];
    out += (i ? ",\n" : "\n") + std::string("{\"file\":") + JsonText(c.Name) +
           ",\"format\":" + JsonText(CaptureFormatName(c.Tally.Format)) +
           ",\"frames\":" + std::to_string(c.Tally.Frames) +
           ",\"routing_broadcasts\":" + std::to_string(c.Broadcasts) +
           ",\"other\":" + std::to_string(c.Other + c.Tally.NotData) + ",\"damaged\":[";
    // A fault may carry frame 0, which the text report leaves unnumbered; here the 0 is written
    // out, so a reader has to treat it as no particular frame.
    for (std::size_t f = 0; f < c.Tally.Faults.size(); ++f) {
      out += (f ? "," : "") + std::string("{\"frame\":") + std::to_string(c.Tally.Faults[f].Frame) +
             ",\"what\":" + JsonText(c.Tally.Faults[f].Text) + "}";
    }
    out += "]}";
  }
  return out + "]";
}

}  // namespace

// Builds the object in the section order of HeardText, so a section added to one belongs at the
// same place in the other. The capture summaries come first here, while the text report has them
// in CaptureLines.
std::string HeardJson(const HeardReport& r) {
  std::string out = "{\"captures\":" + Captures(r.Heard) + ",\n\"links_heard\":[";
  // A flag is needed because i is a place in r.Links, not in the output: link 0 may well be sorted
  // to the middle.
  bool first = true;
  // Walks the links in sorted order through their original indices, which also fit FromDigi and
  // ToDigi, as those run parallel to r.Links.
  for (const std::size_t i : SortedLinks(r.Links)) {
    const HeardLink& l = r.Links[i];
    out += (first ? "\n" : ",\n") + std::string("{\"from\":") + JsonText(l.From) +
           ",\"to\":" + JsonText(l.To) + ",\"quality\":" + std::to_string(l.Quality) +
           ",\"first_heard\":\"" + UtcIsoText(l.FirstHeard) + "\",\"last_heard\":\"" +
           UtcIsoText(l.LastHeard) + "\",\"broadcasts\":" + std::to_string(l.Broadcasts) +
           ",\"from_number\":" + std::to_string(r.Against.FromDigi[i]) +
           ",\"to_number\":" + std::to_string(r.Against.ToDigi[i]) + "}";
    first = false;
  }
  // Closes links_heard by hand, since that array is written in place; the three that follow come
  // complete from Pairs.
  out += "],\n\"links_of_list_heard\":" + Pairs(r.Net, r.Against.Confirmed);
  out += ",\n\"links_of_list_not_heard\":" + Pairs(r.Net, r.Against.NotHeard);
  out += ",\n\"links_heard_not_in_list\":" + Pairs(r.Net, r.Against.NotListed);
  out += ",\n\"calls_not_in_list\":[";
  for (std::size_t i = 0; i < r.Against.UnknownCalls.size(); ++i) {
    const std::string& call = r.Against.UnknownCalls[i];
    // A call without a known mnemonic gets a bare null, which differs from a mnemonic that is an
    // empty string.
    const auto mnemonic = r.Heard.Mnemonics.find(call);
    out += (i ? ",\n" : "\n") + std::string("{\"call\":") + JsonText(call) + ",\"mnemonic\":" +
           (mnemonic == r.Heard.Mnemonics.end() ? "null" : JsonText(mnemonic->second)) + "}";
  }
  out += "],\n\"never_heard\":[";
  for (std::size_t i = 0; i < r.Against.NeverHeard.size(); ++i)
    out += (i ? ",\n" : "\n") + Digi(r.Net, r.Against.NeverHeard[i]);
  return out + "]}\n";
}

}  // namespace kestrel
