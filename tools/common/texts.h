// Texts the tools write: fields without their blanks, JSON strings and numbers.
#pragma once

#include <string>
#include <vector>

namespace kestrel {

// A field of the list without its leading and trailing blanks.
std::string Trimmed(const std::string& text);

// A code page 437 text as a JSON string, converted to UTF-8, with quotes,
// backslashes and control characters escaped.
std::string JsonText(const std::string& cp437_text);

// The parts of a comma-separated list, empty parts included.
std::vector<std::string> SplitCommas(const std::string& text);

// A number with `decimals` places after the point.
std::string JsonNumber(double value, int decimals);

}  // namespace kestrel
