// The text report of kestrel-heard.
#include <algorithm>
#include <numeric>

#include "heard/utctime.h"
#include "tools/check/checks.h"
#include "tools/common/texts.h"
#include "tools/heard/reports.h"

namespace kestrel {

namespace {

// Fills up with blanks but never cuts: "42" at width 4 becomes "42" and two blanks, while a text
// of the full width or more is returned as it is and the next column follows directly. The width
// counts bytes.
std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The line break is added after the escaping, which would otherwise take it for a control
// character of the text. Padding is counted before it, so an escaped character can shift the
// second call.
std::string PairLine(const Network& net, const DigiPair& pair) {
  return WithControlsEscaped("  " + Padded(MessageCall(net, pair.first), 9) +
                             MessageCall(net, pair.second)) +
         "\n";
}

// Appends to `out`. The heading with its count is written for an empty vector too, so a section
// with nothing in it still shows as ": 0".
void PairSection(const Network& net, const std::string& heading, const std::vector<DigiPair>& pairs,
                 std::string& out) {
  out += heading + ": " + std::to_string(pairs.size()) + "\n";
  for (const DigiPair& pair : pairs) out += PairLine(net, pair);
}

}  // namespace

// Returns indices and leaves the links where they are, because FromDigi and ToDigi are matched to
// them by position. With links C-D, A-B the result is 1, 0. HeardJson uses the same order.
std::vector<std::size_t> SortedLinks(const std::vector<HeardLink>& links) {
  std::vector<std::size_t> order(links.size());
  std::iota(order.begin(), order.end(), 0);
  // Compares the sender first and the receiver only when the senders are equal.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(links[a].From, links[a].To) < std::tie(links[b].From, links[b].To);
  });
  return order;
}

// Gives a summary line for each capture and, right below it, a line for each of its faults.
// HeardText does not contain these lines, so the caller has to place them itself.
std::string CaptureLines(const HeardNetwork& heard) {
  std::string out;
  for (const CaptureSummary& c : heard.Captures) {
    const CaptureTally& t = c.Tally;
    out += WithControlsEscaped(c.Name) + ": " + CaptureFormatName(t.Format) + ", " +
           Counted(t.Frames, "frame") + ", " +
           Counted(static_cast<int>(c.Broadcasts), "routing broadcast") + ", " +
           std::to_string(c.Other + t.NotData) + " other passed over, " +
           std::to_string(t.Faults.size()) + " damaged\n";
    for (const CaptureFault& f : t.Faults) {
      // The name is repeated on each fault, so that a line makes sense when read alone. Frame 0
      // stands for no particular frame, and its number is left out.
      out += WithControlsEscaped(c.Name) + ": " +
             (f.Frame == 0 ? std::string() : "frame " + std::to_string(f.Frame) + ": ") + f.Text +
             "\n";
    }
  }
  return out;
}

// Joins the sections in a fixed order: links heard, the three comparisons with the list, unknown
// calls, and digipeaters never heard. Each heading carries its count, even when that is zero.
std::string HeardText(const HeardReport& r) {
  std::string out = "links heard: " + std::to_string(r.Links.size()) + "\n";
  for (const std::size_t i : SortedLinks(r.Links)) {
    const HeardLink& l = r.Links[i];
    // Only the calls are escaped, as they come from received data; the numbers and times are made
    // here. A NET/ROM quality has at most three digits, so a width of 4 keeps a blank before the
    // time.
    out += WithControlsEscaped("  " + Padded(l.From, 10) + Padded(l.To, 10)) +
           Padded(std::to_string(l.Quality), 4) + UtcIsoText(l.FirstHeard) + "  " +
           UtcIsoText(l.LastHeard) + "  " + Counted(l.Broadcasts, "broadcast") + "\n";
  }
  PairSection(r.Net, "links of the list heard", r.Against.Confirmed, out);
  PairSection(r.Net, "links of the list not heard", r.Against.NotHeard, out);
  PairSection(r.Net, "links heard that the list lacks", r.Against.NotListed, out);
  out +=
      "calls heard that the list does not hold: " + std::to_string(r.Against.UnknownCalls.size()) +
      "\n";
  for (const std::string& call : r.Against.UnknownCalls) {
    const auto mnemonic = r.Heard.Mnemonics.find(call);
    // The call is padded only when a mnemonic follows it, which keeps blanks off the end of the
    // other lines.
    out += WithControlsEscaped("  " + (mnemonic == r.Heard.Mnemonics.end()
                                           ? call
                                           : Padded(call, 10) + mnemonic->second)) +
           "\n";
  }
  out +=
      "digipeaters of the list never heard: " + std::to_string(r.Against.NeverHeard.size()) + "\n";
  for (const int n : r.Against.NeverHeard)
    out += WithControlsEscaped("  " + MessageCall(r.Net, n)) + "\n";
  return out;
}

}  // namespace kestrel
