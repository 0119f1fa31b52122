// Text entry on the graphics screen.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// Echoes typed characters from (x, y) over `text`, at most `max_length` of
// them, until Enter or Esc; Backspace restores the covered cell and the
// character that stood there. The text's length never changes. Returns the
// code that ended the entry, CodeEnter or CodeEsc.
std::uint8_t ReadField(std::int16_t x, std::int16_t y, std::string& text, std::int16_t max_length);

}  // namespace kestrel
