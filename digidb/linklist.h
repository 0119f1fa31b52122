// A line's link list as the link builder reads it: where the list stands, how
// it splits into entries, and the six-character names that entries and calls
// are compared by. The link builder and the list checker share it, so both see
// exactly the same names.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr std::size_t LinkNameWidth = 6;
using LinkName = std::array<char, LinkNameWidth>;

// The entry's first six characters, filled with blanks, upper-cased.
LinkName MakeLinkName(std::string_view entry);

// The key a call is matched by: its first six characters, upper-cased. False
// for a call shorter than six characters, which no name can equal.
bool MakeCallKey(const std::string& call, LinkName& key);

enum class LinkListForm { Listed, NoOpening, NoClosing, ClosedBeforeOpening };

// Calls fn(entry, name) for each entry of the line's link list, in order. The
// list runs from the line's first "(" to the line's first ")"; entries are
// split at "," and keep their blanks; a "," directly before the ")" adds no
// entry. A line without "(", without ")", or whose first ")" stands before its
// first "(", holds a broken list and gives no call, even if a ")" follows the
// "(" later on.
template <typename Fn>
LinkListForm ForEachLinkName(const std::string& line, Fn&& fn) {
  const std::size_t open = line.find('(');
  if (open == std::string::npos) return LinkListForm::NoOpening;
  const std::size_t close = line.find(')');
  if (close == std::string::npos) return LinkListForm::NoClosing;
  if (close < open) return LinkListForm::ClosedBeforeOpening;
  const std::string_view text(line);
  std::size_t pos = open + 1;
  while (pos != close) {
    const std::size_t end = std::min(line.find(',', pos), close);
    const std::string_view entry = text.substr(pos, end - pos);
    fn(entry, MakeLinkName(entry));
    pos = end == close ? close : end + 1;
  }
  return LinkListForm::Listed;
}

}  // namespace kestrel
