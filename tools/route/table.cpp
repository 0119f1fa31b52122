// Laying out a text table.
#include "tools/route/table.h"

#include <algorithm>

namespace kestrel {

namespace {

// Lays out rows in two passes: Text first finds the widest cell of each column, then pads and
// joins the cells. Widths count every byte that is not a UTF-8 continuation byte (10xxxxxx), so
// "Ü", two bytes, counts as one.
std::size_t Characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string TextTable::Text() const {
  std::vector<std::size_t> widths(right_aligned_.size(), 0);
  for (const auto& row : rows_) {
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) widths[i] = std::max(widths[i], Characters(row[i]));
  }
  std::string out;
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
      // The subtraction is unsigned but cannot wrap, because the first pass raised widths[i] to at
      // least this cell's count.
      const std::string padding(widths[i] - Characters(row[i]), ' ');
      if (i > 0) line += "  ";
      if (right_aligned_[i]) {
        line += padding + row[i];
      } else {
        line += row[i];
        if (i + 1 < row.size()) line += padding;
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace kestrel
