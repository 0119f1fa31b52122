// The command loop.
#pragma once

#include <cstdint>

namespace kestrel {

// The command code of the current pass: an ordinary key's character code, an
// extended key's scan code, 0 for none. Written by the main loop once a pass;
// read by its command tests.
extern std::int16_t KeyCode;
// The position of the last map click. Written by the main loop when a click
// is reported; handed to the click query.
extern std::int16_t ClickX, ClickY;

// Runs until F10 ends the program.
void MainLoop();

}  // namespace kestrel
