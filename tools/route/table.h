// Aligned columns of UTF-8 text for people to read.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kestrel {

class TextTable {
 public:
  // `right_aligned[i]` for column i; the last column is never padded.
  explicit TextTable(std::vector<bool> right_aligned) : right_aligned_(std::move(right_aligned)) {}

  void AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

  // The rows, columns two blanks apart and as wide as their widest cell
  // (counted in characters, not bytes), each row ending in a line end.
  std::string Text() const;

 private:
  std::vector<bool> right_aligned_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace kestrel
