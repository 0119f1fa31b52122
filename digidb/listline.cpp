// Lines of the list to their parts and back.
#include "digidb/listline.h"

#include <algorithm>


namespace kestrel {

namespace {

// Cuts a list line into a ListEntry and puts one back into the same columns. EntryOfLine finds the
// fixed fields by column and the links and description by their marks, trimming only the fixed
// fields; ListLineOf pads them again. An entry has to pass EntryProblems before it goes to
// ListLineOf, whose padding relies on fields that fit.
std::string Trim(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Columns count from 1. The test keeps substr from throwing on a line that ends before the field;
// a line ending inside it gives what is there.
std::string Columns(const std::string& line, std::size_t first, std::size_t width) {
  return first <= line.size() ? line.substr(first - 1, width) : "";
}

// Needs a text no longer than width: the unsigned subtraction would otherwise wrap to a huge
// count.
std::string LeftAligned(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

struct FixedField {
  const char* Name;
  std::string ListEntry::*Text;
  std::size_t Width;
};

constexpr FixedField FixedFields[] = {
    {"call", &ListEntry::Call, 7},           {"locator", &ListEntry::Locator, 7},
    {"kind", &ListEntry::Kind, 2},           {"frequency", &ListEntry::Frequency, 8},
    {"extra", &ListEntry::Extra, 3},
};

// The cast keeps code page 437 characters from 0x80 up, negative where char is signed, from
// counting as control characters.
bool HoldsControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

ListEntry EntryOfLine(const std::string& line) {
  ListEntry e;
  e.Call = Trim(Columns(line, 1, 7));
  e.Locator = Trim(Columns(line, 9, 7));
  e.Kind = Trim(Columns(line, 17, 2));
  e.Frequency = Trim(Columns(line, 20, 8));
  const std::size_t open = line.find('(');
  const std::size_t close = line.find(')');
  // Positions 28 to 30 from 0, cut short by a "(" or the line's end. A missing "(" is npos, the
  // largest value, so it never wins the minimum; a "(" at 30 leaves two characters.
  const std::size_t extra_end = std::min<std::size_t>({open, 31, line.size()});
  e.Extra = extra_end > 28 ? Trim(line.substr(28, extra_end - 28)) : "";
  if (open != std::string::npos && close != std::string::npos && open < close) {
    e.Links = line.substr(open + 1, close - open - 1);
  }
  const std::size_t description = line.find("),");
  if (description != std::string::npos) e.Description = line.substr(description + 2);
  return e;
}

std::vector<std::string> EntryProblems(const ListEntry& entry) {
  std::vector<std::string> problems;
  for (const FixedField& f : FixedFields) {
    const std::string& text = entry.*f.Text;
    if (text.size() > f.Width) {
      problems.push_back(std::string(f.Name) + " \"" + text + "\" is longer than " + std::to_string(f.Width) +
                         " characters");
    }
    if (text.find_first_of("()") != std::string::npos) {
      problems.push_back(std::string(f.Name) + " \"" + text + "\" holds a parenthesis, which the link list takes as its own");
    }
  }
  if (entry.Links.find_first_of("()") != std::string::npos) {
    problems.push_back("links \"" + entry.Links + "\" hold a parenthesis, which would end the link list early");
  }
  const std::pair<const char*, const std::string*> texts[] = {
      {"call", &entry.Call},   {"locator", &entry.Locator}, {"kind", &entry.Kind},
      {"frequency", &entry.Frequency}, {"extra", &entry.Extra}, {"links", &entry.Links},
      {"description", &entry.Description},
  };
  for (const auto& [name, text] : texts) {
    if (HoldsControl(*text)) {
      problems.push_back(std::string(name) + " holds a control character (a line break, a tab): the list cannot hold it");
    }
  }
  // The length is measured on the real line, which can be built only once no field is too wide.
  if (problems.empty()) {
    const std::size_t length = ListLineOf(entry).size();
    if (length > LineReadLength) {
      problems.push_back("the line would be " + std::to_string(length) + " characters long; the map reads only " +
                         std::to_string(LineReadLength));
    }
  }
  return problems;
}

std::string ListLineOf(const ListEntry& entry) {
  // Eight columns either way: "438.1" becomes a blank, its five characters and two more blanks,
  // and Trim takes the blanks off again on reading.
  const std::string frequency =
      entry.Frequency.size() == 8 ? entry.Frequency : " " + LeftAligned(entry.Frequency, 7);
  return LeftAligned(entry.Call, 7) + " " + LeftAligned(entry.Locator, 7) + " " + RightAligned(entry.Kind, 2) +
         " " + frequency + " " + RightAligned(entry.Extra, 3) + " (" + entry.Links + ")," + entry.Description;
}

}  // namespace kestrel
