// The command loop.
#pragma once

#include <cstdint>

namespace kestrel {

extern std::int16_t KeyCode;
extern std::int16_t ClickX, ClickY;

// Runs until F10 ends the program.
void MainLoop();

}  // namespace kestrel
