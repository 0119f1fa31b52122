// Text entry on the graphics screen: echo, Backspace, Enter and Esc.
#include "screen/entry.h"

#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "runtime/runtime.h"
#include "machine/scancodes.h"

namespace kestrel {

std::uint8_t ReadField(std::int16_t x, std::int16_t y, std::string& text, std::int16_t max_length) {
  const std::string original = text;
  // 1-based place of the next character.
  std::int16_t position = 1;
  // Erasing a cell means covering it with the block at the screen's corner,
  // the same ground that ClearStrip laid under the prompt.
  const std::uint16_t bytes = ImageSize(0, 0, 8, 14);
  void* block = HeapAlloc(bytes);
  GetImage(0, 0, 8, 14, block);
  MoveTo(x, y);
  std::uint8_t code = 0;
  do {
    code = ReadKey();
    if (position <= max_length && code >= 32) {
      // A field longer than the text echoes on but keeps the text's length.
      if (static_cast<std::size_t>(position) <= text.size()) {
        text[position - 1] = static_cast<char>(code);
      }
      ++position;
      OutText(std::string(1, static_cast<char>(code)));
    } else if (code == CodeBackspace && position > 1) {
      MoveRel(-8, 0);
      PutImage(GetX(), GetY(), block, CopyPut);
      --position;
      if (static_cast<std::size_t>(position) <= text.size()) {
        text[position - 1] = original[position - 1];
      }
    }
  } while (code != CodeEnter && code != CodeEsc);
  HeapFree(block, bytes);
  return code;
}

}  // namespace kestrel
