// Texts the tools write: JSON strings and numbers, XML text, messages.
#pragma once

#include <string>
#include <vector>

namespace kestrel {

// A UTF-8 text as a JSON string: quotes, backslashes and control characters escaped.
std::string Utf8JsonText(const std::string& utf8_text);
// A code page 437 text as a JSON string, converted to UTF-8 and escaped as above.
std::string JsonText(const std::string& cp437_text);

// A code page 437 text as XML character data or attribute value, converted
// to UTF-8, with the five markup characters escaped. Control characters
// other than tab and line feed, which XML 1.0 cannot hold, become U+FFFD.
std::string XmlText(const std::string& cp437_text);

// Control bytes as escapes ("\x1b"), so that no byte of a list or a sheet
// can steer the terminal a message is read in.
std::string WithControlsEscaped(const std::string& text);
// The parts of a comma-separated list, empty parts included.
std::vector<std::string> SplitCommas(const std::string& text);

// A number with `decimals` places after the point.
std::string JsonNumber(double value, int decimals);

}  // namespace kestrel
