// JSON strings and XML text from code page 437 texts, fixed-point numbers,
// messages.
#include "tools/common/texts.h"

#include <cstdio>

#include "runtime/console.h"

namespace kestrel {

std::string Utf8JsonText(const std::string& utf8_text) {
  std::string out = "\"";
  for (char c : utf8_text) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // the test below 0x20. The cast keeps them out of the escapes.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonText(const std::string& cp437_text) {
  return Utf8JsonText(Cp437ToUtf8(cp437_text));
}

std::string XmlText(const std::string& cp437_text) {
  std::string out;
  // Converting first is harmless to the cases below: each byte of a multi-byte UTF-8 character is
  // 0x80 or more and matches no markup character.
  for (char c : Cp437ToUtf8(cp437_text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string WithControlsEscaped(const std::string& text) {
  return ControlsEscaped(text);
}

std::string JsonNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = text.find(',', begin);
    // Without a further comma the length is huge and substr cuts it to what is left. "a,,b" gives
    // "a", "" and "b"; an empty text gives one empty part.
    parts.push_back(text.substr(begin, comma - begin));
    if (comma == std::string::npos) return parts;
    begin = comma + 1;
  }
}

}  // namespace kestrel
