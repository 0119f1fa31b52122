// Checks of each entry's fixed columns and of the calls against each other.
#include <map>

#include "digidb/capacities.h"
#include "digidb/digifile.h"
#include "digidb/kinds.h"
#include "digidb/linklist.h"
#include "tools/check/checks.h"

namespace kestrel {

namespace {

// CheckEntries walks the entries from 1 to DigiCount: a blank line gets one warning and is
// skipped, and the others pass through CheckColumns and CheckCall, which look at one entry alone.
// During the walk two maps remember the first entry with each call and each link key, so a
// different call with an equal key is reported at the later line. CheckCallsUsedTwice runs after
// the walk because it needs all lines of a call together. Findings are appended to `out`; their
// second value is true for an error and false for a warning.
void CheckColumns(const CheckInput& in, int n, Findings& out) {
  const std::string& line = in.Lines[n];
  std::string shifted;
  int count = 0;
  // Columns count from 1, hence the index column - 1. A line that ends before a column counts as
  // blank there. Text in columns 8 and 16 gives one warning, "columns 8, 16 should be blank".
  for (std::size_t column : {8u, 16u, 19u}) {
    if (line.size() >= column && line[column - 1] != ' ') {
      shifted += (count++ == 0 ? "" : ", ") + std::to_string(column);
    }
  }
  if (count > 0) {
    out.push_back({n, false,
                   (count == 1 ? "column " : "columns ") + shifted +
                       " should be blank: the fixed columns look shifted"});
  }
  const Digipeater& d = in.Net.Digis[n];
  if (TrimTrailingBlanks(d.Locator).empty()) {
    out.push_back({n, true, "no locator in columns 9-14: the digipeater is put in the wrong place"});
  } else if (!IsValidLocator(d.Locator)) {
    out.push_back({n, true,
                   "locator \"" + TrimTrailingBlanks(d.Locator) +
                       "\" is not a locator (two letters A-R, two digits, two letters A-X): "
                       "the digipeater is put in the wrong place"});
  }
  if (TrimTrailingBlanks(d.Kind).empty()) {
    out.push_back({n, false, "no kind in columns 17-18: the map shows it as \"other\""});
  } else if (!IsKnownKind(d.Kind)) {
    out.push_back({n, false,
                   "kind \"" + d.Kind +
                       "\" is not one of the codes " + KnownKindCodes() +
                       " (a blank and a digit in columns 17-18): the map shows it as \"other\""});
  }
  // The empty case has to come first: it makes sure that Frequency has a first character to look
  // at in the next test.
  if (TrimTrailingBlanks(d.Frequency).empty()) {
    out.push_back({n, false, "no frequency in columns 20-27"});
  } else if (d.Frequency[0] != ' ') {
    out.push_back({n, false,
                   "frequency \"" + TrimTrailingBlanks(d.Frequency) +
                       "\" should start with a blank in column 20: the frequency search "
                       "does not find it"});
  }
}

void CheckCall(const Network& net, int n, Findings& out) {
  const std::string& call = net.Digis[n].Call;
  for (char c : call) {
    if (c >= 'a' && c <= 'z') {
      out.push_back({n, false,
                     "call \"" + MessageCall(net, n) +
                         "\" has lower-case letters: the call and route searches never find it"});
      // One warning is enough, however many lower-case letters the call has.
      break;
    }
  }
  // The stored length counts trailing blanks too, so a short call padded to six characters passes.
  if (call.size() < LinkNameWidth) {
    out.push_back({n, false,
                   "call \"" + MessageCall(net, n) +
                       "\" is shorter than six characters: no link can reach it"});
  }
}

// A call on more than one line is one error, at its second line, however
// many lines carry it.
void CheckCallsUsedTwice(const CheckInput& in, Findings& out) {
  // Blank lines are left out and line numbers go in ascending, so lines[0] is the first use and
  // lines[1] the line that gets the error.
  std::map<std::string, std::vector<int>> lines_of_call;
  for (int n = 1; n <= in.Net.DigiCount; ++n) {
    if (!IsEmptyEntry(in, n)) lines_of_call[MessageCall(in.Net, n)].push_back(n);
  }
  for (const auto& [call, lines] : lines_of_call) {
    if (lines.size() == 2) {
      out.push_back({lines[1], true, "call " + call + " is used twice: also on line " + std::to_string(lines[0])});
    } else if (lines.size() > 2) {
      std::string shown = std::to_string(lines[0]);
      constexpr std::size_t ShownLines = 5;
      // lines[1] is skipped because the error stands there. With 8 lines the text shows lines[0]
      // and lines[2] to lines[5], five in all, and then "and 2 more" (8 - 5 - 1).
      for (std::size_t i = 2; i < lines.size() && i <= ShownLines; ++i) shown += ", " + std::to_string(lines[i]);
      if (lines.size() > ShownLines + 1) shown += " and " + std::to_string(lines.size() - ShownLines - 1) + " more";
      out.push_back({lines[1], true,
                     "call " + call + " is used on " + std::to_string(lines.size()) + " lines: also on lines " +
                         shown});
    }
  }
}

}  // namespace


void CheckEntries(const CheckInput& in, Findings& out) {
  std::map<std::string, int> first_with_call;
  std::map<LinkName, int> first_with_key;
  const Network& net = in.Net;
  for (int n = 1; n <= net.DigiCount; ++n) {
    if (IsEmptyEntry(in, n)) {
      out.push_back({n, false,
                     "empty line: the map still counts it as digipeater " + std::to_string(n) +
                         ", with no call and no position"});
      continue;
    }
    CheckColumns(in, n, out);
    CheckCall(net, n, out);
    // try_emplace leaves an existing entry alone, so the map keeps the first line and `second` is
    // false for a repeated call.
    const bool call_is_new = first_with_call.try_emplace(MessageCall(net, n), n).second;
    LinkName key;
    const bool has_key = MakeCallKey(net.Digis[n].Call, key);
    if (call_is_new && has_key) {
      const auto [same_key, key_is_new] = first_with_key.try_emplace(key, n);
      if (!key_is_new) {
        const int other = same_key->second;
        out.push_back(
            {n, false,
             MessageCall(net, n) + " and " + MessageCall(net, other) + " (line " +
                 std::to_string(other) +
                 ") are equal in their first six characters: links cannot tell them apart"});
      }
    }
  }
  CheckCallsUsedTwice(in, out);
}

}  // namespace kestrel
