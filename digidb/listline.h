// One line of the list as its parts, for the tools that carry a list to other
// formats and back: the parts of a line as the readers find them, and a line
// in the fixed columns that the readers read back to the same parts.
#pragma once

#include <string>
#include <vector>

namespace kestrel {

// The whole-line readers see this many characters of a line.
inline constexpr std::size_t LineReadLength = 255;

// All texts code page 437, without their padding blanks.
struct ListEntry {
  std::string Call;         // columns 1-7
  std::string Locator;      // columns 9-15
  std::string Kind;         // columns 17-18
  std::string Frequency;    // columns 20-27
  std::string Extra;        // the three-character field of columns 29-31
  std::string Links;        // between the link list's parentheses, as written
  std::string Description;  // everything after the first "),"
};

// The parts of a whole line as ReadDigiLine gives it. The fixed fields are the
// loader's; the field of columns 29-31 ends early at a "(" that opens the link
// list there. The link list is empty on a line without a "(" followed by a
// ")", the description on a line without "),".
ListEntry EntryOfLine(const std::string& line);

// What keeps `entry` from being written as one line that the readers read
// back to the same parts: a field wider than its columns, a control character
// (a line end or Ctrl-Z would split or end the list), a parenthesis before
// the link list's end, a line longer than the readers read. Each problem
// names its field; none when the entry can be written.
std::vector<std::string> EntryProblems(const ListEntry& entry);

// The line of an entry without problems, without its line end: call and
// locator left-aligned, kind and the field of columns 29-31 right-aligned,
// the frequency after the blank of column 20 (a frequency of eight characters
// fills the field as it stands), blank separators, then " (", the links,
// ")," and the description.
std::string ListLineOf(const ListEntry& entry);

}  // namespace kestrel
